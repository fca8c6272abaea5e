#include "controlblocks/ZCTLBBUFFERCComponent.h"
#include "controlblocks/ZCTLBDELAY_CComponent.h"
#include "controlblocks/ZCTLBQUEUE_CComponent.h"
#include "controlblocks/ZCTLByteSelectorComponent.h"
#include "controlblocks/ZCTLRunTime.h"

#include "../model/ZLogCapture.h"
#include "ZByteBlockTestRig.h"

#include <gtest/gtest.h>

#include <limits>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using namespace ZControlBlockTest;

namespace
{
constexpr int bdelayId = 800404;
constexpr int bbufferId = 800405;
constexpr int binselId = 800406;
constexpr int boutselId = 800407;
constexpr int bqueueId = 800409;

/** The blocks' clock under the test's hand for one test. */
struct FakeClock
{
    FakeClock() { ZCTLRunTime::ZsetClockSource([this] { return now; }); }
    ~FakeClock() { ZCTLRunTime::ZsetClockSource(nullptr); }
    juce::int64 now = 0;
};

/** What one pass reported, joined by blanks; "-" when the block did not run. */
template <typename Block>
juce::String passReports(ByteBlockRig<Block>& rig)
{
    rig.runner->pass();
    return rig.runner->ran.empty() ? juce::String("-") : rig.reports().joinIntoString(" ");
}

/** One step of a table: the inputs written (input, value), then one pass and what it reported. */
struct Step
{
    std::vector<std::pair<int, juce::var>> writes;
    const char* expected;
};

juce::var bytes(const char* hex)
{
    return ZCTLByteString::Zparse(hex);
}

template <typename Block>
void runSteps(ByteBlockRig<Block>& rig, const std::vector<Step>& steps)
{
    for (size_t k = 0; k < steps.size(); ++k)
    {
        for (const auto& [input, value] : steps[k].writes)
            rig.in(input, value);
        EXPECT_EQ(passReports(rig), steps[k].expected) << "step " << k;
    }
}
} // namespace

TEST(ZCTLByteStringFlowTest, theDelayEmitsEachQueuedEntryOnceItIsDueOnePerStep)
{
    BlockFixture fixture;
    FakeClock clock;
    ByteBlockRig<ZCTLBDELAY_CComponent> rig(bdelayId, 1);
    ASSERT_NE(rig.block, nullptr);
    rig.store(0, 255, 2, 1000);
    rig.runner->start();

    const struct
    {
        juce::int64 at;
        const char* write; // null: nothing written
        const char* expected;
    } timeline[] = {
        { 0, "41", "9/0/0/0=41" },
        { 100, "42", "9/0/0/0=42" },
        { 999, nullptr, "" }, // runs while entries wait
        { 1000, nullptr, "9/0/0/1=41" },
        { 1099, nullptr, "" },
        { 1100, nullptr, "9/0/0/1=42" },
        { 1150, nullptr, "-" },
        // The same bytes written twice: two entries, reported once (not at all: no difference).
        { 1200, "42", "" },
        { 1200, "42", "" },
        { 2200, nullptr, "9/0/0/1=42" }, // both due: one per step
        { 2200, nullptr, "9/0/0/1=42" },
        { 2300, nullptr, "-" },
    };
    for (const auto& t : timeline)
    {
        clock.now = t.at;
        if (t.write != nullptr)
            rig.in(0, bytes(t.write));
        EXPECT_EQ(passReports(rig), t.expected) << "at " << t.at;
    }

    // A new delay applies to entries queued afterwards; the update makes the block queue its valid
    // input again.
    rig.update(255, 2, "400");
    clock.now = 3000;
    EXPECT_EQ(passReports(rig), "");
    clock.now = 3400;
    EXPECT_EQ(passReports(rig), "9/0/0/1=42");

    // Terminate drops what waits; a new initialise queues the valid input again, with the stored
    // delay, and reports it again (its copy is new).
    rig.in(0, bytes("43"));
    clock.now = 3500;
    EXPECT_EQ(passReports(rig), "9/0/0/0=43");
    rig.runner->stop();
    EXPECT_EQ(rig.block->ZgetPendingCount(), 0u);
    rig.runner->start();
    clock.now = 3600;
    EXPECT_EQ(passReports(rig), "9/0/0/0=43");
    clock.now = 4599;
    EXPECT_EQ(passReports(rig), "");
    clock.now = 4600;
    EXPECT_EQ(passReports(rig), "9/0/0/1=43");

    // A shortened delay lets an entry queued later fall due first.
    const struct
    {
        juce::int64 at;
        const char* update; // the new delay, or null
        const char* expected;
    } shortened[] = { { 5000, nullptr, "9/0/0/0=51" }, { 5100, "200", "" }, { 5300, nullptr, "9/0/0/1=51" },
                      { 5999, nullptr, "" },            { 6000, nullptr, "9/0/0/1=51" }, { 6001, nullptr, "-" } };
    rig.in(0, bytes("51"));
    for (const auto& t : shortened)
    {
        clock.now = t.at;
        if (t.update != nullptr)
            rig.update(255, 2, t.update);
        EXPECT_EQ(passReports(rig), t.expected) << "at " << t.at;
    }
    rig.runner->stop();
}

