#include "controlblocks/ZCTLLFLIPF_CComponent.h"
#include "controlblocks/ZCTLLogicGateComponent.h"
#include "controlblocks/ZCTLNOT____CComponent.h"

#include "ZLogicBlockTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ZControlBlockTest;

namespace
{
constexpr int andId = 800100, orId = 800101, notId = 800102, xorId = 800103, flipFlopId = 800108;
} // namespace

TEST(ZCTLLogicBlockTest, aGateWritesOnlyWhenEveryInputHoldsAValueAndOneWasWritten)
{
    BlockFixture fixture;
    const struct
    {
        int definitionId;
        std::vector<std::optional<bool>> inputs; // unset: never written
        std::optional<bool> output; // unset: not written
    } cases[] = {
        { andId, { true, true, true }, true },
        { andId, { true, true, false }, false },
        { andId, { true, std::nullopt, true }, std::nullopt },
        { orId, { false, false }, false },
        { orId, { false, true }, true },
        { orId, { true, std::nullopt }, std::nullopt },
        { xorId, { true, true, true }, true },
        { xorId, { true, true, false }, false },
        { xorId, { true, false, false }, true },
        { xorId, { false, false }, false },
        { xorId, { std::nullopt, true }, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.definitionId << " with " << c.inputs.size() << " inputs");
        auto gate = wiredBlock<ZCTLLogicGateComponent>(c.definitionId, (int) c.inputs.size());
        ASSERT_NE(gate, nullptr);
        ASSERT_EQ(gate->ZgetNumInputPoints(), (int) c.inputs.size());
        TestControlRunner runner({ gate.get() });
        runner.start();
        // Several passes: the unwritten input never lets a later pass write either.
        for (int pass = 0; pass < 3; ++pass)
        {
            for (size_t k = 0; k < c.inputs.size(); ++k)
                if (c.inputs[k].has_value())
                    runner.write(inputBuffer((int) k), *c.inputs[k]);
            runner.pass();
            EXPECT_EQ(runner.valid[outputBuffer(0)], c.output.has_value() ? 1 : 0);
            if (c.output.has_value())
            {
                EXPECT_EQ((bool) runner.values[outputBuffer(0)], *c.output);
            }
        }
        runner.stop();
    }
}

TEST(ZCTLLogicBlockTest, aGateReportsInputsOnAChangeAndItsOutputOnEveryWrite)
{
    BlockFixture fixture;
    TestClock clock;
    auto gate = wiredBlock<ZCTLAND____CComponent>(andId, 3);
    ASSERT_TRUE(gate->ZsetCurrentValue(parameterAddress(9, 1, 0), true)); // input 1 was last seen true
    TestControlRunner runner({ gate.get() });
    runner.start();
    play(runner, clock,
         {
             { 0, {}, "" }, // the pending flag alone writes nothing
             { 1, { { 0, true }, { 1, true } }, "9/0/0/0=1" },
             { 2, { { 2, false } }, "9/255/0/1=0" },
             { 3, { { 2, true } }, "9/2/0/0=1 9/255/0/1=1" },
             { 4, { { 0, true } }, "9/255/0/1=1" }, // the same value again: written, not reported
             { 5, {}, "-" },
         });
    EXPECT_TRUE(gate->ZgetOutputState(0));

    // An update of a gate only makes it run.
    gate->ZupdateControlParameter(0, 0, 0, "0");
    runner.pass();
    EXPECT_EQ(reportsOf(runner), "");
    EXPECT_TRUE(gate->ZgetInputState(0));
}

TEST(ZCTLLogicBlockTest, notInvertsOnlyTheChannelsWrittenInThePass)
{
    BlockFixture fixture;
    TestClock clock;
    auto inverter = wiredBlock<ZCTLNOT____CComponent>(notId, 2);
    ASSERT_TRUE(inverter->ZsetCurrentValue(parameterAddress(9, 1, 0), true));
    TestControlRunner runner({ inverter.get() });
    runner.start();
    play(runner, clock,
         {
             { 0, {}, "" },
             { 1, { { 0, true } }, "9/0/0/0=1 9/0/0/1=0" },
             { 2, { { 1, true } }, "9/1/0/1=0" }, // remembered true from the stored value
             { 3, { { 0, true } }, "9/0/0/1=0" },
             { 4, { { 1, false } }, "9/1/0/0=0 9/1/0/1=1" },
         });
    EXPECT_EQ(runner.written, std::vector<int>({ outputBuffer(1) }));
    inverter->ZupdateControlParameter(255, 0, 1, "1");
    runner.pass();
    EXPECT_EQ(reportsOf(runner), "");
    EXPECT_TRUE(runner.written.empty());
}

