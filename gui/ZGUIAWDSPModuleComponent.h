#pragma once

#include "gui/ZGUIDSPModuleComponent.h"

/** The block of an Audio Weaver module: orange, with its definition's description and its channel
    count written inside. Message thread only. */
class ZGUIAWDSPModuleComponent : public ZGUIDSPModuleComponent
{
public:
    static constexpr juce::uint32 awFillColour = 0xFFFF8C00;

    using ZGUIDSPModuleComponent::ZGUIDSPModuleComponent;

    /** The DSP module view's initialisation; the AW flag keeps the fill orange. */
    void ZobjectInitialize() override;

    /** The DSP module view's values, then the description and the channel count (at least 1). */
    void ZobtainDataFromModel() override;

    void paint(juce::Graphics& g) override;

    const juce::String& ZgetAWText() const noexcept { return awText; }
    int ZgetChannelCount() const noexcept { return channelCount; }

protected:
    juce::Colour zinitialFill() const override { return juce::Colour(awFillColour); }

private:
    juce::String awText;
    int channelCount = 1;
};
