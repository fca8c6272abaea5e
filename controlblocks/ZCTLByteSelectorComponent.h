#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLNumericSelectorComponent.h"

#include <vector>

/** The byte-string selectors take their selection as the numeric selectors do (input 0, a number
    truncated toward zero, saturating; only 1 to N routes) and, unlike those, keep the last
    selection number across initialise and terminate: a restarted block compares the next
    selection with the one it routed before. Byte-string inputs are reported when their bytes
    differ from the last ones; updates only make the block run (the base rule). */

/** Binary Data Input Selector (BINSEL_C): routes data input s (point s) to the output, when the
    selection changed or that input was written. The pending flag is cleared only in a step in
    which the selection names a channel whose input is valid; otherwise the block stays pending. */
class ZCTLBINSEL_CComponent : public ZCTLNumericSelectorComponent
{
public:
    ZCTLBINSEL_CComponent();
    ~ZCTLBINSEL_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** The selection number the block last took (kept across initialise and terminate). */
    double ZgetLastSelection() const;

private:
    std::vector<ZCTLByteString::ZLastInput> inputs;
    juce::MemoryBlock lastOutput;
    juce::String outputPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBINSEL_CComponent)
};

/** Binary Data Output Selector (BOUTSELC): routes its input (point 1) to output s - 1 when the
    selection changed or the input was written; the other outputs keep their bytes. The pending flag
    is cleared only in a step whose selection names an output. */
class ZCTLBOUTSELCComponent : public ZCTLNumericSelectorComponent
{
public:
    ZCTLBOUTSELCComponent();
    ~ZCTLBOUTSELCComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** The selection number the block last took (kept across initialise and terminate). */
    double ZgetLastSelection() const;

private:
    struct Output
    {
        juce::MemoryBlock held;
        juce::String path;
    };

    ZCTLByteString::ZLastInput input;
    std::vector<Output> outputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLBOUTSELCComponent)
};
