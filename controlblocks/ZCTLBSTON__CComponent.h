#pragma once

#include "controlblocks/ZCTLConversionComponent.h"

/** Binary String to Numeric Value Convertor (BSTON__C): the input bytes up to the first zero byte
    read as text, one character per byte: types 0 to 2 its leading decimal integer (as atoi reads
    it, saturated to 32 bits, not narrowed), 3 its number rounded to single precision, 4 its
    number; another type or an empty input gives 0. */
class ZCTLBSTON__CComponent : public ZCTLConversionComponent
{
public:
    ZCTLBSTON__CComponent();
    ~ZCTLBSTON__CComponent() override;

protected:
    Outcome zconvert(const juce::var& input, juce::var& output) const override;
    void zreadSettings() override;
    bool zupdateSetting(juce::uint8 parameter, const juce::String& value) override;

private:
    static constexpr juce::uint8 dataTypeParameter = 2;

    juce::int32 dataType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBSTON__CComponent)
};
