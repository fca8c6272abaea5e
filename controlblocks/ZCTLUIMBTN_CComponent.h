#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

/** The momentary ON/OFF button of a panel (UIMBTN_C): the panel moves its Current State through
    run-time updates and the next run writes it to the output. No input; runs after initialisation
    and after taken updates (the base rule). */
class ZCTLUIMBTN_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLUIMBTN_CComponent();
    ~ZCTLUIMBTN_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255: 0 Out State, 1 Current State ("1" is true). */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

private:
    bool outState = false, currentState = false;
    juce::String outPath, currentPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLUIMBTN_CComponent)
};
