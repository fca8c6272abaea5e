#include "controlblocks/ZCTLFeedbackComponent.h"
#include "controlblocks/ZCTLLogicGateComponent.h"
#include "controlblocks/ZCTLNOT____CComponent.h"
#include "controlblocks/ZCTLValueKind.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "schematic/ZControlSchematicContainer.h"

#include "ZByteBlockTestRig.h"
#include "ZLogicBlockTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <thread>

using namespace ZControlBlockTest;

namespace
{
constexpr int logicFeedbackId = 800600, numericFeedbackId = 800601, bytesFeedbackId = 800602;
constexpr int output = outputBuffer(0);

/** One pass of a feedback table: what is written into the input before it, and what the pass
    writes to the output (void: nothing). */
struct FeedbackStep
{
    std::optional<juce::var> input;
    juce::var written;
    const char* reports;
};

/** Equal in kind and value; byte strings through the blocks' own comparison (the framework's
    hands an empty block's null data to memcmp). */
bool sameValue(const juce::var& a, const juce::var& b)
{
    if (a.isBinaryData() || b.isBinaryData())
        return ZCTLValueKind::Zsame(ZCTLValueKind::bytes, a, b);
    return a.equalsWithSameType(b);
}

void playFeedback(TestControlRunner& runner, std::initializer_list<FeedbackStep> steps)
{
    int pass = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "pass " << ++pass);
        if (step.input.has_value())
            runner.write(inputBuffer(0), *step.input);
        const auto before = runner.values[output];
        runner.pass();
        if (step.written.isVoid())
        {
            EXPECT_TRUE(runner.written.empty());
            EXPECT_TRUE(sameValue(runner.values[output], before));
        }
        else
        {
            EXPECT_EQ(runner.written, std::vector<int>({ output }));
            EXPECT_TRUE(sameValue(runner.values[output], step.written))
                << runner.values[output].toString() << " instead of " << step.written.toString();
        }
        EXPECT_EQ(reportsOf(runner), step.reports);
    }
}
} // namespace

TEST(ZCTLFeedbackComponentTest, aFeedbackBlockPassesEachLatchedInputOnOnceAtTheNextStep)
{
    BlockFixture fixture;
    auto logic = wiredBlock<ZCTLLFB____CComponent>(logicFeedbackId, 1);
    ASSERT_TRUE(logic->ZsetCurrentValue(parameterAddress(0, 0, 2), 1));
    TestControlRunner logicRunner({ logic.get() });
    logicRunner.start();
    EXPECT_FALSE(logic->ZneedsProcessing(logicRunner.changed));
    playFeedback(logicRunner,
                 {
                     { std::nullopt, true, "" }, // the initial value on an output without value
                     { std::nullopt, {}, "" },
                     { false, {}, "" }, // latched (equal to the stored input), not reported
                     { std::nullopt, false, "" },
                     { true, {}, "9/0/0/0=1" },
                     { true, true, "" }, // latched again: passed on again, not reported
                     { std::nullopt, true, "" },
                     { std::nullopt, {}, "" },
                 });
    // A new initial value once the output holds one changes nothing visible.
    logic->ZupdateControlParameter(0, 0, ZCTLFeedbackComponent::initialParameter, "0");
    playFeedback(logicRunner, { { std::nullopt, {}, "" } });

    auto numeric = wiredBlock<ZCTLNFB____CComponent>(numericFeedbackId, 1);
    TestControlRunner numericRunner({ numeric.get() });
    numericRunner.start();
    playFeedback(numericRunner,
                 {
                     { std::nullopt, 0.0, "" },
                     { 2.5, {}, "9/0/0/0=2.5" },
                     { std::nullopt, 2.5, "" },
                     { std::nullopt, {}, "" },
                 });

    auto binary = wiredBlock<ZCTLBFB____CComponent>(bytesFeedbackId, 1);
    TestControlRunner binaryRunner({ binary.get() });
    binaryRunner.start();
    binary->ZupdateControlParameter(0, 0, ZCTLFeedbackComponent::initialParameter, "0a ff");
    playFeedback(binaryRunner,
                 {
                     { std::nullopt, bytesOf({ 0x0a, 0xff }), "" },
                     { 7, {}, "" }, // no bytes: not latched
                     { std::nullopt, {}, "" },
                     { bytesOf({ 1, 2 }), {}, "9/0/0/0=0102" },
                     { juce::MemoryBlock(), bytesOf({ 1, 2 }), "9/0/0/0=" },
                     { std::nullopt, juce::MemoryBlock(), "" },
                 });
}

