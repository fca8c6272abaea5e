#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "dialogs/ZConsole3rdPartyControlManagerDialog.h"
#include "dialogs/ZConsoleBOMDialog.h"
#include "dialogs/ZConsoleProjectPrintDialog.h"
#include "gui/ZRealInputSupport.h" // tests/gui
#include "model/ZProjectContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
/** What the outside readers find in the files (tests/app/export_files_check.py), by path. */
juce::var checkedFiles(const juce::Array<juce::File>& files)
{
    juce::StringArray arguments { "/usr/bin/python3",
                                  ZgetSourceTreeFolder().getChildFile("tests/app/export_files_check.py").getFullPathName() };
    for (const auto& file : files)
        arguments.add(file.getFullPathName());
    juce::String output;
    const int exitCode = ZrunProcess(arguments, output);
    EXPECT_EQ(exitCode, 0) << output << " (python3-ezdxf, python3-pil and python3-openpyxl come from scripts/install-deps.sh)";
    return juce::JSON::parse(output.trim());
}

/** The project of two DSP devices with a third, a copy of the second under the name given, and
    the project named as given. */
juce::File projectFile(const ZTempFolder& folder, const juce::String& projectName, const juce::String& thirdName)
{
    auto text = ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/two-dsp-devices.pjxml").loadFileAsString();
    text = text.replace("NAME=\"two-dsp-devices\"", "NAME=\"" + projectName + "\"");
    const int start = text.indexOf("<QUARVINE_DEVICE ");
    const auto endTag = juce::String("</QUARVINE_DEVICE>");
    const int end = text.indexOf(endTag) + endTag.length();
    auto copy = text.substring(start, end);
    const int firstLineEnd = copy.indexOfChar('\n');
    auto opening = copy.substring(0, firstLineEnd)
                       .replace("COMP_ID=\"2\" DISPLAY_ORDER=\"1\" X=\"400\"", "COMP_ID=\"3\" DISPLAY_ORDER=\"2\" X=\"700\"")
                       .replace("NAME=\"Foyer DSP\"", "NAME=\"" + thirdName + "\"")
                       .replace(" MAPPED_DEVICE_ID=\"121287737344\"", "");
    copy = opening + copy.substring(firstLineEnd);
    text = text.substring(0, end) + "\n" + copy + text.substring(end);
    const auto file = folder.ZgetChildFile("site.pjxml");
    EXPECT_TRUE(file.replaceWithText(text));
    return file;
}

juce::StringArray toggleTexts(ZConsoleProjectPrintScreen& screen)
{
    juce::StringArray texts;
    for (int i = 0; i < screen.ZgetNumDrawings(); ++i)
        texts.add(screen.ZgetToggle(i)->getButtonText());
    return texts;
}

/** A started console window; the export dialogs and the open project go with the test. */
class ConsoleWithExportDialogs : public ZConsoleWindowTest
{
protected:
    void startConsole()
    {
        window = ZstartedConsoleWindow();
        console = window->ZgetConsole();
    }

    void TearDown() override
    {
        ZConsoleProjectPrintDialog::ZdeleteInstance();
        ZConsoleBOMDialog::ZdeleteInstance();
        ZConsole3rdPartyControlManagerDialog::ZdeleteInstance();
        ZpumpMessages(100);
        if (console != nullptr && console->ZisProjectOpen())
        {
            ZScriptedAlerts answers;
            answers.ZqueueAnswer(2);
            console->ZcloseProject();
        }
        window.reset();
    }

    std::unique_ptr<ConsoleWindow> window;
    Console* console = nullptr;
    ZTempFolder folder;
};