TEST(ZCTLLogicBlockTest, theFlipFlopTakesRisingEdgesInTheOrderSetResetTrigger)
{
    BlockFixture fixture;
    TestClock clock;
    auto flipFlop = wiredBlock<ZCTLLFLIPF_CComponent>(flipFlopId, 1);
    ASSERT_EQ(flipFlop->ZgetNumInputPoints(), 3);
    TestControlRunner runner({ flipFlop.get() });
    runner.start();
    constexpr int set = 0, reset = 1, trigger = 2;
    play(runner, clock,
         {
             { 0, {}, "" },
             { 1, { { set, true } }, "5/255/0/4=1 9/255/0/0=1" },
             { 2, { { set, false } }, "9/255/0/0=0" },
             { 3, { { set, true } }, "5/255/0/4=1 9/255/0/0=1" },
             { 4, { { set, true } }, "" }, // no fall between: nothing
             { 5, { { set, false } }, "9/255/0/0=0" },
             // Set and Reset rising together: Reset wins.
             { 6, { { set, true }, { reset, true } }, "5/255/0/4=1 9/255/0/0=1 5/255/0/4=0 9/255/0/1=1" },
             { 7, { { set, false }, { reset, false } }, "9/255/0/0=0 9/255/0/1=0" },
             { 8, { { trigger, true } }, "5/255/0/4=1 9/255/0/2=1" },
             { 9, { { trigger, false } }, "9/255/0/2=0" },
             { 10, { { trigger, true } }, "5/255/0/4=0 9/255/0/2=1" },
             { 11, { { trigger, false } }, "9/255/0/2=0" },
             // All three rising: Set, then Reset wins, then Trigger toggles.
             { 12,
               { { set, true }, { reset, true }, { trigger, true } },
               "5/255/0/4=1 9/255/0/0=1 5/255/0/4=0 9/255/0/1=1 5/255/0/4=1 9/255/0/2=1" },
         });
    EXPECT_TRUE((bool) runner.values[outputBuffer(0)]);

    // The state moves without an output write; the next edge starts from it.
    flipFlop->ZupdateControlParameter(255, 0, ZCTLLFLIPF_CComponent::stateParameter, "0");
    play(runner, clock,
         {
             { 13, {}, "" },
             { 14, { { trigger, false } }, "9/255/0/2=0" },
             { 15, { { trigger, true } }, "5/255/0/4=1 9/255/0/2=1" },
         });
}

TEST(ZCTLLogicBlockTest, theFlipFlopStartsFromItsStoredStates)
{
    BlockFixture fixture;
    TestClock clock;
    auto flipFlop = wiredBlock<ZCTLLFLIPF_CComponent>(flipFlopId, 1);
    ASSERT_TRUE(flipFlop->ZsetCurrentValue(parameterAddress(5, 255, 4), true));
    ASSERT_TRUE(flipFlop->ZsetCurrentValue(parameterAddress(9, 255, 2), true));
    TestControlRunner runner({ flipFlop.get() });
    runner.start();
    EXPECT_TRUE(flipFlop->ZgetOutputState(0));
    // Trigger was last seen high: writing it high again is no edge; after a fall it toggles.
    play(runner, clock,
         {
             { 0, { { 2, true } }, "" },
             { 1, { { 2, false } }, "9/255/0/2=0" },
             { 2, { { 2, true } }, "5/255/0/4=0 9/255/0/2=1" },
         });
}

TEST(ZCTLLogicBlockTest, updatesApplyOnlyToTheParametersAndChannelsABlockTakes)
{
    BlockFixture fixture;
    const struct
    {
        int definitionId, channels;
        juce::uint8 channel, parameter;
        const char* text;
        bool applies;
    } cases[] = {
        { andId, 2, 7, 9, "1", true }, // the gates keep the base rule: every update makes them run
        { flipFlopId, 1, 255, 4, "1", true }, { flipFlopId, 1, 2, 4, "1", true },
        { flipFlopId, 1, 3, 4, "1", false },  { flipFlopId, 1, 255, 2, "1", false },
        { 800104, 2, 1, 0, "1", true },       { 800104, 2, 0, 1, "1", true }, // LDELAY
        { 800104, 2, 255, 0, "1", false },    { 800104, 2, 2, 1, "1", false },
        { 800104, 2, 255, 2, "400", true },   { 800104, 2, 1, 3, "400", true },
        { 800104, 2, 255, 4, "1", false },    { 800105, 1, 255, 0, "1", true },
        { 800105, 1, 255, 1, "1", true }, // LTIMER
        { 800105, 1, 255, 2, "400", true },   { 800105, 1, 0, 1, "1", false },
        { 800105, 1, 255, 3, "1", false },    { 800106, 2, 255, 2, "400", true },
        { 800106, 2, 1, 2, "400", true }, // LTRIG
        { 800106, 2, 2, 2, "400", false },    { 800106, 2, 255, 0, "1", false },
        { 800107, 2, 255, 2, "400", true },   { 800107, 2, 255, 1, "1", false }, // LFLICK
        { 800600, 2, 1, 2, "1", true },       { 800600, 2, 255, 2, "1", false }, // LFB
        { 800600, 2, 2, 2, "1", false },      { 800600, 2, 0, 0, "1", false },
        { 800601, 1, 0, 2, "2.5", true },     { 800602, 1, 0, 2, "0a", true }, // NFB, BFB
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.definitionId << " channel " << (int) c.channel << " parameter "
                                        << (int) c.parameter);
        auto block = wiredBlock<ZCTLCompilableComponent>(c.definitionId, c.channels);
        ASSERT_NE(block, nullptr);
        block->ZinitializeProcessControl();
        juce::Array<juce::var> values;
        juce::Array<juce::uint8> valid, changed;
        juce::StringArray paths, texts;
        block->ZprocessControlModule(values, valid, changed, nullptr, paths, texts);
        ASSERT_FALSE(block->ZisPending());
        block->ZupdateControlParameter(c.channel, 0, c.parameter, c.text);
        EXPECT_EQ(block->ZisPending(), c.applies);
        block->ZterminateProcessControl();
    }
}
