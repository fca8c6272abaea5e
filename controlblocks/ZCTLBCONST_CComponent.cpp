#include "controlblocks/ZCTLBCONST_CComponent.h"

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLRunStep.h"

using namespace ZCTLRunTime;

namespace
{
constexpr juce::uint8 constantParameter = 0;
}

ZCTLBCONST_CComponent::ZCTLBCONST_CComponent() = default;

ZCTLBCONST_CComponent::~ZCTLBCONST_CComponent()
{
    ZCTLBCONST_CComponent::ZterminateProcessControl();
}

void ZCTLBCONST_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int outputs = juce::jmin(maxBufferedPoints, ZgetNumOutputPoints());
    for (int k = 0; k < outputs; ++k)
    {
        const auto channel = (juce::uint8) k;
        constants.push_back({ ZCTLByteString::ZfromStored(ZgetStartingValue(*this, constantParameter, channel)),
                              ZmakeParameterPath(*this, constantParameter, channel) });
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBCONST_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    constants.clear();
}

void ZCTLBCONST_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool rewriteAll = ZisPending();
    for (size_t k = 0; k < constants.size(); ++k)
        if (rewriteAll || ! step.ZisOutputValid((int) k))
            ZCTLByteString::Zwrite(step, (int) k, constants[k].bytes, constants[k].path);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLBCONST_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (parameter != constantParameter)
        return;
    const ZScopedLock lock(ZgetBlockLock());
    if (channel != moduleChannel && (int) channel >= ZgetNumOutputPoints())
        return;
    if (channel < constants.size())
        constants[channel].bytes = ZCTLByteString::Zparse(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
