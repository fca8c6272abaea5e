#include "controlblocks/ZCTLNINC___CComponent.h"

using namespace ZCTLRunTime;

ZCTLNINC___CComponent::ZCTLNINC___CComponent() = default;

ZCTLNINC___CComponent::~ZCTLNINC___CComponent()
{
    ZterminateProcessControl();
}

void ZCTLNINC___CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    for (int input = 0; input < inputCount; ++input)
    {
        states[(size_t) input] = (bool) ZgetStartingValue(*this, (juce::uint8) input);
        statePaths[(size_t) input] = ZmakeParameterPath(*this, (juce::uint8) input);
    }
    result.Zstart(*this, resultParameter, moduleChannel);
    step = (double) ZgetStartingValue(*this, stepParameter);
    lowerLimit = (double) ZgetStartingValue(*this, lowerLimitParameter);
    upperLimit = (double) ZgetStartingValue(*this, upperLimitParameter);
    initialValue = (double) ZgetStartingValue(*this, initialValueParameter);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNINC___CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    states = {};
    statePaths = {};
    result = {};
}

void ZCTLNINC___CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep run(*this, values, validFlags, changedFlags, reportPaths, reportValues);

    if (! run.ZisOutputValid(0))
        result.Zwrite(run, 0, initialValue);

    for (int input = resetInput; input <= decrementInput; ++input)
    {
        const bool state = run.ZreadLogic(input);
        auto& remembered = states[(size_t) input];
        if (state == remembered)
            continue;
        remembered = state;
        run.Zreport(statePaths[(size_t) input], ZlogicText(state));
        if (state)
            continue;

        // Released: count.
        double count = initialValue;
        if (input == incrementInput)
        {
            count = result.last + step;
            if (count > upperLimit)
                count = upperLimit;
        }
        else if (input == decrementInput)
        {
            count = result.last - step;
            if (lowerLimit > count)
                count = lowerLimit;
        }
        result.Zwrite(run, 0, count);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLNINC___CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (channel != moduleChannel && channel >= ZgetNumInputPoints())
        return;

    switch (parameter)
    {
        case stepParameter: step = ZparseNumber(value); break;
        case lowerLimitParameter: lowerLimit = ZparseNumber(value); break;
        case upperLimitParameter: upperLimit = ZparseNumber(value); break;
        case initialValueParameter: initialValue = ZparseNumber(value); break;
        default: return;
    }
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
