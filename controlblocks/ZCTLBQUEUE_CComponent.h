#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLCompilableComponent.h"

#include <vector>

/** Binary Data Queue (BQUEUE_C): every byte string that arrives at one of the N inputs (written,
    or different from that input's last bytes) is queued, in input order within a step, and one
    queued entry leaves at the output per step. The queue is bounded (the oldest dropped when
    full, one log line per overflow) and emptied by terminate; while it holds entries the block
    asks to run in every pass. Updates only make the block run (the base rule). */
class ZCTLBQUEUE_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLBQUEUE_CComponent();
    ~ZCTLBQUEUE_CComponent() override;

    /** Per input an empty copy and the path (9, c, 0, 0), the output path (9, 255, 0, 1); no stored
        values are read. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While the queue holds entries; otherwise the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** The entries waiting in the queue. */
    size_t ZgetPendingCount() const;

private:
    std::vector<ZCTLByteString::ZLastInput> inputs;
    ZBoundedQueue<juce::MemoryBlock> queue { "ZCTLBQUEUE_CComponent::ZprocessControlModule" };
    juce::MemoryBlock lastOutput;
    juce::String outputPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBQUEUE_CComponent)
};
