#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

/** The toggle ON/OFF button of a panel (UIBTN__C): the panel moves its Current State through
    run-time updates and the block passes it to its output; a value at its input moves the Current
    State the other way (and, unless the block only updates the panel, the output too). Runs in
    every pass. All parameters are block-level (channel 255). */
class ZCTLUIBTN__CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLUIBTN__CComponent();
    ~ZCTLUIBTN__CComponent() override;

    void ZinitializeProcessControl() override;
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255: 0 In, 1 Out, 3 Current State, 4 Pass through ("1" is true), 2 Button Type. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    bool ZgetOutState() const;
    bool ZgetCurrentState() const;

private:
    bool inState = false, outState = false, currentState = false, passThrough = false;
    int buttonType = 0;
    juce::String inPath, outPath, currentPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLUIBTN__CComponent)
};
