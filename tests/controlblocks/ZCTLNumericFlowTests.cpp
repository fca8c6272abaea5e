#include "controlblocks/ZCTLNDELAY_CComponent.h"
#include "controlblocks/ZCTLNQUEUE_CComponent.h"
#include "controlblocks/ZCTLRunTime.h"
#include "schematic/ZControlSchematicContainer.h"

#include "../model/ZLogCapture.h"
#include "ZNumericBlockTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ZControlBlockTest;

namespace
{
constexpr int nifId = 800302, ndelayId = 800303, nbufferId = 800311, nqueueId = 800314, ninselId = 800312,
              noutselId = 800313;
} // namespace

TEST(ZCTLNumericFlowTest, theFirstHoldingConditionWinsAndEveryConditionIsWritten)
{
    BlockFixture fixture;
    auto comparison = wiredBlock(nifId, 2);
    ASSERT_NE(comparison, nullptr);
    ASSERT_EQ(comparison->ZgetNumOutputPoints(), 3);
    // Condition 0 "Great Than" 5, condition 1 "Great Than" 3, from the current values.
    for (int c = 0; c < 2; ++c)
    {
        ASSERT_TRUE(comparison->ZsetCurrentValue(parameterAddress(0, c, 3), 2));
        ASSERT_TRUE(comparison->ZsetCurrentValue(parameterAddress(0, c, 4), c == 0 ? 5.0 : 3.0));
    }
    TestControlRunner runner({ comparison.get() });
    runner.start();
    runPasses(runner, {
        { {}, {} }, // runs (pending) but compares nothing without an input
        { { { 0, 6.0 } }, { "9/255/0/0=6", "9/0/0/2=1", "9/1/0/2=0", "9/255/0/1=1" } },
        { { { 0, 4.0 } }, { "9/255/0/0=4", "9/0/0/2=0", "9/1/0/2=1", "9/255/0/1=2" } },
        { { { 0, 2.0 } }, { "9/255/0/0=2", "9/0/0/2=0", "9/1/0/2=0", "9/255/0/1=0" } },
        // Written again unchanged: every output again, the input not reported.
        { { { 0, 2.0 } }, { "9/0/0/2=0", "9/1/0/2=0", "9/255/0/1=0" } },
    });
    EXPECT_FALSE((bool) runner.values[outputBuffer(1)]);
    EXPECT_EQ((double) runner.values[outputBuffer(0)], 0.0);

    // Condition settings need a condition's channel; the block-level values take channel 255 or
    // any channel below the output count.
    for (const auto& [channel, parameter] : { std::pair { 255, 2 }, std::pair { 255, 3 }, std::pair { 2, 4 },
                                              std::pair { 3, 0 }, std::pair { 0, 5 } })
        comparison->ZupdateControlParameter((juce::uint8) channel, 0, (juce::uint8) parameter, "1");
    EXPECT_FALSE(comparison->ZisPending());
    comparison->ZupdateControlParameter(2, 0, 0, "2");
    EXPECT_TRUE(comparison->ZisPending());
    runPasses(runner, { { {}, { "9/0/0/2=0", "9/1/0/2=0", "9/255/0/1=0" } } });
}

TEST(ZCTLNumericFlowTest, comparisonsWorkInThousandths)
{
    BlockFixture fixture;
    auto comparison = wiredBlock(nifId, 1);
    TestControlRunner runner({ comparison.get() });
    runner.start();
    const struct
    {
        const char* operation;
        const char* constant;
        double input;
        bool holds;
    } cases[] = {
        { "0", "1", 1.0004, true },       { "0", "1", 1.001, false },    { "0", "0", -0.0004, true },
        { "1", "1", 1.001, true },        { "1", "1", 1.0009, false },   { "2", "5", 5.0009, false },
        { "2", "5", 5.001, true },        { "3", "5", 5.0, true },       { "3", "5", 4.9999, false },
        { "4", "-1", -1.001, true },      { "4", "-1", -1.0009, false }, { "5", "2", 2.0, true },
        { "5", "2", 2.001, false },       { "6", "0", 0.0, false },      { "-1", "0", 0.0, false },
        { " 2x", "0", 1.0, true },        // an operator is read as atoi reads it
        // 1.001 is not equal to 1.0 and above it, as the number-to-logic block answers.
        { "0", "1.0", 1.001, false },     { "2", "1.0", 1.001, true },
        // Beyond 32 bits the thousandths saturate, so both sides meet at the limit.
        { "0", "3000000", 1e10, true },   { "4", "-3000000", -1e300, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.operation << " " << c.constant << " " << c.input);
        comparison->ZupdateControlParameter(0, 0, 3, c.operation);
        comparison->ZupdateControlParameter(0, 0, 4, c.constant);
        runner.write(inputBuffer(0), c.input);
        runner.pass();
        EXPECT_EQ((bool) runner.values[outputBuffer(1)], c.holds);
        EXPECT_EQ((double) runner.values[outputBuffer(0)], c.holds ? 1.0 : 0.0);
    }
}

