#include "gui/ZGUIComponent.h"

#include "app/ZLog.h"
#include "model/ZComponent.h"
#include "text/ZTextLookup.h"

ZGUIComponent::ZGUIComponent(ZComponent* model) : dataModel(model)
{
    if (dataModel == nullptr)
        return;

    dataModel->ZaddListener(this);
    dataModel->addChangeListener(this);
}

ZGUIComponent::~ZGUIComponent()
{
    // A model destroyed first has already cleared the pointer: it must not be touched again.
    if (dataModel == nullptr)
        return;

    dataModel->ZremoveListener(this);
    dataModel->removeChangeListener(this);
}

void ZGUIComponent::ZobjectInitialize()
{
    ZBaseObject::ZobjectInitialize();
    selected = false;
    highlighted = false;
    marked = false;
    displayMode = 0;
    interactive = true;
    parentComponent = nullptr;
    parentComponentLookedUp = false;
    if (dataModel != nullptr)
        ZsetCompID(dataModel->ZgetCompID());
}

void ZGUIComponent::ZobjectClone(ZBaseObject&, bool)
{
    ZwriteLog(ZLOG_ERROR, "ZGUIComponent::ZobjectClone: Does NOT support object clone for GUI Component!");
}

bool ZGUIComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (dataModel == nullptr)
        return true;
    return dataModel->ZfillPropertyList(properties, editable, secondFlag);
}

bool ZGUIComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (dataModel == nullptr)
        return false;
    return dataModel->ZsetPropertyValue(propertyId, value);
}

ZComponent* ZGUIComponent::ZgetParentComponent()
{
    return nullptr;
}

void ZGUIComponent::ZsetDisplayMode(int mode, bool isInteractive)
{
    displayMode = mode;
    interactive = isInteractive;
}

void ZGUIComponent::ZsetSelected(bool isSelected)
{
    selected = isSelected;
}

bool ZGUIComponent::ZcopyValueToPreset(int)
{
    return true;
}

bool ZGUIComponent::ZremovePreset(int)
{
    return true;
}

void ZGUIComponent::ZsetHighlighted(bool isHighlighted)
{
    highlighted = isHighlighted;
}

void ZGUIComponent::ZsetMarked(bool isMarked)
{
    marked = isMarked;
}

void ZGUIComponent::ZgetBoundingBox(int&, int&, int&, int&, int&, int&, int&, int&) {}

bool ZGUIComponent::ZselectIfInArea(int, int, int, int, bool)
{
    return false;
}

void ZGUIComponent::ZbeginMove() {}

void ZGUIComponent::ZendMove() {}

void ZGUIComponent::ZsetComponentSizeAndPosition(int, int, int, int, bool) {}

void ZGUIComponent::ZperformThumbAction(int, int, double, double, int) {}

void ZGUIComponent::ZshowPopupMenu(juce::Component& shownBy)
{
    juce::PopupMenu menu;
    if (! ZfillPopupMenu(menu) || menu.getNumItems() == 0)
        return;
    // The menu outlives this call; the view may be deleted before it is answered.
    menu.showMenuAsync(juce::PopupMenu::Options(),
                       [view = juce::Component::SafePointer<juce::Component>(&shownBy), this](int itemId)
                       {
                           if (view != nullptr)
                               ZperformPopupAction(itemId);
                       });
}

bool ZGUIComponent::ZfillPopupMenu(juce::PopupMenu&)
{
    return false;
}

void ZGUIComponent::ZperformPopupAction(int itemId)
{
    // 0 is a dismissed menu, which happens all the time and is no fault.
    if (itemId == 0)
        return;
    ZwriteLogString(ZLOG_ERROR,
                    "ZGUIComponent->ZperformPopupAction : Invalid Popup menu action ID=" + juce::String(itemId));
}

void ZGUIComponent::ZupdateSizePositionToDataModel() {}

void ZGUIComponent::ZobtainDataFromModel() {}

void ZGUIComponent::ZdisconnectGUI() {}

void ZGUIComponent::ZaddGUIComponentListener(ZGUIComponentListener* listener)
{
    listeners.Zadd(listener);
}

void ZGUIComponent::ZremoveGUIComponentListener(ZGUIComponentListener* listener)
{
    listeners.Zremove(listener);
}

void ZGUIComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    ZobtainDataFromModel();
    ZrefreshGUI();
}

void ZGUIComponent::ZcomponentDestroyed(ZComponent& component)
{
    if (&component == dataModel)
        dataModel = nullptr;
}

void ZGUIComponent::zsetIcon(const juce::Image& newIcon)
{
    icon = newIcon;
    iconWidth = icon.getWidth();
    iconHeight = icon.getHeight();
}

void ZGUIComponent::zaddEditingItems(juce::PopupMenu& menu, bool canCopy, bool canDelete)
{
    // UI texts "Copy", "Delete", "Move to Top", "Move to Back".
    menu.addItem(copyEditingItem, ZgetUIText(87), canCopy);
    menu.addItem(deleteEditingItem, ZgetUIText(89), canDelete);
    menu.addSeparator();
    menu.addItem(moveToTopEditingItem, ZgetUIText(438));
    menu.addItem(moveToBackEditingItem, ZgetUIText(439));
}

bool ZGUIComponent::zperformEditingItem(int itemId)
{
    switch (itemId)
    {
        case deleteEditingItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZdeleteSelection(); });
            return true;
        case copyEditingItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZcopySelection(); });
            return true;
        case moveToTopEditingItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZbringSelectionToFront(); });
            return true;
        case moveToBackEditingItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZsendSelectionToBack(); });
            return true;
        default:
            return false;
    }
}
