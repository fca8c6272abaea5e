#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLKindPoints.h"

#include <vector>

/** A queue block of one value kind (Points: ZCTLBytePoints or ZCTLNumericPoints): every value that
    arrives at one of the N inputs (written, also an unchanged value written again, or different
    from that input's remembered value) joins one first-in first-out queue, those of one step in
    input order, and one queued entry leaves at the output per step. The queue is bounded (the
    oldest dropped when full, one log line per overflow naming the block's class) and emptied by
    terminate, so a new start begins with nothing pending; while it holds entries the block asks
    to run in every pass. Updates only make the block run (the base rule). */
template <typename Points>
class ZCTLQueueComponent : public ZCTLCompilableComponent
{
public:
    ~ZCTLQueueComponent() override;

    /** Per input the remembered value (as `firstInput` says) and the path (9, c, 0, 0), the output
        path (9, 255, 0, 1). */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While the queue holds entries; otherwise the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** The entries waiting in the queue. */
    size_t ZgetPendingCount() const;

protected:
    ZCTLQueueComponent(const juce::String& className, ZCTLFirstInput firstInput);

private:
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 outputParameter = 1;

    const ZCTLFirstInput firstInput;
    std::vector<typename Points::Input> inputs;
    typename Points::Output output;
    ZBoundedQueue<typename Points::Value> queue;
};

extern template class ZCTLQueueComponent<ZCTLBytePoints>;
extern template class ZCTLQueueComponent<ZCTLNumericPoints>;
