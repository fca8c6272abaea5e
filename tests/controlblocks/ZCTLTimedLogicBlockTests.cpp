#include "controlblocks/ZCTLLDELAY_CComponent.h"
#include "controlblocks/ZCTLLFLICK_CComponent.h"
#include "controlblocks/ZCTLLTIMER_CComponent.h"
#include "controlblocks/ZCTLLTRIG__CComponent.h"

#include "../model/ZLogCapture.h"
#include "ZLogicBlockTestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace ZControlBlockTest;

namespace
{
constexpr int delayId = 800104, timerId = 800105, triggerId = 800106, flickerId = 800107;
} // namespace

TEST(ZCTLTimedLogicBlockTest, theFlickerFilterPassesAValueOnlyAfterItHeld)
{
    BlockFixture fixture;
    TestClock clock;
    auto filter = wiredBlock<ZCTLLFLICK_CComponent>(flickerId, 1);
    ASSERT_TRUE(filter->ZsetCurrentValue(parameterAddress(0, 255, 2), 200));
    TestControlRunner runner({ filter.get() });
    runner.start();
    play(runner, clock,
         {
             { 0, {}, "" },
             // A 100 ms glitch restarts the wait with the old value, which is written again.
             { 1000, { { 0, true } }, "9/0/0/0=1" },
             { 1100, { { 0, false } }, "9/0/0/0=0" },
             { 1299, {}, "" },
             { 1300, {}, "9/0/0/1=0" },
             { 1400, {}, "-" },
             // A value that holds 200 ms goes through at the first step at or after that time.
             { 2000, { { 0, true } }, "9/0/0/0=1" },
             { 2100, { { 0, true } }, "" }, // the same value does not restart the wait
             { 2250, {}, "9/0/0/1=1" },
             { 2300, {}, "-" },
         });
    EXPECT_TRUE(filter->ZgetOutputState(0));
}

TEST(ZCTLTimedLogicBlockTest, theDelayDelaysEachEdgeOnItsOwn)
{
    BlockFixture fixture;
    TestClock clock;
    auto delay = wiredBlock<ZCTLLDELAY_CComponent>(delayId, 1);
    ASSERT_TRUE(delay->ZsetCurrentValue(parameterAddress(0, 255, 2), 1000));
    ASSERT_TRUE(delay->ZsetCurrentValue(parameterAddress(0, 255, 3), 200));
    TestControlRunner runner({ delay.get() });
    runner.start();
    play(runner, clock,
         {
             { 0, { { 0, true } }, "9/0/0/0=1" },
             { 500, { { 0, false } }, "9/0/0/0=0" },
             { 600, {}, "" },
             { 700, {}, "9/0/0/1=0" },
             { 900, {}, "" },
             { 1000, {}, "9/0/0/1=1" }, // true although the input is false
             { 1100, {}, "-" },
             // No step between the two due times: both are consumed, the later (on) decides.
             { 2000, { { 0, true } }, "9/0/0/0=1" },
             { 2500, { { 0, false } }, "9/0/0/0=0" },
             { 3500, {}, "9/0/0/1=1" },
             // Due at the same millisecond: the on-edge wins.
             { 5000, { { 0, true } }, "9/0/0/0=1" },
             { 5800, { { 0, false } }, "9/0/0/0=0" },
             { 6000, {}, "9/0/0/1=1" },
             { 6100, {}, "-" },
         });

    // An update queues the current input once more, with the new times.
    delay->ZupdateControlParameter(255, 0, 3, "400");
    play(runner, clock, { { 7000, {}, "" }, { 7399, {}, "" }, { 7400, {}, "9/0/0/1=0" } });
    EXPECT_EQ(delay->ZgetQueuedEdges(0, true) + delay->ZgetQueuedEdges(0, false), 0u);
}

