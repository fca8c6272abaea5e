#include "controlblocks/ZCTLNumericSelectorComponent.h"

#include "app/ZSaturatingConversions.h"

using namespace ZCTLRunTime;

ZCTLNumericSelectorComponent::ZCTLNumericSelectorComponent(ZCTLSelectorRules selectorRules) : rules(selectorRules) {}
ZCTLNumericSelectorComponent::~ZCTLNumericSelectorComponent() = default;

double ZCTLNumericSelectorComponent::ZgetLastSelection() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return select.last;
}

ZCTLNumericSelectorComponent::Selection ZCTLNumericSelectorComponent::zreadSelection(const ZCTLRunStep& step)
{
    Selection selection;
    if (! step.ZisInputValid(selectInput))
        return selection;

    const double number = step.ZreadNumber(selectInput);
    selection.valid = true;
    selection.channel = ZSaturatingConversions::ZtruncateToInt32(number);
    if (selection.channel != ZSaturatingConversions::ZtruncateToInt32(select.last))
    {
        select.last = number;
        selection.changed = true;
        step.Zreport(select.path, ZintegerText(selection.channel));
    }
    return selection;
}

void ZCTLNumericSelectorComponent::zstartSelection()
{
    if (rules.keepsSelection)
        select.path = ZmakeParameterPath(*this, selectParameter);
    else
        select.Zstart(*this, selectParameter, moduleChannel);
}

void ZCTLNumericSelectorComponent::zendSelection()
{
    if (rules.keepsSelection)
        select.path.clear();
    else
        select = {};
}

//==============================================================================
template <typename Points>
ZCTLInputSelectorComponent<Points>::ZCTLInputSelectorComponent(ZCTLSelectorRules selectorRules, ZCTLFirstInput first)
    : ZCTLNumericSelectorComponent(selectorRules), firstInput(first)
{
}

template <typename Points>
ZCTLInputSelectorComponent<Points>::~ZCTLInputSelectorComponent()
{
    ZCTLInputSelectorComponent::ZterminateProcessControl();
}

template <typename Points>
void ZCTLInputSelectorComponent<Points>::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    zstartSelection();
    inputs.resize((size_t) juce::jmax(0, juce::jmin(maxBufferedPoints, ZgetNumInputPoints()) - 1));
    for (size_t c = 0; c < inputs.size(); ++c)
        inputs[c].Zstart(*this, inputParameter, (juce::uint8) c, firstInput);
    output.Zstart(*this, outputParameter, moduleChannel);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Points>
void ZCTLInputSelectorComponent<Points>::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    zendSelection();
    inputs.clear();
    output = {};
}

template <typename Points>
void ZCTLInputSelectorComponent<Points>::ZprocessControlModule(juce::Array<juce::var>& values,
                                                               juce::Array<juce::uint8>& validFlags,
                                                               juce::Array<juce::uint8>& changedFlags, void* unused,
                                                               juce::StringArray& reportPaths,
                                                               juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const auto selection = zreadSelection(step);
    for (size_t c = 0; c < inputs.size(); ++c)
    {
        typename Points::Value taken {};
        if (Points::Input::Ztake(step, (int) c + 1, taken))
            inputs[c].Znote(step, taken);
    }

    const int selected = selection.ZchannelBelow((int) inputs.size());
    const bool routable = selected >= 0 && step.ZisInputValid(selected + 1);
    if (! routable && rules.staysPendingUnrouted)
        return;
    if (routable && (selection.changed || step.ZisInputChanged(selected + 1)))
        output.Zwrite(step, 0, inputs[(size_t) selected].Zrouted(step, selected + 1));
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

//==============================================================================
template <typename Points>
ZCTLOutputSelectorComponent<Points>::ZCTLOutputSelectorComponent(ZCTLSelectorRules selectorRules, ZCTLFirstInput first)
    : ZCTLNumericSelectorComponent(selectorRules), firstInput(first)
{
}

template <typename Points>
ZCTLOutputSelectorComponent<Points>::~ZCTLOutputSelectorComponent()
{
    ZCTLOutputSelectorComponent::ZterminateProcessControl();
}

template <typename Points>
void ZCTLOutputSelectorComponent<Points>::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    zstartSelection();
    // The input is parameter 1 at block level; the outputs carry parameter 2 per channel.
    input.Zstart(*this, inputParameter, moduleChannel, firstInput);
    outputs.resize((size_t) juce::jmin(maxBufferedPoints, ZgetNumOutputPoints()));
    for (size_t c = 0; c < outputs.size(); ++c)
        outputs[c].Zstart(*this, outputParameter, (juce::uint8) c);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Points>
void ZCTLOutputSelectorComponent<Points>::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    zendSelection();
    input = {};
    outputs.clear();
}

template <typename Points>
void ZCTLOutputSelectorComponent<Points>::ZprocessControlModule(juce::Array<juce::var>& values,
                                                                juce::Array<juce::uint8>& validFlags,
                                                                juce::Array<juce::uint8>& changedFlags, void* unused,
                                                                juce::StringArray& reportPaths,
                                                                juce::StringArray& reportValues)
{
    constexpr int routedInput = 1;
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const auto selection = zreadSelection(step);
    typename Points::Value taken {};
    const bool inputTaken = Points::Input::Ztake(step, routedInput, taken);
    if (inputTaken)
        input.Znote(step, taken);

    const int selected = selection.ZchannelBelow((int) outputs.size());
    if (selected < 0 && rules.staysPendingUnrouted)
        return;
    if (selected >= 0 && inputTaken && (selection.changed || step.ZisInputChanged(routedInput)))
        outputs[(size_t) selected].Zwrite(step, selected, taken);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

template class ZCTLInputSelectorComponent<ZCTLBytePoints>;
template class ZCTLInputSelectorComponent<ZCTLNumericPoints>;
template class ZCTLOutputSelectorComponent<ZCTLBytePoints>;
template class ZCTLOutputSelectorComponent<ZCTLNumericPoints>;
