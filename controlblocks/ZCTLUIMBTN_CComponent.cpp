#include "controlblocks/ZCTLUIMBTN_CComponent.h"

#include "controlblocks/ZCTLRunTime.h"

using namespace ZCTLRunTime;

ZCTLUIMBTN_CComponent::ZCTLUIMBTN_CComponent() = default;
ZCTLUIMBTN_CComponent::~ZCTLUIMBTN_CComponent() = default;

void ZCTLUIMBTN_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    outState = (bool) ZgetStartingValue(*this, 0);
    currentState = (bool) ZgetStartingValue(*this, 1);
    outPath = ZmakeParameterPath(*this, 0);
    currentPath = ZmakeParameterPath(*this, 1);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLUIMBTN_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (currentState != outState)
    {
        ZwriteOutput(values, validFlags, changedFlags, ZgetOutputBuffer(0), currentState);
        outState = currentState;
        Zreport(reportPaths, reportValues, outPath, ZlogicText(outState));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLUIMBTN_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (channel != moduleChannel || parameter > 1)
        return;

    const ZScopedLock lock(ZgetBlockLock());
    (parameter == 0 ? outState : currentState) = ZparseLogic(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
