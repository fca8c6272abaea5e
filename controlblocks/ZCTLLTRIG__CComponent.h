#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLLogicComponent.h"

#include <optional>

/** Logic Trigger Queue (LTRIG__C): one output pulse of the pulse width per rising edge of any
    input, never overlapping: a pulse starts at least one pulse width after the previous one ended,
    so edges that come faster than that queue up. The output is written only when its level
    changes. The pulse width survives a stop; the queue holds at most the frame's bound of pulses
    waiting to start (the oldest dropped whole, start and end together, logged once per overflow),
    besides the one that runs. */
class ZCTLLTRIG__CComponent : public ZCTLLogicComponent
{
public:
    ZCTLLTRIG__CComponent();
    ~ZCTLLTRIG__CComponent() override;

    /** Per input the remembered state from (9, k, 0, 0), the output's from (9, 255, 0, 1), the
        pulse width from (0, 255, 0, 2); no pulse before. */
    void ZinitializeProcessControl() override;
    /** Empties the queues and forgets the last pulse; the pulse width stays. */
    void ZterminateProcessControl() override;
    /** While a pulse is queued, else the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 2: the pulse width in milliseconds (integer text), for the pulses queued after it. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The pulses queued and not yet started. */
    size_t ZgetQueuedPulses() const;
    juce::int32 ZgetPulseWidth() const;

    static constexpr juce::uint8 pulseWidthParameter = 2;

private:
    /** Due times of one pulse. Start and end stay together, so an overflow can only drop a pulse,
        never one edge of it. */
    struct Pulse
    {
        juce::int64 start = 0, end = 0;
    };

    /** The end of the last pulse queued or running; unset when none is. */
    std::optional<juce::int64> zlastScheduledEnd() const;

    ZBoundedQueue<Pulse> pulses { "ZCTLLTRIG__CComponent::ZprocessControlModule" };
    /** The end of the pulse that has started and not ended; pulses never overlap, so there is at
        most one. It is kept out of the queue so that an overflow cannot leave the output high. */
    std::optional<juce::int64> runningEnd;
    /** Unset before the first pulse (a clock reading may be any number, 0 included). */
    std::optional<juce::int64> lastEnd;
    juce::int32 pulseWidth = 200;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLTRIG__CComponent)
};
