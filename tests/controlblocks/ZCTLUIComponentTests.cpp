#include "controlblocks/ZCTLUIBTN__CComponent.h"
#include "controlblocks/ZCTLUIMBTN_CComponent.h"
#include "controlblocks/ZCTLUISLID_CComponent.h"

#include "ZControlBlockTestSupport.h"
#include "ZTestControlRunner.h"

#include <gtest/gtest.h>

using namespace ZControlBlockTest;

namespace
{
/** A user-interface block of the library, wired by hand: input from buffer 2, output to 3. */
template <typename Block>
std::unique_ptr<Block> uiBlock(int definitionId)
{
    auto block = ZModelTest::make<Block>(definitionId);
    block->ZsetCompID(40);
    block->ZsetInputBuffer(0, 2);
    block->ZsetOutputBuffer(0, 3);
    return block;
}

juce::StringArray texts(std::initializer_list<juce::String> items)
{
    juce::StringArray list;
    for (const auto& item : items)
        list.add(item);
    return list;
}

juce::String path(const char* name, int parameter)
{
    return juce::String("/CTL/") + name + "/40/9/255/0/" + juce::String(parameter);
}
} // namespace

TEST(ZCTLUIComponentTest, theToggleButtonFollowsThePanelAndItsInput)
{
    BlockFixture fixture;
    auto button = uiBlock<ZCTLUIBTN__CComponent>(800700);
    TestControlRunner runner({ button.get() });
    runner.start();

    // The first run puts the current state on the output.
    runner.pass();
    EXPECT_EQ(runner.paths, texts({ path("UIBTN__C", 1) }));
    EXPECT_EQ(runner.valid[3], 1);

    // Current State "1" while Out State is false: the next run outputs it, the input aside.
    button->ZupdateControlParameter(255, 0, 3, "1");
    runner.write(2, false);
    runner.pass();
    EXPECT_EQ(runner.paths, texts({ path("UIBTN__C", 0), path("UIBTN__C", 1) }));
    EXPECT_EQ(runner.texts, juce::StringArray({ "0", "1" }));
    EXPECT_TRUE((bool) runner.values[3]);

    // "Input update UI only": an input moves Current State, never the output. The input is taken
    // whenever it is valid, changed or not.
    button->ZupdateControlParameter(255, 0, 4, "1");
    runner.write(2, false);
    runner.pass();
    EXPECT_EQ(runner.paths, texts({ path("UIBTN__C", 0), path("UIBTN__C", 3) }));
    EXPECT_EQ(runner.texts, juce::StringArray({ "0", "0" }));
    EXPECT_TRUE((bool) runner.values[3]);
    EXPECT_EQ(runner.changed[3], 0);
    EXPECT_FALSE(button->ZgetCurrentState());
    runner.pass();
    EXPECT_EQ(runner.paths, texts({ path("UIBTN__C", 0), path("UIBTN__C", 3) }));

    // Other channels and ids are ignored without the pending flag.
    button->ZupdateControlParameter(0, 0, 3, "1");
    button->ZupdateControlParameter(255, 0, 9, "1");
    EXPECT_FALSE(button->ZisPending());
    EXPECT_FALSE(button->ZgetCurrentState());
}

TEST(ZCTLUIComponentTest, theMomentaryButtonRunsOncePerTakenUpdate)
{
    BlockFixture fixture;
    auto button = uiBlock<ZCTLUIMBTN_CComponent>(800702);
    TestControlRunner runner({ button.get() });
    runner.start();
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
    runner.pass();
    EXPECT_TRUE(runner.ran.empty());

    for (const char* state : { "1", "0" })
    {
        button->ZupdateControlParameter(255, 0, 1, state);
        runner.pass();
        EXPECT_EQ(runner.ran.size(), 1u);
        EXPECT_EQ(runner.paths, texts({ path("UIMBTN_C", 0) }));
        EXPECT_EQ(runner.texts, juce::StringArray({ state }));
        EXPECT_EQ((bool) runner.values[3], juce::String(state) == "1");
    }
    button->ZupdateControlParameter(255, 0, 2, "1");
    runner.pass();
    EXPECT_TRUE(runner.ran.empty());
}

