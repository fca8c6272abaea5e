#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleDocumentDataDialog.h"
#include "dialogs/ZConsoleDocumentDataScreen.h"
#include "dialogs/ZConsoleProjectPasswordDialog.h"
#include "dialogs/ZConsoleProjectPasswordScreen.h"
#include "dialogs/ZDialogRegistrations.h"
#include "editors/ZEditorDialogRequests.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZScrollWindow.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "schematic/ZControlSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using namespace ZControlDialogTest;

/** A password with characters beyond ASCII, as a user abroad types it. */
const juce::String widePassword = juce::String::fromUTF8("Grüße 7€");

std::unique_ptr<ZProjectContainer> makeTestProject()
{
    ZModelTest::ZensureTestClasses();
    return ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
}

/** The KEY attribute of the saved project, as xmllint reads it. */
juce::String savedKey(ZProjectContainer& project, const ZTempFolder& folder, const juce::String& name)
{
    const auto file = folder.ZgetFolder().getChildFile(name);
    if (! project.ZsaveProjectXML(file))
        return "(not saved)";
    juce::String output;
    if (ZrunProcess({ "xmllint", "--xpath", "string(//PROJECT/@KEY)", file.getFullPathName() }, output) != 0)
        return "(xmllint failed: " + output + ")";
    return output.trimEnd();
}

/** The texts the prompts and boxes since `from` showed, in order. */
juce::StringArray textsShown(const ZScriptedAlerts& alerts, size_t from = 0)
{
    juce::StringArray texts;
    for (size_t i = from; i < alerts.shown.size(); ++i)
        texts.add(alerts.shown[i].text);
    return texts;
}

//==============================================================================
TEST(ZConsoleProjectPasswordDialog, showsThePasswordStateAndPlacesItsButtons)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleProjectPasswordDialog dialog;
    auto& screen = dialog.page();
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 550, 150));
    EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(0, 0, 546, 96));
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(238, 111, 70, 30));
    EXPECT_EQ(dialog.ZgetCancelButton(), nullptr);
    EXPECT_EQ(dialog.ZgetCancelCode(), 0);

    auto project = makeTestProject();
    dialog.ZsetProject(project.get());
    EXPECT_EQ(screen.getBounds(), juce::Rectangle<int>(0, 0, 526, 75));
    EXPECT_EQ(screen.ZgetClearButton().getBounds(), juce::Rectangle<int>(276, 30, 90, 25));
    EXPECT_EQ(screen.ZgetSetButton().getBounds(), juce::Rectangle<int>(366, 30, 90, 25));
    EXPECT_EQ(screen.ZgetSetButton().getButtonText(), "Add Password");
    EXPECT_FALSE(screen.ZgetClearButton().isEnabled());
    EXPECT_EQ(screen.ZgetStatusText(), "Project has no password");

    project->ZsetProjectPassword(ZProjectContainer::ZhashProjectPassword("x"));
    dialog.ZsetProject(project.get());
    EXPECT_EQ(screen.ZgetSetButton().getButtonText(), "Change Password");
    EXPECT_TRUE(screen.ZgetClearButton().isEnabled());
    EXPECT_EQ(screen.ZgetStatusText(), "Project has password protection");

    dialog.setSize(400, 150);
    EXPECT_EQ(screen.getWidth(), 480) << "a narrow dialog scrolls its page";

    dialog.ZsetProject(nullptr);
    EXPECT_EQ(screen.getHeight(), 10);
    EXPECT_EQ(screen.getNumChildComponents(), 0) << "without a project the buttons are not on the page";
    EXPECT_EQ(screen.ZgetStatusText(), "");
}

class ZConsoleProjectPasswordDialogFocusTest : public ControlDialogFocusTest
{
protected:
    void TearDown() override
    {
        ZConsoleProjectPasswordDialog::ZdeleteInstance();
        ZpumpMessages(200);
        ControlDialogFocusTest::TearDown();
    }

    /** Clicks the button with the answers and entries queued. */
    void clickWith(juce::Button& button, std::initializer_list<int> answers, juce::StringArray entries = {})
    {
        for (auto answer : answers)
            alerts.ZqueueAnswer(answer);
        for (const auto& entry : entries)
            alerts.ZqueueInput(entry);
        ASSERT_TRUE(ZGUITest::clickCentre(button));
        ZpumpMessages(50);
    }

    ZScriptedAlerts alerts;
};

