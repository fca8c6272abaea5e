#include "controlblocks/ZCTLNumericArithmeticComponent.h"

#include "app/ZSaturatingConversions.h"

#include <cmath>
#include <limits>

using namespace ZCTLRunTime;

namespace
{
bool fitsInt32(double truncated) noexcept
{
    return truncated >= (double) std::numeric_limits<juce::int32>::min()
        && truncated <= (double) std::numeric_limits<juce::int32>::max();
}
} // namespace

ZCTLNumericArithmeticComponent::ZCTLNumericArithmeticComponent(Operation blockOperation) : operation(blockOperation) {}

ZCTLNumericArithmeticComponent::~ZCTLNumericArithmeticComponent()
{
    ZterminateProcessControl();
}

bool ZCTLNumericArithmeticComponent::hasLeadingOperand() const noexcept
{
    return operation == Operation::subtract || operation == Operation::divide;
}

void ZCTLNumericArithmeticComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();

    const int count = juce::jmin(maxBufferedPoints, ZgetNumInputPoints());
    inputs.resize((size_t) count);
    for (int k = 0; k < count; ++k)
    {
        if (! hasLeadingOperand())
            inputs[(size_t) k].Zstart(*this, operandParameter, (juce::uint8) k);
        else if (k == 0)
            inputs[0].Zstart(*this, operandParameter, moduleChannel);
        else
            inputs[(size_t) k].Zstart(*this, trailingOperandParameter, (juce::uint8) (k - 1));
    }

    if (! hasLeadingOperand())
        result.Zstart(*this, sumResultParameter, moduleChannel);
    else
        result.Zstart(*this, resultParameter, moduleChannel);
    if (operation == Operation::divide)
    {
        result.last = ZSaturatingConversions::ZtruncateToInt32(result.last);
        remainder.Zstart(*this, remainderParameter, moduleChannel);
    }
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNumericArithmeticComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inputs.clear();
    result = {};
    remainder = {};
}

void ZCTLNumericArithmeticComponent::ZprocessControlModule(juce::Array<juce::var>& values,
                                                           juce::Array<juce::uint8>& validFlags,
                                                           juce::Array<juce::uint8>& changedFlags, void* unused,
                                                           juce::StringArray& reportPaths,
                                                           juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);

    bool allValid = ! inputs.empty();
    bool anyChanged = false;
    double accumulator = operation == Operation::multiply ? 1.0 : 0.0;
    double divisorProduct = 1.0;
    for (size_t k = 0; k < inputs.size(); ++k)
    {
        const int input = (int) k;
        if (! step.ZisInputValid(input))
        {
            allValid = false;
            continue;
        }
        anyChanged = anyChanged || step.ZisInputChanged(input);
        const double value = step.ZreadNumber(input);
        switch (operation)
        {
            case Operation::add: accumulator += value; break;
            case Operation::multiply: accumulator *= value; break;
            case Operation::subtract: accumulator = k == 0 ? value : accumulator - value; break;
            case Operation::divide:
                if (k == 0)
                    accumulator = value;
                else
                    divisorProduct *= value;
                break;
        }
        inputs[k].Znote(step, value);
    }

    if (allValid && anyChanged)
        writeResult(step, accumulator, divisorProduct);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

void ZCTLNumericArithmeticComponent::writeResult(const ZCTLRunStep& step, double accumulator, double divisorProduct)
{
    if (operation != Operation::divide)
    {
        result.Zwrite(step, 0, accumulator);
        return;
    }

    if (divisorProduct == 0)
        return;
    const double quotient = std::trunc(accumulator / divisorProduct);
    if (! std::isfinite(quotient) || ! fitsInt32(quotient))
        return;
    const auto whole = (juce::int32) quotient;
    const double rest = accumulator - whole * divisorProduct;
    if (! std::isfinite(rest))
        return;

    step.ZwriteOutput(0, whole, result.path, ZintegerText(whole));
    result.last = whole;
    remainder.Zwrite(step, 1, rest);
}
