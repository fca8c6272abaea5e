#pragma once

#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** Numeric Value If Statement (NIF____C): compares its input with one constant per condition, in
    thousandths (ZCTLRunTime::ZholdsInThousandths), so that under "Equal" 1.0004
    matches 1 and 1.001 does not. The first condition that holds wins: its
    logic output (output c + 1) is written true, every other condition's false, in order, and then
    output 0 with the winning condition's number (c + 1; 0 when none holds). This happens whenever
    the input is written (also with an unchanged value) and after each update, while the input
    holds a value. Operators 0 to 5: =, !=, >, >=, <, <=; any other never holds. */
class ZCTLNIF____CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNIF____CComponent();
    ~ZCTLNIF____CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or below the output count: 0 remembered input, 1 remembered condition number;
        for a condition c below the condition count only: 2 its state ("1" is true), 3 its operator
        (an integer), 4 its constant. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 conditionNumberParameter = 1;
    static constexpr juce::uint8 stateParameter = 2;
    static constexpr juce::uint8 operatorParameter = 3;
    static constexpr juce::uint8 constantParameter = 4;

    struct Condition
    {
        bool state = false;
        juce::int32 operation = 0;
        double constant = 0;
        juce::String path;
    };

    ZCTLNumericValue input, conditionNumber;
    std::vector<Condition> conditions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNIF____CComponent)
};