TEST(ZCTLByteStringFlowTest, aBurstIntoTheDelayIsHeldAtTheBoundWithOneLogLine)
{
    BlockFixture fixture;
    FakeClock clock;
    ZLogCapture log;
    ByteBlockRig<ZCTLBDELAY_CComponent> rig(bdelayId, 1);
    ASSERT_NE(rig.block, nullptr);
    rig.store(0, 255, 2, 1000);
    rig.runner->start();

    constexpr int burst = 100000;
    for (juce::uint32 n = 0; n < (juce::uint32) burst; ++n)
    {
        rig.in(0, juce::MemoryBlock(&n, sizeof(n)));
        rig.runner->pass();
    }
    ASSERT_EQ(rig.block->ZgetPendingCount(), ZBoundedQueue<int>::capacity);
    EXPECT_EQ(log.lines().size(), 1u);

    // The newest entries stayed, in order.
    clock.now = 1000;
    rig.runner->pass();
    juce::uint32 first = 0;
    const auto emitted = rig.value(0);
    ASSERT_NE(emitted.getBinaryData(), nullptr);
    emitted.getBinaryData()->copyTo(&first, 0, sizeof(first));
    EXPECT_EQ(first, (juce::uint32) (burst - (int) ZBoundedQueue<int>::capacity));
    rig.runner->stop();
}

TEST(ZCTLByteStringFlowTest, theHolderPassesOnARisingEdgeOrWhileTheLevelHolds)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBBUFFERCComponent> rig(bbufferId, 2);
    ASSERT_NE(rig.block, nullptr);
    rig.runner->start();
    runSteps(rig, {
                      { {}, "" },
                      { { { 1, bytes("41") }, { 2, bytes("42") } }, "9/0/0/1=41 9/1/0/1=42" },
                      // The enable written true: the data present pass.
                      { { { 0, true } }, "9/255/0/0=1 9/0/0/2=41 9/1/0/2=42" },
                      // Data arriving later wait for the next write of true.
                      { { { 1, bytes("43") } }, "9/0/0/1=43" },
                      { { { 0, true } }, "9/0/0/2=43 9/1/0/2=42" },
                  });

    // Level mode: every step that finds the enable true passes every valid data input.
    rig.update(255, 3, "1");
    runSteps(rig, {
                      { {}, "9/0/0/2=43 9/1/0/2=42" },
                      { { { 2, bytes("44") } }, "9/0/0/2=43 9/1/0/1=44 9/1/0/2=44" },
                      { { { 0, false } }, "9/255/0/0=0" },
                      { { { 1, 7 } }, "" }, // no bytes: skipped
                  });

    // An enable that is never valid passes nothing and reports a last state of true as false.
    ByteBlockRig<ZCTLBBUFFERCComponent> never(bbufferId, 1);
    never.store(9, 255, 0, 1);
    never.store(0, 255, 3, 1);
    never.runner->start();
    runSteps(never, { { { { 1, bytes("41") } }, "9/255/0/0=0 9/0/0/1=41" }, { { { 1, bytes("42") } }, "9/0/0/1=42" } });
    EXPECT_EQ(never.out(0), "-");
}

