#include "controlblocks/ZCTLBBUFFERCComponent.h"

#include "controlblocks/ZCTLRunStep.h"

using namespace ZCTLRunTime;

namespace
{
constexpr int enableInput = 0;
constexpr juce::uint8 enableParameter = 0;
constexpr juce::uint8 inputParameter = 1;
constexpr juce::uint8 outputParameter = 2;
constexpr juce::uint8 modeParameter = 3;
} // namespace

ZCTLBBUFFERCComponent::ZCTLBBUFFERCComponent() = default;

ZCTLBBUFFERCComponent::~ZCTLBBUFFERCComponent()
{
    ZCTLBBUFFERCComponent::ZterminateProcessControl();
}

void ZCTLBBUFFERCComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    gate.enabled = ZtoInteger(ZgetStartingValue(*this, enableParameter)) == 1;
    gate.levelMode = ZtoInteger(ZgetStartingValue(*this, modeParameter)) == 1;
    gate.path = ZmakeParameterPath(*this, enableParameter);
    const int count = juce::jmin(maxBufferedPoints - 1, ZgetNumInputPoints() - 1, ZgetNumOutputPoints());
    for (int c = 0; c < count; ++c)
    {
        const auto channel = (juce::uint8) c;
        channels.push_back({ { {}, ZmakeParameterPath(*this, inputParameter, channel) },
                             {},
                             ZmakeParameterPath(*this, outputParameter, channel) });
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBBUFFERCComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    gate.path.clear();
    channels.clear();
}

void ZCTLBBUFFERCComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool passes = gate.Zpasses(step, enableInput);

    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto& channel = channels[c];
        juce::MemoryBlock taken;
        if (! ZCTLByteString::Ztake(step, (int) c + 1, taken))
            continue;
        channel.input.ZkeepIfDifferent(step, taken);
        if (passes)
        {
            ZCTLByteString::Zassign(channel.held, taken);
            ZCTLByteString::Zwrite(step, (int) c, channel.held, channel.outputPath);
        }
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLBBUFFERCComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if ((channel != moduleChannel && channel >= ZgetNumOutputPoints()) || parameter != modeParameter)
        return;
    gate.levelMode = ZparseLogic(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