TEST_F(ZConsoleProjectPasswordDialogFocusTest, addsChangesAndClearsThePasswordAsTheSavedKeyShows)
{
    ZLogCapture log;
    ZsetLogThreshold(5);
    ZTempFolder folder;
    auto project = makeTestProject();
    ZConsoleProjectPasswordDialog::ZshowForProject(project.get());
    auto* dialog = ZConsoleProjectPasswordDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    ZControlDialogTest::writeSnapshotForReview(*dialog, "dialog-project-password.png");
    auto& screen = dialog->page();
    juce::Array<juce::var> saved;
    const auto keep = [&](const juce::String& password, const juce::String& key)
    {
        auto* item = new juce::DynamicObject();
        item->setProperty("password", password);
        item->setProperty("key", key);
        saved.add(juce::var(item));
    };

    // Adding asks for the new password twice and nothing else.
    clickWith(screen.ZgetSetButton(), { 1, 1, 1 }, { widePassword, widePassword });
    EXPECT_EQ(textsShown(alerts),
              juce::StringArray({ "Please enter project new password", "Please re-enter project password to confirm",
                                  "Password has successfully been set for project" }));
    EXPECT_EQ(alerts.shown[0].title, "Change Password");
    EXPECT_EQ(screen.ZgetSetButton().getButtonText(), "Change Password");
    EXPECT_TRUE(screen.ZgetClearButton().isEnabled());
    EXPECT_TRUE(project->ZisModified());
    keep(widePassword, savedKey(*project, folder, "added.pjxml"));

    // A wrong current password changes nothing.
    const auto before = project->ZgetProjectPassword();
    auto from = alerts.shown.size();
    clickWith(screen.ZgetSetButton(), { 1, 1 }, { widePassword.toLowerCase() });
    EXPECT_EQ(textsShown(alerts, from),
              juce::StringArray({ "Please enter project password", "Invalid Password. Please retry." }));
    EXPECT_EQ(project->ZgetProjectPassword(), before);
    from = alerts.shown.size();
    clickWith(screen.ZgetClearButton(), { 1, 1 }, { "" });
    EXPECT_EQ(textsShown(alerts, from),
              juce::StringArray({ "Please enter project password", "Invalid Password. Please retry." }))
        << "an empty entry is no password";
    EXPECT_EQ(project->ZgetProjectPassword(), before);

    // Two different new entries change nothing.
    from = alerts.shown.size();
    clickWith(screen.ZgetSetButton(), { 1, 1, 1, 1 }, { widePassword, "neu", "Neu" });
    EXPECT_EQ(textsShown(alerts, from).joinIntoString("|"),
              "Please enter project password|Please enter project new password|"
              "Please re-enter project password to confirm|New password verification error. Please retry.");
    EXPECT_EQ(project->ZgetProjectPassword(), before);

    // The right current password lets the change through.
    clickWith(screen.ZgetSetButton(), { 1, 1, 1, 1 }, { widePassword, "zweites Wort", "zweites Wort" });
    EXPECT_NE(project->ZgetProjectPassword(), before);
    keep("zweites Wort", savedKey(*project, folder, "changed.pjxml"));

    // Clearing asks for the current password, then whether to clear.
    from = alerts.shown.size();
    clickWith(screen.ZgetClearButton(), { 1, 0 }, { "zweites Wort" });
    EXPECT_EQ(textsShown(alerts, from),
              juce::StringArray({ "Please enter project password", "Are you sure you want to clear the password?" }));
    EXPECT_TRUE(project->ZgetProjectPassword().isNotEmpty()) << "No keeps the password";
    from = alerts.shown.size();
    clickWith(screen.ZgetClearButton(), { 1, 1, 1 }, { "zweites Wort" });
    EXPECT_EQ(textsShown(alerts, from).joinIntoString("|"),
              "Please enter project password|Are you sure you want to clear the password?|"
              "Password has been cleared for the project");
    EXPECT_EQ(screen.ZgetSetButton().getButtonText(), "Add Password");
    EXPECT_FALSE(screen.ZgetClearButton().isEnabled());
    keep("", savedKey(*project, folder, "cleared.pjxml"));

    juce::uint32 exitCode = 0;
    const auto output = runChecker("tests/dialogs/project_password_check.py", juce::var(saved), exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "checked 3");

    for (const auto& shown : alerts.shown)
    {
        EXPECT_TRUE(shown.kind != ZAlertHandler::Kind::userInput || shown.masked) << shown.text;
    }
    for (const auto& line : log.lines())
    {
        for (const char* typed : { "Gr\xC3\xBC\xC3\x9F"
                                   "e",
                                   "zweites", "neu", "Neu" })
        {
            EXPECT_EQ(line.find(typed), std::string::npos) << line;
        }
    }

    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(7, 0)));
}

