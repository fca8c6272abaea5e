#include "controlblocks/ZCTLLogicGateComponent.h"

ZCTLLogicGateComponent::ZCTLLogicGateComponent(Operation op) : operation(op) {}

ZCTLLogicGateComponent::~ZCTLLogicGateComponent() = default;

void ZCTLLogicGateComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    for (int k = 0; k < zgetInputCount(); ++k)
        zrememberInput(inParameter, (juce::uint8) k);
    zrememberOutput(outParameter, moduleChannel);
    zstartRunning();
}

void ZCTLLogicGateComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                   juce::Array<juce::uint8>& changedFlags, void* unused,
                                                   juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const int count = zgetRememberedInputCount();
    bool allValid = count > 0, anyChanged = false, result = operation == Operation::allTrue;
    for (int k = 0; k < count; ++k)
    {
        bool value = false;
        if (! zreadInput(step, k, false, value))
        {
            allValid = false;
            continue;
        }
        switch (operation)
        {
            case Operation::allTrue:
                result = result && value;
                break;
            case Operation::anyTrue:
                result = result || value;
                break;
            case Operation::oddTrue:
                result = result != value;
                break;
        }
        anyChanged = anyChanged || step.ZisInputChanged(k);
    }
    if (allValid && anyChanged)
        zwriteOutput(step, 0, result);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}
