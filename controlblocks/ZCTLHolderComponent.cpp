#include "controlblocks/ZCTLHolderComponent.h"

using namespace ZCTLRunTime;

template <typename Points>
ZCTLHolderComponent<Points>::ZCTLHolderComponent(ZCTLStoredEnable enable, ZCTLFirstInput first,
                                                 ZCTLUpdateChannels updates)
    : storedEnable(enable), firstInput(first), updateChannels(updates)
{
}

template <typename Points>
ZCTLHolderComponent<Points>::~ZCTLHolderComponent()
{
    ZCTLHolderComponent::ZterminateProcessControl();
}

template <typename Points>
void ZCTLHolderComponent<Points>::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const auto enable = ZgetStartingValue(*this, enableParameter);
    gate.enabled = storedEnable == ZCTLStoredEnable::exactlyOne ? ZtoInteger(enable) == 1 : (bool) enable;
    gate.levelMode = ZtoInteger(ZgetStartingValue(*this, modeParameter)) == 1;
    gate.path = ZmakeParameterPath(*this, enableParameter);
    const int count = juce::jmin(maxBufferedPoints - 1, ZgetNumInputPoints() - 1, ZgetNumOutputPoints());
    channels.resize((size_t) juce::jmax(0, count));
    for (size_t c = 0; c < channels.size(); ++c)
    {
        channels[c].input.Zstart(*this, inputParameter, (juce::uint8) c, firstInput);
        channels[c].output.Zstart(*this, outputParameter, (juce::uint8) c);
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Points>
void ZCTLHolderComponent<Points>::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    gate.path.clear();
    channels.clear();
}

template <typename Points>
void ZCTLHolderComponent<Points>::ZprocessControlModule(juce::Array<juce::var>& values,
                                                        juce::Array<juce::uint8>& validFlags,
                                                        juce::Array<juce::uint8>& changedFlags, void* unused,
                                                        juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool passes = gate.Zpasses(step, enableInput);

    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto& channel = channels[c];
        typename Points::Value taken {};
        if (! Points::Input::Ztake(step, (int) c + 1, taken))
            continue;
        channel.input.Znote(step, taken);
        if (passes)
            channel.output.Zwrite(step, (int) c, taken);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

template <typename Points>
void ZCTLHolderComponent<Points>::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                          const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (! ZCTLaddressesBlock(*this, channel, updateChannels) || parameter != modeParameter)
        return;
    gate.levelMode = ZparseLogic(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

template class ZCTLHolderComponent<ZCTLBytePoints>;
template class ZCTLHolderComponent<ZCTLNumericPoints>;
