#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleGoOnlineDialog.h"
#include "dialogs/ZConsoleGoOnlineScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace ZDialogTest;
using namespace ZControlDialogTest;
using GoOnlineScreen = ZConsoleGoOnlineScreen;

ZGoOnlineDevice goOnlineRow(const juce::String& name, int state, bool mapped, bool online, bool needsLoad = true,
                            bool master = false)
{
    ZGoOnlineDevice device;
    device.name = name;
    device.mapped = mapped;
    device.mappedName = mapped ? "Found " + name : juce::String();
    device.online = online;
    device.loadState = state;
    device.needsLoad = needsLoad;
    device.load = mapped;
    device.schedulerMaster = master;
    return device;
}

/** Whether some pixel of the box is drawn mostly in the colour's dominant channel (text is drawn
    smoothed, so its exact colour shows only in the middle of the strokes). */
bool goOnlineBoxShows(const juce::Image& image, juce::Rectangle<int> box, juce::Colour colour)
{
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            const bool near = std::abs(pixel.getRed() - colour.getRed()) < 40
                && std::abs(pixel.getGreen() - colour.getGreen()) < 40
                && std::abs(pixel.getBlue() - colour.getBlue()) < 40;
            if (near)
                return true;
        }
    return false;
}

juce::Colour goOnlineTextColour(const juce::Label& label)
{
    return label.findColour(juce::Label::textColourId);
}

/** SKIP_DANTE as Settings.xml holds it, read by an outside XML tool; empty when missing. */
juce::String goOnlineSavedSkipDante(const ZSystemSettings& settings)
{
    juce::String output;
    const int exitCode = ZrunProcess({ "xmllint", "--xpath", "string(//SYSTEM_SETTINGS/@SKIP_DANTE)",
                                       settings.ZgetSettingsFile().getFullPathName() },
                                     output);
    return exitCode == 0 ? output.trim() : juce::String();
}
} // namespace

//==============================================================================
TEST(ZConsoleGoOnlineDialog, eachLoadStateShowsItsToggleRemarkAndOnlineColumnByMappingAndOnLineState)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int state;
        bool mapped, online, needsLoad;
        bool on, choosable;
        juce::String remark;
        juce::uint32 remarkColour;
        bool remarkVisible;
    };
    const auto ui = [](int id) { return ZgetUIText(id); };
    const Case cases[] = {
        { 0, true, true, true, true, true, ui(736), GoOnlineScreen::green, true },
        { 0, true, false, true, false, false, ui(736), GoOnlineScreen::green, false },
        { 0, false, true, true, false, false, ui(736), GoOnlineScreen::green, false },
        { 1, true, true, false, false, true, ui(734), GoOnlineScreen::green, true },
        { 1, true, true, true, true, true, ui(733), GoOnlineScreen::green, true },
        { 1, false, false, true, false, false, ui(734), GoOnlineScreen::green, true },
        { 2, true, true, true, true, true, ui(733), GoOnlineScreen::green, true },
        { 2, true, false, true, false, false, "", GoOnlineScreen::green, true },
        { 3, true, false, true, true, true, ui(735), GoOnlineScreen::grey, true },
        { 3, false, true, true, false, false, ui(735), GoOnlineScreen::grey, false },
        { 4, true, true, true, false, false, ui(817), GoOnlineScreen::red, true },
    };

    auto record = std::make_shared<ZGoOnlineRecord>();
    for (int i = 0; i < (int) std::size(cases); ++i)
        record->devices.push_back(
            goOnlineRow("D" + juce::String(i), cases[i].state, cases[i].mapped, cases[i].online, cases[i].needsLoad));
    record->backupText = ZgetMessageText(463);

    ZScriptedAlerts alerts;
    ZConsoleGoOnlineDialog dialog;
    dialog.Zsetup(record);
    auto& screen = dialog.page();
    ASSERT_EQ(screen.ZgetRowCount(), (int) std::size(cases));
    EXPECT_EQ(screen.getHeight(), GoOnlineScreen::firstRowY + GoOnlineScreen::rowPitch * (int) std::size(cases));

    // The one device whose sampling rate differs is named in a warning before the dialog shows.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text, "\"Found D10\" : " + ui(817) + ZgetMessageText(372));

    const auto image = snapshotInWindow(screen);
    for (int i = 0; i < (int) std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(::testing::Message()
                     << "row " << i << " state " << c.state << " M" << c.mapped << " O" << c.online);
        auto& toggle = screen.ZgetLoadToggle(i);
        EXPECT_EQ(toggle.getToggleState(), c.on);
        EXPECT_EQ(toggle.isEnabled(), c.choosable);
        EXPECT_EQ(toggle.isVisible(), c.choosable);
        EXPECT_EQ(toggle.getBounds(), juce::Rectangle<int>(430, 225 + 25 * i, 100, 20));
        auto& remark = screen.ZgetRemarkLabel(i);
        EXPECT_EQ(remark.getText(), c.remark);
        EXPECT_EQ(goOnlineTextColour(remark), juce::Colour(c.remarkColour));
        EXPECT_EQ(remark.isVisible(), c.remarkVisible);
        auto& mapped = screen.ZgetMappedLabel(i);
        EXPECT_EQ(mapped.getText(), c.mapped ? "Found D" + juce::String(i) : ui(732));
        EXPECT_EQ(goOnlineTextColour(mapped), juce::Colour(c.mapped ? GoOnlineScreen::darkGrey : GoOnlineScreen::red));

        // The painted on-line column: "Unknown" in black for a connect-only device, else ON/OFF.
        const bool unknown = c.state == 3;
        const auto colour = unknown ? GoOnlineScreen::black : c.online ? GoOnlineScreen::green : GoOnlineScreen::red;
        EXPECT_TRUE(goOnlineBoxShows(image, GoOnlineScreen::ZgetOnlineBox(i, unknown), juce::Colour(colour)));
        if (! unknown)
        {
            EXPECT_FALSE(goOnlineBoxShows(image, GoOnlineScreen::ZgetOnlineBox(i, false),
                                          juce::Colour(c.online ? GoOnlineScreen::red : GoOnlineScreen::green)));
        }
    }
    // The record was only read.
    for (int i = 0; i < (int) std::size(cases); ++i)
        EXPECT_EQ(record->devices[(size_t) i].needsLoad, cases[i].needsLoad);
}

