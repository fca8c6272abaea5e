#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

#include <vector>

/** Binary Data Constant (BCONST_C): one constant byte string per output. Every output is written
    after initialise and after each update; otherwise only an output that lost its value (its
    valid flag clear) is written again. No inputs: runs by the base rule (pending). */
class ZCTLBCONST_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLBCONST_CComponent();
    ~ZCTLBCONST_CComponent() override;

    /** Per output k the constant from the stored (9, k, 0, 0) and its report path; then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 0 of channel k replaces constant k with the hexadecimal bytes of the text. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    struct Constant
    {
        juce::MemoryBlock bytes;
        juce::String path;
    };
    std::vector<Constant> constants;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBCONST_CComponent)
};
