#include "gui/ZMouseMoveEventFilter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace
{
std::mutex mouseFilterInstanceMutex;
std::unique_ptr<ZMouseMoveEventFilter> mouseFilterInstance;
} // namespace

ZMouseMoveEventFilter& ZMouseMoveEventFilter::ZgetInstance()
{
    const std::lock_guard<std::mutex> guard(mouseFilterInstanceMutex);
    if (mouseFilterInstance == nullptr)
        mouseFilterInstance.reset(new ZMouseMoveEventFilter());
    return *mouseFilterInstance;
}

void ZMouseMoveEventFilter::ZdeleteInstance()
{
    std::unique_ptr<ZMouseMoveEventFilter> going;
    {
        const std::lock_guard<std::mutex> guard(mouseFilterInstanceMutex);
        going = std::move(mouseFilterInstance);
    }
}

ZMouseMoveEventFilter::~ZMouseMoveEventFilter()
{
    stopTimer();
}

void ZMouseMoveEventFilter::ZpostMouseEvent(int kind, int value1, int value2, int value3, int value4)
{
    const ZScopedLock sl(lock);
    eventKind = kind;
    values[0] = value1;
    values[1] = value2;
    values[2] = value3;
    values[3] = value4;
    if (pending)
        return;

    pending = true;
    waitStartedMs = juce::Time::getMillisecondCounterHiRes();
    startTimer(deliveryIntervalMs);
}

void ZMouseMoveEventFilter::ZcancelPendingEvent()
{
    const ZScopedLock sl(lock);
    eventKind = 0;
    std::fill(std::begin(values), std::end(values), 0);
    pending = false;
    stopTimer();
}

void ZMouseMoveEventFilter::ZaddListener(ZMouseFilterEventListener* listener)
{
    listeners.Zadd(listener);
}

void ZMouseMoveEventFilter::ZremoveListener(ZMouseFilterEventListener* listener)
{
    constexpr size_t smallestStorage = 16;
    listeners.Zremove(listener);
    listeners.ZreleaseUnusedStorage(smallestStorage);
}

int ZMouseMoveEventFilter::ZgetNumListeners() const
{
    return listeners.Zsize();
}

bool ZMouseMoveEventFilter::ZisEventPending() const
{
    const ZScopedLock sl(lock);
    return pending;
}

int ZMouseMoveEventFilter::ZgetListenerCapacity() const
{
    return listeners.ZgetCapacity();
}

void ZMouseMoveEventFilter::timerCallback()
{
    stopTimer();

    int kind = 0;
    int delivered[4] {};
    {
        const ZScopedLock sl(lock);
        if (! pending)
            return;

        // The framework's timer thread counts the time it slept before the timer was started
        // against the timer, so the first callback after an idle spell can come at once. The
        // interval is what bounds the work that follows the mouse: wait out the rest of it.
        const double waitedMs = juce::Time::getMillisecondCounterHiRes() - waitStartedMs;
        if (waitedMs < deliveryIntervalMs)
        {
            startTimer(juce::jmax(1, static_cast<int>(std::ceil(deliveryIntervalMs - waitedMs))));
            return;
        }
        pending = false;
        kind = eventKind;
        std::copy(std::begin(values), std::end(values), std::begin(delivered));
    }

    listeners.ZcallLastToFirst(
        [&](ZMouseFilterEventListener& listener)
        { listener.ZmouseFilterEvent(kind, delivered[0], delivered[1], delivered[2], delivered[3]); });
}
