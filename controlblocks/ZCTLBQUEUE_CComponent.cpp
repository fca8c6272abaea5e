#include "controlblocks/ZCTLBQUEUE_CComponent.h"

#include "controlblocks/ZCTLRunStep.h"

using namespace ZCTLRunTime;

namespace
{
constexpr juce::uint8 inputParameter = 0;
constexpr juce::uint8 outputParameter = 1;
} // namespace

ZCTLBQUEUE_CComponent::ZCTLBQUEUE_CComponent() = default;

ZCTLBQUEUE_CComponent::~ZCTLBQUEUE_CComponent()
{
    ZCTLBQUEUE_CComponent::ZterminateProcessControl();
}

void ZCTLBQUEUE_CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jmin(maxBufferedPoints, ZgetNumInputPoints());
    for (int c = 0; c < count; ++c)
        inputs.push_back({ {}, ZmakeParameterPath(*this, inputParameter, (juce::uint8) c) });
    outputPath = ZmakeParameterPath(*this, outputParameter);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBQUEUE_CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inputs.clear();
    queue.Zclear();
    lastOutput.reset();
    outputPath.clear();
}

bool ZCTLBQUEUE_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    return ZgetPendingCount() > 0 || ZCTLCompilableComponent::ZneedsProcessing(changedFlags);
}

size_t ZCTLBQUEUE_CComponent::ZgetPendingCount() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return queue.Zsize();
}

void ZCTLBQUEUE_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (size_t c = 0; c < inputs.size(); ++c)
    {
        const int point = (int) c;
        juce::MemoryBlock taken;
        if (ZCTLByteString::Ztake(step, point, taken) && inputs[c].ZkeepIfChanged(step, taken, step.ZisInputChanged(point)))
            queue.Zpush(std::move(taken));
    }

    juce::MemoryBlock next;
    if (queue.Zpop(next))
    {
        lastOutput = std::move(next);
        ZCTLByteString::Zwrite(step, 0, lastOutput, outputPath);
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}
