#include "app/ZSaturatingConversions.h"
#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLRunTime.h"
#include "controlblocks/ZCTLStoreComponent.h"

#include "../model/ZLogCapture.h"
#include "ZControlBlockTestSupport.h"
#include "ZTestControlRunner.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace ZControlBlockTest;

namespace
{
/** A store block of the library with two channels, wired by hand: inputs read buffers 2 and 3,
    outputs write 4 and 5. */
template <typename Store>
std::unique_ptr<Store> store(int definitionId, juce::uint16 componentId = 30)
{
    auto block = ZModelTest::make<Store>(definitionId);
    block->ZsetCompID(componentId);
    block->ZsetInputChannelCount(2);
    block->ZreConstructIOPointsFromDefinition();
    for (int i = 0; i < 2; ++i)
    {
        block->ZsetInputBuffer(i, 2 + i);
        block->ZsetOutputBuffer(i, 4 + i);
    }
    return block;
}

juce::int32 address(int moduleType, int channel, int parameter)
{
    return (juce::int32) ((juce::uint32) moduleType << 24 | (juce::uint32) channel << 16 | (juce::uint32) parameter);
}
} // namespace

TEST(ZCTLRunTimeTest, updateTextsAndTruncationFollowTheirRules)
{
    using namespace ZCTLRunTime;
    constexpr auto maxInt = std::numeric_limits<juce::int32>::max();
    constexpr auto minInt = std::numeric_limits<juce::int32>::min();
    const struct
    {
        const char* text;
        juce::int32 value;
    } integers[] = { { " 42abc", 42 }, { "-7", -7 }, { "+5", 5 }, { "x1", 0 }, { "", 0 },
                     { "99999999999", maxInt }, { "-99999999999", minInt }, { "3.9", 3 } };
    for (const auto& c : integers)
        EXPECT_EQ(ZparseInteger(c.text), c.value) << c.text;

    const struct
    {
        double value;
        juce::int32 truncated;
    } truncations[] = { { -2.7, -2 }, { 2.7, 2 }, { 1e20, maxInt }, { -1e20, minInt },
                        { std::numeric_limits<double>::quiet_NaN(), 0 } };
    for (const auto& c : truncations)
        EXPECT_EQ(ZSaturatingConversions::ZtruncateToInt32(c.value), c.truncated) << c.value;

    EXPECT_TRUE(ZparseLogic("1"));
    EXPECT_FALSE(ZparseLogic("01"));
    EXPECT_EQ(ZbytesText(ZparseBytes("0a0B")), "0a0b");
    EXPECT_EQ(ZnumberText(25.0), "25");
    EXPECT_EQ(ZnumberText(2.5), "2.5");
    EXPECT_EQ(ZmakeControlPath("LSTORE_C", 12, 5, 1, 2), "/CTL/LSTORE_C/12/5/1/0/2");

    // Buffer numbers the store does not reach read as nothing and are never written; nor is the
    // empty input buffer, which every point of a never-compiled block names.
    juce::Array<juce::var> values { juce::var(), 2 };
    juce::Array<juce::uint8> valid { 0, 1 }, changed { 0, 1 };
    juce::MemoryBlock bytes;
    EXPECT_FALSE(ZisTaken(valid, changed, 5, false));
    EXPECT_FALSE(ZreadBytes(values, 1, bytes));
    ZwriteOutput(values, valid, changed, -1, 3);
    ZwriteOutput(values, valid, changed, 2, 3);
    ZwriteOutput(values, valid, changed, emptyInputBuffer, 3);
    EXPECT_EQ(values.size(), 2);
    EXPECT_TRUE(values[0].isVoid());
    EXPECT_FALSE(ZisTaken(valid, changed, emptyInputBuffer, false));
    ZwriteOutput(values, valid, changed, 1, 3);
    EXPECT_EQ((int) values[1], 3);

    juce::int64 now = 1000;
    ZsetClockSource([&now] { return now; });
    EXPECT_EQ(ZnowMilliseconds(), 1000);
    ZsetClockSource(nullptr);
    EXPECT_NE(ZnowMilliseconds(), 1000);
}

