#include "gui/ZGUIAWDSPModuleComponent.h"

#include "gui/ZLookAndFeel.h"
#include "schematic/ZAWDSPModuleComponent.h"

void ZGUIAWDSPModuleComponent::ZobjectInitialize()
{
    ZGUIDSPModuleComponent::ZobjectInitialize();
    awModule = true;
}

void ZGUIAWDSPModuleComponent::ZobtainDataFromModel()
{
    ZGUIDSPModuleComponent::ZobtainDataFromModel();
    if (const auto* module = dynamic_cast<const ZAWDSPModuleComponent*>(ZgetDataModel()))
    {
        awText = module->ZgetAWDescription();
        channelCount = std::max(1, module->ZgetChannelCount());
    }
}

void ZGUIAWDSPModuleComponent::paint(juce::Graphics& g)
{
    ZGUIDSPModuleComponent::paint(g);
    g.setColour(juce::Colours::white);
    g.setFont(ZgetStandardFontHeights().h12);
    g.drawFittedText(awText + "\nChannel: " + juce::String(channelCount), 0, 15, getWidth(), getHeight() - 15,
                     juce::Justification::centred, 5);
}
