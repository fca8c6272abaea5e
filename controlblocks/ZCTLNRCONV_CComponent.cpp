#include "controlblocks/ZCTLNRCONV_CComponent.h"

using namespace ZCTLRunTime;

ZCTLNRCONV_CComponent::ZCTLNRCONV_CComponent() = default;

ZCTLNRCONV_CComponent::~ZCTLNRCONV_CComponent()
{
    ZterminateProcessControl();
}

double ZCTLNRCONV_CComponent::Zconvert(double input, double low, double high, double outLow, double outHigh)
{
    if (input <= low)
        return outLow;
    if (input >= high)
        return outHigh;
    return outLow + (input - low) / (high - low) * (outHigh - outLow);
}

void ZCTLNRCONV_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jmin(maxBufferedPoints, juce::jmin(ZgetNumInputPoints(), ZgetNumOutputPoints()));
    channels.resize((size_t) count);
    for (int k = 0; k < count; ++k)
    {
        channels[(size_t) k].input.Zstart(*this, inputParameter, (juce::uint8) k);
        channels[(size_t) k].output.Zstart(*this, outputParameter, (juce::uint8) k);
    }
    inputLow = (double) ZgetStartingValue(*this, inputLowParameter);
    inputHigh = (double) ZgetStartingValue(*this, inputHighParameter);
    outputLow = (double) ZgetStartingValue(*this, outputLowParameter);
    outputHigh = (double) ZgetStartingValue(*this, outputHighParameter);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNRCONV_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    channels.clear();
}

void ZCTLNRCONV_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const bool pending = ZisPending();
    for (size_t k = 0; k < channels.size(); ++k)
    {
        const int point = (int) k;
        if (! step.ZisInputValid(point))
            continue;
        const double input = step.ZreadNumber(point);
        channels[k].input.Znote(step, input);
        if (pending || step.ZisInputChanged(point))
            channels[k].output.Zwrite(step, point, Zconvert(input, inputLow, inputHigh, outputLow, outputHigh));
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLNRCONV_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (channel != moduleChannel && channel >= ZgetNumInputPoints())
        return;

    const bool perChannel = channel < channels.size();
    switch (parameter)
    {
        case inputParameter:
        case outputParameter:
            if (! perChannel)
                return;
            (parameter == inputParameter ? channels[channel].input : channels[channel].output).last = ZparseNumber(value);
            break;
        case inputLowParameter: inputLow = ZparseNumber(value); break;
        case inputHighParameter: inputHigh = ZparseNumber(value); break;
        case outputLowParameter: outputLow = ZparseNumber(value); break;
        case outputHighParameter: outputHigh = ZparseNumber(value); break;
        default: return;
    }
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
