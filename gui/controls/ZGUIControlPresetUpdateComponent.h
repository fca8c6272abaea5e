#pragma once

#include "gui/controls/ZGUIControlComponent.h"

/** The view of a preset update button: a plain widget box in the component colour; its binding
    does the rest. Message thread only. */
class ZGUIControlPresetUpdateComponent : public ZGUIControlComponent
{
public:
    using ZGUIControlComponent::ZGUIControlComponent;

    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlPresetUpdateComponent)
};
