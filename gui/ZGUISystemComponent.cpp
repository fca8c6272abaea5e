#include "gui/ZGUISystemComponent.h"

#include "app/ZNamedResources.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "model/ZComponent.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int copyText = 87;
constexpr int deleteText = 89;
constexpr int moveToTopText = 438;
constexpr int moveToBackText = 439;
} // namespace

ZGUISystemComponent::ZGUISystemComponent(ZComponent* model) : ZGUIModuleConnectivityComponent(model)
{
    baseMinimumWidth = minimumBlockWidth;
    baseMinimumHeight = minimumBlockHeight;
    zsetMinimumSize(minimumBlockWidth, minimumBlockHeight);
    zsetMaximumSize(maximumBlockWidth, maximumBlockHeight);
}

ZGUISystemComponent::~ZGUISystemComponent() = default;

juce::Image ZGUISystemComponent::ZloadDefinitionImage(const ZComponent* model)
{
    const auto* definition =
        model != nullptr ? dynamic_cast<const ZSystemComponentDefinition*>(model->ZgetDefinition()) : nullptr;
    if (definition == nullptr || definition->ZgetImage().isEmpty())
        return {};
    int size = 0;
    const char* data = ZgetNamedResource(definition->ZgetImage().toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory(data, size);
}

void ZGUISystemComponent::ZobjectInitialize()
{
    ZGUIModuleConnectivityComponent::ZobjectInitialize();
    if (const auto image = ZloadDefinitionImage(ZgetDataModel()); image.isValid())
        zsetIcon(image);
    zsetFill(juce::Colour(fillColour), false, juce::Colours::black);
    zsetTextAndBorderColour(ZgetTextColourValue(), juce::Colour(borderColour));
}

void ZGUISystemComponent::ZobtainDataFromModel()
{
    ZGUIModuleConnectivityComponent::ZobtainDataFromModel();
    zsetTextAndBorderColour(ZgetTextColourValue(), juce::Colour(borderColour));
}

bool ZGUISystemComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZgetDisplayMode() != 1 && ZisInteractive())
    {
        menu.addSeparator();
        menu.addItem(copyItem, ZgetUIText(copyText), true);
        menu.addItem(deleteItem, ZgetUIText(deleteText), true);
        menu.addSeparator();
        menu.addItem(moveToTopItem, ZgetUIText(moveToTopText), true);
        menu.addItem(moveToBackItem, ZgetUIText(moveToBackText), true);
    }
    return true;
}

void ZGUISystemComponent::ZperformPopupAction(int itemId)
{
    switch (itemId)
    {
        case deleteItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZdeleteSelection(); });
            break;
        case copyItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZcopySelection(); });
            break;
        case moveToTopItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZbringSelectionToFront(); });
            break;
        case moveToBackItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZsendSelectionToBack(); });
            break;
        default:
            ZGUIModuleConnectivityComponent::ZperformPopupAction(itemId);
            break;
    }
}