/** The console window under the display's own pointer, with a project open. */
class ConsoleExportCommandsRealInputTest : public ConsoleWithExportDialogs
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZConsoleWindowTest::SetUp();
        if (IsSkipped())
            return;
        startConsole();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*console));
    }

    /** Opens the project and shows the print dialog with its first choices announced. */
    ZConsoleProjectPrintScreen* openAndPrint(const juce::String& projectName, const juce::String& thirdName)
    {
        console->ZopenProjectFile(projectFile(folder, projectName, thirdName).getFullPathName());
        if (! console->ZisProjectOpen())
            return nullptr;
        // Opening names the project after its file. Saved, the project asks nothing.
        console->ZgetCurrentProject()->ZsetName(projectName);
        if (! console->ZsaveProject())
            return nullptr;
        console->perform(juce::ApplicationCommandTarget::InvocationInfo(Console::exportDrawingsCommand));
        auto* dialog = ZConsoleProjectPrintDialog::ZgetExistingInstance();
        if (dialog == nullptr || ! ZGUITest::waitUntilOnScreen(*dialog))
            return nullptr;
        auto& screen = dialog->page();
        ZpumpMessagesUntil([&] { return screen.ZgetHintLabel().getText().isNotEmpty(); });
        return &screen;
    }
};
} // namespace

TEST_F(ConsoleExportCommandsRealInputTest, theDrawingsGoAsDXFIntoOneFileOrOneFilePerDrawingUnderDistinctNames)
{
    ZScriptedAlerts alerts;
    // The third device's drawing comes to the overview's file name.
    auto* screen = openAndPrint("Hall/North", "Hall:North");
    ASSERT_NE(screen, nullptr) << (alerts.shown.empty() ? juce::String("no box") : alerts.shown.front().text)
                               << " open " << (int) console->ZisProjectOpen();
    EXPECT_TRUE(alerts.shown.empty()) << "a saved project is exported as it is";
    auto* dialog = ZConsoleProjectPrintDialog::ZgetExistingInstance();
    EXPECT_EQ(dialog->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Export Project Design Drawings");
    EXPECT_EQ(toggleTexts(*screen),
              juce::StringArray({ "Hall/North - Project Overview", "Hall DSP - Schematic Design",
                                  "Foyer DSP - Schematic Design", "Hall:North - Schematic Design" }));
    // JPEG first: no save mode, the separate-files hint.
    EXPECT_FALSE(screen->ZgetSaveModeBox().isVisible());
    EXPECT_EQ(screen->ZgetExportButton().getButtonText(), "Export to JPEG files");
    EXPECT_EQ(screen->ZgetHintLabel().getText(),
              "Selected drawings will be saved as separated files inside the selected directory.");

    ASSERT_TRUE(ZGUITest::chooseWithMouse(screen->ZgetFormatBox(), ZConsoleProjectPrintScreen::dxfFormat));
    EXPECT_TRUE(screen->ZgetSaveModeBox().isVisible());
    EXPECT_EQ(screen->ZgetExportButton().getButtonText(), "Export to AutoCAD dxf File");

    // One file per drawing, into a chosen folder.
    const auto perDrawing = folder.ZgetChildFile("per drawing");
    ASSERT_TRUE(perDrawing.createDirectory());
    alerts.ZqueueFile(perDrawing);
    ASSERT_TRUE(ZGUITest::clickCentre(screen->ZgetExportButton()));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::folder);
    EXPECT_EQ(alerts.chooserRequests[0].title, "Choose a directory to save files ...");
    const juce::StringArray names { "Hall:North.dxf", "Hall DSP.dxf", "Foyer DSP.dxf", "Hall:North (2).dxf" };
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Successfully saved DXF files to Directory:\n\n" + perDrawing.getFullPathName()
                                        + "\n\n" + names.joinIntoString("\n"));

    // All drawings into one file.
    ASSERT_TRUE(ZGUITest::chooseWithMouse(screen->ZgetSaveModeBox(), ZConsoleProjectPrintScreen::singleFile));
    EXPECT_EQ(screen->ZgetHintLabel().getText(), "Selected drawings will be saved to a single .dxf file.");
    const auto single = folder.ZgetChildFile("site.dxf");
    alerts.ZqueueFile(single);
    ASSERT_TRUE(ZGUITest::clickCentre(screen->ZgetExportButton()));
    ASSERT_EQ(alerts.chooserRequests.size(), 2u);
    EXPECT_EQ(alerts.chooserRequests[1].mode, ZAlertHandler::FileRequest::Mode::save);
    EXPECT_EQ(alerts.chooserRequests[1].patterns, "*.dxf");
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, "Successfully saved DXF to file:\n\n" + single.getFullPathName());

    juce::Array<juce::File> files;
    for (const auto& name : names)
        files.add(perDrawing.getChildFile(name));
    files.add(single);
    const auto found = checkedFiles(files);
    int entitiesApart = 0;
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        const auto& drawing = found[juce::Identifier(file.getFullPathName())];
        EXPECT_EQ(juce::JSON::toString(drawing["errors"], true), "[]") << juce::JSON::toString(drawing);
        EXPECT_GT(static_cast<int>(drawing["entities"]), 0) << juce::JSON::toString(drawing);
        if (file != single)
            entitiesApart += static_cast<int>(drawing["entities"]);
    }
    EXPECT_EQ(static_cast<int>(found[juce::Identifier(single.getFullPathName())]["entities"]), entitiesApart)
        << "the one file holds the entities of every drawing";

    // Every toggle off disables the export; one on enables it again.
    for (int i = 0; i < screen->ZgetNumDrawings(); ++i)
        ASSERT_TRUE(ZGUITest::clickCentre(*screen->ZgetToggle(i)));
    EXPECT_FALSE(screen->ZgetExportButton().isEnabled());
    ASSERT_TRUE(ZGUITest::clickCentre(*screen->ZgetToggle(2)));
    EXPECT_TRUE(screen->ZgetExportButton().isEnabled());

    // Back to JPEG: the save-mode row goes.
    ASSERT_TRUE(ZGUITest::chooseWithMouse(screen->ZgetFormatBox(), ZConsoleProjectPrintScreen::jpegFormat));
    EXPECT_FALSE(screen->ZgetSaveModeBox().isVisible());
    EXPECT_EQ(screen->ZgetHintLabel().getText(),
              "Selected drawings will be saved as separated files inside the selected directory.");
}

