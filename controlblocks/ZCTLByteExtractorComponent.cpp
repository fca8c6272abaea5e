#include "controlblocks/ZCTLByteExtractorComponent.h"

#include "controlblocks/ZCTLRunStep.h"

using namespace ZCTLRunTime;

ZCTLByteExtractorComponent::ZCTLByteExtractorComponent() = default;

ZCTLByteExtractorComponent::~ZCTLByteExtractorComponent()
{
    ZCTLByteExtractorComponent::ZterminateProcessControl();
}

void ZCTLByteExtractorComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    input.path = ZmakeParameterPath(*this, inputParameter);
    const int channels = juce::jmin(maxBufferedPoints, ZgetNumOutputPoints());
    for (int k = 0; k < channels; ++k)
    {
        outputPaths.add(ZmakeParameterPath(*this, outputParameter, (juce::uint8) k));
        settings.push_back(zreadSettings((juce::uint8) k));
    }
    outputs.resize(settings.size());
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLByteExtractorComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    input = {};
    settings.clear();
    outputs.clear();
    outputPaths.clear();
}

void ZCTLByteExtractorComponent::ZprocessControlModule(juce::Array<juce::var>& values,
                                                       juce::Array<juce::uint8>& validFlags,
                                                       juce::Array<juce::uint8>& changedFlags, void* unused,
                                                       juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    juce::MemoryBlock taken;
    if (ZCTLByteString::Ztake(step, 0, taken))
    {
        const bool changed = input.ZkeepIfChanged(step, taken, step.ZisInputChanged(0));
        if (changed || ZisPending())
        {
            zcut(input.bytes, settings, outputs);
            for (size_t k = 0; k < outputs.size(); ++k)
                ZCTLByteString::Zwrite(step, (int) k, outputs[k], outputPaths[(int) k]);
        }
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLByteExtractorComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                         const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (channel != moduleChannel && (int) channel >= ZgetNumOutputPoints())
        return;
    Settings ignored;
    auto& target = channel < settings.size() ? settings[channel] : ignored;
    if (! zapplySetting(target, parameter, value))
        return;
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

//==============================================================================
juce::MemoryBlock ZCTLBEXTRA_CComponent::Zextract(const juce::MemoryBlock& input, juce::int32 from, juce::int32 to)
{
    if (to < from)
        return {};
    const auto size = (juce::int64) input.getSize();
    const auto length = to < size ? (juce::int64) to - from + 1 : size - from;
    return ZCTLByteString::Zcut(input, from, length);
}

ZCTLByteExtractorComponent::Settings ZCTLBEXTRA_CComponent::zreadSettings(juce::uint8 channel) const
{
    Settings read;
    read.first = ZtoInteger(ZgetStartingValue(*this, firstSetting, channel));
    read.second = ZtoInteger(ZgetStartingValue(*this, secondSetting, channel));
    return read;
}

bool ZCTLBEXTRA_CComponent::zapplySetting(Settings& settings, juce::uint8 parameter, const juce::String& text) const
{
    if (parameter != firstSetting && parameter != secondSetting)
        return false;
    (parameter == firstSetting ? settings.first : settings.second) = ZparseInteger(text);
    return true;
}

void ZCTLBEXTRA_CComponent::zcut(const juce::MemoryBlock& input, const std::vector<Settings>& settings,
                                 std::vector<juce::MemoryBlock>& outputs) const
{
    for (size_t k = 0; k < settings.size() && k < outputs.size(); ++k)
        outputs[k] = Zextract(input, settings[k].first, settings[k].second);
}

//==============================================================================
ZCTLByteExtractorComponent::Settings ZCTLBEXVAR_CComponent::zreadSettings(juce::uint8 channel) const
{
    Settings read;
    read.variable = (bool) ZgetStartingValue(*this, firstSetting, channel);
    read.second = ZtoInteger(ZgetStartingValue(*this, secondSetting, channel));
    read.terminator = (juce::uint8) (ZtoInteger(ZgetStartingValue(*this, terminatorSetting, channel)) & 0xFF);
    return read;
}

bool ZCTLBEXVAR_CComponent::zapplySetting(Settings& settings, juce::uint8 parameter, const juce::String& text) const
{
    if (parameter == firstSetting)
        settings.variable = ZparseInteger(text) == 1;
    else if (parameter == secondSetting)
        settings.second = ZparseInteger(text);
    else if (parameter == terminatorSetting)
        settings.terminator = (juce::uint8) (ZparseInteger(text) & 0xFF);
    else
        return false;
    return true;
}

void ZCTLBEXVAR_CComponent::zcut(const juce::MemoryBlock& input, const std::vector<Settings>& settings,
                                 std::vector<juce::MemoryBlock>& outputs) const
{
    const auto size = (juce::int64) input.getSize();
    juce::int64 position = 0;
    for (size_t k = 0; k < settings.size() && k < outputs.size(); ++k)
    {
        const auto& channel = settings[k];
        juce::int64 length = 0;
        if (! channel.variable)
            length = position + channel.second > size ? size - position : (juce::int64) channel.second;
        else if (position < size)
            length = ZCTLByteString::Zfind(input, position, channel.terminator) - position;

        outputs[k] = ZCTLByteString::Zcut(input, position, length);
        if (length >= 1)
            position += length;
    }
}
