#include "controlblocks/ZCTLBIF____CComponent.h"

#include "controlblocks/ZCTLRunStep.h"

using namespace ZCTLRunTime;

ZCTLBIF____CComponent::ZCTLBIF____CComponent() = default;

ZCTLBIF____CComponent::~ZCTLBIF____CComponent()
{
    ZCTLBIF____CComponent::ZterminateProcessControl();
}

void ZCTLBIF____CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    input.path = ZmakeParameterPath(*this, inputParameter);
    conditionPath = ZmakeParameterPath(*this, conditionParameter);
    const int count = juce::jmin(maxBufferedPoints, ZgetNumOutputPoints()) - 1;
    for (int c = 0; c < count; ++c)
    {
        const auto channel = (juce::uint8) c;
        channels.push_back({ ZCTLByteString::ZfromStored(ZgetStartingValue(*this, constantParameter, channel)), false,
                             ZmakeParameterPath(*this, stateParameter, channel) });
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBIF____CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    input = {};
    condition = 0.0;
    conditionPath.clear();
    channels.clear();
}

void ZCTLBIF____CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    juce::MemoryBlock taken;
    if (ZCTLByteString::Ztake(step, 0, taken))
    {
        input.ZkeepAndReport(step, taken);
        if (step.ZisInputChanged(0) || ZisPending())
        {
            condition = 0.0;
            bool matched = false;
            for (size_t c = 0; c < channels.size(); ++c)
            {
                auto& channel = channels[c];
                channel.state = ! matched && ZCTLByteString::Zsame(channel.constant, input.bytes);
                if (channel.state)
                {
                    matched = true;
                    condition = (double) (c + 1);
                }
                step.ZwriteLogic((int) c + 1, channel.state, channel.path);
            }
        }
        step.ZwriteNumber(0, condition, conditionPath);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLBIF____CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    const bool blockLevel = channel == moduleChannel;
    if (parameter == inputParameter && blockLevel)
        input.bytes = ZCTLByteString::Zparse(value);
    else if (parameter == conditionParameter && blockLevel)
        condition = ZparseNumber(value);
    else if (parameter == stateParameter && channel < channels.size())
        channels[channel].state = ZparseLogic(value);
    else if (parameter == constantParameter && channel < channels.size())
        channels[channel].constant = ZCTLByteString::Zparse(value);
    else
        return;
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
