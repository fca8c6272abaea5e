#include "ZTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZPanelSetupTestSupport.h"
#include "dialogs/panelsetup/ZTouchConfigAdvanceScreen.h"
#include "dialogs/panelsetup/ZTouchConfigConfirmScreen.h"
#include "dialogs/panelsetup/ZTouchConfigDialog.h"
#include "dialogs/panelsetup/ZTouchConfigHelpScreen.h"
#include "dialogs/panelsetup/ZTouchConfigScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using Heard = std::vector<std::pair<int, int>>;
using Row = ZTouchConfigAdvanceScreen::Row;

struct DialogLayoutCase
{
    int width, height;
    juce::Rectangle<int> holder, screen, languageBox, switchButton, apply, cancel, label;
};

TEST(ZTouchConfigDialog, laysItsPagesAndButtonsOutForEachOrientation)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    const DialogLayoutCase cases[] = {
        // 4 rows in 600: gaps 15 and 30, g = 80, margin 64, button top 96, page 504 high in the
        // 665-pixel content column; the buttons in the 359 column from (600 - 255) / 2.
        { 1024,
          600,
          { 0, 0, 665, 600 },
          { 0, 0, 665, 504 },
          { 157, 104, 350, 40 },
          { 683, 172, 323, 55 },
          { 683, 242, 323, 55 },
          { 683, 312, 323, 55 },
          { 683, 387, 323, 60 } },
        // Below the 170 top: g = 207, margin 165, button top 418, page 605 high; the buttons
        // start at 1024 - 418 and Apply and Cancel share a row.
        { 600,
          1024,
          { 0, 0, 600, 606 },
          { 0, 0, 600, 605 },
          { 125, 205, 350, 40 },
          { 125, 606, 350, 55 },
          { 125, 671, 168, 55 },
          { 307, 671, 168, 55 },
          { 125, 736, 350, 60 } },
    };
    ZTouchConfigDialog dialog;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        dialog.setSize(c.width, c.height);
        EXPECT_EQ(dialog.ZgetBasicHolder().getBounds(), c.holder);
        EXPECT_EQ(dialog.ZgetBasicScreen().getBounds(), c.screen);
        EXPECT_EQ(dialog.ZgetBasicScreen().ZgetLanguageBox().getBounds(), c.languageBox);
        EXPECT_EQ(dialog.ZgetAdvancedButton().getBounds(), c.switchButton);
        EXPECT_EQ(dialog.ZgetBasicButton().getBounds(), c.switchButton);
        EXPECT_EQ(dialog.ZgetApplyButton().getBounds(), c.apply);
        EXPECT_EQ(dialog.ZgetCancelButton().getBounds(), c.cancel);
        EXPECT_EQ(dialog.ZgetLabel().getBounds(), c.label);
        EXPECT_EQ(dialog.ZgetAdvanceScreen().getBounds(), c.screen) << "the same rows, the same height";
    }
}

TEST(ZTouchConfigDialog, aPageBesideAScrollBarIsFifteenPixelsNarrower)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZTouchConfigDialog dialog;
    dialog.setSize(1024, 600);
    EXPECT_FALSE(dialog.ZgetBasicHolder().getVerticalScrollBar().isVisible());
    EXPECT_EQ(dialog.ZgetBasicScreen().getWidth(), 665);
    // 300 high: the smallest form, 87 x 4 + 20 = 368, no longer fits the 300 of the holder.
    dialog.setSize(1024, 300);
    EXPECT_TRUE(dialog.ZgetBasicHolder().getVerticalScrollBar().isVisible());
    EXPECT_EQ(dialog.ZgetBasicScreen().getBounds(), juce::Rectangle<int>(0, 0, 650, 368));
    EXPECT_EQ(dialog.ZgetAdvanceScreen().getBounds(), juce::Rectangle<int>(0, 0, 650, 368));
}

