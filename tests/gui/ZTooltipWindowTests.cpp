#include "ZWidgetTestSupport.h"
#include "gui/ZTooltipWindow.h"

using namespace ZWidgetTest;

namespace
{
/** Tips follow the display's real pointer, moved and clicked through the X server as a hand
    would, in a window that holds the keyboard focus (tips show only in the active program). */
class ZTooltipWindowFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        window = std::make_unique<FocusWindow>();
        gain.setTooltip("Raises the level");
        window->place(gain, { 10, 10, 200, 24 });
        mute.setTooltip("Silences the channel");
        window->place(mute, { 10, 80, 200, 24 });
        tips = std::make_unique<ZTooltipWindow>(*window);
        ASSERT_TRUE(FocusWindow::focus(window->elsewhere));
        ASSERT_TRUE(pointTo(*window, { 300, 150 }));
    }

    void TearDown() override
    {
        tips.reset();
        window.reset();
    }

    bool showsTip(const juce::String& tip)
    {
        return ZpumpMessagesUntil([&] { return tips->isVisible() && tips->ZgetTipShowing() == tip; });
    }

    std::unique_ptr<FocusWindow> window;
    juce::TextButton gain { "Gain" }, mute { "Mute" };
    std::unique_ptr<ZTooltipWindow> tips;
};
} // namespace

TEST_F(ZTooltipWindowFocusTest, aTipAppearsOnceThePointerRestsOnAControlAndGoesWhenItLeaves)
{
    EXPECT_FALSE(tips->ZisWaiting()) << "nothing to wait for over the window's empty part";

    ASSERT_TRUE(pointTo(gain));
    EXPECT_FALSE(tips->isVisible()) << "the tip waits for the pointer to rest";
    EXPECT_TRUE(tips->ZisWaiting());

    ASSERT_TRUE(showsTip("Raises the level"));
    EXPECT_FALSE(tips->ZisWaiting()) << "nothing runs while the tip shows";
    const auto pointer = gain.getBoundsInParent().getCentre();
    EXPECT_TRUE(window->getLocalBounds().contains(tips->getBoundsInParent()));
    EXPECT_FALSE(tips->getBoundsInParent().contains(pointer)) << "the tip leaves the pointer's spot free";
    EXPECT_LT(tips->getBoundsInParent().getCentre().getDistanceFrom(pointer), 150);

    ASSERT_TRUE(pointTo(gain, gain.getLocalBounds().getCentre().translated(3, 2)));
    ZpumpMessages(50);
    EXPECT_TRUE(tips->isVisible()) << "a small move on the same control keeps the tip";

    ASSERT_TRUE(pointTo(*window, { 300, 150 }));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! tips->isVisible(); }));
    EXPECT_FALSE(tips->ZisWaiting());
    EXPECT_TRUE(tips->ZgetTipShowing().isEmpty());
}

TEST_F(ZTooltipWindowFocusTest, theNextControlsTipFollowsAtOnceWhileATipShows)
{
    ASSERT_TRUE(pointTo(gain));
    ASSERT_TRUE(showsTip("Raises the level"));

    ASSERT_TRUE(pointTo(mute));
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->ZgetTipShowing(), "Silences the channel");
    EXPECT_FALSE(tips->ZisWaiting());
}

TEST_F(ZTooltipWindowFocusTest, aPressHidesTheTipWhileThePointerStaysWhereItPressed)
{
    ASSERT_TRUE(pointTo(gain));
    ASSERT_TRUE(showsTip("Raises the level"));

    ASSERT_TRUE(xdotool({ "click", "1" }));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! tips->isVisible(); }));
    ZpumpMessages(2 * ZTooltipWindow::defaultDelayMs);
    EXPECT_FALSE(tips->isVisible()) << "no tip while the pointer stays where it pressed";
    EXPECT_FALSE(tips->ZisWaiting());
}

TEST_F(ZTooltipWindowFocusTest, aControlWithoutATipStartsNoWait)
{
    juce::TextButton plain { "Plain" };
    window->place(plain, { 240, 10, 120, 24 });
    ASSERT_TRUE(pointTo(plain));
    ZpumpMessages(50);
    EXPECT_FALSE(tips->ZisWaiting());
    EXPECT_FALSE(tips->isVisible());
}

TEST_F(ZTooltipWindowFocusTest, aControlThatGoesTakesItsTipAlong)
{
    ASSERT_TRUE(pointTo(gain));
    ASSERT_TRUE(showsTip("Raises the level"));

    gain.setVisible(false);
    EXPECT_FALSE(tips->isVisible());
    EXPECT_FALSE(tips->ZisWaiting());
}
