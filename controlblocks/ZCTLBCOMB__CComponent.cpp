#include "controlblocks/ZCTLBCOMB__CComponent.h"

#include "controlblocks/ZCTLRunStep.h"

using namespace ZCTLRunTime;

ZCTLBCOMB__CComponent::ZCTLBCOMB__CComponent() = default;

ZCTLBCOMB__CComponent::~ZCTLBCOMB__CComponent()
{
    ZCTLBCOMB__CComponent::ZterminateProcessControl();
}

void ZCTLBCOMB__CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    const int count = juce::jmin(maxBufferedPoints, ZgetNumInputPoints());
    for (int k = 0; k < count; ++k)
        inputs.push_back({ {}, ZmakeParameterPath(*this, inputParameter, (juce::uint8) k) });
    outputPath = ZmakeParameterPath(*this, outputParameter);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

void ZCTLBCOMB__CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inputs.clear();
    combined.reset();
    outputPath.clear();
}

void ZCTLBCOMB__CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    if (! inputs.empty())
    {
        bool complete = true, anyChanged = false;
        juce::MemoryBlock joined;
        for (size_t k = 0; k < inputs.size(); ++k)
        {
            const int point = (int) k;
            juce::MemoryBlock taken;
            if (! step.ZisInputValid(point))
                complete = false;
            else if (ZCTLByteString::Ztake(step, point, taken))
            {
                if (inputs[k].ZkeepIfChanged(step, taken, step.ZisInputChanged(point)))
                    anyChanged = true;
                joined.append(taken.getData(), taken.getSize());
            }
        }
        if (complete && anyChanged)
        {
            combined = std::move(joined);
            ZCTLByteString::Zwrite(step, 0, combined, outputPath);
        }
    }
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}
