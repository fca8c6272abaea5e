#pragma once

#include "controlblocks/ZCTLConversionComponent.h"

/** Binary Data to Logic Convertor (BTOL___C): true when the input bytes equal the constant
    (parameter 2) exactly, an empty constant matching an empty input. */
class ZCTLBTOL___CComponent : public ZCTLConversionComponent
{
public:
    ZCTLBTOL___CComponent();
    ~ZCTLBTOL___CComponent() override;

protected:
    Outcome zconvert(const juce::var& input, juce::var& output) const override;
    void zreadSettings() override;
    bool zupdateSetting(juce::uint8 parameter, const juce::String& value) override;
    /** The stored input bytes (9, c, 0, 0). */
    std::optional<juce::var> zgetStartingInput(juce::uint8 channel) const override;

private:
    static constexpr juce::uint8 constantParameter = 2;

    juce::MemoryBlock constantBytes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBTOL___CComponent)
};