TEST_F(ZConsoleProjectPasswordDialogFocusTest, theOlderEmptyPasswordTextTakesAnEmptyEntryAndAnEmptyNewPasswordClears)
{
    auto project = makeTestProject();
    project->ZsetProjectPassword("0"); // what an older version wrote for an empty password
    ZConsoleProjectPasswordDialog::ZshowForProject(project.get());
    auto* dialog = ZConsoleProjectPasswordDialog::ZgetExistingInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    auto& screen = dialog->page();
    EXPECT_EQ(screen.ZgetSetButton().getButtonText(), "Change Password");

    clickWith(screen.ZgetSetButton(), { 1, 1, 1, 1 }, { "", "abc", "abc" });
    EXPECT_EQ(project->ZgetProjectPassword(), ZProjectContainer::ZhashProjectPassword("abc"));

    // Cancel in a prompt ends the action without a word.
    const auto from = alerts.shown.size();
    clickWith(screen.ZgetSetButton(), { 1, 0 }, { "abc" });
    EXPECT_EQ(textsShown(alerts, from),
              juce::StringArray({ "Please enter project password", "Please enter project new password" }));

    clickWith(screen.ZgetSetButton(), { 1, 1, 1, 1 }, { "abc", "", "" });
    EXPECT_EQ(project->ZgetProjectPassword(), "") << "an empty new password is no password";
    EXPECT_EQ(alerts.shown.back().text, "Password has been cleared for the project");
    EXPECT_EQ(screen.ZgetSetButton().getButtonText(), "Add Password");

    ASSERT_TRUE(ZGUITest::pressKeys(*dialog, { "Escape" }));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(7, 0)));
}

//==============================================================================
TEST(ZConsoleDocumentDataDialog, showsTheGroupsOfTheGivenContainersFilledFromThem)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleDocumentDataDialog dialog;
    auto& screen = dialog.page();
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 630, 490));
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(203, 451, 70, 30));
    ASSERT_NE(dialog.ZgetCancelButton(), nullptr);
    EXPECT_EQ(dialog.ZgetCancelButton()->getBounds(), juce::Rectangle<int>(353, 451, 70, 30));
    EXPECT_EQ(dialog.ZgetCancelCode(), 0);

    auto project = makeTestProject();
    project->ZsetCompanyName("Acme");
    project->ZsetNote("first\nsecond");
    auto schematic = ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    schematic->ZsetDocumentTexts("Rack", "D-12", "2026-12-17");

    using Screen = ZConsoleDocumentDataScreen;
    struct Case
    {
        ZProjectContainer* project;
        ZDocumentContainer* document;
        int height, documentTop;
    };
    for (const auto& c : { Case { project.get(), nullptr, 285, -1 }, Case { project.get(), schematic.get(), 410, 295 },
                           Case { nullptr, schematic.get(), 125, 10 }, Case { nullptr, nullptr, 0, -1 } })
    {
        dialog.ZsetDocument(c.project, c.document);
        SCOPED_TRACE(c.height);
        EXPECT_EQ(screen.getHeight(), c.height);
        EXPECT_EQ(screen.ZgetEditor(Screen::notes).isVisible(), c.project != nullptr);
        EXPECT_EQ(screen.ZgetLabel(Screen::companyName).isVisible(), c.project != nullptr);
        EXPECT_EQ(screen.ZgetEditor(Screen::documentDate).isVisible(), c.document != nullptr);
        if (c.documentTop >= 0)
        {
            EXPECT_EQ(screen.ZgetDocumentGroupTop(), c.documentTop);
            EXPECT_EQ(screen.ZgetEditor(Screen::documentName).getBounds(),
                      juce::Rectangle<int>(195, c.documentTop + 20, screen.getWidth() - 265, 20));
            EXPECT_EQ(screen.ZgetEditor(Screen::documentNumber).getText(), "D-12");
        }
    }
    dialog.ZsetDocument(project.get(), nullptr);
    EXPECT_EQ(screen.getWidth(), 606);
    EXPECT_EQ(screen.ZgetEditor(Screen::companyAddress).getBounds(), juce::Rectangle<int>(195, 55, 341, 70));
    EXPECT_EQ(screen.ZgetEditor(Screen::notes).getBounds(), juce::Rectangle<int>(195, 180, 341, 100));
    EXPECT_EQ(screen.ZgetLabel(Screen::author).getBounds(), juce::Rectangle<int>(70, 130, 120, 20));
    EXPECT_EQ(screen.ZgetEditor(Screen::companyName).getText(), "Acme");
    EXPECT_EQ(screen.ZgetEditor(Screen::notes).getText(), "first\nsecond");
    EXPECT_EQ(screen.ZgetLabel(Screen::documentDate).getText(), "Document Date :");
}

class ZConsoleDocumentDataDialogFocusTest : public ControlDialogFocusTest
{
protected:
    void TearDown() override
    {
        ZConsoleDocumentDataDialog::ZdeleteInstance();
        ZpumpMessages(200);
        ControlDialogFocusTest::TearDown();
    }

    std::unique_ptr<ZProjectContainer> project = makeTestProject();
    std::unique_ptr<ZControlSchematicContainer> schematic =
        ZModelTest::make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
};

