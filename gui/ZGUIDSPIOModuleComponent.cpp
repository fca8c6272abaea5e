#include "gui/ZGUIDSPIOModuleComponent.h"

#include "gui/ZLookAndFeel.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int activePhysicalIOText = 441;
constexpr int noPhysicalIOText = 240;
} // namespace

void ZGUIDSPIOModuleComponent::ZobtainDataFromModel()
{
    ZGUIDSPModuleComponent::ZobtainDataFromModel();
    if (const auto* module = dynamic_cast<const ZDSPIOModuleComponent*>(ZgetDataModel()))
        module->ZgetPhysicalCounts(activeInputs, activeOutputs);
}

void ZGUIDSPIOModuleComponent::paint(juce::Graphics& g)
{
    ZGUIDSPModuleComponent::paint(g);
    // Only DSP type 0 devices report their physical channels; the hint would cover the points
    // that move with the block.
    if (ZisMoving() || ZgetDSPType() != 0)
        return;

    g.setFont(ZgetStandardFontHeights().h11);
    const bool active = activeInputs > 0 || activeOutputs > 0;
    g.setColour(juce::Colour(active ? activeHintColour : noPhysicalHintColour));
    g.drawFittedText(ZgetUIText(active ? activePhysicalIOText : noPhysicalIOText), 3, 20, getWidth() - 6, 15,
                     juce::Justification::centred, 1);
}
