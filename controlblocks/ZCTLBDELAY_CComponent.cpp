#include "controlblocks/ZCTLBDELAY_CComponent.h"

#include "controlblocks/ZCTLRunStep.h"

using namespace ZCTLRunTime;

namespace
{
constexpr juce::uint8 inputParameter = 0;
constexpr juce::uint8 outputParameter = 1;
constexpr juce::uint8 delayParameter = 2;
} // namespace

ZCTLBDELAY_CComponent::ZCTLBDELAY_CComponent() = default;

ZCTLBDELAY_CComponent::~ZCTLBDELAY_CComponent()
{
    ZCTLBDELAY_CComponent::ZterminateProcessControl();
}

void ZCTLBDELAY_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jmin(maxBufferedPoints, juce::jmin(ZgetNumInputPoints(), ZgetNumOutputPoints()));
    channels.reserve((size_t) count);
    for (int c = 0; c < count; ++c)
    {
        auto& channel = channels.emplace_back("ZCTLBDELAY_CComponent::ZprocessControlModule");
        channel.input.path = ZmakeParameterPath(*this, inputParameter, (juce::uint8) c);
        channel.outputPath = ZmakeParameterPath(*this, outputParameter, (juce::uint8) c);
    }
    delay = ZtoInteger(ZgetStartingValue(*this, delayParameter));
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBDELAY_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
}

bool ZCTLBDELAY_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    return ZgetPendingCount() > 0 || ZCTLCompilableComponent::ZneedsProcessing(changedFlags);
}

size_t ZCTLBDELAY_CComponent::ZgetPendingCount() const
{
    const ZScopedLock lock(ZgetBlockLock());
    size_t count = 0;
    for (const auto& channel : channels)
        count += channel.line.Zsize();
    return count;
}

void ZCTLBDELAY_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const auto now = ZnowMilliseconds();
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool pending = ZisPending();
    for (size_t c = 0; c < channels.size(); ++c)
    {
        auto& channel = channels[c];
        const int point = (int) c;
        juce::MemoryBlock taken;
        if (ZCTLByteString::Ztake(step, point, taken))
        {
            channel.input.ZkeepIfDifferent(step, taken);
            if (pending || step.ZisInputChanged(point))
                channel.line.Zqueue(now + delay, std::move(taken));
        }

        juce::MemoryBlock due;
        if (channel.line.ZtakeDue(now, due))
            ZCTLByteString::Zwrite(step, point, due, channel.outputPath);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLBDELAY_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if ((channel != moduleChannel && channel >= ZgetNumOutputPoints()) || parameter != delayParameter)
        return;
    delay = ZparseInteger(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
