#pragma once

#include "controlblocks/ZCTLLogicComponent.h"

/** The gates with 2 to 64 inputs and one output (AND, OR, XOR). A gate writes its output only in
    a step in which every input holds a value and at least one was written; an input that never
    got a value keeps the gate silent whatever the others do, and the pending flag alone never
    makes it write. The three differ only in how they combine, which this class carries as data;
    the named classes beside it fix it. */
class ZCTLLogicGateComponent : public ZCTLLogicComponent
{
public:
    enum class Operation
    {
        allTrue, /**< AND */
        anyTrue, /**< OR */
        oddTrue /**< XOR: true for an odd number of true inputs */
    };

    explicit ZCTLLogicGateComponent(Operation operation);
    ~ZCTLLogicGateComponent() override;

    /** Per input k the remembered state from (9, k, 0, 0), the output's from (9, 255, 0, 1). */
    void ZinitializeProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

private:
    static constexpr juce::uint8 inParameter = 0;
    static constexpr juce::uint8 outParameter = 1;

    const Operation operation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLogicGateComponent)
};

/** Logic AND (AND____C). */
class ZCTLAND____CComponent : public ZCTLLogicGateComponent
{
public:
    ZCTLAND____CComponent() : ZCTLLogicGateComponent(Operation::allTrue) {}
};

/** Logic OR (OR_____C). */
class ZCTLOR_____CComponent : public ZCTLLogicGateComponent
{
public:
    ZCTLOR_____CComponent() : ZCTLLogicGateComponent(Operation::anyTrue) {}
};

/** Logic Exclusive OR (XOR____C). */
class ZCTLXOR____CComponent : public ZCTLLogicGateComponent
{
public:
    ZCTLXOR____CComponent() : ZCTLLogicGateComponent(Operation::oddTrue) {}
};
