#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLCompilableComponent.h"

#include <vector>

/** Binary Data Combiner (BCOMB__C): N byte-string inputs joined in input order into one output.
    The output is written only in a step in which every input is valid and at least one of them
    changed (changed flag set or bytes different from its last copy); a pending block alone does
    not write. Updates only make the block run (the base rule). */
class ZCTLBCOMB__CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLBCOMB__CComponent();
    ~ZCTLBCOMB__CComponent() override;

    /** Per input k an empty copy and the path (9, k, 0, 0); the output path (9, 255, 0, 1). */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

private:
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 outputParameter = 1;

    std::vector<ZCTLByteString::ZLastInput> inputs;
    juce::MemoryBlock combined;
    juce::String outputPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBCOMB__CComponent)
};
