#include "controlblocks/ZCTLDelayComponent.h"

using namespace ZCTLRunTime;

template <typename Points>
ZCTLDelayComponent<Points>::ZCTLDelayComponent(juce::String name, ZCTLFirstInput first, ZCTLUpdateChannels updates)
    : className(std::move(name)), firstInput(first), updateChannels(updates)
{
}

template <typename Points>
ZCTLDelayComponent<Points>::~ZCTLDelayComponent()
{
    ZCTLDelayComponent::ZterminateProcessControl();
}

template <typename Points>
void ZCTLDelayComponent<Points>::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jmin(maxBufferedPoints, juce::jmin(ZgetNumInputPoints(), ZgetNumOutputPoints()));
    channels.reserve((size_t) count);
    for (int c = 0; c < count; ++c)
    {
        auto& channel = channels.emplace_back(className + "::ZprocessControlModule");
        channel.input.Zstart(*this, inputParameter, (juce::uint8) c, firstInput);
        channel.output.Zstart(*this, outputParameter, (juce::uint8) c);
    }
    delay = ZtoInteger(ZgetStartingValue(*this, delayParameter));
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Points>
void ZCTLDelayComponent<Points>::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
}

template <typename Points>
bool ZCTLDelayComponent<Points>::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    return ZgetPendingCount() > 0 || ZCTLCompilableComponent::ZneedsProcessing(changedFlags);
}

template <typename Points>
size_t ZCTLDelayComponent<Points>::ZgetPendingCount() const
{
    const ZScopedLock lock(ZgetBlockLock());
    size_t count = 0;
    for (const auto& channel : channels)
        count += channel.line.Zsize();
    return count;
}

template <typename Points>
void ZCTLDelayComponent<Points>::ZprocessControlModule(juce::Array<juce::var>& values,
                                                       juce::Array<juce::uint8>& validFlags,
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
        Value taken {};
        if (Points::Input::Ztake(step, point, taken))
        {
            channel.input.Znote(step, taken);
            if (pending || step.ZisInputChanged(point))
                channel.line.Zqueue(now + delay, std::move(taken));
        }

        Value due {};
        if (channel.line.ZtakeDue(now, due))
            channel.output.Zwrite(step, point, due);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

template <typename Points>
void ZCTLDelayComponent<Points>::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                         const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (! ZCTLaddressesBlock(*this, channel, updateChannels) || parameter != delayParameter)
        return;
    delay = ZparseInteger(value);
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

template class ZCTLDelayComponent<ZCTLBytePoints>;
template class ZCTLDelayComponent<ZCTLNumericPoints>;
