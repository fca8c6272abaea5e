#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/ZTouchConfigConfirmScreen.h"
#include "dialogs/panelsetup/ZTouchPasswordDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using Heard = std::vector<std::pair<int, int>>;

/** Writes down the codes a screen reports, under its own name. */
class CodeRecorder final : public ZDialogScreenListener
{
public:
    CodeRecorder(std::vector<juce::String>& sharedLog, juce::String ownName) : log(sharedLog), name(std::move(ownName))
    {
    }
    void ZscreenResult(int code) override { log.push_back(name + ":" + juce::String(code)); }

private:
    std::vector<juce::String>& log;
    juce::String name;
};

struct RowCase
{
    int firstRows, secondRows, top, available;
    int rowGap, sectionGap, topMargin, buttonTop, height;
};

TEST(ZTouchBaseScreen, rowMetricsFollowTheRoomAndNeverDivideByNoRows)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    const RowCase cases[] = {
        // f = 7 exactly: the gaps at their smallest that still grow with the room.
        { 2, 2, 0, 400, 7, 14, 22, 33, 366 },
        // f = 6: the smallest form, whose section gap is 15 rather than twice the row gap.
        { 4, 0, 0, 380, 7, 15, 10, 10, 368 },
        // Plenty of room below a top offset: the gaps stop at 15 and 30.
        { 1, 1, 50, 650, 15, 30, 152, 278, 372 },
        // g = (500 - 330 - 41) / 2 = 64: 51.2, 117.8 and 382.2 truncate toward zero.
        { 3, 0, 41, 500, 15, 30, 51, 117, 382 },
        // Between the two: f = (600 - 325 - 20) / 20 = 12, g = (600 - 101 * 5) / 2 = 47.
        { 3, 2, 0, 600, 12, 24, 37, 56, 543 },
        // No rows: the smallest form, not a division by zero.
        { 0, 0, 30, 400, 7, 15, 10, 40, 20 },
    };
    ZTouchBaseScreen screen;
    for (const auto& c : cases)
    {
        int buttonTop = -1;
        const int height = screen.ZcomputeRowMetrics(c.available, c.top, c.firstRows, c.secondRows, buttonTop);
        SCOPED_TRACE(::testing::Message()
                     << c.firstRows + c.secondRows << " rows, top " << c.top << ", room " << c.available);
        EXPECT_EQ(screen.ZgetRowGap(), c.rowGap);
        EXPECT_EQ(screen.ZgetSectionGap(), c.sectionGap);
        EXPECT_EQ(screen.ZgetTopMargin(), c.topMargin);
        EXPECT_EQ(buttonTop, c.buttonTop);
        EXPECT_EQ(height, c.height);
    }
}

TEST(ZTouchBaseScreen, theFormNeverShrinksBelowItsSmallestHeight)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZTouchBaseScreen screen;
    for (int h : { 0, 200, 352, 353, 384 })
    {
        EXPECT_EQ(screen.ZcomputeFormMetrics(h), 353) << h;
        EXPECT_EQ(screen.ZgetRowGap(), 7) << h;
        EXPECT_EQ(screen.ZgetSectionGap(), 15) << h;
        EXPECT_EQ(screen.ZgetTopMargin(), 10) << h;
    }
    struct FormCase
    {
        int height, rowGap, sectionGap, topMargin;
    };
    for (const auto& c : { FormCase { 385, 7, 14, 27 }, FormCase { 504, 14, 28, 52 }, FormCase { 505, 15, 30, 47 },
                           FormCase { 600, 15, 30, 95 } })
    {
        EXPECT_EQ(screen.ZcomputeFormMetrics(c.height), c.height);
        EXPECT_EQ(screen.ZgetRowGap(), c.rowGap) << c.height;
        EXPECT_EQ(screen.ZgetSectionGap(), c.sectionGap) << c.height;
        EXPECT_EQ(screen.ZgetTopMargin(), c.topMargin) << c.height;
    }
}

