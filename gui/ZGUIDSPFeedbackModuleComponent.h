#pragma once

#include "gui/ZGUIDSPModuleComponent.h"

/** The block of the reference-feedback module: a DSP module block with a grey bar down its middle,
    the way the signal goes back. Message thread only. */
class ZGUIDSPFeedbackModuleComponent : public ZGUIDSPModuleComponent
{
public:
    using ZGUIDSPModuleComponent::ZGUIDSPModuleComponent;

    void paint(juce::Graphics& g) override;
};