TEST(ZTouchConfigDialog, theSwitchButtonsChangePagesOnlyAwayFromTheCurrentOne)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZTouchConfigDialog dialog;
    DialogResults results(dialog, 9);
    EXPECT_EQ(dialog.ZgetPageIndex(), ZTouchConfigDialog::basicPage);
    EXPECT_FALSE(dialog.ZgetPasswordPrompt().isVisible()) << "the prompt is never shown";
    click(dialog.ZgetBasicButton()); // hidden, and the basic page is current: nothing
    EXPECT_TRUE(dialog.ZisBasicPageCurrent());
    click(dialog.ZgetAdvancedButton());
    EXPECT_EQ(dialog.ZgetPageIndex(), ZTouchConfigDialog::advancedPage);
    EXPECT_TRUE(dialog.ZgetAdvancedHolder().isVisible());
    EXPECT_FALSE(dialog.ZgetBasicHolder().isVisible());
    // Advanced Settings while the advanced page shows does nothing, also when pressed twice.
    dialog.ZgetAdvancedButton().setVisible(true);
    click(dialog.ZgetAdvancedButton());
    EXPECT_FALSE(dialog.ZisBasicPageCurrent());
    EXPECT_EQ(dialog.ZgetPageIndex(), ZTouchConfigDialog::advancedPage);
    EXPECT_TRUE(dialog.ZgetAdvancedHolder().isVisible());
    click(dialog.ZgetCancelButton());
    EXPECT_TRUE(dialog.ZisBasicPageCurrent()) << "the next showing opens on the basic page";
    EXPECT_EQ(results.heard(), (Heard { { 9, 0 } }));
    EXPECT_FALSE(saved.settings.ZgetSettingsFile().existsAsFile()) << "Cancel writes nothing";
}

TEST(ZTouchConfigDialog, applyStoresEachRowsChoiceInItsOwnSettingAndSaves)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    struct Case
    {
        const char* name;
        int offline, readMode, resync, polling; // item ids; 0 for none, 4 beyond the offline table
        const char* expected;
    };
    // Stored first: English, 10.77.0.1, offline 6, re-sync 10, polling 30, all parameters.
    const Case cases[] = {
        { "each row its own setting", 3, 1, 7, 2, "0 10.77.0.1 12 300 5 FALSE" },
        { "the read mode's second item", 1, 2, 1, 1, "0 10.77.0.1 3 0 0 TRUE" },
        { "an offline item beyond the table", 4, 2, 3, 4, "0 10.77.0.1 6 10 30 TRUE" },
        { "nothing chosen anywhere", 0, 0, 0, 0, "0 10.77.0.1 6 10 30 FALSE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        saved.settings.ZsetLastUsedIP("10.77.0.1");
        saved.settings.ZsetOfflineTolerance(6);
        saved.settings.ZsetDSPPeriodicRead(10);
        saved.settings.ZsetDSP3rdPartyPeriodicRead(30);
        saved.settings.ZsetFullParamRead(true);
        saved.settings.ZgetSettingsFile().deleteFile();
        ZTouchConfigDialog dialog;
        DialogResults results(dialog, 9);
        auto& advanced = dialog.ZgetAdvanceScreen();
        advanced.ZgetChoice(Row::offlineRow).addItem("beyond the table", 4);
        const std::pair<Row, int> chosen[] = {
            { Row::offlineRow, c.offline },
            { Row::readModeRow, c.readMode },
            { Row::resyncRow, c.resync },
            { Row::pollingRow, c.polling },
        };
        for (const auto& [row, id] : chosen)
            advanced.ZgetChoice(row).setSelectedId(id, juce::dontSendNotification);
        click(dialog.ZgetAdvancedButton());
        click(dialog.ZgetApplyButton());
        EXPECT_TRUE(dialog.ZisBasicPageCurrent());
        EXPECT_EQ(results.heard(), (Heard { { 9, ZTouchConfigDialog::applied } }));
        // The language and the address were unchanged: the file is saved all the same.
        EXPECT_EQ(savedPanelSettings(saved), c.expected);
    }
}

TEST(ZTouchConfigDialog, applyWritesAChangedLanguageAndAddress)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    saved.settings.ZsetLastUsedIP("10.77.0.1");
    ZTouchConfigDialog dialog;
    DialogResults results(dialog, 9);
    auto& basic = dialog.ZgetBasicScreen();
    basic.ZsetInterfaces({ "10.77.0.1", "10.77.0.2" }, "10.77.0.2");
    basic.ZgetLanguageBox().setSelectedId(4, juce::dontSendNotification);
    click(dialog.ZgetApplyButton());
    EXPECT_EQ(results.heard(), (Heard { { 9, ZTouchConfigDialog::applied } }));
    EXPECT_TRUE(savedPanelSettings(saved).startsWith("3 10.77.0.2 ")) << savedPanelSettings(saved);
    EXPECT_EQ(ZgetUITextLanguage(), 3) << "the tables switch at once";
    saved.settings.ZsetLanguage(0);
}

