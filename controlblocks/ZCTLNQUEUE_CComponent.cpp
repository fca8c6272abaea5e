#include "controlblocks/ZCTLNQUEUE_CComponent.h"

using namespace ZCTLRunTime;

namespace
{
constexpr juce::uint8 inputParameter = 0;
constexpr juce::uint8 outputParameter = 1;
} // namespace

ZCTLNQUEUE_CComponent::ZCTLNQUEUE_CComponent() = default;

ZCTLNQUEUE_CComponent::~ZCTLNQUEUE_CComponent()
{
    ZterminateProcessControl();
}

void ZCTLNQUEUE_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    inputs.resize((size_t) juce::jmin(maxBufferedPoints, ZgetNumInputPoints()));
    for (size_t k = 0; k < inputs.size(); ++k)
        inputs[k].Zstart(*this, inputParameter, (juce::uint8) k);
    output.Zstart(*this, outputParameter, moduleChannel);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLNQUEUE_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inputs.clear();
    output = {};
    queue.Zclear();
}

bool ZCTLNQUEUE_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    return ZgetPendingCount() > 0 || ZCTLCompilableComponent::ZneedsProcessing(changedFlags);
}

size_t ZCTLNQUEUE_CComponent::ZgetPendingCount() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return queue.Zsize();
}

void ZCTLNQUEUE_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (size_t k = 0; k < inputs.size(); ++k)
    {
        const int point = (int) k;
        if (! step.ZisInputValid(point))
            continue;
        const double value = step.ZreadNumber(point);
        if (ZCTLNumericValue::Zdiffers(value, inputs[k].last) || step.ZisInputChanged(point))
        {
            inputs[k].Zremember(step, value);
            queue.Zpush(value);
        }
    }

    double next = 0;
    if (queue.Zpop(next))
        output.Zwrite(step, 0, next);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}
