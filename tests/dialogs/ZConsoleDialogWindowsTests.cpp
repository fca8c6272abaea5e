#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleStartUpDialog.h"
#include "dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "dialogs/ZNetworkInterfaceSelectionScreen.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;

/** The dialogs in real windows on the display, driven through the X server as a user would. */
class ZConsoleDialogWindowsFocusTest : public DialogWindowsTest
{
};

TEST_F(ZConsoleDialogWindowsFocusTest, theStartUpMenuClosedByItsWindowStartsTheNetworkViewAndSavesNothing)
{
    ZConsoleStartUpDialog dialog;
    const ClosedAtEnd closed(dialog);
    saved.settings.ZsetDisplayStartup(true);
    ASSERT_TRUE(saved.settings.ZsaveSettingsFile());
    {
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, ZgetUIText(524), true, false, 3);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetDoNotShowToggle()));
        EXPECT_TRUE(dialog.ZgetDoNotShowToggle().getToggleState());

        ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
        ZpumpMessages(300);
        EXPECT_NE(dialog.ZgetDialogWindow(), nullptr) << "Escape does not close the menu";

        ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
        ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (std::vector<std::pair<int, int>> { { 3, 0 } }));
        EXPECT_EQ(saved.savedDisplayStartup(), "TRUE") << "the tick is saved only by a button";
    }
    {
        RegisteredRequester shell;
        ZshowModalDialog(&dialog, ZgetUIText(524), true, false, 3);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        EXPECT_TRUE(dialog.ZgetDoNotShowToggle().getToggleState()) << "kept from the last showing";
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOptionButton(1)));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (std::vector<std::pair<int, int>> { { 3, 2 } }));
        EXPECT_EQ(saved.savedDisplayStartup(), "FALSE");
    }
}

TEST_F(ZConsoleDialogWindowsFocusTest, theInterfaceChoiceAnswersTheChosenEntryOrNoneWhenClosed)
{
    ZNetworkInterfaceSelectionDialog dialog;
    const ClosedAtEnd closed(dialog);
    dialog.ZsetChoices(ZgetMessageText(366), { "10.77.0.1", "10.77.0.2" });
    {
        RegisteredRequester page;
        ZshowModalDialog(&dialog, ZgetUIText(206), true, false, 1);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        dynamic_cast<ZNetworkInterfaceSelectionScreen*>(dialog.ZgetScrollWindow().getViewedComponent())
            ->ZgetChoiceList()
            .setSelectedId(2, juce::sendNotificationSync);
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));
        ASSERT_TRUE(page.waitForTheAnswer(dialog));
        EXPECT_EQ(page.heard(), (std::vector<std::pair<int, int>> { { 1, 2 } }));
    }
    {
        RegisteredRequester page;
        ZshowModalDialog(&dialog, ZgetUIText(206), true, false, 1);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
        ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
        ASSERT_TRUE(page.waitForTheAnswer(dialog));
        EXPECT_EQ(page.heard(), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    }
}
} // namespace
