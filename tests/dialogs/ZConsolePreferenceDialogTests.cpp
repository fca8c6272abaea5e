#include "dialogs/ZConsolePreferenceDebugScreen.h"
#include "dialogs/ZConsolePreferenceDialog.h"
#include "dialogs/ZConsolePreferenceEditingScreen.h"
#include "dialogs/ZConsolePreferenceGeneralScreen.h"
#include "dialogs/ZDialogTestSupport.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;

constexpr int preferencesDialogId = 4;

/** The attribute of SYSTEM_SETTINGS as Settings.xml holds it, read by an outside XML tool; empty
    when missing. */
juce::String savedAttribute(const juce::File& file, const juce::String& key)
{
    juce::String output;
    const int exitCode = ZrunProcess(
        { "xmllint", "--xpath", "string(//SYSTEM_SETTINGS/@" + key + ")", file.getFullPathName() }, output);
    return exitCode == 0 ? output.trim() : juce::String();
}

/** The names of every attribute of SYSTEM_SETTINGS, read by an outside XML tool. */
juce::StringArray savedAttributeNames(const juce::File& file)
{
    juce::String output;
    ZrunProcess({ "xmllint", "--xpath", "//SYSTEM_SETTINGS/@*", file.getFullPathName() }, output);
    juce::StringArray names;
    for (const auto& token : juce::StringArray::fromTokens(output, " \n", "\""))
        if (token.containsChar('='))
            names.add(token.upToFirstOccurrenceOf("=", false, false));
    return names;
}

/** Rewrites one attribute of Settings.xml as a person editing the file would, and reads it back. */
void handEdit(ZSystemSettings& settings, const juce::String& key, const juce::String& value)
{
    const auto file = settings.ZgetSettingsFile();
    auto text = file.loadFileAsString();
    const auto start = text.indexOf(key + "=\"");
    ASSERT_GE(start, 0) << key;
    const auto valueStart = start + key.length() + 2;
    const auto valueEnd = text.indexOfChar(valueStart, '"');
    text = text.substring(0, valueStart) + value + text.substring(valueEnd);
    ASSERT_TRUE(file.replaceWithText(text));
}

/** Chooses the item with the display's pointer. A loaded machine now and then delivers the click
    on the menu before the menu takes clicks; the menu then stays open, and is closed and opened
    again as a person would. */
::testing::AssertionResult choose(juce::ComboBox& box, int itemId)
{
    auto chosen = ZGUITest::chooseWithMouse(box, itemId);
    if (chosen)
        return chosen;
    juce::PopupMenu::dismissAllActiveMenus();
    ZGUITest::deliverUntil(
        box, [&box] { return ZGUITest::openMenuWindow(*box.getTopLevelComponent()) == nullptr; }, 5000);
    return ZGUITest::chooseWithMouse(box, itemId);
}

/** The preferences shown as the shell shows them, driven by the display's pointer. */
class ZConsolePreferenceDialogRealInputTest : public DialogWindowsTest
{
protected:
    void SetUp() override
    {
        DialogWindowsTest::SetUp();
        if (IsSkipped())
            return;
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        // The pages read the look-and-feel when made: a dialog of an earlier test goes first.
        ZConsolePreferenceDialog::ZdeleteInstance();
    }

    void TearDown() override
    {
        ZConsolePreferenceDialog::ZdeleteInstance();
        // A dialog deleted while still shown reports its close from the message queue: here, not in
        // the next test.
        ZWidgetTest::settle();
        saved.settings.ZsetAdvancedManagement(false);
    }

    ZConsolePreferenceDialog& show()
    {
        auto* dialog = ZConsolePreferenceDialog::ZgetInstance();
        dialog->ZloadCurrentPage();
        ZshowModalDialog(dialog, ZgetUIText(236), true, false, preferencesDialogId);
        return *dialog;
    }

