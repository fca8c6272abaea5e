#pragma once

#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** Numeric Value Range Convertor (NRCONV_C): per channel, a clamped linear map of input k onto
    output k. The four block-level settings are used by role, not by their definition names (which
    name the opposite ends): parameter 2 is the input at the low end, 3 the input at the high end,
    4 the output at the low end, 5 the output at the high end. A channel converts whenever its input
    is written (also with an unchanged value) and after every update. */
class ZCTLNRCONV_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNRCONV_CComponent();
    ~ZCTLNRCONV_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or below the input count: 0 and 1 the remembered input and output of that
        channel (not for 255), 2 to 5 the range settings. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The output for `input`: outputLow up to inputLow, outputHigh from inputHigh, linear between.
        The division is reached only when inputLow < input < inputHigh, so it never divides by 0. */
    static double Zconvert(double input, double inputLow, double inputHigh, double outputLow, double outputHigh);

private:
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 outputParameter = 1;
    static constexpr juce::uint8 inputLowParameter = 2;
    static constexpr juce::uint8 inputHighParameter = 3;
    static constexpr juce::uint8 outputLowParameter = 4;
    static constexpr juce::uint8 outputHighParameter = 5;

    struct Channel
    {
        ZCTLNumericValue input, output;
    };

    std::vector<Channel> channels;
    double inputLow = 0, inputHigh = 0, outputLow = 0, outputHigh = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNRCONV_CComponent)
};