TEST(ZCTLNumericFlowTest, delayedValuesLeaveOnePerChannelAndStepWhenDue)
{
    BlockFixture fixture;
    TestClock clock;
    auto delay = wiredBlock<ZCTLNDELAY_CComponent>(ndelayId, 2);
    ASSERT_NE(delay, nullptr);
    ASSERT_TRUE(delay->ZsetCurrentValue(parameterAddress(0, 255, 2), 500));
    TestControlRunner runner({ delay.get() });
    runner.start();

    const struct
    {
        juce::int64 at;
        Pass pass;
        bool runs;
    } steps[] = {
        // The first value of a channel is reported, whatever the current values hold.
        { 0, { { { 0, 1.5 }, { 1, 0.0 } }, { "9/0/0/0=1.5", "9/1/0/0=0" } }, true },
        { 100, { { { 0, 2.5 } }, { "9/0/0/0=2.5" } }, true },
        { 499, {}, true },
        { 500, { {}, { "9/0/0/1=1.5", "9/1/0/1=0" } }, true },
        { 599, {}, true },
        { 600, { {}, { "9/0/0/1=2.5" } }, true },
        { 700, {}, false },
        // One late step finds both due: the first leaves now, the second in the next step.
        { 1000, { { { 0, 3.0 } }, { "9/0/0/0=3" } }, true },
        { 1100, { { { 0, 4.0 } }, { "9/0/0/0=4" } }, true },
        { 2000, { {}, { "9/0/0/1=3" } }, true },
        { 2000, { {}, { "9/0/0/1=4" } }, true },
        { 2000, {}, false },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.at);
        clock.now = step.at;
        for (const auto& [input, value] : step.pass.writes)
            runner.write(inputBuffer(input), value);
        runner.pass();
        EXPECT_EQ(reports(runner), step.pass.reports);
        EXPECT_EQ(runner.ran.size(), step.runs ? 1u : 0u);
    }

    // A shorter delay lets a later value fall due first. The update also queues the current input
    // of each channel again.
    clock.now = 3000;
    runner.write(inputBuffer(0), 6.0);
    runner.pass();
    delay->ZupdateControlParameter(255, 0, 2, "100");
    clock.now = 3010;
    runner.write(inputBuffer(0), 7.0);
    runner.pass();
    EXPECT_EQ(delay->ZgetPendingCount(), 3u); // 6 (due 3500), 7 (due 3110), channel 1's 0 (due 3110)
    clock.now = 3110;
    runner.pass();
    EXPECT_EQ(reports(runner), (std::vector<std::string> { "9/0/0/1=7", "9/1/0/1=0" }));
    clock.now = 3500;
    runner.pass();
    EXPECT_EQ(reports(runner), (std::vector<std::string> { "9/0/0/1=6" }));

    // Terminate drops what waits.
    runner.write(inputBuffer(0), 8.0);
    runner.pass();
    EXPECT_EQ(delay->ZgetPendingCount(), 1u);
    runner.stop();
    EXPECT_EQ(delay->ZgetPendingCount(), 0u);
}

TEST(ZCTLNumericFlowTest, theHolderCopiesOnTheEnableEdgeOrWhileTheLevelHolds)
{
    BlockFixture fixture;
    auto holder = wiredBlock(nbufferId, 2);
    ASSERT_NE(holder, nullptr);
    TestControlRunner runner({ holder.get() });
    runner.start();
    runPasses(runner, {
        { { { 0, true }, { 1, 1.0 }, { 2, 2.0 } }, { "9/255/0/0=1", "9/0/0/1=1", "9/0/0/2=1", "9/1/0/1=2", "9/1/0/2=2" } },
        // Held true: inputs are reported, not copied; the enable written true again copies.
        { { { 1, 5.0 } }, { "9/0/0/1=5" } },
        { { { 0, true } }, { "9/0/0/2=5", "9/1/0/2=2" } },
        { { { 0, false } }, { "9/255/0/0=0" } },
        { { { 2, 3.0 } }, { "9/1/0/1=3" } },
    });

    holder->ZupdateControlParameter(255, 0, 3, "1");
    runPasses(runner, {
        { {}, {} },
        { { { 0, true } }, { "9/255/0/0=1", "9/0/0/2=5", "9/1/0/2=3" } },
        { { { 1, 6.0 } }, { "9/0/0/1=6", "9/0/0/2=6", "9/1/0/2=3" } },
        { { { 0, false } }, { "9/255/0/0=0" } },
        { { { 1, 7.0 } }, { "9/0/0/1=7" } },
    });
    EXPECT_EQ((double) runner.values[outputBuffer(0)], 6.0);

    // Only the mode is taken, for channel 255 or a channel below the input count.
    for (const auto& [channel, parameter] : { std::pair { 3, 3 }, std::pair { 255, 1 } })
        holder->ZupdateControlParameter((juce::uint8) channel, 0, (juce::uint8) parameter, "1");
    EXPECT_FALSE(holder->ZisPending());
}

