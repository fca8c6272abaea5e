#include "ZTestSupport.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{
/** A timer that notes when it first fired, on the framework's clock. */
struct FirstCallTimer final : juce::Timer
{
    void timerCallback() override
    {
        if (! firedAt)
            firedAt = juce::Time::getMillisecondCounter();
        stopTimer();
    }
    std::optional<juce::uint32> firedAt;
};
} // namespace

// The framework's timer thread sleeps until its first timer is due. A timer started meanwhile must
// not be charged with the time the thread slept before it was started, or it fires early (or, with
// a wait that ends before the timer was even made, at once).
TEST(ZFrameworkTimers, aTimerStartedWhileTheTimerThreadSleepsWaitsItsWholePeriod)
{
    FirstCallTimer warmUp;
    warmUp.startTimer(1);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return warmUp.firedAt.has_value(); }));
    ZpumpMessagesAsleep(600);

    for (const int period : { 150, 400 })
    {
        FirstCallTimer timer;
        const auto startedAt = juce::Time::getMillisecondCounter();
        timer.startTimer(period);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return timer.firedAt.has_value(); }, 10000)) << period;
        // The counter has millisecond steps, so the two reads may lie one step apart either way.
        EXPECT_GE(int(*timer.firedAt - startedAt), period - 2) << period;
        ZpumpMessagesAsleep(300);
    }
}

// The approximate counter was refreshed by the timer thread's 100 ms wake; with that thread
// asleep it must still tell the time.
TEST(ZFrameworkTimers, theApproximateMillisecondCounterIsCurrentAfterALongQuietSpell)
{
    const auto before = juce::Time::getMillisecondCounter();
    juce::Thread::sleep(500);
    EXPECT_GE(int(juce::Time::getApproximateMillisecondCounter() - before), 495);
}
