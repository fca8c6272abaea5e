#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

/** The base of the feedback blocks (logic, numeric, byte string): the blocks that break a loop of
    the control logic by delaying it one step. A loop through a feedback block is no signal loop,
    and the runner drives a feedback block by a rule of its own: ZlatchFeedbackInputs takes what a
    pass wrote into the inputs, ZprocessControlModule writes the taken values to the outputs. */
class ZCTLFeedbackModuleComponent : public ZCTLCompilableComponent
{
public:
    ZCTLFeedbackModuleComponent();
    ~ZCTLFeedbackModuleComponent() override;

    /** Never on the ordinary rule (see the class). */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;

    /** A loop that passes through this block is not reported. */
    bool ZcheckSignalLoop(ZConnectivityComponent* start, int tag, int stamp) override;

    /** Takes the inputs written in the pass; the arguments are those of ZprocessControlModule. */
    virtual void ZlatchFeedbackInputs(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                      juce::Array<juce::uint8>& changedFlags, void* unused,
                                      juce::StringArray& reportPaths, juce::StringArray& reportValues) = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLFeedbackModuleComponent)
};
