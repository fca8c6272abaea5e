#include "controlblocks/ZCTLLTIMER_CComponent.h"

#include "controlblocks/ZCTLRunTime.h"

ZCTLLTIMER_CComponent::ZCTLLTIMER_CComponent() = default;
ZCTLLTIMER_CComponent::~ZCTLLTIMER_CComponent() = default;

void ZCTLLTIMER_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    zrememberOutput(outState, moduleChannel);
    zsetOutputState(0, zgetStoredInteger(outState) == 1);
    started = zgetStoredInteger(startTimer) == 1;
    triggerTime = zgetStoredInteger(triggerTimeParameter);
    zstartRunning();
}

void ZCTLLTIMER_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    started = resetDue = false;
    triggerTime = 0;
    due.reset();
    ZCTLLogicComponent::ZterminateProcessControl();
}

bool ZCTLLTIMER_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    {
        const ZScopedLock lock(ZgetBlockLock());
        if (started || resetDue || due.has_value())
            return true;
    }
    return ZCTLLogicComponent::ZneedsProcessing(changedFlags);
}

void ZCTLLTIMER_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const auto now = ZCTLRunTime::ZnowMilliseconds();
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    if (resetDue)
    {
        resetDue = false;
        due.reset();
        zwriteOutput(step, 0, false);
    }

    if (! started)
        due.reset();
    else if (! due.has_value())
    {
        if (triggerTime > 0)
            due = zdueTime(now, triggerTime);
    }
    else if (now > *due)
    {
        resetDue = true;
        due.reset();
        zwriteOutput(step, 0, true);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLLTIMER_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (channel != moduleChannel)
        return;
    const ZScopedLock lock(ZgetBlockLock());
    switch (parameter)
    {
        case outState:
            zsetOutputState(0, ZCTLRunTime::ZparseLogic(value));
            break;
        case startTimer:
            started = ZCTLRunTime::ZparseLogic(value);
            break;
        case triggerTimeParameter:
            triggerTime = ZCTLRunTime::ZparseInteger(value);
            break;
        default:
            return;
    }
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

bool ZCTLLTIMER_CComponent::ZisStarted() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return started;
}
