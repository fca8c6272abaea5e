#include "controlblocks/ZCTLLFLICK_CComponent.h"

#include "controlblocks/ZCTLRunTime.h"

ZCTLLFLICK_CComponent::ZCTLLFLICK_CComponent() = default;
ZCTLLFLICK_CComponent::~ZCTLLFLICK_CComponent() = default;

void ZCTLLFLICK_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    for (int k = 0; k < zgetInputCount(); ++k)
    {
        zrememberInput(0, (juce::uint8) k);
        zrememberOutput(1, (juce::uint8) k);
    }
    waits.resize((size_t) zgetRememberedInputCount());
    filterTime = zgetStoredInteger(filterTimeParameter);
    zstartRunning();
}

void ZCTLLFLICK_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    waits.clear();
    filterTime = 0;
    ZCTLLogicComponent::ZterminateProcessControl();
}

bool ZCTLLFLICK_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    {
        const ZScopedLock lock(ZgetBlockLock());
        for (const auto& wait : waits)
            if (wait.due.has_value())
                return true;
    }
    return ZCTLLogicComponent::ZneedsProcessing(changedFlags);
}

void ZCTLLFLICK_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const auto now = ZCTLRunTime::ZnowMilliseconds();
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (int k = 0; k < (int) waits.size(); ++k)
    {
        auto& wait = waits[(size_t) k];
        bool value = false;
        if (zreadInput(step, k, false, value) && value != (wait.due.has_value() ? wait.value : ZgetOutputState(k)))
        {
            wait.value = value;
            wait.due = zdueTime(now, filterTime);
        }
        if (wait.due.has_value() && now >= *wait.due)
        {
            wait.due.reset();
            zwriteOutput(step, k, wait.value);
        }
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLLFLICK_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (parameter != filterTimeParameter || ! zacceptsChannel(channel))
        return;
    const ZScopedLock lock(ZgetBlockLock());
    filterTime = ZCTLRunTime::ZparseInteger(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
