#pragma once

#include "controlblocks/ZCTLLogicComponent.h"

/** Logic SR-FlipFlop (Persistent) (LFLIPF_C): inputs Set, Reset and Trigger, looked at in that
    order on their rising edges: Set makes the state true, Reset false, Trigger toggles it, and each
    edge writes the output under the path of the persistent "State" (5, 255, 0, 4). So when Set and
    Reset rise in one step Reset wins, and a Trigger rising with them toggles the result. */
class ZCTLLFLIPF_CComponent : public ZCTLLogicComponent
{
public:
    ZCTLLFLIPF_CComponent();
    ~ZCTLLFLIPF_CComponent() override;

    /** The remembered Set, Reset and Trigger from (9, 255, 0, 0 to 2), the state from (5, 255, 0, 4). */
    void ZinitializeProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 4 sets the state (true for the integer 1) without writing the output: the next
        edge does. Anything else is ignored. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    static constexpr juce::uint8 stateParameter = 4;

private:
    enum Input
    {
        set,
        reset,
        trigger,
        inputCount
    };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLFLIPF_CComponent)
};