TEST(ZTouchConfigHelpScreen, laysTheTitleFrameAndButtonOutForEachOrientation)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    struct Case
    {
        int width, height;
        juce::Rectangle<int> help, title, text, back;
    };
    const Case cases[] = {
        // 4 rows in 600 at the top: margin 64, row gap 15, page 504 high, still landscape.
        { 1024, 600, { 0, 0, 1024, 504 }, { 187, 64, 290, 25 }, { 157, 104, 350, 250 }, { 683, 224, 323, 55 } },
        // Help pages have no top offset in portrait: margin 233, page 673 high.
        { 600, 1024, { 0, 0, 600, 673 }, { 155, 233, 290, 25 }, { 125, 273, 350, 250 }, { 125, 538, 350, 55 } },
    };
    ZTouchConfigDialog dialog;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        dialog.setSize(c.width, c.height);
        dialog.ZscreenResult(ZTouchBaseScreen::helpReadMode);
        auto& help = dialog.ZgetHelpScreen();
        EXPECT_EQ(help.getBounds(), c.help);
        EXPECT_EQ(help.ZgetTitleLabel().getBounds(), c.title);
        EXPECT_EQ(help.ZgetTextLabel().getBounds(), c.text);
        EXPECT_EQ(help.ZgetBackButton().getBounds(), c.back);
        dialog.ZscreenResult(ZTouchBaseScreen::backFromHelp);
    }
}

TEST(ZTouchConfigDialog, goesWithTheSweep)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    ZTouchConfigDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZTouchConfigDialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZTouchConfigDialog::ZgetExistingInstance(), nullptr);
}

/** The touch configuration in a real window, pressed as a person would. */
class ZTouchConfigDialogFocusTest : public DialogWindowsTest
{
protected:
    static constexpr int dialogId = 42;

    void show(ZTouchConfigDialog& dialog, int width, int height)
    {
        dialog.setSize(width, height);
        ZshowModalDialog(&dialog, ZgetUIText(3), false, true, dialogId);
    }

    /** Each help button shows its title and text in the frame; the page's button goes back. */
    void checkEveryHelpPage(ZTouchConfigDialog& dialog, const char* snapshotName)
    {
        struct HelpCase
        {
            Row row;
            int title, text;
        };
        const HelpCase cases[] = {
            { Row::offlineRow, 265, 670 },
            { Row::readModeRow, 667, 673 },
            { Row::resyncRow, 273, 671 },
            { Row::pollingRow, 534, 672 },
        };
        auto& advanced = dialog.ZgetAdvanceScreen();
        auto& help = dialog.ZgetHelpScreen();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.title);
            ASSERT_TRUE(ZGUITest::clickCentre(advanced.ZgetHelpButton(c.row)));
            ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return help.isShowing(); }));
            EXPECT_EQ(help.ZgetTitleLabel().getText(), ZgetUIText(c.title));
            EXPECT_EQ(help.ZgetTextLabel().getText(), ZgetUIText(c.text));
            EXPECT_FALSE(dialog.ZgetApplyButton().isVisible());
            EXPECT_FALSE(dialog.ZgetBasicButton().isVisible());
            EXPECT_FALSE(advanced.isShowing());
            const auto image = dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f);
            if (c.row == Row::offlineRow)
                ZGUITest::writeSnapshotForReview(image, snapshotName);
            // The frame's left edge, half-way down, in the frame's colour; the page's black inside.
            const auto area = help.ZgetTextArea() + help.getPosition();
            EXPECT_TRUE(ZGUITest::pixelIsColour(image, area.getX(), area.getCentreY(),
                                                juce::Colour(ZTouchConfigHelpScreen::frameColour)));
            EXPECT_TRUE(ZGUITest::pixelIsColour(image, area.getX() + 6, area.getCentreY(), juce::Colours::black));
            ASSERT_TRUE(ZGUITest::clickCentre(help.ZgetBackButton()));
            ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return advanced.isShowing(); }));
            EXPECT_EQ(dialog.ZgetPageIndex(), ZTouchConfigDialog::advancedPage);
            EXPECT_TRUE(dialog.ZgetApplyButton().isShowing());
        }
    }
};

