#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLCompilableComponent.h"
#include "controlblocks/ZCTLEnableGate.h"

#include <vector>

/** Binary Data Holder (BBUFFERC): a gate for byte strings. Input 0 (logic) enables; data input
    c + 1 passes to output c when the enable is valid and true and, in rising-edge mode, was written
    in this step (a repeated write of true passes again), or in level mode in every step. An enable
    that is not valid counts as false. Data inputs are reported when their bytes differ from the
    last ones, the enable when its state changes. */
class ZCTLBBUFFERCComponent : public ZCTLCompilableComponent
{
public:
    ZCTLBBUFFERCComponent();
    ~ZCTLBBUFFERCComponent() override;

    /** The enable state from the stored (9, 255, 0, 0) (true only for 1), the mode from the stored
        (0, 255, 0, 3) (level only for 1), per channel empty copies and the paths (9, c, 0, 1) and
        (9, c, 0, 2); then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Parameter 3 sets the trigger mode: level for the text "1", else rising edge. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    struct Channel
    {
        ZCTLByteString::ZLastInput input;
        juce::MemoryBlock held;
        juce::String outputPath;
    };

    ZCTLEnableGate gate;
    std::vector<Channel> channels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBBUFFERCComponent)
};
