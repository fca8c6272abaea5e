#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZDialogSingleton.h"
#include "gui/ZModalDialogWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> sweepSteps;

/** A dialog singleton of the tests' own in a slot of the sweep, which notes its deletion and
    whether a window still held it then. */
template <int slot>
class SweepTestDialog final : public ZBaseDialog,
                              public juce::Component,
                              public ZDialogSingleton<SweepTestDialog<slot>, slot>
{
public:
    SweepTestDialog() : ZBaseDialog(-1) { setSize(200, 100); }
    ~SweepTestDialog() override
    {
        sweepSteps.push_back("delete " + std::to_string(slot));
        if (getParentComponent() != nullptr)
            sweepSteps.push_back("still in a window");
    }
};

/** One that has its screen cleared before it goes, as the firmware manager has. */
class SweepTestDialogWithScreen final : public ZBaseDialog,
                                        public juce::Component,
                                        public ZDialogSingleton<SweepTestDialogWithScreen, 39>
{
public:
    ~SweepTestDialogWithScreen() override { sweepSteps.push_back("delete 39"); }
    static void ZclearScreenForSweep() { sweepSteps.push_back("clear 39"); }
};

/** Two the table lacks, which go after the 40 slots in the order they were made. */
template <int tag>
class ExtraSweepTestDialog final : public ZBaseDialog,
                                   public juce::Component,
                                   public ZDialogSingleton<ExtraSweepTestDialog<tag>, ZConsoleDialogSlot::extra>
{
public:
    ~ExtraSweepTestDialog() override { sweepSteps.push_back("delete extra " + std::to_string(tag)); }
};

class RecordingSweepListener final : public ZModalDialogResultListener
{
public:
    void ZmodalDialogResultCallback(int dialogId, int result) override { results.push_back({ dialogId, result }); }
    std::vector<std::pair<int, int>> results;
};
} // namespace

TEST(ZConsoleDialogSweep, deletesTheFilledSlotsInTableOrderThenTheExtrasAndLeavesNoPointerSet)
{
    ZdestroyConsoleDialogs();
    sweepSteps.clear();

    // Made out of order: the table decides the order, the making the order of the extras.
    auto* thirty = SweepTestDialog<30>::ZgetInstance();
    ExtraSweepTestDialog<2>::ZgetInstance();
    SweepTestDialog<5>::ZgetInstance();
    SweepTestDialogWithScreen::ZgetInstance();
    ExtraSweepTestDialog<1>::ZgetInstance();
    EXPECT_EQ(SweepTestDialog<30>::ZgetInstance(), thirty) << "one instance for the whole run";
    EXPECT_TRUE(ZisConsoleDialogRegistered(&SweepTestDialog<30>::ZdeleteInstance));

    // Deleted on its own, a dialog leaves its slot: the sweep skips it.
    SweepTestDialog<20>::ZgetInstance();
    SweepTestDialog<20>::ZdeleteInstance();
    EXPECT_FALSE(ZisConsoleDialogRegistered(&SweepTestDialog<20>::ZdeleteInstance));
    sweepSteps.clear();

    ZdestroyConsoleDialogs();

    EXPECT_EQ(sweepSteps,
              std::vector<std::string>(
                  { "delete 5", "delete 30", "clear 39", "delete 39", "delete extra 2", "delete extra 1" }));
    EXPECT_EQ(SweepTestDialog<5>::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(SweepTestDialog<30>::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(SweepTestDialogWithScreen::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ExtraSweepTestDialog<1>::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ExtraSweepTestDialog<2>::ZgetExistingInstance(), nullptr);
    EXPECT_FALSE(ZisConsoleDialogRegistered(&SweepTestDialog<5>::ZdeleteInstance));
    EXPECT_FALSE(ZisConsoleDialogRegistered(&ExtraSweepTestDialog<1>::ZdeleteInstance));

    // An accessor called after the sweep makes a new dialog, which the next sweep deletes.
    sweepSteps.clear();
    EXPECT_NE(SweepTestDialog<5>::ZgetInstance(), nullptr);
    ZdestroyConsoleDialogs();
    EXPECT_EQ(sweepSteps, std::vector<std::string>({ "delete 5" }));
}

TEST(ZConsoleDialogSweep, aSlotOutOfTheTableStillGetsItsDialogDeleted)
{
    ZdestroyConsoleDialogs();
    sweepSteps.clear();
    SweepTestDialog<41>::ZgetInstance();
    SweepTestDialog<1>::ZgetInstance();
    ZdestroyConsoleDialogs();
    EXPECT_EQ(sweepSteps, std::vector<std::string>({ "delete 1", "delete 41" }));
    EXPECT_EQ(SweepTestDialog<41>::ZgetExistingInstance(), nullptr);
}

class ZConsoleDialogSweepFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZdestroyConsoleDialogs();
        sweepSteps.clear();
    }

    void TearDown() override { ZdestroyConsoleDialogs(); }
};

TEST_F(ZConsoleDialogSweepFocusTest, aShownDialogLeavesItsWindowWithItsCancelCodeBeforeItIsDeleted)
{
    RecordingSweepListener listener;
    ZaddModalDialogResultListener(&listener);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    auto* shown = SweepTestDialog<7>::ZgetInstance();
    SweepTestDialog<8>::ZgetInstance();
    ZshowModalDialog(shown, "Shown", true, false, 9);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*shown));

    ZdestroyConsoleDialogs();

    EXPECT_EQ(sweepSteps, std::vector<std::string>({ "delete 7", "delete 8" })) << "no window held it";
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore) << "the window went with it";
    EXPECT_TRUE(ZpumpMessagesUntil([&listener] { return ! listener.results.empty(); }));
    EXPECT_EQ(listener.results, (std::vector<std::pair<int, int>> { { 9, -1 } }));
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    ZremoveModalDialogResultListener(&listener);
}