TEST(ZTouchBaseScreen, resultsReachTheLastRegisteredFirstAndARemovedListenerNoMore)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZTouchBaseScreen screen;
    screen.ZnotifyScreenResult(ZTouchBaseScreen::cancel); // nobody listens: nothing happens
    std::vector<juce::String> log;
    CodeRecorder first(log, "first"), second(log, "second");
    screen.ZaddScreenListener(&first);
    screen.ZaddScreenListener(&second);
    screen.ZaddScreenListener(&first);
    screen.ZaddScreenListener(nullptr);
    screen.ZnotifyScreenResult(ZTouchBaseScreen::passwordEntered);
    EXPECT_EQ(log, (std::vector<juce::String> { "second:13", "first:13" }));
    screen.ZremoveScreenListener(&second);
    log.clear();
    screen.ZnotifyScreenResult(ZTouchBaseScreen::cancel);
    EXPECT_EQ(log, (std::vector<juce::String> { "first:3" }));
}

TEST(ZTouchBaseScreen, picturesAreTheLogoAndADrawnHelpIcon)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZTouchBaseScreen screen;
    const auto& logo = screen.ZgetImage(ZTouchBaseScreen::logoImage);
    ASSERT_TRUE(logo.isValid());
    EXPECT_GT(logo.getWidth(), logo.getHeight());
    const auto& help = screen.ZgetImage(ZTouchBaseScreen::helpImage);
    ASSERT_TRUE(help.isValid());
    EXPECT_EQ(help.getWidth(), ZTouchBaseScreen::helpIconSize);
    EXPECT_TRUE(ZGUITest::pixelIsColour(help, 15, 1, juce::Colours::white)) << "the ring";
    EXPECT_FALSE(screen.ZgetImage(1).isValid());
    EXPECT_FALSE(screen.ZgetImage(7).isValid());
}

struct PromptLayoutCase
{
    int width, height;
    bool fieldShown;
    juce::Rectangle<int> prompt, ok, cancel;
};

TEST(ZTouchConfigConfirmScreen, laysThePromptAndButtonsOutForEachOrientation)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    const PromptLayoutCase cases[] = {
        // Landscape: a 665 content column and a 359 button column whose buttons are 323 wide.
        { 1024, 600, true, { 157, 150, 350, 25 }, { 683, 190, 323, 55 }, { 683, 255, 323, 55 } },
        // Without the field both buttons come up to the prompt's height.
        { 1024, 600, false, { 157, 150, 350, 25 }, { 683, 150, 323, 55 }, { 683, 215, 323, 55 } },
        { 600, 1024, true, { 125, 256, 350, 25 }, { 125, 716, 168, 55 }, { 307, 716, 168, 55 } },
        // A narrow portrait keeps both buttons inside the 270 column.
        { 300, 500, true, { 15, 125, 270, 25 }, { 15, 350, 129, 55 }, { 156, 350, 129, 55 } },
    };
    ZTouchConfigConfirmScreen screen;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << (c.fieldShown ? " field" : ""));
        screen.setSize(c.width, c.height);
        screen.ZsetPrompt("Enter it", c.fieldShown);
        EXPECT_EQ(screen.ZgetPromptLabel().getBounds(), c.prompt);
        EXPECT_EQ(screen.ZgetOkButton().getBounds(), c.ok);
        EXPECT_EQ(screen.ZgetCancelButton().getBounds(), c.cancel);
        EXPECT_EQ(screen.ZgetPasswordField().isVisible(), c.fieldShown);
        EXPECT_EQ(screen.ZgetEnterButton().isVisible(), c.fieldShown);
        if (c.fieldShown)
        {
            const auto field = screen.ZgetPasswordField().getBounds();
            EXPECT_EQ(field, c.prompt.withY(c.prompt.getY() + 40).withHeight(40));
            EXPECT_EQ(screen.ZgetEnterButton().getBounds(),
                      juce::Rectangle<int>(field.getRight() - 40, field.getY() + 5, 30, 30));
        }
    }
}

TEST(ZTouchConfigConfirmScreen, aNewPromptEmptiesTheFieldAndTellsNobody)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZTouchConfigConfirmScreen screen;
    EXPECT_EQ(screen.ZgetPromptLabel().getText(), ZgetUIText(947));
    std::vector<juce::String> log;
    CodeRecorder recorder(log, "dialog");
    screen.ZaddScreenListener(&recorder);
    screen.ZgetPasswordField().setText("typed", false);
    screen.ZsetPrompt(ZgetUIText(948), true);
    EXPECT_EQ(screen.ZgetPassword(), "");
    EXPECT_EQ(screen.ZgetPromptLabel().getText(), ZgetUIText(948));
    EXPECT_TRUE(log.empty());
    screen.ZremoveScreenListener(&recorder);
}