TEST_F(ConsoleExportCommandsRealInputTest, eachDrawingBecomesAJPEGOfItsSizeAndAFileThatCannotBeReplacedIsNamed)
{
    ZScriptedAlerts alerts;
    auto* screen = openAndPrint("Hall", "Stage DSP");
    ASSERT_NE(screen, nullptr);
    const auto jpegs = folder.ZgetChildFile("jpegs");
    ASSERT_TRUE(jpegs.createDirectory());
    const auto locked = jpegs.getChildFile("Hall DSP.jpg");
    ASSERT_TRUE(locked.replaceWithText("kept"));
    ASSERT_EQ(chmod(locked.getFullPathName().toRawUTF8(), 0444), 0);
    alerts.ZqueueFile(jpegs);
    alerts.ZqueueAnswer(1); // replace
    ASSERT_TRUE(ZGUITest::clickCentre(screen->ZgetExportButton()));

    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, "The following files already exists in the directory\n\n\"Hall DSP.jpg\"\n"
                                    "\n\nDo you want to replace it?");
    EXPECT_EQ(alerts.shown[1].text, "These files could not be written:\n\n" + locked.getFullPathName() + "\n\nWritten to "
                                        + jpegs.getFullPathName() + ":\n\nHall.jpg\nFoyer DSP.jpg\nStage DSP.jpg");
    EXPECT_EQ(locked.loadFileAsString(), "kept");

    const juce::StringArray names { "Hall.jpg", "Foyer DSP.jpg", "Stage DSP.jpg" };
    const int drawings[] = { 0, 2, 3 };
    juce::Array<juce::File> files;
    for (const auto& name : names)
        files.add(jpegs.getChildFile(name));
    const auto found = checkedFiles(files);
    for (int i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i].toStdString());
        const auto& image = found[juce::Identifier(files[i].getFullPathName())];
        auto* drawing = screen->ZgetDrawing(drawings[i]);
        EXPECT_EQ(image["format"].toString(), "JPEG") << juce::JSON::toString(image);
        EXPECT_EQ(juce::JSON::toString(image["size"], true),
                  "[" + juce::String(drawing->ZgetContainerWidth()) + ", " + juce::String(drawing->ZgetContainerHeight())
                      + "]");
    }
}

