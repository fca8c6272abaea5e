#include "controlblocks/ZCTLNCONST_CComponent.h"

using namespace ZCTLRunTime;

namespace
{
constexpr juce::uint8 constantParameter = 0;
}

ZCTLNCONST_CComponent::ZCTLNCONST_CComponent() = default;

ZCTLNCONST_CComponent::~ZCTLNCONST_CComponent()
{
    ZterminateProcessControl();
}

void ZCTLNCONST_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    constants.resize((size_t) juce::jmin(maxBufferedPoints, ZgetNumOutputPoints()));
    for (size_t k = 0; k < constants.size(); ++k)
        constants[k].Zstart(*this, constantParameter, (juce::uint8) k);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNCONST_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    constants.clear();
}

void ZCTLNCONST_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool pending = ZisPending();
    for (size_t k = 0; k < constants.size(); ++k)
        if (pending || ! step.ZisOutputValid((int) k))
            constants[k].Zwrite(step, (int) k, constants[k].last);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLNCONST_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (parameter != constantParameter || channel >= ZgetNumOutputPoints() || channel >= constants.size())
        return;
    constants[channel].last = ZparseNumber(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
