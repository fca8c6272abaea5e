#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

/** The slider of a panel (UISLID_C): the panel moves its position (per mille, 0 to 1000) through
    run-time updates and the block writes the value of that position to its output; a value at its
    input moves the position the other way (and, unless the block only updates the panel, the
    output too). Range value A (parameter 2, "Range High Value") is the value at position 0, B
    (parameter 3) the value at position 1000. Runs in every pass; block-level parameters only. */
class ZCTLUISLID_CComponent : public ZCTLCompilableComponent
{
public:
    ZCTLUISLID_CComponent();
    ~ZCTLUISLID_CComponent() override;

    void ZinitializeProcessControl() override;
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255: 0 In, 1 Out, 2 A, 3 B (numbers), 4 position (integer), 5 Pass through. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** 0 up to A, 1000 from B, else the truncated share of the way from A to B in per mille. */
    int ZpositionOf(double value) const;
    /** A + position x (B - A) / 1000. */
    double ZvalueOf(int position) const;

    int ZgetPosition() const;

private:
    double inValue = 0, outValue = 0, rangeA = 0, rangeB = 0;
    int position = 0;
    bool passThrough = false;
    juce::String inPath, outPath, currentPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLUISLID_CComponent)
};

/** The radio button of a panel (UIRBTN_C): behaves as the slider. */
class ZCTLUIRBTN_CComponent : public ZCTLUISLID_CComponent
{
};