TEST(ZCTLNumericFlowTest, theQueueEmitsOneValuePerStepInArrivalOrder)
{
    BlockFixture fixture;
    auto queue = wiredBlock<ZCTLNQUEUE_CComponent>(nqueueId, 3);
    ASSERT_NE(queue, nullptr);
    TestControlRunner runner({ queue.get() });
    runner.start();
    runPasses(runner, {
        { { { 0, 1.0 }, { 1, 2.0 }, { 2, 3.0 } }, { "9/0/0/0=1", "9/1/0/0=2", "9/2/0/0=3", "9/255/0/1=1" } },
        { {}, { "9/255/0/1=2" } },
        // The same value written again is queued (and reported) again.
        { { { 0, 1.0 } }, { "9/0/0/0=1", "9/255/0/1=3" } },
        { { { 0, 1.0 } }, { "9/0/0/0=1", "9/255/0/1=1" } },
        { {}, { "9/255/0/1=1" } },
        { {}, {} },
    });
    EXPECT_TRUE(runner.ran.empty());

    // The queue is bounded: the oldest values go, with one log line.
    ZLogCapture log;
    for (int p = 0; p < 2100; ++p)
    {
        for (int input = 0; input < 3; ++input)
            runner.write(inputBuffer(input), (double) (p * 3 + input));
        runner.pass();
    }
    EXPECT_EQ(queue->ZgetPendingCount(), 4095u); // full, then one left in the pass

    EXPECT_EQ(log.lines().size(), 1u);

    // Terminate empties it: a new start has nothing pending.
    runner.stop();
    EXPECT_EQ(queue->ZgetPendingCount(), 0u);
}

TEST(ZCTLNumericFlowTest, selectorsRouteOnlyForAValidSelectionFromOneToN)
{
    BlockFixture fixture;
    auto inputSelector = wiredBlock(ninselId, 3);
    ASSERT_NE(inputSelector, nullptr);
    TestControlRunner inputs({ inputSelector.get() });
    inputs.start();
    runPasses(inputs, {
        // A never-valid select routes nothing; then select 0 (no change from the remembered 0) and N + 1.
        { { { 1, 10.0 }, { 3, 30.0 } }, { "9/0/0/1=10", "9/2/0/1=30" } },
        { { { 0, 0.0 } }, {} },
        { { { 0, 4.0 } }, { "9/255/0/0=4" } },
        // Selected input 2 has never held a value.
        { { { 0, 2.0 } }, { "9/255/0/0=2" } },
        { { { 2, 20.0 } }, { "9/1/0/1=20", "9/255/0/2=20" } },
        // 2.9 still selects input 2 (no change, nothing routed); 1.5 selects input 1.
        { { { 0, 2.9 } }, {} },
        { { { 0, 1.5 } }, { "9/255/0/0=1", "9/255/0/2=10" } },
        // Unselected inputs write nothing; the selected one written again routes again.
        { { { 3, 31.0 } }, { "9/2/0/1=31" } },
        { { { 1, 10.0 } }, { "9/255/0/2=10" } },
        // Selections beyond 32 bits saturate.
        { { { 0, -1.5 } }, { "9/255/0/0=-1" } },
        { { { 0, 1e12 } }, { "9/255/0/0=2147483647" } },
    });

    auto outputSelector = wiredBlock(noutselId, 2);
    ASSERT_NE(outputSelector, nullptr);
    TestControlRunner outputs({ outputSelector.get() });
    outputs.start();
    runPasses(outputs, {
        { { { 0, 1.0 }, { 1, 5.0 } }, { "9/255/0/0=1", "9/255/0/1=5", "9/0/0/2=5" } },
        { { { 0, 2.0 } }, { "9/255/0/0=2", "9/1/0/2=5" } },
        { { { 1, 6.0 } }, { "9/255/0/1=6", "9/1/0/2=6" } },
        { { { 0, 3.0 } }, { "9/255/0/0=3" } },
        { { { 1, 7.0 } }, { "9/255/0/1=7" } },
        { { { 0, 0.5 } }, { "9/255/0/0=0" } },
    });
    // Output 1 kept its value from before the switch.
    EXPECT_EQ((double) outputs.values[outputBuffer(0)], 5.0);
    EXPECT_EQ(outputs.changed[outputBuffer(0)], 0);
}

