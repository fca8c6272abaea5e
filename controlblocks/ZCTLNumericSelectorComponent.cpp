#include "controlblocks/ZCTLNumericSelectorComponent.h"

using namespace ZCTLRunTime;

namespace
{
constexpr int selectInput = 0;
constexpr juce::uint8 selectParameter = 0;
constexpr juce::uint8 inputParameter = 1;
constexpr juce::uint8 outputParameter = 2;
} // namespace

ZCTLNumericSelectorComponent::ZCTLNumericSelectorComponent() = default;
ZCTLNumericSelectorComponent::~ZCTLNumericSelectorComponent() = default;

ZCTLNumericSelectorComponent::Selection ZCTLNumericSelectorComponent::zreadSelection(const ZCTLRunStep& step)
{
    Selection selection;
    if (! step.ZisInputValid(selectInput))
        return selection;

    const double number = step.ZreadNumber(selectInput);
    selection.valid = true;
    selection.channel = ZtruncateToInt32(number);
    if (selection.channel != ZtruncateToInt32(select.last))
    {
        select.last = number;
        selection.changed = true;
        step.Zreport(select.path, ZintegerText(selection.channel));
    }
    return selection;
}

//==============================================================================
ZCTLNINSEL_CComponent::ZCTLNINSEL_CComponent() = default;

ZCTLNINSEL_CComponent::~ZCTLNINSEL_CComponent()
{
    ZterminateProcessControl();
}

void ZCTLNINSEL_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    select.Zstart(*this, selectParameter, moduleChannel);
    inputs.resize((size_t) juce::jmax(0, juce::jmin(maxBufferedPoints, ZgetNumInputPoints()) - 1));
    for (size_t k = 0; k < inputs.size(); ++k)
        inputs[k].Zstart(*this, inputParameter, (juce::uint8) k);
    output.Zstart(*this, outputParameter, moduleChannel);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNINSEL_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    select = {};
    inputs.clear();
    output = {};
}

void ZCTLNINSEL_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const auto selection = zreadSelection(step);
    for (size_t k = 0; k < inputs.size(); ++k)
        if (step.ZisInputValid((int) k + 1))
            inputs[k].Znote(step, step.ZreadNumber((int) k + 1));

    const int selected = selection.ZchannelBelow((int) inputs.size());
    if (selected >= 0 && step.ZisInputValid(selected + 1) && (selection.changed || step.ZisInputChanged(selected + 1)))
        output.Zwrite(step, 0, step.ZreadNumber(selected + 1));
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

//==============================================================================
ZCTLNOUTSELCComponent::ZCTLNOUTSELCComponent() = default;

ZCTLNOUTSELCComponent::~ZCTLNOUTSELCComponent()
{
    ZterminateProcessControl();
}

void ZCTLNOUTSELCComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    select.Zstart(*this, selectParameter, moduleChannel);
    // The input is parameter 1 at block level; the outputs carry parameter 2 per channel.
    input.Zstart(*this, inputParameter, moduleChannel);
    outputs.resize((size_t) juce::jmin(maxBufferedPoints, ZgetNumOutputPoints()));
    for (size_t k = 0; k < outputs.size(); ++k)
        outputs[k].Zstart(*this, outputParameter, (juce::uint8) k);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNOUTSELCComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    select = {};
    input = {};
    outputs.clear();
}

void ZCTLNOUTSELCComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    constexpr int routedInput = 1;
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const auto selection = zreadSelection(step);
    const bool inputValid = step.ZisInputValid(routedInput);
    const double value = inputValid ? step.ZreadNumber(routedInput) : 0.0;
    if (inputValid)
        input.Znote(step, value);

    const int selected = selection.ZchannelBelow((int) outputs.size());
    if (selected >= 0 && inputValid && (selection.changed || step.ZisInputChanged(routedInput)))
        outputs[(size_t) selected].Zwrite(step, selected, value);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}