TEST(ZCTLTimedLogicBlockTest, theTriggerQueueMakesOnePulsePerRisingEdgeWithoutOverlap)
{
    BlockFixture fixture;
    TestClock clock;
    auto trigger = wiredBlock<ZCTLLTRIG__CComponent>(triggerId, 3);
    ASSERT_TRUE(trigger->ZsetCurrentValue(parameterAddress(0, 255, 2), 200));
    TestControlRunner runner({ trigger.get() });
    runner.start();
    play(runner, clock,
         {
             // Three edges in one step: pulses 0-200, 400-600 and 800-1000.
             { 0, { { 0, true }, { 1, true }, { 2, true } }, "9/0/0/0=1 9/1/0/0=1 9/2/0/0=1 9/255/0/1=1" },
             { 100, {}, "" },
             { 200, {}, "9/255/0/1=0" },
             { 400, {}, "9/255/0/1=1" },
             { 600, {}, "9/255/0/1=0" },
             { 800, {}, "9/255/0/1=1" },
             { 1000, {}, "9/255/0/1=0" },
             { 1050, {}, "-" },
             // A fall only reports; an edge within a width of the last end waits for that.
             { 1100, { { 0, false } }, "9/0/0/0=0" },
             { 1150, { { 0, true } }, "9/0/0/0=1" },
             { 1199, {}, "" },
             { 1200, {}, "9/255/0/1=1" },
             { 1400, {}, "9/255/0/1=0" },
             // Two pulses queued and both over by the next step: the output changes once.
             { 5000, { { 1, false } }, "9/1/0/0=0" },
             { 5001, { { 1, true } }, "9/1/0/0=1 9/255/0/1=1" },
             { 5002, { { 1, false } }, "9/1/0/0=0" },
             { 5003, { { 1, true } }, "9/1/0/0=1" },
             { 9000, {}, "9/255/0/1=0" },
             { 9001, {}, "-" },
         });

    // The pulse width survives a stop; a new start reads it from the stored value again.
    trigger->ZupdateControlParameter(255, 0, ZCTLLTRIG__CComponent::pulseWidthParameter, "600");
    runner.stop();
    EXPECT_EQ(trigger->ZgetPulseWidth(), 600);
    runner.start();
    EXPECT_EQ(trigger->ZgetPulseWidth(), 200);
}

TEST(ZCTLTimedLogicBlockTest, theTimerPulsesForOneStepEachTimeTheTriggerTimeHasPassed)
{
    BlockFixture fixture;
    TestClock clock;
    auto timer = wiredBlock<ZCTLLTIMER_CComponent>(timerId, 1);
    ASSERT_EQ(timer->ZgetNumInputPoints(), 0);
    ASSERT_TRUE(timer->ZsetCurrentValue(parameterAddress(0, 255, 1), 1));
    ASSERT_TRUE(timer->ZsetCurrentValue(parameterAddress(0, 255, 2), 1000));
    TestControlRunner runner({ timer.get() });
    runner.start();
    play(runner, clock,
         {
             { 0, {}, "" }, // armed for 1000
             { 1000, {}, "" },
             { 1001, {}, "9/255/0/0=1" },
             { 1050, {}, "9/255/0/0=0" }, // re-armed for 2050
             { 2050, {}, "" },
             { 2051, {}, "9/255/0/0=1" },
             { 2052, {}, "9/255/0/0=0" },
         });

    timer->ZupdateControlParameter(255, 0, 1, "0");
    play(runner, clock, { { 2100, {}, "" }, { 5000, {}, "-" } });

    // A trigger time of 0 or less never fires.
    for (const char* time : { "0", "-5" })
    {
        timer->ZupdateControlParameter(255, 0, 2, time);
        timer->ZupdateControlParameter(255, 0, 1, "1");
        play(runner, clock, { { 6000, {}, "" }, { 60000, {}, "" }, { 600000, {}, "" } });
    }
}

TEST(ZCTLTimedLogicBlockTest, timedBlocksReadTheClockBeforeTheyWaitForTheirLock)
{
    BlockFixture fixture;
    for (const int definitionId : { delayId, timerId, triggerId, flickerId })
    {
        SCOPED_TRACE(definitionId);
        auto block = wiredBlock<ZCTLCompilableComponent>(definitionId, 1);
        ASSERT_NE(block, nullptr);
        block->ZinitializeProcessControl();

        // Another thread holds the block lock until the step has read the clock. A step that read
        // it under the lock would wait for that thread, which gives up after two seconds.
        std::mutex mutex;
        std::condition_variable signal;
        bool locked = false, clockRead = false, readInTime = false;
        ZCTLRunTime::ZsetClockSource(
            [&]
            {
                const std::lock_guard guard(mutex);
                clockRead = true;
                signal.notify_all();
                return (juce::int64) 0;
            });
        std::thread holder(
            [&]
            {
                const ZScopedLock lock(block->ZgetBlockLock());
                std::unique_lock guard(mutex);
                locked = true;
                signal.notify_all();
                readInTime = signal.wait_for(guard, std::chrono::seconds(2), [&] { return clockRead; });
            });
        {
            std::unique_lock guard(mutex);
            signal.wait(guard, [&] { return locked; });
        }
        juce::Array<juce::var> values;
        juce::Array<juce::uint8> valid, changed;
        juce::StringArray paths, texts;
        block->ZprocessControlModule(values, valid, changed, nullptr, paths, texts);
        holder.join();
        ZCTLRunTime::ZsetClockSource(nullptr);
        EXPECT_TRUE(readInTime);
    }
}

