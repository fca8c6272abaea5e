#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZPanelSetupTestSupport.h"
#include "dialogs/panelsetup/ZTouchScreenSelectionDialog.h"
#include "dialogs/panelsetup/ZTouchScreenSelectionScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

struct ZTouchScreenSelectionScreenAccess
{
    static void dropLastPicture(ZTouchScreenSelectionScreen& screen)
    {
        ZScreenChoiceGridAccess::dropLastPicture(screen.grid);
    }
};

namespace
{
using namespace ZDialogTest;
using Heard = std::vector<std::pair<int, int>>;

void offer(ZTouchScreenSelectionScreen& screen, int count, int cellWidth, int cellHeight)
{
    for (int i = 0; i < count; ++i)
        screen.ZaddChoice(solidPicture(cellWidth, cellHeight), "Screen " + juce::String(i + 1), nullptr, i);
}

TEST(ZTouchScreenSelectionScreen, cellsWrapWhenTheNextWouldNotFitAndTheHeightCountsTheLastRow)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int width, cells;
        std::vector<juce::Point<int>> cellsAt;
        int height;
    };
    const Case cases[] = {
        // 20 + 240 + 40 > 299: the second cell starts a new row, and so would a third.
        { 299, 2, { { 20, 20 }, { 20, 120 } }, 320 },
        // At 300 two share the first row; the second's test opens the row the third takes.
        { 300, 3, { { 20, 20 }, { 160, 20 }, { 20, 120 } }, 220 },
        // The row the last cell opened counts in the height though nothing is in it.
        { 300, 2, { { 20, 20 }, { 160, 20 } }, 220 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " wide, " << c.cells << " cells");
        ZTouchScreenSelectionScreen screen(120, 80);
        offer(screen, c.cells, 120, 80);
        screen.ZsetScreenWidth(c.width);
        for (int i = 0; i < c.cells; ++i)
        {
            const auto at = c.cellsAt[(size_t) i];
            EXPECT_EQ(screen.ZgetPicture(i)->getBounds(), juce::Rectangle<int>(at.x, at.y, 120, 80)) << i;
            EXPECT_EQ(screen.ZgetCaption(i)->getBounds(), juce::Rectangle<int>(at.x, at.y + 80, 120, 20)) << i;
            EXPECT_EQ(screen.ZgetThumb(i)->getDrawableBounds().getPosition().toInt(), at) << i;
        }
        EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, c.width, c.height));
    }

    // No choices, or lists of different lengths: nothing moves, the page keeps its size.
    ZTouchScreenSelectionScreen empty(120, 80);
    empty.setBounds(0, 0, 50, 60);
    empty.ZsetScreenWidth(300);
    EXPECT_EQ(empty.getBounds(), juce::Rectangle<int>(0, 0, 50, 60));
    ZTouchScreenSelectionScreen uneven(120, 80);
    offer(uneven, 2, 120, 80);
    uneven.ZsetScreenWidth(300);
    ZTouchScreenSelectionScreenAccess::dropLastPicture(uneven);
    uneven.ZsetScreenWidth(200);
    EXPECT_EQ(uneven.getBounds(), juce::Rectangle<int>(0, 0, 300, 220));
    EXPECT_EQ(uneven.ZgetPicture(0)->getBounds(), juce::Rectangle<int>(20, 20, 120, 80));
}

