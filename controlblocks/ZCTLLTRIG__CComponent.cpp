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
    starts.Zclear();
    ends.Zclear();
    lastEnd.reset();
    ZCTLLogicComponent::ZterminateProcessControl();
}

bool ZCTLLTRIG__CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    {
        const ZScopedLock lock(ZgetBlockLock());
        if (! starts.ZisEmpty() || ! ends.ZisEmpty())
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

        // A pulse starts one width after the end of the pulse before it; with none queued and the
        // last one ended long enough ago, now.
        auto start = now;
        if (! ends.ZisEmpty())
            start = zdueTime(ends.ZgetBack(), pulseWidth);
        else if (lastEnd.has_value() && now < zdueTime(*lastEnd, pulseWidth))
            start = zdueTime(*lastEnd, pulseWidth);
        starts.Zpush(start);
        ends.Zpush(zdueTime(start, pulseWidth));
    }

    // Starts and ends of pulses due by now: the latest decides, a start before an end due with it.
    DueScan scan;
    zconsumeDue(starts, now, true, scan);
    zconsumeDue(ends, now, false, scan);
    if (scan.decided)
    {
        if (! scan.level)
            lastEnd = scan.latest;
        if (scan.level != ZgetOutputState(0))
            zwriteOutput(step, 0, scan.level);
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
    return ends.Zsize();
}

juce::int32 ZCTLLTRIG__CComponent::ZgetPulseWidth() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return pulseWidth;
}
