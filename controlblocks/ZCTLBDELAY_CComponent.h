#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLCompilableComponent.h"
#include "controlblocks/ZCTLDelayLine.h"

#include <vector>

/** Binary Data Delay (BDELAY_C): the bytes taken at input c are written to output c again once the
    delay (parameter 2, milliseconds) has passed. An emission is queued for every write of the input
    (changed flag) and, while the block is pending, for every valid input; the input is reported
    only when its bytes differ from the last ones. A channel emits at most one due entry per step,
    the oldest due one.

    Time comes from the control blocks' monotonic clock, read once per step before the block lock,
    so a change of the wall clock moves no emission. The emissions of a channel wait in a bounded
    queue (the oldest dropped when full, one log line per overflow) from initialise to terminate;
    while any wait the block asks to run in every pass. */
class ZCTLBDELAY_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLBDELAY_CComponent();
    ~ZCTLBDELAY_CComponent() override;

    /** Per channel an empty copy, an empty queue and the paths (9, c, 0, 0) and (9, c, 0, 1); the
        delay from the stored (0, 255, 0, 2); then pending. */
    void ZinitializeProcessControl() override;
    /** Drops every waiting emission. */
    void ZterminateProcessControl() override;
    /** While an emission waits; otherwise the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 2 sets the delay (an integer) for the emissions queued afterwards. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The emissions waiting on all channels. */
    size_t ZgetPendingCount() const;

private:
    struct Channel
    {
        explicit Channel(const juce::String& owner) : line(owner) {}
        ZCTLByteString::ZLastInput input;
        juce::String outputPath;
        ZCTLDelayLine<juce::MemoryBlock> line;
    };

    std::vector<Channel> channels;
    juce::int32 delay = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBDELAY_CComponent)
};
