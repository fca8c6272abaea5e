#pragma once

#include "controlblocks/ZCTLKindPoints.h"

#include <vector>

/** What a selector does beyond routing, where its byte-string and numeric forms differ. */
struct ZCTLSelectorRules
{
    /** The selection number is kept across initialise and terminate (a restarted block compares
        the next selection with the one it routed before) instead of starting from the stored one. */
    bool keepsSelection = false;
    /** A step that routes nothing leaves the block pending instead of running the base rule. */
    bool staysPendingUnrouted = false;
};

/** The selectors: input 0 selects, truncated toward zero into 32 bits (saturating), a channel from
    1 to N; any other selection routes nothing. A selection counts as changed when its truncated
    value differs from the truncated remembered one, and is then reported with the decimal text of
    the truncated value. Routing happens when the selection changed or the routed input was
    written; updates only make the block run (the base rule). */
class ZCTLNumericSelectorComponent : public ZCTLCompilableComponent
{
public:
    explicit ZCTLNumericSelectorComponent(ZCTLSelectorRules rules = {});
    ~ZCTLNumericSelectorComponent() override;

    /** The selection number the block last took. */
    double ZgetLastSelection() const;

protected:
    static constexpr int selectInput = 0;
    static constexpr juce::uint8 selectParameter = 0;
    static constexpr juce::uint8 inputParameter = 1;
    static constexpr juce::uint8 outputParameter = 2;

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
    /** The report path of the selection and, unless kept, the stored selection. */
    void zstartSelection();
    /** Forgets the report path and, unless kept, the selection. */
    void zendSelection();

    const ZCTLSelectorRules rules;
    ZCTLNumericValue select;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNumericSelectorComponent)
};

/** An input selector of one value kind (Points: ZCTLBytePoints or ZCTLNumericPoints): routes data
    input s (point s) to its output. Data inputs are reported when they differ from the remembered
    value. */
template <typename Points>
class ZCTLInputSelectorComponent : public ZCTLNumericSelectorComponent
{
public:
    ~ZCTLInputSelectorComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

protected:
    ZCTLInputSelectorComponent(ZCTLSelectorRules rules, ZCTLFirstInput firstInput);

private:
    const ZCTLFirstInput firstInput;
    std::vector<typename Points::Input> inputs;
    typename Points::Output output;
};

/** An output selector of one value kind: routes its input (point 1) to output s - 1; the other
    outputs keep their values. The input is reported when it differs from the remembered value. */
template <typename Points>
class ZCTLOutputSelectorComponent : public ZCTLNumericSelectorComponent
{
public:
    ~ZCTLOutputSelectorComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

protected:
    ZCTLOutputSelectorComponent(ZCTLSelectorRules rules, ZCTLFirstInput firstInput);

private:
    const ZCTLFirstInput firstInput;
    typename Points::Input input;
    std::vector<typename Points::Output> outputs;
};

extern template class ZCTLInputSelectorComponent<ZCTLBytePoints>;
extern template class ZCTLInputSelectorComponent<ZCTLNumericPoints>;
extern template class ZCTLOutputSelectorComponent<ZCTLBytePoints>;
extern template class ZCTLOutputSelectorComponent<ZCTLNumericPoints>;

/** Numeric Value Input Selector (NINSEL_C): starts from the stored selection and inputs. */
class ZCTLNINSEL_CComponent : public ZCTLInputSelectorComponent<ZCTLNumericPoints>
{
public:
    ZCTLNINSEL_CComponent() : ZCTLInputSelectorComponent({}, ZCTLFirstInput::stored) {}
};

/** Numeric Value Output Selector (NOUTSELC): starts from the stored selection and input. */
class ZCTLNOUTSELCComponent : public ZCTLOutputSelectorComponent<ZCTLNumericPoints>
{
public:
    ZCTLNOUTSELCComponent() : ZCTLOutputSelectorComponent({}, ZCTLFirstInput::stored) {}
};