TEST(ZCTLByteStringFlowTest, theQueueLetsOneEntryLeavePerStepInInputOrder)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBQUEUE_CComponent> rig(bqueueId, 3);
    ASSERT_NE(rig.block, nullptr);
    rig.runner->start();
    runSteps(rig, {
                      { { { 0, bytes("41") }, { 1, bytes("42") }, { 2, bytes("43") } },
                        "9/0/0/0=41 9/1/0/0=42 9/2/0/0=43 9/255/0/1=41" },
                      { {}, "9/255/0/1=42" },
                      // The same bytes written again are queued again.
                      { { { 0, bytes("41") } }, "9/0/0/0=41 9/255/0/1=43" },
                      { {}, "9/255/0/1=41" },
                      { {}, "-" },
                  });

    // Terminate empties the queue.
    runSteps(rig, { { { { 1, bytes("") }, { 2, bytes("ff") } }, "9/1/0/0= 9/2/0/0=ff 9/255/0/1=" } });
    EXPECT_EQ(rig.block->ZgetPendingCount(), 1u);
    rig.runner->stop();
    EXPECT_EQ(rig.block->ZgetPendingCount(), 0u);
}

TEST(ZCTLByteStringFlowTest, theInputSelectorRoutesTheSelectedChannelAndStaysPendingOtherwise)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBINSEL_CComponent> rig(binselId, 3);
    ASSERT_NE(rig.block, nullptr);
    rig.runner->start();

    const struct
    {
        std::optional<double> select;
        std::vector<std::pair<int, const char*>> data; // data channel, bytes
        const char* expected;
        bool pendingAfter;
    } steps[] = {
        { 0.0, { { 0, "41" }, { 1, "42" }, { 2, "43" } }, "9/0/0/1=41 9/1/0/1=42 9/2/0/1=43", true },
        { 4.0, {}, "9/255/0/0=4", true },
        { 2.9, {}, "9/255/0/0=2 9/255/0/2=42", false },
        { {}, { { 0, "44" } }, "9/0/0/1=44", false }, // another channel: not routed
        { {}, { { 1, "42" } }, "9/255/0/2=42", false }, // written again: routed, not reported
        { 1.0, {}, "9/255/0/0=1 9/255/0/2=44", false }, // a new selection routes unchanged bytes
        { -3.5, {}, "9/255/0/0=-3", false },
        { 1e10, {}, "9/255/0/0=2147483647", false },
        { -1e10, {}, "9/255/0/0=-2147483648", false },
    };
    for (size_t k = 0; k < std::size(steps); ++k)
    {
        const auto& s = steps[k];
        if (s.select.has_value())
            rig.in(0, *s.select);
        for (const auto& [channel, hex] : s.data)
            rig.in(channel + 1, bytes(hex));
        EXPECT_EQ(passReports(rig), s.expected) << "step " << k;
        EXPECT_EQ(rig.block->ZisPending(), s.pendingAfter) << "step " << k;
    }

    // A selection outside 1 to N leaves the pending flag of an update set: the block runs on.
    rig.update(255, 0, "");
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(passReports(rig), "");
        EXPECT_TRUE(rig.block->ZisPending());
    }

    // The last selection number outlives terminate and initialise.
    rig.in(0, 1.0);
    rig.runner->pass();
    rig.runner->stop();
    rig.runner->start();
    EXPECT_EQ(rig.block->ZgetLastSelection(), 1.0);
    rig.in(0, 1.0);
    rig.in(1, bytes("45"));
    EXPECT_EQ(passReports(rig), "9/0/0/1=45 9/1/0/1=42 9/2/0/1=43 9/255/0/2=45");
    rig.runner->stop();
}