/** The touch password prompt in a real window, typed into and pressed as a person would. */
class ZTouchPasswordDialogFocusTest : public DialogWindowsTest
{
protected:
    static constexpr int dialogId = 41;

    void show(ZTouchPasswordDialog& dialog, int width, int height)
    {
        dialog.setSize(width, height);
        dialog.ZgetScreen().ZsetPrompt(ZgetUIText(947), true);
        ZshowModalDialog(&dialog, ZgetUIText(947), false, true, dialogId);
    }
};

TEST_F(ZTouchPasswordDialogFocusTest, aTypedPasswordEndsWithZeroAndCancelWithOne)
{
    ZTouchPasswordDialog dialog;
    const ClosedAtEnd closed(dialog);
    auto& screen = dialog.ZgetScreen();
    {
        RegisteredRequester shell;
        show(dialog, 1024, 600);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        EXPECT_EQ(screen.getBounds(), dialog.getLocalBounds());
        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetPasswordField()));
        ASSERT_TRUE(ZGUITest::typeText(screen.ZgetPasswordField(), "s3cret"));
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return screen.ZgetPassword() == "s3cret"; }));
        ZGUITest::writeSnapshotForReview(screen.createComponentSnapshot(screen.getLocalBounds()),
                                         "touch-password-landscape.png");
        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetOkButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { dialogId, ZTouchPasswordDialog::entered } }));
        EXPECT_EQ(screen.ZgetPassword(), "s3cret") << "the opener reads it after the close";
    }
    {
        RegisteredRequester shell;
        show(dialog, 1024, 600);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        EXPECT_EQ(screen.ZgetPassword(), "");
        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetCancelButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { dialogId, ZTouchPasswordDialog::cancelled } }));
    }
}

TEST_F(ZTouchPasswordDialogFocusTest, theFieldsKeysAndTheEnterButtonAnswerInPortrait)
{
    ZTouchPasswordDialog dialog;
    const ClosedAtEnd closed(dialog);
    auto& screen = dialog.ZgetScreen();
    struct KeyCase
    {
        const char* key;
        int result;
    };
    for (const auto& c :
         { KeyCase { "Return", ZTouchPasswordDialog::entered }, KeyCase { "Escape", ZTouchPasswordDialog::cancelled } })
    {
        RegisteredRequester shell;
        show(dialog, 600, 1024);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetPasswordField()));
        ASSERT_TRUE(ZGUITest::typeText(screen.ZgetPasswordField(), "pin"));
        ASSERT_TRUE(ZGUITest::pressKeys(screen.ZgetPasswordField(), { c.key }));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog)) << c.key;
        EXPECT_EQ(shell.heard(), (Heard { { dialogId, c.result } })) << c.key;
    }
    {
        RegisteredRequester shell;
        show(dialog, 600, 1024);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ZGUITest::writeSnapshotForReview(screen.createComponentSnapshot(screen.getLocalBounds()),
                                         "touch-password-portrait.png");
        ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetEnterButton()));
        ASSERT_TRUE(shell.waitForTheAnswer(dialog));
        EXPECT_EQ(shell.heard(), (Heard { { dialogId, ZTouchPasswordDialog::entered } }));
    }
}

TEST(ZTouchPasswordDialog, joinsTheSweepWhenMadeAndGoesWithIt)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    SettingsInTempFolder saved;
    auto* dialog = ZTouchPasswordDialog::ZgetInstance();
    EXPECT_EQ(dialog, ZTouchPasswordDialog::ZgetInstance()) << "one instance";
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZTouchPasswordDialog::ZdeleteInstance));
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZTouchPasswordDialog::ZgetExistingInstance(), nullptr);
    EXPECT_FALSE(ZisConsoleDialogRegistered(&ZTouchPasswordDialog::ZdeleteInstance));
}

TEST(ZTouchPasswordDialog, closesThroughItsOwnListenersWhenShownInNoWindow)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZTouchPasswordDialog dialog;
    DialogResults results(dialog, 7);
    dialog.ZgetScreen().ZnotifyScreenResult(ZTouchBaseScreen::select); // not its code: nothing
    click(dialog.ZgetScreen().ZgetCancelButton());
    click(dialog.ZgetScreen().ZgetOkButton());
    EXPECT_EQ(results.heard(), (Heard { { 7, 1 }, { 7, 0 } }));
}
} // namespace
