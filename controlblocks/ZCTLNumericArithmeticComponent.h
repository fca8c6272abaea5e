#pragma once

#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** The arithmetic blocks that fold all their numeric inputs into one result: sum (NADD), product
    (NMULT), first input minus the others (NSUB), first input divided by the product of the others
    (NDIV, a whole-number quotient and a remainder).

    A result is written only in a step in which every input holds a value and at least one was
    written; an input rewritten with its old value still writes the result again but is not
    reported. Updates only make the block run (the base rule). The four blocks differ in their
    operation and in how their parameters are laid out, which this class carries as data; the named
    classes beside it fix the operation. */
class ZCTLNumericArithmeticComponent : public ZCTLCompilableComponent
{
public:
    enum class Operation
    {
        add,
        subtract,
        multiply,
        divide
    };

    explicit ZCTLNumericArithmeticComponent(Operation blockOperation);
    ~ZCTLNumericArithmeticComponent() override;

    /** Remembered inputs and results from the current values; then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

private:
    static constexpr juce::uint8 operandParameter = 0;
    static constexpr juce::uint8 sumResultParameter = 1;
    // Blocks with a leading operand: (0, block) for it, (1, channel) for the others, then the results.
    static constexpr juce::uint8 trailingOperandParameter = 1;
    static constexpr juce::uint8 resultParameter = 2;
    static constexpr juce::uint8 remainderParameter = 3;

    /** Whether input 0 stands alone (block level) before the per-channel operands. */
    bool hasLeadingOperand() const noexcept;
    void writeResult(const ZCTLRunStep& step, double accumulator, double divisorProduct);

    const Operation operation;
    std::vector<ZCTLNumericValue> inputs;
    ZCTLNumericValue result, remainder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNumericArithmeticComponent)
};

/** Numeric Value Add (NADD___C): the sum of all inputs. */
class ZCTLNADD___CComponent : public ZCTLNumericArithmeticComponent
{
public:
    ZCTLNADD___CComponent() : ZCTLNumericArithmeticComponent(Operation::add) {}
};

/** Numeric Value Subtract (NSUB___C): "Value" minus every "Subtract" input, in order. */
class ZCTLNSUB___CComponent : public ZCTLNumericArithmeticComponent
{
public:
    ZCTLNSUB___CComponent() : ZCTLNumericArithmeticComponent(Operation::subtract) {}
};

/** Numeric Value Multiply (NMULT__C): the product of all inputs. */
class ZCTLNMULT__CComponent : public ZCTLNumericArithmeticComponent
{
public:
    ZCTLNMULT__CComponent() : ZCTLNumericArithmeticComponent(Operation::multiply) {}
};

/** Numeric Value Division (NDIV___C): "Dividend" D over the product P of the "Divisor" inputs.
    "Result" is D / P truncated toward zero as a 32-bit integer value, "Remainder" D - Result x P
    (in doubles: it keeps the sign of D for a positive P and may have a fraction). Nothing is
    written while P is 0, or when the quotient or remainder is not a finite number or the quotient
    does not fit 32 bits: a result that the integer output cannot carry is never written. */
class ZCTLNDIV___CComponent : public ZCTLNumericArithmeticComponent
{
public:
    ZCTLNDIV___CComponent() : ZCTLNumericArithmeticComponent(Operation::divide) {}
};
