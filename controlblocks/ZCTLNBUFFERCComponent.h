#pragma once

#include "controlblocks/ZCTLEnableGate.h"
#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** Numeric Value Holder (NBUFFERC): sample-and-hold of its numeric inputs (1 to N) onto its
    outputs (0 to N - 1), gated by the logic input "Enable Output" (input 0). In rising-edge mode
    (parameter 3 false) a channel takes its input only in a step in which the enable was written
    with true; in level mode in every step that runs while the enable holds true. An update alone
    never copies. */
class ZCTLNBUFFERCComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNBUFFERCComponent();
    ~ZCTLNBUFFERCComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255 or below the input count: parameter 3 sets the mode (level for exactly "1"). */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    struct Channel
    {
        ZCTLNumericValue input, output;
    };

    ZCTLEnableGate gate;
    std::vector<Channel> channels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNBUFFERCComponent)
};
