#pragma once

#include "controlblocks/ZCTLNumericValue.h"

#include <vector>

/** The numeric selectors: input 0 selects, truncated toward zero into 32 bits (saturating), a
    channel from 1 to N; any other selection routes nothing. A selection counts as changed when its
    truncated value differs from the truncated remembered one, and is then reported with the
    decimal text of the truncated value. Routing happens when the selection changed or the routed
    input was written; updates only make the block run (the base rule). */
class ZCTLNumericSelectorComponent : public ZCTLCompilableComponent
{
public:
    ZCTLNumericSelectorComponent();
    ~ZCTLNumericSelectorComponent() override;

protected:
    struct Selection
    {
        bool valid = false, changed = false;
        juce::int32 channel = 0;

        /** The 0-based channel when the selection names one of `count` channels, else -1. */
        int ZchannelBelow(int count) const noexcept
        {
            return valid && channel >= 1 && channel <= count ? channel - 1 : -1;
        }
    };

    /** The select input of this step against the remembered selection (which it updates). */
    Selection zreadSelection(const ZCTLRunStep& step);

    ZCTLNumericValue select;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNumericSelectorComponent)
};

/** Numeric Value Input Selector (NINSEL_C): routes data input s (point s) to its output. */
class ZCTLNINSEL_CComponent : public ZCTLNumericSelectorComponent
{
public:
    ZCTLNINSEL_CComponent();
    ~ZCTLNINSEL_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

private:
    std::vector<ZCTLNumericValue> inputs;
    ZCTLNumericValue output;
};

/** Numeric Value Output Selector (NOUTSELC): routes its input (point 1) to output s - 1; the other
    outputs keep their values. */
class ZCTLNOUTSELCComponent : public ZCTLNumericSelectorComponent
{
public:
    ZCTLNOUTSELCComponent();
    ~ZCTLNOUTSELCComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

private:
    ZCTLNumericValue input;
    std::vector<ZCTLNumericValue> outputs;
};
