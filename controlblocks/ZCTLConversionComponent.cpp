#include "controlblocks/ZCTLConversionComponent.h"

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLRunStep.h"
#include "controlblocks/ZCTLValueKind.h"


using namespace ZCTLRunTime;

ZCTLConversionComponent::ZCTLConversionComponent(int inKind, int outKind) : inputKind(inKind), outputKind(outKind) {}

ZCTLConversionComponent::~ZCTLConversionComponent() = default;

void ZCTLConversionComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jlimit(0, maxBufferedPoints, ZgetNumInputPoints());
    for (int c = 0; c < count; ++c)
    {
        const auto channel = (juce::uint8) c;
        channels.push_back({ zgetStartingInput(channel), ZmakeParameterPath(*this, inputParameter, channel),
                             ZmakeParameterPath(*this, outputParameter, channel) });
    }
    zreadSettings();
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLConversionComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
}

void ZCTLConversionComponent::ZprocessControlModule(juce::Array<juce::var>& values,
                                                    juce::Array<juce::uint8>& validFlags,
                                                    juce::Array<juce::uint8>& changedFlags, void* unused,
                                                    juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool pending = ZisPending();
    for (int c = 0; c < (int) channels.size(); ++c)
    {
        auto& channel = channels[(size_t) c];
        juce::var input;
        if (! (step.ZisInputChanged(c) || (pending && step.ZisInputValid(c)))
            || ! ZCTLValueKind::Zconvert(inputKind, ZgetValue(values, ZgetInputBuffer(c)), input))
            continue;

        if (! channel.last.has_value() || ! ZCTLValueKind::Zsame(inputKind, input, *channel.last))
        {
            channel.last = input;
            step.Zreport(channel.inputPath, zgetInputText(input));
        }

        juce::var output;
        const auto outcome = zconvert(input, output);
        if (outcome == Outcome::stop)
            break;
        if (outcome == Outcome::write)
            step.ZwriteOutput(c, output, channel.outputPath, ZCTLValueKind::Ztext(outputKind, output));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLConversionComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                      const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    const bool ofChannel = juce::isPositiveAndBelow((int) channel, (int) channels.size());
    if (! ofChannel && channel != moduleChannel)
        return;

    if (parameter == inputParameter || parameter == outputParameter)
    {
        if (! ofChannel)
            return;
        if (parameter == inputParameter)
            channels[channel].last = ZCTLValueKind::ZparseState(inputKind, value);
    }
    else if (! zupdateSetting(parameter, value))
        return;
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

std::optional<juce::var> ZCTLConversionComponent::zgetStartingInput(juce::uint8) const
{
    if (inputKind == ZCTLValueKind::bytes)
        return juce::var(juce::MemoryBlock());
    return std::nullopt;
}

juce::String ZCTLConversionComponent::zgetInputText(const juce::var& input) const
{
    return ZCTLValueKind::Ztext(inputKind, input);
}

juce::var ZCTLConversionComponent::zgetStoredSetting(juce::uint8 parameter) const
{
    return ZgetStartingValue(*this, parameter, moduleChannel);
}
