#pragma once

#include "gui/ZGUIDSPModuleComponent.h"

/** The block of a device's own inputs or outputs on a DSP schematic. On DSP type 0 devices it says
    whether the device offers physical channels on its side. A fixed part of the schematic: the
    user neither deletes nor copies it. Message thread only. */
class ZGUIDSPIOModuleComponent : public ZGUIDSPModuleComponent
{
public:
    static constexpr juce::uint32 activeHintColour = 0xFF00FF00;
    static constexpr juce::uint32 noPhysicalHintColour = 0xFF808080;

    using ZGUIDSPModuleComponent::ZGUIDSPModuleComponent;

    /** The DSP module view's values, then the model's two counts of active physical points. */
    void ZobtainDataFromModel() override;

    bool ZcanDelete() const override { return false; }
    bool ZcanCopy() const override { return false; }

    void paint(juce::Graphics& g) override;

    int ZgetActiveInputs() const noexcept { return activeInputs; }
    int ZgetActiveOutputs() const noexcept { return activeOutputs; }

private:
    int activeInputs = 0;
    int activeOutputs = 0;
};
