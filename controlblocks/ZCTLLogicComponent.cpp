#include "controlblocks/ZCTLLogicComponent.h"

#include "controlblocks/ZCTLRunTime.h"

#include <limits>

using namespace ZCTLRunTime;

ZCTLLogicComponent::ZCTLLogicComponent() = default;
ZCTLLogicComponent::~ZCTLLogicComponent() = default;

void ZCTLLogicComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    inputs.clear();
    outputs.clear();
    running = false;
}

void ZCTLLogicComponent::remember(std::vector<RememberedState>& list, juce::uint8 parameter, juce::uint8 channel)
{
    list.push_back(
        { (bool) ZgetStartingValue(*this, parameter, channel), ZmakeParameterPath(*this, parameter, channel) });
}

void ZCTLLogicComponent::zrememberInput(juce::uint8 parameter, juce::uint8 channel)
{
    remember(inputs, parameter, channel);
}

void ZCTLLogicComponent::zrememberOutput(juce::uint8 parameter, juce::uint8 channel)
{
    remember(outputs, parameter, channel);
}

void ZCTLLogicComponent::zstartRunning()
{
    const ZScopedLock lock(ZgetBlockLock());
    running = true;
    ZCTLCompilableComponent::ZinitializeProcessControl();
}

int ZCTLLogicComponent::zgetInputCount() const
{
    return juce::jlimit(0, maxBufferedPoints, ZgetNumInputPoints());
}

bool ZCTLLogicComponent::zreadInput(const ZCTLRunStep& step, int index, bool requireChanged, bool& value)
{
    if (! juce::isPositiveAndBelow(index, (int) inputs.size())
        || ! (requireChanged ? step.ZisInputChanged(index) : step.ZisInputValid(index)))
        return false;

    value = step.ZreadLogic(index);
    auto& remembered = inputs[(size_t) index];
    if (value != remembered.state)
    {
        remembered.state = value;
        step.Zreport(remembered.path, ZlogicText(value));
    }
    return true;
}

void ZCTLLogicComponent::zwriteOutput(const ZCTLRunStep& step, int index, bool value)
{
    if (! juce::isPositiveAndBelow(index, (int) outputs.size()))
        return;
    auto& remembered = outputs[(size_t) index];
    remembered.state = value;
    step.ZwriteLogic(index, value, remembered.path);
}

void ZCTLLogicComponent::zsetInputState(int index, bool value)
{
    if (juce::isPositiveAndBelow(index, (int) inputs.size()))
        inputs[(size_t) index].state = value;
}

void ZCTLLogicComponent::zsetOutputState(int index, bool value)
{
    if (juce::isPositiveAndBelow(index, (int) outputs.size()))
        outputs[(size_t) index].state = value;
}

juce::int32 ZCTLLogicComponent::zgetStoredInteger(juce::uint8 parameter, juce::uint8 channel) const
{
    return ZtoInteger(ZgetStartingValue(*this, parameter, channel));
}

juce::int64 ZCTLLogicComponent::zdueTime(juce::int64 now, juce::int32 delay) noexcept
{
    constexpr auto latest = std::numeric_limits<juce::int64>::max();
    constexpr auto earliest = std::numeric_limits<juce::int64>::min();
    if (delay > 0 && now > latest - delay)
        return latest;
    if (delay < 0 && now < earliest - delay)
        return earliest;
    return now + delay;
}

void ZCTLLogicComponent::zconsumeDue(ZBoundedQueue<juce::int64>& queue, juce::int64 now, bool level, DueScan& scan)
{
    queue.ZremoveIf(
        [&](juce::int64 due)
        {
            if (due > now)
                return false;
            if (! scan.latest.has_value() || due > *scan.latest)
            {
                scan.latest = due;
                scan.level = level;
                scan.decided = true;
            }
            return true;
        });
}

bool ZCTLLogicComponent::zacceptsChannel(juce::uint8 channel) const
{
    return channel == moduleChannel || (int) channel < ZgetNumInputPoints();
}

bool ZCTLLogicComponent::ZgetInputState(int index) const
{
    const ZScopedLock lock(ZgetBlockLock());
    return juce::isPositiveAndBelow(index, (int) inputs.size()) && inputs[(size_t) index].state;
}

bool ZCTLLogicComponent::ZgetOutputState(int index) const
{
    const ZScopedLock lock(ZgetBlockLock());
    return juce::isPositiveAndBelow(index, (int) outputs.size()) && outputs[(size_t) index].state;
}

bool ZCTLLogicComponent::ZisRunning() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return running;
}