    static ::testing::AssertionResult clickTab(ZConsolePreferenceDialog& dialog, int tab)
    {
        auto* button = dialog.getTabbedButtonBar().getTabButton(tab);
        if (button == nullptr)
            return ::testing::AssertionFailure() << "no tab " << tab;
        if (auto clicked = ZGUITest::clickCentre(*button); ! clicked)
            return clicked;
        if (ZGUITest::deliverUntil(dialog, [&] { return dialog.ZgetCurrentPage() == tab; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "tab " << tab << " never loaded";
    }

    static ::testing::AssertionResult clickDone(ZConsolePreferenceDialog& dialog, const RegisteredRequester& shell)
    {
        if (auto clicked = ZGUITest::clickCentre(dialog.ZgetDoneButton()); ! clicked)
            return clicked;
        if (shell.waitForTheAnswer(dialog))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "Done did not close the dialog";
    }
};

TEST_F(ZConsolePreferenceDialogRealInputTest, choosingWhatIsStoredWritesNothingAndDoneThenLeavesTheFile)
{
    auto& settings = saved.settings;
    ASSERT_TRUE(settings.ZsaveSettingsFile());
    const auto file = settings.ZgetSettingsFile();
    const auto bytes = file.loadFileAsString();
    const auto written = file.getLastModificationTime();
    ASSERT_FALSE(settings.ZisDirty());

    RegisteredRequester shell;
    auto& dialog = show();
    const ClosedAtEnd closed(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_GE(dialog.getWidth(), ZConsolePreferenceDialog::dialogWidth);
    auto& general = *ZConsolePreferenceDialog::ZgetGeneralScreen();
    EXPECT_EQ(general.getHeight(), ZConsolePreferenceGeneralScreen::loadedHeight);
    EXPECT_EQ(general.getWidth(), dialog.getWidth() - 24);
    EXPECT_EQ(general.ZgetPollingBox().getText(), "5 Seconds");
    EXPECT_EQ(general.ZgetVersionLabel().getText(), settings.ZgetVersion());
    EXPECT_EQ(general.ZgetFolderLabel().getText(), settings.ZgetApplicationDataFolder());
    EXPECT_FALSE(general.ZgetDanteNote().isVisible());

    auto& polling = general.ZgetPollingBox();
    ASSERT_TRUE(choose(polling, polling.getSelectedId()));
    ASSERT_TRUE(choose(general.ZgetRegionBox(), settings.ZgetRegion() + 1));
    EXPECT_FALSE(settings.ZisDirty());
    ASSERT_TRUE(clickDone(dialog, shell));
    EXPECT_EQ(shell.heard(), (std::vector<std::pair<int, int>> { { preferencesDialogId, 0 } }));
    EXPECT_EQ(file.loadFileAsString(), bytes);
    EXPECT_EQ(file.getLastModificationTime(), written);
}

TEST_F(ZConsolePreferenceDialogRealInputTest, theGeneralPageShowsHandEditedValuesAndSavesOnlyWhatWasChosen)
{
    auto& settings = saved.settings;
    ASSERT_TRUE(settings.ZsaveSettingsFile());
    handEdit(settings, "OFFLINE_TORANCE", "4");
    handEdit(settings, "SKIP_DANTE", "TRUE");
    ASSERT_TRUE(settings.ZloadSettingsFile());
    ASSERT_EQ(settings.ZgetOfflineTolerance(), 4);
    const auto namesBefore = savedAttributeNames(settings.ZgetSettingsFile());
    ASSERT_GT(namesBefore.size(), 10);

    RegisteredRequester shell;
    auto& dialog = show();
    const ClosedAtEnd closed(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    auto& general = *ZConsolePreferenceDialog::ZgetGeneralScreen();
    EXPECT_EQ(general.ZgetOfflineBox().getText(), "6 seconds");
    EXPECT_EQ(settings.ZgetOfflineTolerance(), 4) << "shown as the next choice, stored as it was";
    EXPECT_TRUE(general.ZgetDanteNote().isVisible());

    ASSERT_TRUE(ZGUITest::clickCentre(general.ZgetSkipDanteToggle()));
    EXPECT_FALSE(settings.ZgetSkipDante());
    EXPECT_FALSE(general.ZgetDanteNote().isVisible());

    // German: stored for the next start, the texts stay English meanwhile.
    ASSERT_TRUE(choose(general.ZgetLanguageBox(), 4));
    EXPECT_EQ(settings.ZgetLanguage(), 3);
    EXPECT_EQ(ZgetUITextLanguage(), 0);

    ASSERT_TRUE(ZGUITest::clickCentre(general.ZgetAdvancedManagementToggle()));
    EXPECT_TRUE(settings.ZgetAdvancedManagement());
    EXPECT_EQ(settings.ZgetOfflineTolerance(), 4);

    ASSERT_TRUE(clickDone(dialog, shell));
    const auto file = settings.ZgetSettingsFile();
    EXPECT_EQ(savedAttribute(file, "SKIP_DANTE"), "FALSE");
    EXPECT_EQ(savedAttribute(file, "LANGUAGE"), "3");
    EXPECT_EQ(savedAttribute(file, "OFFLINE_TORANCE"), "4");
    EXPECT_EQ(savedAttributeNames(file), namesBefore) << "the advanced-management switch is never saved";
    EXPECT_FALSE(settings.ZisDirty());
}

TEST_F(ZConsolePreferenceDialogRealInputTest, extraLargeIsAppliedSavedAndShownAgainOnTheNextOpening)
{
    auto& settings = saved.settings;
    ZApplicationLookAndFeels looks;
    looks.Zinstall();

    RegisteredRequester shell;
    auto& dialog = show();
    const ClosedAtEnd closed(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(clickTab(dialog, ZConsolePreferenceDialog::editingPage));
    auto& editing = *ZConsolePreferenceDialog::ZgetEditingScreen();
    EXPECT_EQ(editing.getHeight(), ZConsolePreferenceEditingScreen::loadedHeight);

    // The installed families as fontconfig names them, of the font files the framework draws
    // with (collections, ".ttc", it cannot load by name).
    juce::String families;
    ASSERT_EQ(ZrunProcess({ "fc-list", "--format", "%{file}|%{family[0]}\\n" }, families), 0);
    juce::StringArray expected;
    for (const auto& line : juce::StringArray::fromLines(families))
        if (juce::File(line.upToFirstOccurrenceOf("|", false, false)).hasFileExtension("ttf;otf;pfb;pcf"))
            expected.addIfNotAlreadyThere(line.fromFirstOccurrenceOf("|", false, false));
    ASSERT_GT(expected.size(), 3);
    expected.sort(true);
    juce::StringArray listed;
    for (int i = 0; i < editing.ZgetFontBox().getNumItems(); ++i)
        listed.add(editing.ZgetFontBox().getItemText(i));
    listed.sort(true);
    EXPECT_EQ(listed.joinIntoString("|"), expected.joinIntoString("|"));
    EXPECT_EQ(editing.ZgetFontBox().getText(), settings.ZgetSelectedFont());
    EXPECT_FALSE(editing.ZgetApplyButton().isEnabled());
    const int sizeBefore = settings.ZgetFontSize();
    ASSERT_NE(sizeBefore, 4);

    const int extraLarge = ZConsolePreferenceEditingScreen::ZsizeItemId(4);
    ASSERT_TRUE(choose(editing.ZgetSizeBox(), extraLarge));
    EXPECT_EQ(editing.ZgetSizeBox().getText(), "Extra Large");
    EXPECT_TRUE(editing.ZgetApplyButton().isEnabled());
    EXPECT_FLOAT_EQ(editing.ZgetPreview().getFont().getHeight(), 18.0f);
    EXPECT_EQ(settings.ZgetFontSize(), sizeBefore) << "a choice only previews";

    ASSERT_TRUE(ZGUITest::clickCentre(editing.ZgetApplyButton()));
    EXPECT_EQ(settings.ZgetFontSize(), 4);
    EXPECT_FLOAT_EQ(ZLookAndFeel::ZgetFontSizeScale(), 1.2f);
    EXPECT_FALSE(editing.ZgetApplyButton().isEnabled());
    ASSERT_TRUE(clickDone(dialog, shell));
    EXPECT_EQ(savedAttribute(settings.ZgetSettingsFile(), "FONT_SIZE_0"), "4");

    // Reopened on the tab last shown, the page loads again.
    editing.ZgetSizeBox().setSelectedId(ZConsolePreferenceEditingScreen::ZsizeItemId(1), juce::dontSendNotification);
    RegisteredRequester again;
    show();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(dialog.ZgetCurrentPage(), ZConsolePreferenceDialog::editingPage);
    EXPECT_EQ(editing.ZgetSizeBox().getSelectedId(), extraLarge);
    EXPECT_FLOAT_EQ(editing.ZgetPreview().getFont().getHeight(), 18.0f);
}

TEST_F(ZConsolePreferenceDialogRealInputTest, theLogLevelActsAtOnceAndIsNeverSaved)
{
    auto& settings = saved.settings;
    const int threshold = ZgetLogThreshold();
    ZsetLogThreshold(3);
    ASSERT_TRUE(settings.ZsaveSettingsFile());
    const auto namesBefore = savedAttributeNames(settings.ZgetSettingsFile());

    RegisteredRequester shell;
    auto& dialog = show();
    const ClosedAtEnd closed(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(clickTab(dialog, ZConsolePreferenceDialog::debugPage));
    auto& debug = *ZConsolePreferenceDialog::ZgetDebugScreen();
    EXPECT_EQ(debug.ZgetLevelBox().getText(), "Log Info");
    EXPECT_EQ(debug.ZgetLogPathLabel().getText(), settings.ZgetApplicationDataFolder() + "/TolvenSystem.log");
    EXPECT_TRUE(debug.ZgetReleaseNotesLabel().getText().isNotEmpty());
    EXPECT_GT(debug.ZgetReleaseNotesLabel().getHeight(), 50);

    ASSERT_TRUE(choose(debug.ZgetLevelBox(), ZConsolePreferenceDebugScreen::ZlevelItemId(4)));
    EXPECT_EQ(ZgetLogThreshold(), 4);
    EXPECT_FALSE(settings.ZisDirty());
    ASSERT_TRUE(ZGUITest::clickCentre(debug.ZgetDSPDebugToggle()));
    EXPECT_TRUE(settings.ZgetLogDSPDebug());
    ASSERT_TRUE(clickDone(dialog, shell));
    EXPECT_EQ(savedAttribute(settings.ZgetSettingsFile(), "LOG_DSP_DEBUG"), "TRUE");
    EXPECT_EQ(savedAttributeNames(settings.ZgetSettingsFile()), namesBefore);
    ZsetLogThreshold(threshold);
}

TEST(ZConsolePreferenceDebugScreen, aThresholdAboveTheChoicesLeavesTheLevelBoxAsItWas)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    const int threshold = ZgetLogThreshold();
    ZConsolePreferenceDebugScreen page;
    page.ZgetLevelBox().setSelectedId(ZConsolePreferenceDebugScreen::ZlevelItemId(2), juce::dontSendNotification);
    ZsetLogThreshold(5);
    page.ZloadSettings();
    ZWidgetTest::settle();
    EXPECT_EQ(page.ZgetLevelBox().getSelectedId(), ZConsolePreferenceDebugScreen::ZlevelItemId(2));
    EXPECT_EQ(ZgetLogThreshold(), 5);
    ZsetLogThreshold(-1);
    page.ZloadSettings();
    ZWidgetTest::settle();
    EXPECT_EQ(page.ZgetLevelBox().getSelectedId(), ZConsolePreferenceDebugScreen::ZlevelItemId(0));
    EXPECT_EQ(ZgetLogThreshold(), 0) << "the box's change sets the level it shows";
    ZsetLogThreshold(threshold);
}
} // namespace
