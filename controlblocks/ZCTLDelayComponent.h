#pragma once

#include "controlblocks/ZCTLDelayLine.h"
#include "controlblocks/ZCTLKindPoints.h"

#include <vector>

/** A delay block of one value kind (Points: ZCTLBytePoints or ZCTLNumericPoints): every value taken
    at input c is written to output c again once the delay (parameter 2, milliseconds) has passed.
    An emission is queued for every write of the input (changed flag) and, while the block is
    pending, for every valid input; the input is reported when it differs from the remembered one.
    A channel emits at most one due entry per step, the oldest due one (after a shortening of the
    delay a later entry may fall due first).

    Time comes from the control blocks' monotonic clock, read once per step before the block lock,
    so a change of the wall clock moves no emission. The emissions of a channel wait in a bounded
    queue (the oldest dropped when full, one log line per overflow naming the block's class) from
    initialise to terminate; while any wait the block asks to run in every pass. */
template <typename Points>
class ZCTLDelayComponent : public ZCTLCompilableComponent
{
public:
    ~ZCTLDelayComponent() override;

    /** Per channel the input (starting as `firstInput` says), the output path, an empty queue; the
        delay from the stored (0, 255, 0, 2); then pending. */
    void ZinitializeProcessControl() override;
    /** Drops every waiting emission. */
    void ZterminateProcessControl() override;
    /** While an emission waits; otherwise the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or one of `updateChannels`: parameter 2 sets the delay (an integer) for the
        emissions queued afterwards. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The emissions waiting on all channels. */
    size_t ZgetPendingCount() const;

protected:
    ZCTLDelayComponent(juce::String className, ZCTLFirstInput firstInput, ZCTLUpdateChannels updateChannels);

private:
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 outputParameter = 1;
    static constexpr juce::uint8 delayParameter = 2;

    using Value = typename Points::Value;

    struct Channel
    {
        explicit Channel(const juce::String& owner) : line(owner) {}
        typename Points::Input input;
        typename Points::Output output;
        ZCTLDelayLine<Value> line;
    };

    const juce::String className;
    const ZCTLFirstInput firstInput;
    const ZCTLUpdateChannels updateChannels;
    std::vector<Channel> channels;
    juce::int32 delay = 0;
};

extern template class ZCTLDelayComponent<ZCTLBytePoints>;
extern template class ZCTLDelayComponent<ZCTLNumericPoints>;
