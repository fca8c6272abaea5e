#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** Numeric Value Queue (NQUEUE_C): every value written to an input (also an unchanged one written
    again) joins one first-in first-out queue, those of one step in input order; one value leaves
    per step to the output. While values wait the block asks to run in every pass. The queue is
    bounded (the oldest dropped when full) and emptied at terminate, so a new start begins with
    nothing pending. */
class ZCTLNQUEUE_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNQUEUE_CComponent();
    ~ZCTLNQUEUE_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While a value waits; otherwise the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    size_t ZgetPendingCount() const;

private:
    std::vector<ZCTLNumericValue> inputs;
    ZCTLNumericValue output;
    ZBoundedQueue<double> queue { "ZCTLNQUEUE_CComponent::ZprocessControlModule" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNQUEUE_CComponent)
};