TEST(ZTouchScreenSelectionDialog, holdsTheGridBesideOrAboveTheButtonAndNarrowsItBesideAScrollBar)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    struct Case
    {
        int width, height, choices;
        juce::Rectangle<int> holder, button;
        int screenWidth;
    };
    const Case cases[] = {
        { 1024, 600, 2, { 0, 0, 665, 600 }, { 683, 280, 323, 40 }, 665 },
        { 600, 1024, 2, { 0, 0, 600, 854 }, { 125, 964, 350, 40 }, 600 },
        // Two cells a row, six rows: 1020 high in a 600-high holder, which shows its scroll bar.
        { 1024, 600, 12, { 0, 0, 665, 600 }, { 683, 280, 323, 40 }, 650 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ", " << c.choices << " choices");
        ZTouchScreenSelectionDialog dialog;
        juce::Array<juce::Image> pictures;
        juce::StringArray captions;
        for (int i = 0; i < c.choices; ++i)
        {
            pictures.add(solidPicture(ZTouchScreenSelectionDialog::cellWidth, ZTouchScreenSelectionDialog::cellHeight));
            captions.add(juce::String(i + 1));
        }
        dialog.ZofferScreens(pictures, captions);
        dialog.setSize(c.width, c.height);
        EXPECT_EQ(dialog.ZgetScreenHolder().getBounds(), c.holder);
        EXPECT_EQ(dialog.ZgetBackButton().getBounds(), c.button);
        EXPECT_EQ(dialog.ZgetSelectionScreen().getWidth(), c.screenWidth);
        EXPECT_EQ(dialog.ZgetScreenHolder().getVerticalScrollBar().isVisible(), c.screenWidth != c.holder.getWidth());
    }
}

TEST(ZTouchScreenSelectionDialog, offersTheComputersDisplaysAndGoesWithTheSweep)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    auto* dialog = ZTouchScreenSelectionDialog::ZgetInstance();
    dialog->ZofferDisplays();
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    ASSERT_EQ(dialog->ZgetSelectionScreen().ZgetNumChoices(), displays.size());
    const auto area = displays.getReference(0).totalArea;
    EXPECT_EQ(dialog->ZgetSelectionScreen().ZgetCaption(0)->getText(),
              "1: " + juce::String(area.getWidth()) + " x " + juce::String(area.getHeight()));
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZTouchScreenSelectionDialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZTouchScreenSelectionDialog::ZgetExistingInstance(), nullptr);
}

/** The touch screen choice in a real window, pressed as a person would. */
class ZTouchScreenSelectionFocusTest : public DialogWindowsTest
{
protected:
    static constexpr int dialogId = 43;

    void show(ZTouchScreenSelectionDialog& dialog, int width, int height)
    {
        juce::Array<juce::Image> pictures;
        for (auto colour : { juce::Colours::crimson, juce::Colours::seagreen, juce::Colours::steelblue })
            pictures.add(
                solidPicture(ZTouchScreenSelectionDialog::cellWidth, ZTouchScreenSelectionDialog::cellHeight, colour));
        dialog.ZofferScreens(pictures, { "1: 1024 x 600", "2: 600 x 1024", "3: 1280 x 800" });
        dialog.setSize(width, height);
        ZshowModalDialog(&dialog, ZgetUIText(205), false, true, dialogId);
    }
};

TEST_F(ZTouchScreenSelectionFocusTest, theFirstChoicesThumbClosesWithOneInLandscape)
{
    ZTouchScreenSelectionDialog dialog;
    const ClosedAtEnd closed(dialog);
    RegisteredRequester shell;
    show(dialog, 1024, 600);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                     "touch-screen-selection-landscape.png");
    ASSERT_TRUE(ZGUITest::clickCentre(*dialog.ZgetSelectionScreen().ZgetThumb(0)));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { dialogId, 1 } }));
}

TEST_F(ZTouchScreenSelectionFocusTest, aPressOnAChoicesPictureChoosesItAsItsThumbDoes)
{
    ZTouchScreenSelectionDialog dialog;
    const ClosedAtEnd closed(dialog);
    RegisteredRequester shell;
    show(dialog, 1024, 600);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::clickCentre(*dialog.ZgetSelectionScreen().ZgetPicture(1)));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { dialogId, 2 } }));
}

TEST_F(ZTouchScreenSelectionFocusTest, theButtonClosesWithZeroAndAThumbWithItsNumberInPortrait)
{
    ZTouchScreenSelectionDialog dialog;
    const ClosedAtEnd closed(dialog);
    {
        RegisteredRequester shell;
        show(dialog, 600, 1024);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                         "touch-screen-selection-portrait.png");
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetBackButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { dialogId, 0 } }));
    }
    {
        RegisteredRequester shell;
        show(dialog, 600, 1024);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(*dialog.ZgetSelectionScreen().ZgetThumb(2)));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { dialogId, 3 } }));
    }
}
} // namespace
