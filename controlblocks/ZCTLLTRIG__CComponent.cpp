#include "controlblocks/ZCTLLTRIG__CComponent.h"

#include "controlblocks/ZCTLRunTime.h"

ZCTLLTRIG__CComponent::ZCTLLTRIG__CComponent() = default;
ZCTLLTRIG__CComponent::~ZCTLLTRIG__CComponent() = default;

void ZCTLLTRIG__CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    for (int k = 0; k < zgetInputCount(); ++k)
        zrememberInput(0, (juce::uint8) k);
    zrememberOutput(1, moduleChannel);
    pulseWidth = zgetStoredInteger(pulseWidthParameter);
    zstartRunning();
}

void ZCTLLTRIG__CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    pulses.Zclear();
    runningEnd.reset();
    lastEnd.reset();
    ZCTLLogicComponent::ZterminateProcessControl();
}

bool ZCTLLTRIG__CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    {
        const ZScopedLock lock(ZgetBlockLock());
        if (! pulses.ZisEmpty() || runningEnd.has_value())
            return true;
    }
    return ZCTLLogicComponent::ZneedsProcessing(changedFlags);
}

void ZCTLLTRIG__CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const auto now = ZCTLRunTime::ZnowMilliseconds();
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (int k = 0; k < zgetRememberedInputCount(); ++k)
    {
        const bool before = ZgetInputState(k);
        bool value = false;
        if (! zreadInput(step, k, false, value) || ! value || before)
            continue;

        // A pulse starts one width after the end of the pulse before it; with none scheduled and
        // the last one ended long enough ago, now.
        auto start = now;
        if (const auto scheduled = zlastScheduledEnd(); scheduled.has_value())
            start = zdueTime(*scheduled, pulseWidth);
        else if (lastEnd.has_value() && now < zdueTime(*lastEnd, pulseWidth))
            start = zdueTime(*lastEnd, pulseWidth);
        pulses.Zpush({ start, zdueTime(start, pulseWidth) });
    }

    // Starts and ends of pulses due by now, in their order: the latest decides, a start before an
    // end due with it.
    std::optional<juce::int64> latest;
    bool level = false;
    for (;;)
    {
        if (runningEnd.has_value() && *runningEnd <= now)
        {
            if (! latest.has_value() || *runningEnd > *latest)
            {
                latest = *runningEnd;
                level = false;
            }
            runningEnd.reset();
        }
        else if (! runningEnd.has_value() && ! pulses.ZisEmpty() && pulses.ZgetFront().start <= now)
        {
            Pulse pulse;
            pulses.Zpop(pulse);
            if (! latest.has_value() || pulse.start >= *latest)
            {
                latest = pulse.start;
                level = true;
            }
            runningEnd = pulse.end;
        }
        else
        {
            break;
        }
    }
    if (latest.has_value())
    {
        if (! level)
            lastEnd = latest;
        if (level != ZgetOutputState(0))
            zwriteOutput(step, 0, level);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLLTRIG__CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (parameter != pulseWidthParameter || ! zacceptsChannel(channel))
        return;
    const ZScopedLock lock(ZgetBlockLock());
    pulseWidth = ZCTLRunTime::ZparseInteger(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

size_t ZCTLLTRIG__CComponent::ZgetQueuedPulses() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return pulses.Zsize();
}

std::optional<juce::int64> ZCTLLTRIG__CComponent::zlastScheduledEnd() const
{
    return pulses.ZisEmpty() ? runningEnd : std::optional<juce::int64>(pulses.ZgetBack().end);
}

juce::int32 ZCTLLTRIG__CComponent::ZgetPulseWidth() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return pulseWidth;
}