TEST_F(ZConsoleDocumentDataDialogFocusTest, theConsoleCommandEditsTheProjectAloneAndMarksOnlyWhatChanged)
{
    project->ZsetNote("old");
    project->ZmarkModified(false);
    ZConsoleDocumentDataDialog::ZshowForProject(project.get());
    auto* dialog = ZConsoleDocumentDataDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    ZControlDialogTest::writeSnapshotForReview(*dialog, "dialog-document-data.png");
    auto& screen = dialog->page();
    EXPECT_EQ(screen.getHeight(), 285);
    EXPECT_FALSE(screen.ZgetEditor(ZConsoleDocumentDataScreen::documentName).isShowing());

    // Ok without a change marks nothing.
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(6, 1)));
    EXPECT_FALSE(project->ZisModified());

    ZConsoleDocumentDataDialog::ZshowForProject(project.get());
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    auto& notes = screen.ZgetEditor(ZConsoleDocumentDataScreen::notes);
    auto& address = screen.ZgetEditor(ZConsoleDocumentDataScreen::companyAddress);
    auto& author = screen.ZgetEditor(ZConsoleDocumentDataScreen::author);
    ASSERT_TRUE(ZGUITest::clickCentre(notes));
    ASSERT_TRUE(ZGUITest::runXdotool(
        ZGUITest::focusWindowThen(notes, { "key", "ctrl+End", "key", "Return", "type", "--delay", "50", "new" })));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return notes.getText() == "old\nnew"; })) << notes.getText();
    ASSERT_TRUE(ZGUITest::clickCentre(address));
    ASSERT_TRUE(ZGUITest::typeText(address, "Main St"));
    ASSERT_TRUE(ZGUITest::pressKeys(address, { "Return" }));
    ASSERT_TRUE(ZGUITest::typeText(address, "Town"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return address.getText() == "Main St\nTown"; })) << address.getText();
    // Return in a one-line field neither adds a line nor closes the dialog.
    ASSERT_TRUE(ZGUITest::clickCentre(author));
    ASSERT_TRUE(ZGUITest::typeText(author, "Ann"));
    ASSERT_TRUE(ZGUITest::pressKeys(author, { "Return" }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return author.getText() == "Ann"; })) << author.getText();
    ZpumpMessages(100);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(project->ZgetNote(), "old") << "nothing is written before Ok";

    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(6, 1)));
    EXPECT_EQ(project->ZgetNote(), "old\nnew");
    EXPECT_EQ(project->ZgetCompanyAddress(), "Main St\nTown");
    EXPECT_EQ(project->ZgetAuthor(), "Ann");
    EXPECT_TRUE(project->ZisModified());

    // Cancel writes nothing.
    project->ZmarkModified(false);
    ZConsoleDocumentDataDialog::ZshowForProject(project.get());
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    ASSERT_TRUE(ZGUITest::clickCentre(author));
    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(author, { "type", "Bob" })));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return author.getText().endsWith("Bob"); }));
    ASSERT_TRUE(ZGUITest::clickCentre(*dialog->ZgetCancelButton()));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(6, 0)));
    EXPECT_EQ(project->ZgetAuthor(), "Ann");
    EXPECT_FALSE(project->ZisModified());
}

TEST_F(ZConsoleDocumentDataDialogFocusTest, theEditorsRequestShowsBothGroupsAndMarksOnlyTheChangedContainer)
{
    ZregisterDialogClasses(ZObjectFactory::Zget());
    ASSERT_NE(ZEditorDialogRequests::Zfind(ZEditorDialogRequests::projectInformation), nullptr);
    RecordingRequester editor;
    schematic->ZmarkModified(false);
    project->ZmarkModified(false);
    ASSERT_TRUE(ZEditorDialogRequests::ZopenProjectInformation(project.get(), schematic.get(), editor));
    auto* dialog = ZConsoleDocumentDataDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    auto& screen = dialog->page();
    EXPECT_EQ(screen.getHeight(), 410);
    EXPECT_EQ(screen.ZgetDocumentGroupTop(), 295);

    auto& date = screen.ZgetEditor(ZConsoleDocumentDataScreen::documentDate);
    ASSERT_TRUE(ZGUITest::clickCentre(date));
    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(date, { "type", "--delay", "50", "2027-01-02" })));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return date.getText().endsWith("2027-01-02"); }));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(waitForClose(*dialog), std::make_optional(std::make_pair(1, 1)));
    EXPECT_TRUE(schematic->ZgetDocumentDate().endsWith("2027-01-02"));
    EXPECT_TRUE(schematic->ZisModified());
    EXPECT_FALSE(project->ZisModified()) << "only the document changed";
    ZremoveModalDialogResultListener(&editor);
}
} // namespace
