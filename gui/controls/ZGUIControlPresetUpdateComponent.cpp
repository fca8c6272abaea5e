#include "gui/controls/ZGUIControlPresetUpdateComponent.h"

void ZGUIControlPresetUpdateComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIControlComponent::paint(g);
}
