#pragma once

#include "controlblocks/ZCTLLogicComponent.h"

#include <optional>

/** Logic Timer (LTIMER_C), without inputs: while started, its output goes true for one step each
    time the trigger time has passed and false at the step after, which also re-arms the timer from
    that step's time. A trigger time of 0 or less never fires. All parameters are block-level. */
class ZCTLLTIMER_CComponent : public ZCTLLogicComponent
{
public:
    ZCTLLTIMER_CComponent();
    ~ZCTLLTIMER_CComponent() override;

    /** The output state and the start flag true for the integer 1 of (9, 255, 0, 0) and
        (0, 255, 0, 1), the trigger time from (0, 255, 0, 2), not armed. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While started, armed or about to fall back, else the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 only: 0 the output state and 1 the start flag ("1" true), 2 the trigger time in
        milliseconds (integer text). */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    bool ZisStarted() const;

private:
    enum Parameter : juce::uint8
    {
        outState,
        startTimer,
        triggerTimeParameter
    };

    bool started = false, resetDue = false;
    juce::int32 triggerTime = 0;
    /** Unset while not armed (a due time may be any clock reading). */
    std::optional<juce::int64> due;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLTIMER_CComponent)
};
