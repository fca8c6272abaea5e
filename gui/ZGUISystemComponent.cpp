#include "gui/ZGUISystemComponent.h"

#include "app/ZNamedResources.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "model/ZComponent.h"
#include "text/ZTextLookup.h"

namespace
{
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
        zaddEditingItems(menu, true, true);
    }
    return true;
}

void ZGUISystemComponent::ZperformPopupAction(int itemId)
{
    if (! zperformEditingItem(itemId))
        ZGUIModuleConnectivityComponent::ZperformPopupAction(itemId);
}