TEST(ZCTLFeedbackComponentTest, theLibraryMarksFeedbackBlocksAsSourcesAndOutputs)
{
    LoadedLibraries libraries;
    const struct
    {
        int id, displayOrder;
        bool sourceAndOutput;
    } cases[] = {
        { 800600, 1600, true },  { 800601, 1602, true },  { 800602, 1604, true },  { 800100, 1000, false },
        { 800101, 1001, false }, { 800102, 1002, false }, { 800103, 1003, false }, { 800104, 1004, false },
        { 800106, 1006, false }, { 800107, 1007, false }, { 800108, 1008, false },
    };
    for (const auto& c : cases)
    {
        const auto* definition =
            dynamic_cast<const ZDSPModuleDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(c.id));
        ASSERT_NE(definition, nullptr) << c.id;
        EXPECT_EQ(definition->ZgetDisplayOrder(), c.displayOrder) << c.id;
        EXPECT_EQ(definition->ZisSignalSource(), c.sourceAndOutput) << c.id;
        EXPECT_EQ(definition->ZisSignalOutput(), c.sourceAndOutput) << c.id;
    }
    // The timer has no inputs and is a source of its own.
    const auto* timer =
        dynamic_cast<const ZDSPModuleDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(800105));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->ZgetDisplayOrder(), 1005);
}

TEST(ZCTLFeedbackComponentTest, aLoopThroughAFeedbackBlockCompilesAndTogglesOncePerPass)
{
    BlockFixture fixture;
    auto container = ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    ASSERT_NE(container, nullptr);
    const auto add = [&](auto made)
    {
        made->ZsetInputChannelCount(1);
        made->ZreConstructIOPointsFromDefinition();
        return container->ZadoptChild(std::move(made));
    };
    auto* inverter = add(ZModelTest::make<ZCTLNOT____CComponent>(800102, container->ZasObject()));
    auto* feedback = add(ZModelTest::make<ZCTLLFB____CComponent>(800600, container->ZasObject()));
    ASSERT_NE(ZModelTest::connect(*inverter, 0, *feedback, 0), nullptr);
    ASSERT_NE(ZModelTest::connect(*feedback, 0, *inverter, 0), nullptr);

    int level = 0;
    juce::String errors;
    ASSERT_TRUE(container->ZcheckControlSchematic(level, errors)) << errors;
    EXPECT_FALSE(errors.contains("CTL0002")) << errors;
    ZTempFolder folder;
    juce::String text;
    ASSERT_TRUE(
        container->ZcompileProjectControlSchematic(folder.ZgetChildFile("compiled.xml"), {}, {}, text, level, errors))
        << errors;
    const int toggled = inverter->ZgetOutputBuffer(0);
    ASSERT_EQ(feedback->ZgetInputBuffer(0), toggled);
    ASSERT_EQ(inverter->ZgetInputBuffer(0), feedback->ZgetOutputBuffer(0));

    TestControlRunner runner({ inverter, feedback });
    ASSERT_TRUE(runner.ZisUsable());
    runner.start();
    for (int pass = 0; pass < 6; ++pass)
    {
        runner.pass();
        EXPECT_EQ(runner.valid[toggled], 1) << pass;
        EXPECT_EQ((bool) runner.values[toggled], pass % 2 == 0) << pass;
    }
    runner.stop();
}

TEST(ZCTLFeedbackComponentTest, everyLogicFeedbackAndConversionBlockRunsCleanlyWhileUpdatesArriveFromAnotherThread)
{
    BlockFixture fixture;
    TestClock clock;
    const struct
    {
        int definitionId, channels;
    } blocks[] = { { 800100, 4 }, { 800101, 2 }, { 800102, 3 }, { 800103, 5 }, { 800104, 2 },
                   { 800105, 1 }, { 800106, 3 }, { 800107, 2 }, { 800108, 1 }, { 800600, 2 },
                   { 800601, 2 }, { 800602, 2 }, { 800501, 2 }, { 800502, 2 }, { 800503, 2 },
                   { 800504, 2 }, { 800505, 2 }, { 800506, 2 }, { 800507, 2 }, { 800508, 2 } };
    for (const auto& b : blocks)
    {
        SCOPED_TRACE(b.definitionId);
        auto block = wiredBlock<ZCTLCompilableComponent>(b.definitionId, b.channels);
        ASSERT_NE(block, nullptr);
        TestControlRunner runner({ block.get() });
        runner.start();

        std::atomic<bool> done { false };
        std::thread updater(
            [&]
            {
                std::mt19937 random(7);
                const char* texts[] = { "1", "0", "200", "-1", "0a ff", "99999999999", "x" };
                while (! done)
                {
                    block->ZupdateControlParameter((juce::uint8)(random() % 2 == 0 ? 255 : random() % 6), 0,
                                                   (juce::uint8)(random() % 6), texts[random() % 7]);
                }
            });
        std::mt19937 random(11);
        const juce::var kinds[] = { true, false, 2.5, -1e300, bytesOf({ 1 }), juce::MemoryBlock(), {} };
        for (int pass = 0; pass < 1000; ++pass)
        {
            clock.now = clock.now + (juce::int64)(random() % 300);
            for (int k = 0; k < block->ZgetNumInputPoints(); ++k)
                if (random() % 3 == 0)
                    runner.write(inputBuffer(k), kinds[random() % 7]);
            runner.pass();
            ASSERT_EQ(runner.paths.size(), runner.texts.size());
        }
        done = true;
        updater.join();
        runner.stop();
    }
}
