#include "controlblocks/ZCTLQueueComponent.h"

using namespace ZCTLRunTime;

template <typename Points>
ZCTLQueueComponent<Points>::ZCTLQueueComponent(const juce::String& className, ZCTLFirstInput first)
    : firstInput(first), queue(className + "::ZprocessControlModule")
{
}

template <typename Points>
ZCTLQueueComponent<Points>::~ZCTLQueueComponent()
{
    ZCTLQueueComponent::ZterminateProcessControl();
}

template <typename Points>
void ZCTLQueueComponent<Points>::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();
    inputs.resize((size_t) juce::jmin(maxBufferedPoints, ZgetNumInputPoints()));
    for (size_t c = 0; c < inputs.size(); ++c)
        inputs[c].Zstart(*this, inputParameter, (juce::uint8) c, firstInput);
    output.Zstart(*this, outputParameter, moduleChannel);
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

template <typename Points>
void ZCTLQueueComponent<Points>::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inputs.clear();
    output = {};
    queue.Zclear();
}

template <typename Points>
bool ZCTLQueueComponent<Points>::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    return ZgetPendingCount() > 0 || ZCTLCompilableComponent::ZneedsProcessing(changedFlags);
}

template <typename Points>
size_t ZCTLQueueComponent<Points>::ZgetPendingCount() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return queue.Zsize();
}

template <typename Points>
void ZCTLQueueComponent<Points>::ZprocessControlModule(juce::Array<juce::var>& values,
                                                       juce::Array<juce::uint8>& validFlags,
                                                       juce::Array<juce::uint8>& changedFlags, void* unused,
                                                       juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    for (size_t c = 0; c < inputs.size(); ++c)
    {
        const int point = (int) c;
        typename Points::Value taken {};
        if (Points::Input::Ztake(step, point, taken) && inputs[c].ZnoteIfChanged(step, taken, step.ZisInputChanged(point)))
            queue.Zpush(std::move(taken));
    }

    typename Points::Value next {};
    if (queue.Zpop(next))
        output.Zwrite(step, 0, next);
    ZCTLCompilableComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths, reportValues);
}

template class ZCTLQueueComponent<ZCTLBytePoints>;
template class ZCTLQueueComponent<ZCTLNumericPoints>;
