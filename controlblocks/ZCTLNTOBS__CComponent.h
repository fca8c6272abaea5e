#pragma once

#include "controlblocks/ZCTLConversionComponent.h"

/** Numeric Value to Binary String Convertor (NTOBS__C): the input as text in fixed notation with
    the set decimals (0 to 10), padded with blanks to the width (0 to 20, 0: none) on the left, or
    with left justification on the right; a longer text is not cut. The bytes are the characters,
    without terminator, the same under any process locale. Settings beyond their ranges are taken
    at the nearest end, so no update can make a malformed or huge text. */
class ZCTLNTOBS__CComponent : public ZCTLConversionComponent
{
public:
    ZCTLNTOBS__CComponent();
    ~ZCTLNTOBS__CComponent() override;

protected:
    Outcome zconvert(const juce::var& input, juce::var& output) const override;
    void zreadSettings() override;
    bool zupdateSetting(juce::uint8 parameter, const juce::String& value) override;

private:
    enum Parameter : juce::uint8
    {
        decimalsParameter = 2,
        widthParameter,
        justificationParameter
    };
    static constexpr juce::int32 maxDecimals = 10, maxWidth = 20;

    juce::int32 decimals = 0, width = 0;
    bool leftJustified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNTOBS__CComponent)
};
