#pragma once

#include "controlblocks/ZCTLDelayLine.h"
#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** Numeric Value Delay (NDELAY_C): every value taken at input k is written to output k again once
    the delay (parameter 2, milliseconds) has passed. Time comes from the control blocks' clock,
    read once per step before the block lock. A channel emits at most one due value per step (the
    first due one in the order taken; after a change of the delay a later value may fall due first).

    The pending values of a channel wait in a bounded queue (the oldest dropped when full) from
    initialise to terminate; while any wait the block asks to run in every pass. A channel starts
    with nothing remembered, so its first value is reported. */
class ZCTLNDELAY_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNDELAY_CComponent();
    ~ZCTLNDELAY_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While a value waits; otherwise the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or below the input count: parameter 2 sets the delay (an integer). */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The values waiting on all channels. */
    size_t ZgetPendingCount() const;

private:
    struct Channel
    {
        explicit Channel(const juce::String& owner) : line(owner) {}
        ZCTLNumericValue input, output;
        ZCTLDelayLine<double> line;
    };

    std::vector<Channel> channels;
    juce::int32 delay = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNDELAY_CComponent)
};
