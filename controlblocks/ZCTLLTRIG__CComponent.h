#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLLogicComponent.h"

#include <optional>

/** Logic Trigger Queue (LTRIG__C): one output pulse of the pulse width per rising edge of any
    input, never overlapping: a pulse starts at least one pulse width after the previous one ended,
    so edges that come faster than that queue up. The output is written only when its level
    changes. The pulse width survives a stop; the queues hold at most the frame's bound of pulses
    (the oldest dropped, logged once per overflow). */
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

    /** The pulses queued and not yet ended. */
    size_t ZgetQueuedPulses() const;
    juce::int32 ZgetPulseWidth() const;

    static constexpr juce::uint8 pulseWidthParameter = 2;

private:
    ZBoundedQueue<juce::int64> starts { "ZCTLLTRIG__CComponent::ZprocessControlModule" };
    ZBoundedQueue<juce::int64> ends { "ZCTLLTRIG__CComponent::ZprocessControlModule" };
    /** Unset before the first pulse (a clock reading may be any number, 0 included). */
    std::optional<juce::int64> lastEnd;
    juce::int32 pulseWidth = 200;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLTRIG__CComponent)
};
