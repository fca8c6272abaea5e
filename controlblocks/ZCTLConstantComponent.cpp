#include "controlblocks/ZCTLConstantComponent.h"

using namespace ZCTLRunTime;

template <typename Points>
ZCTLConstantComponent<Points>::ZCTLConstantComponent(ZCTLConstantUpdates updateRule) : updates(updateRule)
{
}

template <typename Points>
ZCTLConstantComponent<Points>::~ZCTLConstantComponent()
{
    ZCTLConstantComponent::ZterminateProcessControl();
}

template <typename Points>
void ZCTLConstantComponent<Points>::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    constants.resize((size_t) juce::jmin(maxBufferedPoints, ZgetNumOutputPoints()));
    for (size_t k = 0; k < constants.size(); ++k)
    {
        const auto channel = (juce::uint8) k;
        constants[k].value = Points::ZfromStored(ZgetStartingValue(*this, constantParameter, channel));
        constants[k].output.Zstart(*this, constantParameter, channel);
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Points>
void ZCTLConstantComponent<Points>::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    constants.clear();
}

template <typename Points>
void ZCTLConstantComponent<Points>::ZprocessControlModule(juce::Array<juce::var>& values,
                                                          juce::Array<juce::uint8>& validFlags,
                                                          juce::Array<juce::uint8>& changedFlags, void* unused,
                                                          juce::StringArray& reportPaths,
                                                          juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool rewriteAll = ZisPending();
    for (size_t k = 0; k < constants.size(); ++k)
        if (rewriteAll || ! step.ZisOutputValid((int) k))
            constants[k].output.Zwrite(step, (int) k, constants[k].value);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

template <typename Points>
void ZCTLConstantComponent<Points>::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                            const juce::String& value)
{
    if (parameter != constantParameter)
        return;
    const ZScopedLock lock(ZgetBlockLock());
    const bool hasConstant = channel < constants.size();
    const bool taken = updates == ZCTLConstantUpdates::onlyItsConstants
                           ? hasConstant
                           : channel == moduleChannel || (int) channel < ZgetNumOutputPoints();
    if (! taken)
        return;
    if (hasConstant)
        constants[channel].value = Points::Zparse(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

template class ZCTLConstantComponent<ZCTLBytePoints>;
template class ZCTLConstantComponent<ZCTLNumericPoints>;
