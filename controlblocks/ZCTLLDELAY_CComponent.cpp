#include "controlblocks/ZCTLLDELAY_CComponent.h"

#include "controlblocks/ZCTLRunTime.h"

ZCTLLDELAY_CComponent::ZCTLLDELAY_CComponent() = default;
ZCTLLDELAY_CComponent::~ZCTLLDELAY_CComponent() = default;

void ZCTLLDELAY_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    for (int k = 0; k < zgetInputCount(); ++k)
    {
        zrememberInput(inState, (juce::uint8) k);
        zrememberOutput(outState, (juce::uint8) k);
    }
    channels.resize((size_t) zgetRememberedInputCount());
    onTime = zgetStoredInteger(onTimeParameter);
    offTime = zgetStoredInteger(offTimeParameter);
    zstartRunning();
}

void ZCTLLDELAY_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
    onTime = offTime = 0;
    ZCTLLogicComponent::ZterminateProcessControl();
}

bool ZCTLLDELAY_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    {
        const ZScopedLock lock(ZgetBlockLock());
        for (const auto& queues : channels)
            if (! queues.on.ZisEmpty() || ! queues.off.ZisEmpty())
                return true;
    }
    return ZCTLLogicComponent::ZneedsProcessing(changedFlags);
}

void ZCTLLDELAY_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const auto now = ZCTLRunTime::ZnowMilliseconds();
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (int k = 0; k < (int) channels.size(); ++k)
    {
        auto& queues = channels[(size_t) k];
        bool value = false;
        if (zreadInput(step, k, false, value) && (step.ZisInputChanged(k) || ZisPending()))
        {
            if (value)
                queues.on.Zpush(zdueTime(now, onTime));
            else
                queues.off.Zpush(zdueTime(now, offTime));
        }

        // The latest edge due decides; the on-queue goes first, so it wins a tie.
        DueScan scan;
        zconsumeDue(queues.on, now, true, scan);
        zconsumeDue(queues.off, now, false, scan);
        if (scan.decided)
            zwriteOutput(step, k, scan.level);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLLDELAY_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (! zacceptsChannel(channel))
        return;
    const ZScopedLock lock(ZgetBlockLock());
    const bool perChannel = parameter == inState || parameter == outState;
    if (perChannel && ! juce::isPositiveAndBelow((int) channel, (int) channels.size()))
        return;

    switch (parameter)
    {
        case inState:
            zsetInputState(channel, ZCTLRunTime::ZparseLogic(value));
            break;
        case outState:
            zsetOutputState(channel, ZCTLRunTime::ZparseLogic(value));
            break;
        case onTimeParameter:
            onTime = ZCTLRunTime::ZparseInteger(value);
            break;
        case offTimeParameter:
            offTime = ZCTLRunTime::ZparseInteger(value);
            break;
        default:
            return;
    }
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

size_t ZCTLLDELAY_CComponent::ZgetQueuedEdges(int channel, bool rising) const
{
    const ZScopedLock lock(ZgetBlockLock());
    if (! juce::isPositiveAndBelow(channel, (int) channels.size()))
        return 0;
    const auto& queues = channels[(size_t) channel];
    return rising ? queues.on.Zsize() : queues.off.Zsize();
}