TEST(ZCTLTimedLogicBlockTest, queuedEdgesAreBoundedAndAnOverflowIsLoggedOnce)
{
    BlockFixture fixture;
    TestClock clock;
    const struct
    {
        int definitionId, inputs, passes;
        size_t logLines;
    } cases[] = {
        // LDELAY queues the input again on every write: one queue per channel fills.
        { delayId, 1, 4100, 1 },
        // LTRIG: 64 inputs rise every other pass; its queue of pulses fills.
        { triggerId, 64, 2 * 66, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definitionId);
        auto block = wiredBlock<ZCTLCompilableComponent>(c.definitionId, c.inputs);
        ASSERT_EQ(block->ZgetNumInputPoints(), c.inputs);
        ASSERT_TRUE(block->ZsetCurrentValue(parameterAddress(0, 255, 2), 200));
        TestControlRunner runner({ block.get() });
        runner.start();
        // Edges far faster than anything falls due.
        clock.now = 1000;
        ZLogCapture log;
        for (int pass = 0; pass < c.passes; ++pass)
        {
            for (int k = 0; k < c.inputs; ++k)
                runner.write(inputBuffer(k), c.definitionId == delayId || pass % 2 == 0);
            runner.pass();
        }
        const auto queued = c.definitionId == delayId
            ? dynamic_cast<ZCTLLDELAY_CComponent&>(*block).ZgetQueuedEdges(0, true)
            : dynamic_cast<ZCTLLTRIG__CComponent&>(*block).ZgetQueuedPulses();
        EXPECT_EQ(queued, 4096u);
        EXPECT_EQ(log.lines().size(), c.logLines); // once per queue that overflowed
        runner.stop();
    }
}

TEST(ZCTLTimedLogicBlockTest, anOverflowingTriggerQueueDropsWholePulses)
{
    BlockFixture fixture;
    TestClock clock;
    constexpr juce::int64 width = 10000;
    auto trigger = wiredBlock<ZCTLLTRIG__CComponent>(triggerId, 1);
    ASSERT_TRUE(trigger->ZsetCurrentValue(parameterAddress(0, 255, 2), (int) width));
    TestControlRunner runner({ trigger.get() });
    runner.start();

    // 4,100 rising edges at once: the first pulse runs, 4,099 wait for a queue of 4,096.
    ZLogCapture log;
    clock.now = 0;
    for (int edge = 0; edge < 4100; ++edge)
    {
        runner.write(inputBuffer(0), true);
        runner.pass();
        runner.write(inputBuffer(0), false);
        runner.pass();
    }
    EXPECT_EQ(trigger->ZgetQueuedPulses(), 4096u);
    EXPECT_EQ(log.lines().size(), 1u);

    // Every due time is a multiple of the width, so a step at each multiple sees every change.
    ASSERT_TRUE(trigger->ZgetOutputState(0));
    juce::int64 rose = 0;
    int pulses = 0, wrongWidths = 0;
    juce::int64 firstWrong = -1;
    for (clock.now = width; clock.now <= 2 * width * 4100; clock.now += width)
    {
        const bool before = trigger->ZgetOutputState(0);
        runner.pass();
        const bool after = trigger->ZgetOutputState(0);
        if (! before && after)
            rose = clock.now;
        if (before && ! after)
        {
            ++pulses;
            if (clock.now - rose != width && wrongWidths++ == 0)
                firstWrong = rose;
        }
    }
    EXPECT_EQ(wrongWidths, 0) << "the first from " << firstWrong << " ms";
    EXPECT_EQ(pulses, 1 + 4096);
    EXPECT_FALSE(trigger->ZgetOutputState(0));
    EXPECT_EQ(trigger->ZgetQueuedPulses(), 0u);
}