TEST_F(ZTouchConfigDialogFocusTest, helpPagesComeAndGoAndApplySavesInLandscape)
{
    ZTouchConfigDialog dialog;
    const ClosedAtEnd closed(dialog);
    RegisteredRequester shell;
    show(dialog, 1024, 600);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                     "touch-config-basic-landscape.png");
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetAdvancedButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return dialog.ZgetAdvanceScreen().isShowing(); }));
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                     "touch-config-advanced-landscape.png");
    checkEveryHelpPage(dialog, "touch-config-help-landscape.png");
    dialog.ZgetAdvanceScreen().ZgetChoice(Row::offlineRow).setSelectedId(3, juce::sendNotificationSync);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetApplyButton()));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { dialogId, ZTouchConfigDialog::applied } }));
    EXPECT_EQ(saved.settings.ZgetOfflineTolerance(), 12);
    EXPECT_TRUE(saved.settings.ZgetSettingsFile().existsAsFile());
    EXPECT_TRUE(dialog.ZisBasicPageCurrent());
}

TEST_F(ZTouchConfigDialogFocusTest, helpPagesAndCancelAnswerInPortrait)
{
    ZTouchConfigDialog dialog;
    const ClosedAtEnd closed(dialog);
    RegisteredRequester shell;
    show(dialog, 600, 1024);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                     "touch-config-basic-portrait.png");
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetAdvancedButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return dialog.ZgetAdvanceScreen().isShowing(); }));
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds(), true, 1.0f),
                                     "touch-config-advanced-portrait.png");
    checkEveryHelpPage(dialog, "touch-config-help-portrait.png");
    dialog.ZgetAdvanceScreen().ZgetChoice(Row::offlineRow).setSelectedId(3, juce::sendNotificationSync);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetCancelButton()));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
    EXPECT_EQ(shell.heard(), (Heard { { dialogId, 0 } }));
    EXPECT_EQ(saved.settings.ZgetOfflineTolerance(), 3);
    EXPECT_FALSE(saved.settings.ZgetSettingsFile().existsAsFile());
}
} // namespace

namespace
{
TEST_F(ZTouchConfigDialogFocusTest, closedOnAHelpPageItOpensAgainOnTheBasicPageWithTheStoredSettings)
{
    ZTouchConfigDialog dialog;
    const ClosedAtEnd closed(dialog);
    auto& offline = dialog.ZgetAdvanceScreen().ZgetChoice(Row::offlineRow);
    {
        RegisteredRequester shell;
        show(dialog, 1024, 600);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetAdvancedButton()));
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return offline.isShowing(); }));
        offline.setSelectedId(3, juce::sendNotificationSync);
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetAdvanceScreen().ZgetHelpButton(Row::pollingRow)));
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return dialog.ZgetHelpScreen().isShowing(); }));
        ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
        ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { dialogId, 0 } }));
    }
    EXPECT_EQ(dialog.ZgetPageIndex(), ZTouchConfigDialog::basicPage);
    EXPECT_EQ(offline.getSelectedId(), 1) << "the stored 3 seconds, not the abandoned choice";
    EXPECT_FALSE(saved.settings.ZgetSettingsFile().existsAsFile());
    RegisteredRequester shell;
    show(dialog, 1024, 600);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_TRUE(dialog.ZgetBasicScreen().isShowing());
    EXPECT_FALSE(dialog.ZgetHelpScreen().isVisible());
    for (juce::Component* part : std::initializer_list<juce::Component*> {
             &dialog.ZgetAdvancedButton(), &dialog.ZgetApplyButton(), &dialog.ZgetCancelButton(), &dialog.ZgetLabel() })
        EXPECT_TRUE(part->isShowing());
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetCancelButton()));
    ASSERT_TRUE(shell.waitForTheAnswer(dialog));
}
} // namespace
