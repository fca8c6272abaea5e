#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLCompilableComponent.h"

#include <vector>

/** Binary Data If Statement (BIF____C): compares its byte-string input with one constant per
    channel. Output 0 carries the number of the first channel whose constant equals the input
    exactly (0 for none), output c + 1 the logic state of channel c; only that first match is true.

    The input is reported on every step that finds it valid; the comparison is repeated when its
    changed flag or the pending flag is set. Output 0 has to stay within the 64 buffered outputs,
    so a block counts at most 63 channels. */
class ZCTLBIF____CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLBIF____CComponent();
    ~ZCTLBIF____CComponent() override;

    /** The input and condition paths, per channel c the state path (9, c, 0, 2) and the constant
        from the stored (0, c, 0, 3); then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255: 0 the input copy (hexadecimal), 1 the condition number; a channel below N: 2 its
        state ("1" is true), 3 its constant (hexadecimal). The next comparison recomputes them. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 conditionParameter = 1;
    static constexpr juce::uint8 stateParameter = 2;
    static constexpr juce::uint8 constantParameter = 3;

    struct Channel
    {
        juce::MemoryBlock constant;
        bool state = false;
        juce::String path;
    };

    ZCTLByteString::ZLastInput input;
    double condition = 0.0;
    juce::String conditionPath;
    std::vector<Channel> channels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBIF____CComponent)
};
