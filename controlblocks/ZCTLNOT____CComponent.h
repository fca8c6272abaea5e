#pragma once

#include "controlblocks/ZCTLLogicComponent.h"

/** Logic NOT (NOT____C): per channel k, input k inverted onto output k, only in a step in which
    input k was written; other channels are left alone and the pending flag alone writes nothing. */
class ZCTLNOT____CComponent : public ZCTLLogicComponent
{
public:
    ZCTLNOT____CComponent();
    ~ZCTLNOT____CComponent() override;

    /** Per channel k the remembered input from (9, k, 0, 0) and output from (9, k, 0, 1). */
    void ZinitializeProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNOT____CComponent)
};
