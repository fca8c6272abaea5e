#pragma once

#include "controlblocks/ZCTLNumericValue.h"

#include <array>

/** Numeric Value Increment / Decrement (NINC___C): a counter driven by the release (true to false)
    of its logic inputs Reset, Inc and Dec; pressing only reports. Reset sets the initial value,
    Inc adds the step and then clamps at the upper limit, Dec subtracts it and then clamps at the
    lower limit: an initial value outside the limits stays until a step in their direction. The
    inputs are read whatever their flags say (an empty buffer reads false). While its output holds
    no value the block writes the initial value. Settings changed by updates apply from the next
    count; the count itself changes only through the inputs. */
class ZCTLNINC___CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNINC___CComponent();
    ~ZCTLNINC___CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or below the input count: 4 step, 5 lower limit, 6 upper limit, 7 initial value. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    enum Input
    {
        resetInput,
        incrementInput,
        decrementInput
    };
    // Parameters 0 to 2 mirror the three inputs.
    static constexpr juce::uint8 resultParameter = 3;
    static constexpr juce::uint8 stepParameter = 4;
    static constexpr juce::uint8 lowerLimitParameter = 5;
    static constexpr juce::uint8 upperLimitParameter = 6;
    static constexpr juce::uint8 initialValueParameter = 7;

    static constexpr int inputCount = 3;

    std::array<bool, inputCount> states {};
    std::array<juce::String, inputCount> statePaths;
    ZCTLNumericValue result;
    double step = 0, lowerLimit = 0, upperLimit = 0, initialValue = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNINC___CComponent)
};