TEST(ZCTLNumericFlowTest, aCompiledChainRunsInOnePass)
{
    BlockFixture fixture;
    auto container = ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    ASSERT_NE(container, nullptr);
    const auto add = [&](int id, int channels) {
        auto block = ZModelTest::make<ZCTLCompilableComponent>(id, container->ZasObject());
        block->ZsetInputChannelCount(channels);
        block->ZreConstructIOPointsFromDefinition();
        return container->ZadoptChild(std::move(block));
    };
    // Added against signal order: the compile decides the run order.
    auto* comparison = add(nifId, 2);
    auto* sum = add(800304, 2);
    auto* constants = add(800300, 2);
    ASSERT_TRUE(comparison != nullptr && sum != nullptr && constants != nullptr);
    ASSERT_TRUE(constants->ZsetCurrentValue(parameterAddress(9, 0, 0), 2.0));
    ASSERT_TRUE(constants->ZsetCurrentValue(parameterAddress(9, 1, 0), 3.5));
    for (int c = 0; c < 2; ++c)
    {
        // "Great Than" 5, then "Less Than" 100: both hold for 5.5, the first wins.
        ASSERT_TRUE(comparison->ZsetCurrentValue(parameterAddress(0, c, 3), c == 0 ? 2 : 4));
        ASSERT_TRUE(comparison->ZsetCurrentValue(parameterAddress(0, c, 4), c == 0 ? 5.0 : 100.0));
    }
    ASSERT_NE(ZModelTest::connect(*constants, 0, *sum, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*constants, 1, *sum, 1), nullptr);
    ASSERT_NE(ZModelTest::connect(*sum, 0, *comparison, 0), nullptr);

    int level = 0;
    juce::String errors, text;
    ASSERT_TRUE(container->ZcheckControlSchematic(level, errors)) << errors;
    ZTempFolder folder;
    ASSERT_TRUE(container->ZcompileProjectControlSchematic(folder.ZgetChildFile("compiled.xml"), {}, {}, text, level,
                                                           errors))
        << errors;

    TestControlRunner runner({ comparison, sum, constants }, container->ZgetMaxIOBuffer());
    ASSERT_TRUE(runner.ZisUsable());
    runner.start();
    runner.pass();
    EXPECT_EQ(runner.ran, (std::vector<ZCTLCompilableComponent*> { constants, sum, comparison }));
    EXPECT_EQ((double) runner.values[sum->ZgetOutputBuffer(0)], 5.5);
    EXPECT_EQ(reports(runner), (std::vector<std::string> { "9/0/0/0=2", "9/1/0/0=3.5",                       // NCONST
                                                           "9/0/0/0=2", "9/1/0/0=3.5", "9/255/0/1=5.5",      // NADD
                                                           "9/255/0/0=5.5", "9/0/0/2=1", "9/1/0/2=0", "9/255/0/1=1" }));
    EXPECT_TRUE(runner.paths[runner.paths.size() - 1].startsWith("/CTL/NIF____C/"));
}

TEST(ZCTLNumericFlowTest, updatesFromAnotherThreadNeverMeetAHalfBuiltState)
{
    BlockFixture fixture;
    TestClock clock;
    for (const int id : { 800300, 800301, 800302, 800303, 800304, 800305, 800306, 800307, 800309, 800311, 800312,
                          800313, 800314 })
    {
        SCOPED_TRACE(id);
        auto block = wiredBlock(id, 3);
        ASSERT_NE(block, nullptr);
        TestControlRunner runner({ block.get() });
        runner.start();

        // Restarts rebuild the per-channel state while updates index into it.
        std::atomic<bool> done { false };
        std::thread updater([&] {
            for (int i = 0; ! done; ++i)
                block->ZupdateControlParameter((juce::uint8) (i % 4 == 3 ? 255 : i % 4), 0, (juce::uint8) (i % 8),
                                               juce::String(i % 5));
        });
        for (int p = 0; p < 200; ++p)
        {
            clock.now = p * 100;
            for (int input = 0; input < block->ZgetNumInputPoints(); ++input)
                runner.write(inputBuffer(input), (double) ((p + input) % 4));
            runner.pass();
            EXPECT_EQ(runner.paths.size(), runner.texts.size());
            if (p % 20 == 19)
            {
                runner.stop();
                runner.start();
            }
        }
        done = true;
        updater.join();
        runner.stop();
    }
}
