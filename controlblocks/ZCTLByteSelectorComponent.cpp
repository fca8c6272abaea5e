#include "controlblocks/ZCTLByteSelectorComponent.h"

using namespace ZCTLRunTime;

namespace
{
constexpr juce::uint8 selectParameter = 0;
constexpr juce::uint8 inputParameter = 1;
constexpr juce::uint8 outputParameter = 2;
} // namespace

ZCTLBINSEL_CComponent::ZCTLBINSEL_CComponent() = default;

ZCTLBINSEL_CComponent::~ZCTLBINSEL_CComponent()
{
    ZCTLBINSEL_CComponent::ZterminateProcessControl();
}

void ZCTLBINSEL_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    select.path = ZmakeParameterPath(*this, selectParameter);
    const int count = juce::jmin(maxBufferedPoints, ZgetNumInputPoints()) - 1;
    for (int c = 0; c < count; ++c)
        inputs.push_back({ {}, ZmakeParameterPath(*this, inputParameter, (juce::uint8) c) });
    outputPath = ZmakeParameterPath(*this, outputParameter);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBINSEL_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    select.path.clear();
    inputs.clear();
    lastOutput.reset();
    outputPath.clear();
}

void ZCTLBINSEL_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const auto selection = zreadSelection(step);
    for (size_t c = 0; c < inputs.size(); ++c)
    {
        juce::MemoryBlock taken;
        if (ZCTLByteString::Ztake(step, (int) c + 1, taken))
            inputs[c].ZkeepIfDifferent(step, taken);
    }

    const int selected = selection.ZchannelBelow((int) inputs.size());
    if (selected < 0 || ! step.ZisInputValid(selected + 1))
        return; // stays pending
    if (selection.changed || step.ZisInputChanged(selected + 1))
    {
        ZCTLByteString::Zassign(lastOutput, inputs[(size_t) selected].bytes);
        ZCTLByteString::Zwrite(step, 0, lastOutput, outputPath);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

double ZCTLBINSEL_CComponent::ZgetLastSelection() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return select.last;
}

//==============================================================================
ZCTLBOUTSELCComponent::ZCTLBOUTSELCComponent() = default;

ZCTLBOUTSELCComponent::~ZCTLBOUTSELCComponent()
{
    ZCTLBOUTSELCComponent::ZterminateProcessControl();
}

void ZCTLBOUTSELCComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    select.path = ZmakeParameterPath(*this, selectParameter);
    // The input is parameter 1 at block level; the outputs carry parameter 2 per channel.
    input.path = ZmakeParameterPath(*this, inputParameter);
    const int count = juce::jmin(maxBufferedPoints, ZgetNumOutputPoints());
    for (int c = 0; c < count; ++c)
        outputs.push_back({ {}, ZmakeParameterPath(*this, outputParameter, (juce::uint8) c) });
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBOUTSELCComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    select.path.clear();
    input = {};
    outputs.clear();
}

void ZCTLBOUTSELCComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    constexpr int routedInput = 1;
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    const auto selection = zreadSelection(step);
    juce::MemoryBlock taken;
    const bool inputTaken = ZCTLByteString::Ztake(step, routedInput, taken);
    if (inputTaken)
        input.ZkeepIfDifferent(step, taken);

    const int selected = selection.ZchannelBelow((int) outputs.size());
    if (selected < 0)
        return; // stays pending
    if (inputTaken && (selection.changed || step.ZisInputChanged(routedInput)))
    {
        auto& output = outputs[(size_t) selected];
        ZCTLByteString::Zassign(output.held, taken);
        ZCTLByteString::Zwrite(step, selected, output.held, output.path);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

double ZCTLBOUTSELCComponent::ZgetLastSelection() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return select.last;
}