TEST(ZConsoleGoOnlineDialog, theSummaryNamesWhereTheBackupGoesOrWarnsInRed)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZScriptedAlerts alerts;
    ZConsoleGoOnlineDialog dialog;
    auto& screen = dialog.page();
    auto& summary = screen.ZgetSummaryLabel();
    // The whole text fits the line at the narrowing the label allows: nothing is cut to "...".
    const auto fitsWhole = [](juce::Label& label)
    {
        const float room = (float) (label.getWidth() - label.getBorderSize().getLeftAndRight());
        return label.getFont().getStringWidthFloat(label.getText()) * label.getMinimumHorizontalScale() <= room
            && label.getTooltip().isEmpty();
    };
    const auto shownWhole = [&] { return fitsWhole(summary); };

    // No device is the scheduler master.
    auto record = std::make_shared<ZGoOnlineRecord>();
    record->devices.push_back(goOnlineRow("A", 0, true, true));
    record->backupText = ZgetMessageText(463);
    record->backupPossible = true;
    dialog.Zsetup(record);
    EXPECT_EQ(summary.getText(), ZgetMessageText(457));
    EXPECT_EQ(goOnlineTextColour(summary), juce::Colour(GoOnlineScreen::red));
    EXPECT_TRUE(shownWhole());

    // The master is ticked: the backup goes there, the line says so in grey, the remark notes it.
    record->devices.push_back(goOnlineRow("Master", 2, true, true, true, true));
    dialog.Zsetup(record);
    EXPECT_EQ(summary.getText(), ZgetMessageText(456) + "Found Master");
    EXPECT_EQ(goOnlineTextColour(summary), juce::Colour(GoOnlineScreen::grey));
    EXPECT_EQ(screen.ZgetRemarkLabel(1).getText(), ZgetUIText(733) + ZgetUIText(934));
    EXPECT_TRUE(fitsWhole(screen.ZgetRemarkLabel(1)));

    // Unticking it (Yes to the question) leaves the backup unsaved: message 458 in red.
    alerts.ZqueueAnswer(1);
    screen.ZgetLoadToggle(1).triggerClick();
    ZWidgetTest::settle();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askYesNo);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(336));
    EXPECT_FALSE(record->devices[1].load);
    EXPECT_FALSE(record->devices[1].needsLoad);
    EXPECT_EQ(summary.getText(), ZgetMessageText(458));
    EXPECT_EQ(goOnlineTextColour(summary), juce::Colour(GoOnlineScreen::red));
    EXPECT_TRUE(shownWhole());
    EXPECT_EQ(screen.ZgetRemarkLabel(1).getText(), "");

    // Ticking the other device keeps the warning; ticking the master again brings the line back.
    screen.ZgetLoadToggle(0).triggerClick();
    ZWidgetTest::settle();
    EXPECT_EQ(summary.getText(), ZgetMessageText(458));
    screen.ZgetLoadToggle(1).triggerClick();
    ZWidgetTest::settle();
    EXPECT_EQ(summary.getText(), ZgetMessageText(456) + "Found Master");

    // A project whose file cannot be backed up shows why, in red.
    auto noBackup = std::make_shared<ZGoOnlineRecord>();
    noBackup->devices.push_back(goOnlineRow("Master", 0, true, true, true, false));
    noBackup->backupText = ZgetMessageText(461) + "52480001" + ZgetMessageText(462);
    dialog.Zsetup(noBackup);
    EXPECT_EQ(summary.getText(), noBackup->backupText);
    EXPECT_EQ(goOnlineTextColour(summary), juce::Colour(GoOnlineScreen::red));
    EXPECT_TRUE(shownWhole());

    // A project without devices: no rows, the page at its minimum height.
    auto empty = std::make_shared<ZGoOnlineRecord>();
    dialog.Zsetup(empty);
    EXPECT_EQ(screen.ZgetRowCount(), 0);
    EXPECT_EQ(screen.getHeight(), 225);
}

