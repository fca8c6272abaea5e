#include "controlblocks/ZCTLNBUFFERCComponent.h"

using namespace ZCTLRunTime;

namespace
{
constexpr int enableInput = 0;
constexpr juce::uint8 enableParameter = 0;
constexpr juce::uint8 inputParameter = 1;
constexpr juce::uint8 outputParameter = 2;
constexpr juce::uint8 modeParameter = 3;
} // namespace

ZCTLNBUFFERCComponent::ZCTLNBUFFERCComponent() = default;

ZCTLNBUFFERCComponent::~ZCTLNBUFFERCComponent()
{
    ZterminateProcessControl();
}

void ZCTLNBUFFERCComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    gate.enabled = (bool) ZgetStartingValue(*this, enableParameter);
    gate.path = ZmakeParameterPath(*this, enableParameter);
    gate.levelMode = ZtruncateToInt32((double) ZgetStartingValue(*this, modeParameter)) == 1;

    const int count = juce::jmin(juce::jmin(maxBufferedPoints, ZgetNumInputPoints()) - 1,
                                 juce::jmin(maxBufferedPoints, ZgetNumOutputPoints()));
    channels.resize((size_t) juce::jmax(0, count));
    for (size_t k = 0; k < channels.size(); ++k)
    {
        channels[k].input.Zstart(*this, inputParameter, (juce::uint8) k);
        channels[k].output.Zstart(*this, outputParameter, (juce::uint8) k);
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNBUFFERCComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
    gate.path = {};
}

void ZCTLNBUFFERCComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool copies = gate.Zpasses(step, enableInput);

    for (size_t k = 0; k < channels.size(); ++k)
    {
        const int point = (int) k + 1;
        if (! step.ZisInputValid(point))
            continue;
        const double value = step.ZreadNumber(point);
        channels[k].input.Znote(step, value);
        if (copies)
            channels[k].output.Zwrite(step, (int) k, value);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLNBUFFERCComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if ((channel != moduleChannel && channel >= ZgetNumInputPoints()) || parameter != modeParameter)
        return;
    gate.levelMode = ZparseLogic(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
