#include "controlblocks/ZCTLFeedbackComponent.h"

#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLValueKind.h"

using namespace ZCTLRunTime;

ZCTLFeedbackComponent::ZCTLFeedbackComponent(int kind) : valueKind(kind) {}

ZCTLFeedbackComponent::~ZCTLFeedbackComponent() = default;

void ZCTLFeedbackComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jlimit(0, maxBufferedPoints, ZgetNumInputPoints());
    for (int k = 0; k < count; ++k)
    {
        const auto channel = (juce::uint8) k;
        channels.push_back(
            { ZCTLValueKind::ZstateFromStored(valueKind, ZgetStartingValue(*this, inputParameter, channel)),
              ZCTLValueKind::ZsettingFromStored(valueKind, ZgetStartingValue(*this, initialParameter, channel)), false,
              ZmakeParameterPath(*this, inputParameter, channel) });
    }
    ZCTLFeedbackModuleComponent::ZinitializeProcessControl();
}

void ZCTLFeedbackComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
}

void ZCTLFeedbackComponent::ZlatchFeedbackInputs(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                 juce::Array<juce::uint8>& changedFlags, void*,
                                                 juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    for (size_t k = 0; k < channels.size(); ++k)
    {
        auto& channel = channels[k];
        const int buffer = ZgetInputBuffer((int) k);
        juce::var value;
        if (! ZisTaken(validFlags, changedFlags, buffer, true)
            || ! ZCTLValueKind::Zconvert(valueKind, ZgetValue(values, buffer), value))
            continue;
        if (! ZCTLValueKind::Zsame(valueKind, value, channel.latched))
        {
            channel.latched = value;
            Zreport(reportPaths, reportValues, channel.path, ZCTLValueKind::Ztext(valueKind, value));
        }
        channel.fresh = true;
    }
}

void ZCTLFeedbackComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    for (size_t k = 0; k < channels.size(); ++k)
    {
        auto& channel = channels[k];
        const int buffer = ZgetOutputBuffer((int) k);
        // A var holding bytes copies them, so the output never shares the block's own.
        if (! channel.fresh && ! ZisTaken(validFlags, changedFlags, buffer, false))
            ZwriteOutput(values, validFlags, changedFlags, buffer, channel.initial);
        else if (channel.fresh)
        {
            ZwriteOutput(values, validFlags, changedFlags, buffer, channel.latched);
            channel.fresh = false;
        }
    }
    ZCTLFeedbackModuleComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths,
                                                       reportValues);
}

void ZCTLFeedbackComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (parameter != initialParameter || ! juce::isPositiveAndBelow((int) channel, (int) channels.size())
        || (int) channel >= ZgetNumOutputPoints())
        return;
    channels[channel].initial = ZCTLValueKind::ZparseSetting(valueKind, value);
    ZCTLFeedbackModuleComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

juce::var ZCTLFeedbackComponent::ZgetLatchedValue(int channel) const
{
    const ZScopedLock lock(ZgetBlockLock());
    return juce::isPositiveAndBelow(channel, (int) channels.size()) ? channels[(size_t) channel].latched : juce::var();
}

juce::var ZCTLFeedbackComponent::ZgetInitialValue(int channel) const
{
    const ZScopedLock lock(ZgetBlockLock());
    return juce::isPositiveAndBelow(channel, (int) channels.size()) ? channels[(size_t) channel].initial : juce::var();
}
