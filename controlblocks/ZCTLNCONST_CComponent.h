#pragma once

#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** Numeric Constant (NCONST_C): one constant per output (parameter 0 of its channel). Every output
    is written after initialise and after each update; in between, only an output that lost its
    value is written again. A signal source: it has no inputs, so it runs only when pending. */
class ZCTLNCONST_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNCONST_CComponent();
    ~ZCTLNCONST_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 0 of a channel below the output count sets that output's constant. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    std::vector<ZCTLNumericValue> constants;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNCONST_CComponent)
};