TEST(ZCTLByteStringFlowTest, theOutputSelectorRoutesToTheSelectedOutputOnly)
{
    BlockFixture fixture;
    ByteBlockRig<ZCTLBOUTSELCComponent> rig(boutselId, 3);
    ASSERT_NE(rig.block, nullptr);
    rig.runner->start();

    const struct
    {
        std::optional<double> select;
        const char* input;
        const char* expected;
        const char* outputs; // output 0, 1, 2 ("-": no value)
        bool pendingAfter;
    } steps[] = {
        { 0.0, "41", "9/255/0/1=41", "- - -", true },
        { 3.0, nullptr, "9/255/0/0=3 9/2/0/2=41", "- - 41", false },
        { 1.0, nullptr, "9/255/0/0=1 9/0/0/2=41", "41 - 41", false },
        { {}, "42", "9/255/0/1=42 9/0/0/2=42", "42 - 41", false },
        { 5.0, "43", "9/255/0/0=5 9/255/0/1=43", "42 - 41", false },
    };
    for (size_t k = 0; k < std::size(steps); ++k)
    {
        const auto& s = steps[k];
        if (s.select.has_value())
            rig.in(0, *s.select);
        if (s.input != nullptr)
            rig.in(1, bytes(s.input));
        EXPECT_EQ(passReports(rig), s.expected) << "step " << k;
        EXPECT_EQ(rig.out(0) + " " + rig.out(1) + " " + rig.out(2), s.outputs) << "step " << k;
        EXPECT_EQ(rig.block->ZisPending(), s.pendingAfter) << "step " << k;
    }
    rig.runner->stop();
    EXPECT_EQ(rig.block->ZgetLastSelection(), 5.0);
}

TEST(ZCTLByteStringFlowTest, updatesFromAnotherThreadNeverMeetAHalfBuiltState)
{
    enum FirstInput { bytesFirst, logicFirst, numberFirst };
    const std::pair<int, FirstInput> blocks[] = { { 800400, bytesFirst },  { 800401, bytesFirst }, { 800402, bytesFirst },
                                                  { 800403, bytesFirst },  { 800408, bytesFirst }, { bdelayId, bytesFirst },
                                                  { bbufferId, logicFirst }, { bqueueId, bytesFirst },
                                                  { binselId, numberFirst }, { boutselId, numberFirst } };
    BlockFixture fixture;
    FakeClock clock;
    for (const auto& [id, first] : blocks)
    {
        SCOPED_TRACE(id);
        ByteBlockRig<ZCTLCompilableComponent> rig(id, 3);
        ASSERT_NE(rig.block, nullptr);
        rig.runner->start();

        // Restarts rebuild the per-channel state while updates index into it.
        std::atomic<bool> done { false };
        std::thread updater([&] {
            for (int i = 0; ! done; ++i)
                rig.update(i % 4 == 3 ? 255 : i % 4, i % 6, i % 2 == 0 ? juce::String(i % 5) : juce::String("0d0a"));
        });
        for (int p = 0; p < 200; ++p)
        {
            clock.now = p * 100;
            for (int input = 0; input < rig.block->ZgetNumInputPoints(); ++input)
            {
                if (input > 0 || first == bytesFirst)
                    rig.in(input, bytesOf({ p % 3, 13, input }));
                else if (first == logicFirst)
                    rig.in(input, p % 2 == 0);
                else
                    rig.in(input, (double) (p % 5));
            }
            rig.runner->pass();
            EXPECT_EQ(rig.runner->paths.size(), rig.runner->texts.size());
            if (p % 20 == 19)
            {
                rig.runner->stop();
                rig.runner->start();
            }
        }
        done = true;
        updater.join();
        rig.runner->stop();
    }
}