TEST(ZConsoleGoOnlineDialog, isRegisteredInTheSweepAndTheSweepDeletesIt)
{
    auto* dialog = ZConsoleGoOnlineDialog::ZgetInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ZConsoleGoOnlineDialog::ZgetScreen(), &dialog->page());
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZConsoleGoOnlineDialog::ZdeleteInstance));
    EXPECT_EQ(dialog->getWidth(), 900);
    EXPECT_EQ(dialog->getHeight(), 490);
    EXPECT_EQ(dialog->ZgetOkButton().getBounds(), juce::Rectangle<int>(343, 446, 70, 30));
    EXPECT_EQ(dialog->ZgetCancelButton()->getBounds(), juce::Rectangle<int>(483, 446, 70, 30));
    EXPECT_EQ(dialog->ZgetCancelCode(), -1);
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZConsoleGoOnlineDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsoleGoOnlineDialog::ZgetScreen(), nullptr);
}

//==============================================================================
class ZConsoleGoOnlineDialogWindowTest : public ControlDialogFocusTest
{
protected:
    SettingsInTempFolder saved;
};

TEST_F(ZConsoleGoOnlineDialogWindowTest, unTickingADeviceThatNeedsTheLoadAndAnsweringNoKeepsItTicked)
{
    ZScriptedAlerts alerts;
    auto record = std::make_shared<ZGoOnlineRecord>();
    record->devices.push_back(goOnlineRow("Hall", 2, true, true, true));
    record->devices.push_back(goOnlineRow("Foyer", 1, true, true, false));
    // More rows for the picture a person looks at: the master, a connect-only device, an unmapped one.
    record->devices.push_back(goOnlineRow("Rack", 0, true, true, true, true));
    record->devices.push_back(goOnlineRow("Lobby amp", 3, true, false));
    record->devices.push_back(goOnlineRow("Spare", 0, false, false));
    record->backupText = ZgetMessageText(463);
    record->backupPossible = true;
    ZConsoleGoOnlineDialog::ZshowForProject(record, 1);
    auto& dialog = *ZConsoleGoOnlineDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    writeSnapshotForReview(dialog, "dialog-go-online.png");
    auto& screen = dialog.page();

    alerts.ZqueueAnswer(0);
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetLoadToggle(0)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(336));
    ZpumpMessages(50);
    EXPECT_TRUE(screen.ZgetLoadToggle(0).getToggleState());
    EXPECT_TRUE(record->devices[0].load);
    EXPECT_TRUE(record->devices[0].needsLoad);

    // The device that holds the design already: ticking sets both choices, unticking clears them
    // without a question.
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetLoadToggle(1)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return screen.ZgetLoadToggle(1).getToggleState(); }));
    EXPECT_TRUE(record->devices[1].needsLoad);
    EXPECT_EQ(screen.ZgetRemarkLabel(1).getText(), ZgetUIText(733));
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetLoadToggle(1)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! screen.ZgetLoadToggle(1).getToggleState(); }));
    EXPECT_FALSE(record->devices[1].load);
    EXPECT_FALSE(record->devices[1].needsLoad);
    EXPECT_EQ(screen.ZgetRemarkLabel(1).getText(), ZgetUIText(734));
    EXPECT_EQ(alerts.shown.size(), 1u);

    ASSERT_TRUE(closeBy(dialog, dialog.ZgetCancelButton(), screen, CloseBy::cancel));
    EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(1, -1)));
    ZConsoleGoOnlineDialog::ZdeleteInstance();
}