namespace
{
/** The console window with a project open, its commands performed as the menus perform them. */
class ConsoleExportCommandsTest : public ConsoleWithExportDialogs
{
protected:
    void SetUp() override
    {
        ZConsoleWindowTest::SetUp();
        if (IsSkipped())
            return;
        startConsole();
        const auto file = folder.ZgetChildFile("site.pjxml");
        ASSERT_TRUE(ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/two-dsp-devices.pjxml").copyFileTo(file));
        console->ZopenProjectFile(file.getFullPathName());
        ASSERT_TRUE(console->ZisProjectOpen());
    }

    void perform(int command)
    {
        console->perform(juce::ApplicationCommandTarget::InvocationInfo(command));
    }

    static bool shown(juce::Component* dialog) { return dialog != nullptr && dialog->isShowing(); }
};
} // namespace

TEST_F(ConsoleExportCommandsTest, aModifiedProjectIsSavedAsBeforeItsDrawingsOrBillOfMaterialsAreShown)
{
    struct Case
    {
        int command;
        std::function<juce::Component*()> dialog;
        const char* title;
    };
    const Case cases[] = {
        { Console::exportDrawingsCommand, [] { return ZConsoleProjectPrintDialog::ZgetExistingInstance(); },
          "Export Project Design Drawings" },
        { Console::billOfMaterialsCommand, [] { return ZConsoleBOMDialog::ZgetExistingInstance(); },
          "Project Bill Of Material" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        console->ZgetCurrentProject()->ZmarkModified(true);
        {
            ZScriptedAlerts alerts; // Cancel
            perform(c.command);
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].text, "Project Not saved yet. Do you wish to save this project to proceed?");
            EXPECT_EQ(alerts.shown[0].buttons, juce::StringArray({ "Yes", "Cancel" }));
            EXPECT_TRUE(alerts.chooserRequests.empty());
            EXPECT_FALSE(shown(c.dialog()));
        }
        {
            ZScriptedAlerts alerts;
            alerts.ZqueueAnswer(1);
            alerts.ZqueueFileCancel();
            perform(c.command);
            ASSERT_EQ(alerts.chooserRequests.size(), 1u) << "Save As, though the project has its file";
            EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::save);
            EXPECT_FALSE(shown(c.dialog())) << "not saved, not shown";
            EXPECT_TRUE(console->ZgetCurrentProject()->ZisModified());
        }
        {
            ZScriptedAlerts alerts;
            alerts.ZqueueAnswer(1);
            const auto saved = folder.ZgetChildFile(juce::String("saved ") + juce::String(c.command) + ".pjxml");
            alerts.ZqueueFile(saved);
            perform(c.command);
            EXPECT_TRUE(saved.existsAsFile());
            EXPECT_FALSE(console->ZgetCurrentProject()->ZisModified());
            ASSERT_TRUE(shown(c.dialog()));
            EXPECT_EQ(c.dialog()->findParentComponentOfClass<juce::DialogWindow>()->getName(), c.title);
            dynamic_cast<ZBaseDialog*>(c.dialog())->ZleaveModalState();
        }
    }

    // The 3rd-party control manager opens at once, its export off without entries.
    ZScriptedAlerts alerts;
    perform(Console::thirdPartyControlCommand);
    auto* manager = ZConsole3rdPartyControlManagerDialog::ZgetExistingInstance();
    ASSERT_TRUE(shown(manager));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(manager->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Device 3rd Party Control Manager");
    EXPECT_FALSE(manager->page().ZgetExportButton().isEnabled());
}
