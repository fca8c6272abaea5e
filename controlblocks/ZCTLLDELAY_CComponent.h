#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLLogicComponent.h"

#include <vector>

/** Logic Delay (LDELAY_C): per channel, every edge of the input is delayed on its own, a rising
    one by the On Time and a falling one by the Off Time. When several edges fall due in one step
    the latest decides, and an on-edge wins against an off-edge due at the same millisecond. The
    first step after starting or after an update schedules the current input once more. */
class ZCTLLDELAY_CComponent : public ZCTLLogicComponent
{
public:
    ZCTLLDELAY_CComponent();
    ~ZCTLLDELAY_CComponent() override;

    /** Per channel the remembered input and output from (9, k, 0, 0) and (9, k, 0, 1), empty
        queues; On Time and Off Time from (0, 255, 0, 2) and (0, 255, 0, 3). */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While an edge is queued, else the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** 0 and 1: the remembered input and output of a channel below the channel count ("1" true);
        2 and 3: On Time and Off Time in milliseconds (integer text). */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The edges a channel has queued (rising, falling); 0 beyond the channels. */
    size_t ZgetQueuedEdges(int channel, bool rising) const;

private:
    enum Parameter : juce::uint8
    {
        inState,
        outState,
        onTimeParameter,
        offTimeParameter
    };

    struct Queues
    {
        ZBoundedQueue<juce::int64> on { "ZCTLLDELAY_CComponent::ZprocessControlModule" };
        ZBoundedQueue<juce::int64> off { "ZCTLLDELAY_CComponent::ZprocessControlModule" };
    };
    std::vector<Queues> channels;
    juce::int32 onTime = 0, offTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLLDELAY_CComponent)
};
