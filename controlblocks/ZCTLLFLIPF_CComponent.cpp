#include "controlblocks/ZCTLLFLIPF_CComponent.h"

#include "controlblocks/ZCTLRunTime.h"

ZCTLLFLIPF_CComponent::ZCTLLFLIPF_CComponent() = default;
ZCTLLFLIPF_CComponent::~ZCTLLFLIPF_CComponent() = default;

void ZCTLLFLIPF_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    for (int input = 0; input < juce::jmin((int) inputCount, zgetInputCount()); ++input)
        zrememberInput((juce::uint8) input, moduleChannel);
    zrememberOutput(stateParameter, moduleChannel);
    zstartRunning();
}

void ZCTLLFLIPF_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (int input = 0; input < zgetRememberedInputCount(); ++input)
    {
        // A rising edge's output comes before the input's own report.
        const bool before = ZgetInputState(input);
        if (! step.ZisInputChanged(input))
            continue;
        const bool value = step.ZreadLogic(input);
        if (value && ! before)
        {
            const bool state = input == set ? true : input == reset ? false : ! ZgetOutputState(0);
            zwriteOutput(step, 0, state);
        }
        bool taken = false;
        zreadInput(step, input, true, taken);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLLFLIPF_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (parameter != stateParameter || ! zacceptsChannel(channel))
        return;
    const ZScopedLock lock(ZgetBlockLock());
    zsetOutputState(0, ZCTLRunTime::ZparseInteger(value) == 1);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