TEST(ZCTLRunTimeTest, aBoundedQueueKeepsTheNewestEntriesAndLogsEachOverflowOnce)
{
    ZLogCapture log;
    ZBoundedQueue<int> queue("NQUEUE");
    for (int i = 0; i < 4100; ++i)
        queue.Zpush(i);
    EXPECT_EQ(queue.Zsize(), 4096u);
    EXPECT_EQ(queue.ZgetFront(), 4);
    EXPECT_EQ(log.lines().size(), 1u);

    int entry = 0, expected = 4;
    bool ordered = true;
    while (queue.Zpop(entry))
        ordered = ordered && entry == expected++;
    EXPECT_TRUE(ordered);
    EXPECT_EQ(expected, 4100);

    for (int i = 0; i < 4097; ++i)
        queue.Zpush(i);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(ZCTLStoreComponentTest, aChangedInputIsReportedStoredAndPassedOn)
{
    BlockFixture fixture;
    auto block = store<ZCTLLSTORE_CComponent>(800603);
    ASSERT_NE(block, nullptr);
    TestControlRunner runner({ block.get() });
    ASSERT_TRUE(runner.ZisUsable());
    runner.start();

    // The first pass runs the pending block; nothing is valid yet.
    runner.pass();
    EXPECT_EQ(runner.ran.size(), 1u);
    EXPECT_TRUE(runner.paths.isEmpty());

    runner.write(2, true);
    runner.pass();
    EXPECT_EQ(runner.paths, juce::StringArray({ "/CTL/LSTORE_C/30/9/0/0/0", "/CTL/LSTORE_C/30/5/0/0/2" }));
    EXPECT_EQ(runner.texts, juce::StringArray({ "1", "1" }));
    EXPECT_TRUE((bool) runner.values[4]);
    EXPECT_EQ(runner.valid[4], 1);
    EXPECT_EQ(runner.valid[5], 0);

    // The same value again: no report, no output; a block never clears a flag.
    runner.write(2, true);
    runner.valid.set(4, 1);
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_EQ(runner.valid[4], 1);

    // An update of the stored value moves no output, and the next pass runs without output.
    block->ZupdateControlParameter(1, 0, 2, "1");
    EXPECT_TRUE((bool) block->ZgetStoredValue(1));
    runner.pass();
    EXPECT_EQ(runner.ran.size(), 1u);
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_EQ(runner.valid[5], 0);
    runner.pass();
    EXPECT_TRUE(runner.ran.empty());

    // Channel 255, another parameter, a channel beyond the outputs: ignored, not pending.
    for (const auto& [channel, parameter] : { std::pair { 255, 2 }, std::pair { 0, 0 }, std::pair { 2, 2 } })
        block->ZupdateControlParameter((juce::uint8) channel, 0, (juce::uint8) parameter, "0");
    EXPECT_FALSE(block->ZisPending());
    EXPECT_TRUE((bool) block->ZgetStoredValue(0));
    runner.stop();
    block->ZupdateControlParameter(0, 0, 2, "0");
    EXPECT_FALSE(block->ZisRunning());
    EXPECT_FALSE(block->ZisPending());
}

TEST(ZCTLStoreComponentTest, startingValuesAndUpdateTextsFollowTheValueKind)
{
    BlockFixture fixture;
    auto logic = store<ZCTLLSTORE_CComponent>(800603);
    ASSERT_TRUE(logic->ZsetCurrentValue(address(5, 0, 2), 2));
    ASSERT_TRUE(logic->ZsetCurrentValue(address(5, 1, 2), 1));
    logic->ZinitializeProcessControl();
    EXPECT_FALSE((bool) logic->ZgetStoredValue(0)); // only the integer 1 is true
    EXPECT_TRUE((bool) logic->ZgetStoredValue(1));

    auto bytes = store<ZCTLBSTORE_CComponent>(800605);
    bytes->ZinitializeProcessControl();
    bytes->ZupdateControlParameter(1, 0, 2, "0a0B");
    const auto storedValue = bytes->ZgetStoredValue(1);
    const auto* stored = storedValue.getBinaryData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, juce::MemoryBlock("\x0a\x0b", 2));

    // A byte-string input without bytes is not taken.
    TestControlRunner runner({ bytes.get() });
    runner.start();
    runner.write(2, 7);
    runner.write(3, juce::MemoryBlock("\xff", 1));
    runner.pass();
    EXPECT_EQ(runner.paths, juce::StringArray({ "/CTL/BSTORE_C/30/9/1/0/0", "/CTL/BSTORE_C/30/5/1/0/2" }));
    EXPECT_EQ(runner.texts, juce::StringArray({ "ff", "ff" }));

    auto numeric = store<ZCTLNSTORE_CComponent>(800604);
    TestControlRunner numbers({ numeric.get() });
    numbers.start();
    numbers.write(3, 2.5);
    numbers.pass();
    EXPECT_EQ(numbers.texts, juce::StringArray({ "2.5", "2.5" }));
    EXPECT_EQ((double) numbers.values[5], 2.5);
}

TEST(ZCTLStoreComponentTest, updatesFromAnotherThreadNeverInterleaveWithARun)
{
    BlockFixture fixture;
    auto block = store<ZCTLNSTORE_CComponent>(800604);
    TestControlRunner runner({ block.get() });
    runner.start();

    std::atomic<bool> done { false };
    std::thread updater([&] {
        for (int i = 0; ! done; ++i)
            block->ZupdateControlParameter((juce::uint8) (i % 2), 0, 2, juce::String(i));
    });
    for (int i = 0; i < 500; ++i)
    {
        runner.write(2 + i % 2, (double) i);
        runner.pass();
        EXPECT_EQ(runner.paths.size(), runner.texts.size());
    }
    done = true;
    updater.join();
    runner.stop();
}

TEST(ZCTLStoreComponentTest, theRunnerRefusesBufferNumbersOutsideTheStore)
{
    BlockFixture fixture;
    auto block = store<ZCTLLSTORE_CComponent>(800603);
    block->ZsetInputBuffer(1, -3);
    EXPECT_FALSE(TestControlRunner({ block.get() }).ZisUsable());
    block->ZsetInputBuffer(1, 0x10000);
    EXPECT_FALSE(TestControlRunner({ block.get() }).ZisUsable());
    block->ZsetInputBuffer(1, 0xFFFF);
    TestControlRunner runner({ block.get() });
    EXPECT_TRUE(runner.ZisUsable());
    EXPECT_EQ(runner.values.size(), 0x10000);
}
