#include "controlblocks/ZCTLNDELAY_CComponent.h"

using namespace ZCTLRunTime;

namespace
{
constexpr juce::uint8 inputParameter = 0;
constexpr juce::uint8 outputParameter = 1;
constexpr juce::uint8 delayParameter = 2;
} // namespace

ZCTLNDELAY_CComponent::ZCTLNDELAY_CComponent() = default;

ZCTLNDELAY_CComponent::~ZCTLNDELAY_CComponent()
{
    ZterminateProcessControl();
}

void ZCTLNDELAY_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jmin(maxBufferedPoints, juce::jmin(ZgetNumInputPoints(), ZgetNumOutputPoints()));
    channels.reserve((size_t) count);
    for (int k = 0; k < count; ++k)
    {
        auto& channel = channels.emplace_back("ZCTLNDELAY_CComponent::ZprocessControlModule");
        channel.input.ZstartUnknown(*this, inputParameter, (juce::uint8) k);
        channel.output.ZstartUnknown(*this, outputParameter, (juce::uint8) k);
    }
    delay = ZtruncateToInt32((double) ZgetStartingValue(*this, delayParameter));
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNDELAY_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
}

bool ZCTLNDELAY_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    return ZgetPendingCount() > 0 || ZCTLCompilableComponent::ZneedsProcessing(changedFlags);
}

size_t ZCTLNDELAY_CComponent::ZgetPendingCount() const
{
    const ZScopedLock lock(ZgetBlockLock());
    size_t count = 0;
    for (const auto& channel : channels)
        count += channel.line.Zsize();
    return count;
}

void ZCTLNDELAY_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const auto now = ZnowMilliseconds();
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool pending = ZisPending();
    for (size_t k = 0; k < channels.size(); ++k)
    {
        auto& channel = channels[k];
        const int point = (int) k;
        if (step.ZisInputValid(point))
        {
            const double value = step.ZreadNumber(point);
            channel.input.Znote(step, value);
            if (pending || step.ZisInputChanged(point))
                channel.line.Zqueue(now + delay, value);
        }

        double due = 0;
        if (channel.line.ZtakeDue(now, due))
            channel.output.Zwrite(step, point, due);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLNDELAY_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if ((channel != moduleChannel && channel >= ZgetNumInputPoints()) || parameter != delayParameter)
        return;
    delay = ZparseInteger(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
