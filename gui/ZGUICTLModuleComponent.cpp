#include "gui/ZGUICTLModuleComponent.h"

#include "controlblocks/ZCTLFeedbackModuleComponent.h"
#include "controlblocks/ZCTLIOModuleComponent.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int blockCopyText = 87;
constexpr int blockDeleteText = 89;
} // namespace

ZGUICTLModuleComponent::ZGUICTLModuleComponent(ZComponent* model) : ZGUIModuleConnectivityComponent(model)
{
    baseMinimumWidth = 100;
    baseMinimumHeight = 50;
    zsetMinimumSize(100, 50);
    zsetMaximumSize(300, 400);
}

ZGUICTLModuleComponent::~ZGUICTLModuleComponent() = default;

void ZGUICTLModuleComponent::ZobjectInitialize()
{
    ZGUIModuleConnectivityComponent::ZobjectInitialize();
    zsetTextAndBorderColour(juce::Colours::white, juce::Colours::black);
    zsetFill(juce::Colour(blockColour), false, juce::Colours::black);
}

void ZGUICTLModuleComponent::ZobtainDataFromModel()
{
    ZGUIModuleConnectivityComponent::ZobtainDataFromModel();
    zsetTextAndBorderColour(juce::Colours::white, juce::Colours::black);
}

bool ZGUICTLModuleComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    const bool accepted = ZGUIModuleConnectivityComponent::ZsetPropertyValue(propertyId, value);
    if (accepted && propertyId >= 10 && propertyId <= 12)
        zreopenOpenParameterPanel();
    return accepted;
}

bool ZGUICTLModuleComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZisInteractive())
    {
        menu.addSeparator();
        menu.addItem(copyItem, ZgetUIText(blockCopyText), ZcanCopy());
        menu.addItem(deleteItem, ZgetUIText(blockDeleteText), true);
    }
    return true;
}

void ZGUICTLModuleComponent::ZperformPopupAction(int itemId)
{
    if (itemId == deleteItem)
        zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZdeleteSelection(); });
    else if (itemId == copyItem)
        zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZcopySelection(); });
    else
        ZGUIModuleConnectivityComponent::ZperformPopupAction(itemId);
}

juce::Colour ZGUICTLModuleComponent::ZblockFill(const ZComponent* block)
{
    if (dynamic_cast<const ZCTLIOModuleComponent*>(block) != nullptr)
        return juce::Colour(ioBlockColour).withAlpha(ioBlockAlpha);
    if (dynamic_cast<const ZCTLFeedbackModuleComponent*>(block) != nullptr)
        return juce::Colour(feedbackBlockColour);
    return juce::Colour(blockColour);
}

void ZGUICTLModuleComponent::paint(juce::Graphics& g)
{
    zsetFill(ZblockFill(ZgetDataModel()), false, juce::Colours::black);
    ZGUIModuleConnectivityComponent::paint(g);
}
