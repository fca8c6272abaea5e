#pragma once

#include "gui/ZGUICTLModuleComponent.h"

/** The block of a control feedback block: a control-logic block with a grey bar down its middle,
    the way the value goes back one step. Message thread only. */
class ZGUICTLFeedbackModuleComponent : public ZGUICTLModuleComponent
{
public:
    static constexpr juce::uint32 lineColour = 0xFF808080;

    using ZGUICTLModuleComponent::ZGUICTLModuleComponent;

    void paint(juce::Graphics& g) override;

    /** The bar of the DSP and control feedback blocks, for a block of that size. */
    static void ZdrawFeedbackLine(juce::Graphics& g, int width, int height);
};
