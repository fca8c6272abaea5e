#include "controlblocks/ZCTLNOT____CComponent.h"

ZCTLNOT____CComponent::ZCTLNOT____CComponent() = default;
ZCTLNOT____CComponent::~ZCTLNOT____CComponent() = default;

void ZCTLNOT____CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    for (int k = 0; k < zgetInputCount(); ++k)
    {
        zrememberInput(0, (juce::uint8) k);
        zrememberOutput(1, (juce::uint8) k);
    }
    zstartRunning();
}

void ZCTLNOT____CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (int k = 0; k < zgetRememberedInputCount(); ++k)
    {
        bool value = false;
        if (zreadInput(step, k, true, value))
            zwriteOutput(step, k, ! value);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}
