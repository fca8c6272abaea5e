#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZConsoleProjectTypeDialog.h"
#include "dialogs/panelsetup/ZControlConfigDialog.h"
#include "dialogs/panelsetup/ZControlExitDialog.h"
#include "dialogs/panelsetup/ZControlScreenSelectDialog.h"
#include "dialogs/panelsetup/ZControlScreenSelectScreen.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZModalDialogWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using Heard = std::vector<std::pair<int, int>>;

/** The panel setup dialogs in real windows, driven through the X server as a user would. */
class ZPanelSetupDialogWindowsFocusTest : public DialogWindowsTest
{
};

TEST_F(ZPanelSetupDialogWindowsFocusTest, theProjectTypeChoiceReachesTheShellUnderItsDialogId)
{
    ZConsoleProjectTypeDialog dialog;
    const ClosedAtEnd closed(dialog);
    {
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, ZgetUIText(8), false, true, ZConsoleProjectTypeDialog::dialogId);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetUpperButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 16, 2 } }));
    }
    {
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, ZgetUIText(8), false, true, ZConsoleProjectTypeDialog::dialogId);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
        ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 16, 0 } })) << "closing creates no project";
    }
}

/** Shows the screen choice with three plain pictures, as dialog 31. */
void offerThreeScreens(ZControlScreenSelectDialog& dialog)
{
    juce::Array<juce::Image> pictures;
    for (int i = 0; i < 3; ++i)
        pictures.add(solidPicture(ZControlScreenSelectDialog::cellWidth, ZControlScreenSelectDialog::cellHeight));
    dialog.ZofferScreens(pictures, { "1", "2", "3" });
    ZshowModalDialog(&dialog, ZgetUIText(205), true, false, 31);
}

TEST_F(ZPanelSetupDialogWindowsFocusTest, aClickOnAScreensThumbChoosesThatScreen)
{
    ZControlScreenSelectDialog dialog;
    const ClosedAtEnd closed(dialog);
    RegisteredRequester shell;
    offerThreeScreens(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::clickCentre(*dialog.ZgetSelectionScreen().ZgetThumb(2)));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { 31, 3 } }));
}

TEST_F(ZPanelSetupDialogWindowsFocusTest, aThumbHeldDownClosesTheDialogAtItsReleaseAndTheNextClickCounts)
{
    ZControlScreenSelectDialog dialog;
    const ClosedAtEnd closed(dialog);
    RegisteredRequester shell;
    offerThreeScreens(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));

    // A person's press lasts a good part of a second, long enough for a window closed by the press
    // itself to have gone before the release.
    auto press = ZGUITest::focusWindowThen(
        dialog, ZWidgetTest::moveThePointerTo(dialog.ZgetSelectionScreen().ZgetThumb(1)->getScreenBounds().getCentre()));
    press.addArray({ "sleep", "0.3", "mousedown", "1", "sleep", "0.6", "mouseup", "1" });
    ASSERT_TRUE(ZGUITest::runXdotool(press));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { 31, 2 } }));
    EXPECT_FALSE(juce::Desktop::getInstance().getMainMouseSource().isDragging())
        << "the release went with the window: the next press would be taken for part of this one";

    ZWidgetTest::FocusWindow elsewhere;
    juce::TextButton next("Next");
    int clicks = 0;
    next.onClick = [&clicks] { ++clicks; };
    elsewhere.place(next);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(next));
    ASSERT_TRUE(ZGUITest::clickCentre(next));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ZPanelSetupDialogWindowsFocusTest, theExitQuestionLeavesOnlyWithItsRightButton)
{
    ZControlExitDialog dialog;
    const ClosedAtEnd closed(dialog);
    {
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, ZgetUIText(14), false, true, 32);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 32, 0 } }));
    }
    {
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, ZgetUIText(14), false, true, 32);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetRightButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { 32, 1 } }));
    }
}

TEST_F(ZPanelSetupDialogWindowsFocusTest, theConfigurationAppliesFromTheSecondPageAndSavesTheSettings)
{
    ZControlConfigDialog dialog;
    const ClosedAtEnd closed(dialog);
    dialog.ZreadSettings();
    RegisteredRequester shell;
    ZshowModalDialog(&dialog, ZgetUIText(3), true, false, 33);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetAdvancedButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return dialog.ZgetBackButton().isShowing(); }));
    dialog.ZgetAdvanceScreen().ZgetChoice(0).setSelectedId(2, juce::sendNotificationSync);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { 33, 1 } }));
    EXPECT_TRUE(dialog.ZisFirstPageShown());
    EXPECT_EQ(saved.settings.ZgetOfflineTolerance(), 6);
    EXPECT_TRUE(saved.settings.ZgetSettingsFile().existsAsFile());
}
} // namespace
