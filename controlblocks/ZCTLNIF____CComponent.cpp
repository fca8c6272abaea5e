#include "controlblocks/ZCTLNIF____CComponent.h"

#include "app/ZSaturatingConversions.h"

using namespace ZCTLRunTime;

ZCTLNIF____CComponent::ZCTLNIF____CComponent() = default;

ZCTLNIF____CComponent::~ZCTLNIF____CComponent()
{
    ZterminateProcessControl();
}

void ZCTLNIF____CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();

    // The input and the condition number start at 0, whatever the current values hold.
    input.path = ZmakeParameterPath(*this, inputParameter);
    conditionNumber.path = ZmakeParameterPath(*this, conditionNumberParameter);
    const int count = juce::jmax(0, juce::jmin(maxBufferedPoints, ZgetNumOutputPoints()) - 1);
    conditions.resize((size_t) count);
    for (int c = 0; c < count; ++c)
    {
        auto& condition = conditions[(size_t) c];
        const auto channel = (juce::uint8) c;
        condition.operation =
            ZSaturatingConversions::ZtruncateToInt32((double) ZgetStartingValue(*this, operatorParameter, channel));
        condition.constant = (double) ZgetStartingValue(*this, constantParameter, channel);
        condition.path = ZmakeParameterPath(*this, stateParameter, channel);
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNIF____CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    input = {};
    conditionNumber = {};
    conditions.clear();
}

void ZCTLNIF____CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    if (step.ZisInputValid(0))
    {
        const double value = step.ZreadNumber(0);
        input.Znote(step, value);
        if (step.ZisInputChanged(0) || ZisPending())
        {
            int matched = 0;
            for (size_t c = 0; c < conditions.size(); ++c)
            {
                auto& condition = conditions[c];
                condition.state = matched == 0 && ZholdsInThousandths(condition.operation, value, condition.constant);
                if (condition.state)
                    matched = (int) c + 1;
                step.ZwriteLogic((int) c + 1, condition.state, condition.path);
            }
            conditionNumber.Zwrite(step, 0, matched);
        }
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLNIF____CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (channel != moduleChannel && channel >= ZgetNumOutputPoints())
        return;

    auto* condition = channel < conditions.size() ? &conditions[channel] : nullptr;
    switch (parameter)
    {
        case inputParameter: input.last = ZparseNumber(value); break;
        case conditionNumberParameter: conditionNumber.last = ZparseNumber(value); break;
        case stateParameter:
        case operatorParameter:
        case constantParameter:
            if (condition == nullptr)
                return;
            if (parameter == stateParameter)
                condition->state = ZparseLogic(value);
            else if (parameter == operatorParameter)
                condition->operation = ZparseInteger(value);
            else
                condition->constant = ZparseNumber(value);
            break;
        default: return;
    }
    ZCTLCompilableComponent::ZupdateControlParameter(channel, aux, parameter, value);
}