TEST(ZCTLUIComponentTest, theSliderMapsValuesAndPositions)
{
    BlockFixture fixture;
    auto slider = uiBlock<ZCTLUISLID_CComponent>(800701);
    TestControlRunner runner({ slider.get() });
    runner.start();
    slider->ZupdateControlParameter(255, 0, 2, "0");
    slider->ZupdateControlParameter(255, 0, 3, "100");
    slider->ZupdateControlParameter(255, 0, 4, "250");

    runner.pass();
    EXPECT_EQ(runner.paths, texts({ path("UISLID_C", 1) }));
    EXPECT_EQ(runner.texts, juce::StringArray({ "25" }));
    EXPECT_EQ((double) runner.values[3], 25.0);

    runner.write(2, 40.0);
    runner.pass();
    EXPECT_EQ(runner.paths, texts({ path("UISLID_C", 0), path("UISLID_C", 1), path("UISLID_C", 4) }));
    EXPECT_EQ(runner.texts, juce::StringArray({ "40", "40", "400" }));
    EXPECT_EQ(slider->ZgetPosition(), 400);

    const struct
    {
        double a, b, value;
        int position;
    } cases[] = { { 0, 100, -5.0, 0 }, { 0, 100, 150.0, 1000 }, { 0, 100, 99.99, 999 },
                  { 100, 0, 50.0, 0 }, { 100, 0, 100.0, 0 }, { 100, 0, 150.0, 1000 } };
    for (const auto& c : cases)
    {
        slider->ZupdateControlParameter(255, 0, 2, juce::String(c.a));
        slider->ZupdateControlParameter(255, 0, 3, juce::String(c.b));
        EXPECT_EQ(slider->ZpositionOf(c.value), c.position) << c.a << " " << c.b << " " << c.value;
    }

    // The radio button is the same block under its own name.
    auto radio = uiBlock<ZCTLUIRBTN_CComponent>(800703);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->ZgetDefinitionName(), "UIRBTN_C");
}

TEST(ZCTLUIComponentTest, theSliderAndTheRadioButtonHoldAValueBetweenTwoSteps)
{
    BlockFixture fixture;
    for (const int definitionId : { 800701, 800703 })
    {
        SCOPED_TRACE(definitionId);
        auto block = uiBlock<ZCTLUISLID_CComponent>(definitionId);
        ASSERT_NE(block, nullptr);
        TestControlRunner runner({ block.get() });
        runner.start();
        block->ZupdateControlParameter(255, 0, 2, "0");
        block->ZupdateControlParameter(255, 0, 3, "100");

        // An input held on the valid buffer is taken in every pass; between two per-mille steps
        // (400 and 401 for 40.05, 999 and 1000 for 99.99) it must stay on the output unchanged.
        const auto holds = [&](double value, int position)
        {
            runner.write(2, value);
            for (int n = 0; n < 4; ++n)
            {
                SCOPED_TRACE(n);
                runner.pass();
                EXPECT_EQ((double) runner.values[3], value);
                EXPECT_EQ(block->ZgetPosition(), position);
            }
        };
        holds(40.05, 400);

        // The panel's move still reaches the output once the input has gone quiet.
        runner.valid.set(2, 0);
        block->ZupdateControlParameter(255, 0, 4, "500");
        runner.pass();
        EXPECT_EQ(runner.paths, texts({ path(definitionId == 800701 ? "UISLID_C" : "UIRBTN_C", 1) }));
        EXPECT_EQ((double) runner.values[3], 50.0);
        runner.pass();
        EXPECT_TRUE(runner.paths.isEmpty());

        holds(99.99, 999);
    }
}