TEST_F(ZConsoleGoOnlineDialogWindowTest, skipDanteIsSavedOnlyOnOkAndCancelEscapeAndCloseAnswerMinusOne)
{
    auto& settings = saved.settings;
    settings.ZsetSkipDante(false);
    ASSERT_TRUE(settings.ZsaveSettingsFile());
    const auto before = goOnlineSavedSkipDante(settings);
    ASSERT_TRUE(before.isNotEmpty());

    for (const auto how : { CloseBy::cancel, CloseBy::escape, CloseBy::closeRequest })
    {
        SCOPED_TRACE((int) how);
        auto record = std::make_shared<ZGoOnlineRecord>();
        record->devices.push_back(goOnlineRow("Hall", 0, true, true));
        ZConsoleGoOnlineDialog::ZshowForProject(record, 1);
        auto& dialog = *ZConsoleGoOnlineDialog::ZgetInstance();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        EXPECT_FALSE(record->skipDante);
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.page().ZgetSkipDanteToggle()));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return record->skipDante; }));
        ASSERT_TRUE(closeBy(dialog, dialog.ZgetCancelButton(), dialog.page(), how));
        EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(1, -1)));
        EXPECT_TRUE(record->skipDante) << "the caller's record keeps the choice";
        EXPECT_FALSE(settings.ZgetSkipDante());
        EXPECT_EQ(goOnlineSavedSkipDante(settings), before);
    }

    auto record = std::make_shared<ZGoOnlineRecord>();
    record->devices.push_back(goOnlineRow("Hall", 0, true, true));
    ZConsoleGoOnlineDialog::ZshowForProject(record, 1);
    auto& dialog = *ZConsoleGoOnlineDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.page().ZgetSkipDanteToggle()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return record->skipDante; }));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));
    EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(1, 0)));
    EXPECT_TRUE(settings.ZgetSkipDante());
    const auto after = goOnlineSavedSkipDante(settings);
    EXPECT_EQ(before, "FALSE");
    EXPECT_EQ(after, "TRUE");
    // Ok let go of the rows and the record.
    EXPECT_EQ(dialog.page().ZgetRowCount(), 0);
    ZConsoleGoOnlineDialog::ZdeleteInstance();
}

namespace
{
/** Answers every box Yes after running the hook, as a box's own message loop may run anything. */
class GoOnlineHookedAlerts final : public ZAlertHandler
{
public:
    explicit GoOnlineHookedAlerts(std::function<void()> onShow)
        : hook(std::move(onShow)), previous(ZsetAlertHandler(this))
    {
    }
    ~GoOnlineHookedAlerts() override { ZsetAlertHandler(previous); }

    int ZshowAlert(const Box&) override
    {
        ++shown;
        if (hook)
            hook();
        return 1;
    }
    bool ZshowUserInput(const Box&, juce::String&, bool) override { return false; }

    std::function<void()> hook;
    ZAlertHandler* previous;
    int shown = 0;
};
} // namespace

TEST_F(ZConsoleGoOnlineDialogWindowTest, aCallerThatGoesWhileItsDialogShowsLeavesThePageNothingFreedToRead)
{
    auto record = std::make_shared<ZGoOnlineRecord>();
    record->devices.push_back(goOnlineRow("Hall", 2, true, true, true));
    record->devices.push_back(goOnlineRow("Foyer", 0, true, true, false));
    const struct DeleteAtEnd
    {
        ~DeleteAtEnd() { ZConsoleGoOnlineDialog::ZdeleteInstance(); }
    } deleteAtEnd;
    ZConsoleGoOnlineDialog::ZshowForProject(record, 1);
    auto& dialog = *ZConsoleGoOnlineDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    auto& screen = dialog.page();

    // Another record's owner going leaves this dialog alone.
    const ZGoOnlineRecord other;
    ZConsoleGoOnlineDialog::ZdismissIfShowing(other);
    EXPECT_NE(dialog.ZgetDialogWindow(), nullptr);

    // The caller lets go of its record: the page draws and changes the one it shares.
    const std::weak_ptr<ZGoOnlineRecord> shown = record;
    record.reset();
    ASSERT_FALSE(shown.expired());
    dialog.repaint();
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetLoadToggle(1)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! shown.lock()->devices[1].load; }));

    // The owner goes while the question about unticking a needed load is open: the window goes
    // with -1, the page lets go of the record, and the answer lands in the record it was asked
    // about, never in a freed one.
    GoOnlineHookedAlerts alerts(
        [&]
        {
            if (const auto asked = shown.lock())
                ZConsoleGoOnlineDialog::ZdismissIfShowing(*asked);
        });
    ASSERT_TRUE(ZGUITest::clickCentre(screen.ZgetLoadToggle(0)));
    EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(1, -1)));
    EXPECT_EQ(alerts.shown, 1);
    EXPECT_EQ(screen.ZgetRowCount(), 0);
    EXPECT_TRUE(shown.expired()) << "nothing holds the record once the page let go of it";
}
