#include "../model/ZLogCapture.h"
#include "../thirdparty/Z3rdPartyControlNameTestSupport.h"
#include "Z3rdPartyDialogTestSupport.h"
#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "dialogs/ZConsole3rdPartyControlManagerDialog.h"
#include "export/Z3rdPartyControlSpreadsheetExporter.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZTextEditorTableComponent.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

// The 3rd-party control manager and config dialogs, in real windows.
namespace ZConsole3rdPartyControlDialogsTests
{
using namespace ZControlDialogTest;
using namespace Z3rdPartyDialogTest;
using Z3rdPartyNameTest::NameSite;
using TableModel = Z3rdPartyControlTableModel;

/** Writes down what the manager asks of the spreadsheet and answers as told. */
class TestOnlyRecordingExporter final : public Z3rdPartyControlExporter
{
public:
    struct Record
    {
        std::vector<std::string> calls;
        std::vector<juce::StringArray> rows;
        bool preparing = true;
        bool generating = true;
    };

    explicit TestOnlyRecordingExporter(std::shared_ptr<Record> into) : record(std::move(into)) {}

    bool ZprepareDocument(const juce::String& projectName, const juce::String& companyName, const juce::String& author,
                          const std::vector<juce::StringArray>& rows) override
    {
        record->calls.push_back(("prepare " + projectName + "|" + companyName + "|" + author).toStdString());
        record->rows = rows;
        return record->preparing;
    }

    bool ZgenerateFile(const juce::File& file) override
    {
        record->calls.push_back(("generate " + file.getFullPathName()).toStdString());
        return record->generating;
    }

private:
    std::shared_ptr<Record> record;
};

std::vector<juce::String> texts(const ZScriptedAlerts& alerts)
{
    std::vector<juce::String> shown;
    for (const auto& box : alerts.shown)
        shown.push_back(box.text);
    return shown;
}

/** The site's Hall publishes its output's Gain and Mute; a test DSP device "Zone" lists one entry
    on channel 255 (shown as "N/A"). */
class ZConsole3rdPartyControlManagerDialogFocusTest : public NameSite
{
protected:
    void SetUp() override
    {
        ZCONTROL_DIALOG_TEST_NEEDS_FOCUS();
        ASSERT_EQ(devices.size(), 2);
        hallOut = output(*devices[0]);
        ASSERT_NE(hallOut, nullptr);
        ASSERT_TRUE(hallOut->ZrequestAdd3rdPartyConfig(addressOf(*hallOut, Z3rdPartyNameTest::gain), "HallGain"));
        ASSERT_TRUE(hallOut->ZrequestAdd3rdPartyConfig(addressOf(*hallOut, Z3rdPartyNameTest::mute), "HallMute"));

        zone = ZModelTest::addDevice<ZModelTest::TestDSPDevice>(*project);
        zone->placeUnder(project.get());
        zone->ZsetName("Zone");
        const auto definitionXml = juce::parseXML("<DEFINITION ID=\"9300001\" NAME=\"ODD____0\" DESC=\"Odd\">"
                                                  "<DSP_PARAMETER ID=\"5\" NAME=\"Scene\" D_MIN=\"0\" D_MAX=\"9\" "
                                                  "THIRD_TYPE=\"3\"/></DEFINITION>");
        oddModule.ZloadXML(definitionXml.get());
        auto entry = std::make_unique<ZDSP3rdPartyControlConfigEntry>(0x00FF0005, "ZoneScene");
        entry->ZfillListing(1, zone->ZgetCompID(), "Zone", 77, "Odd", &oddModule);
        zone->listingEntries.push_back(std::move(entry));
    }

    void TearDown() override
    {
        ZConsole3rdPartyControlManagerDialog::ZdeleteInstance();
        // A window closed by the deletion reports its cancel on the next message: heard here, not
        // by the next test.
        ZpumpMessages(200);
    }

    ZConsole3rdPartyControlManagerDialog* show()
    {
        ZConsole3rdPartyControlManagerDialog::ZshowForProject(project.get(),
                                                              std::make_unique<TestOnlyRecordingExporter>(exported));
        auto* dialog = ZConsole3rdPartyControlManagerDialog::ZgetExistingInstance();
        return dialog != nullptr && ZGUITest::waitUntilOnScreen(*dialog) ? dialog : nullptr;
    }

    std::vector<std::string> column(int columnId)
    {
        auto& model = ZConsole3rdPartyControlManagerDialog::ZgetInstance()->page().ZgetModel();
        std::vector<std::string> cells;
        for (int row = 0; row < model.ZgetNumRows(); ++row)
            cells.push_back(model.ZgetCellText(row, columnId).toStdString());
        return cells;
    }

    ZDSPModuleComponent* hallOut = nullptr;
    ZModelTest::TestDSPDevice* zone = nullptr;
    ZDSPModuleDefinition oddModule;
    std::shared_ptr<TestOnlyRecordingExporter::Record> exported = std::make_shared<TestOnlyRecordingExporter::Record>();
    ZDialogTest::SettingsInTempFolder settings;
    DialogAnswers answers;
};

TEST_F(ZConsole3rdPartyControlManagerDialogFocusTest,
       listsTheEntriesWithTheLastColumnsHiddenUntilTheHeaderMenuShowsThem)
{
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    auto& page = dialog->page();
    auto& table = page.ZgetTable();
    EXPECT_GE(page.getWidth(), 920);
    ASSERT_EQ(table.getNumRows(), 3);
    EXPECT_EQ(column(TableModel::deviceColumn), (std::vector<std::string> { "Hall", "", "Zone" }));
    EXPECT_EQ(column(TableModel::inputChannelColumn), (std::vector<std::string> { "1", "1", "N/A" }));
    EXPECT_EQ(column(TableModel::controlNameColumn),
              (std::vector<std::string> { "HallGain", "HallMute", "ZoneScene" }));
    EXPECT_TRUE(page.ZgetExportButton().isEnabled());

    auto& header = table.getHeader();
    for (int id = 1; id <= TableModel::numColumns; ++id)
        EXPECT_EQ(header.isColumnVisible(id), id < 10) << id;
    EXPECT_EQ(header.getColumnWidth(TableModel::deleteColumn), 40);

    // The cells: the name in an editor, a pink Delete button, the odd row's grey behind its text.
    auto* name = dynamic_cast<ZTextEditorTableComponent*>(table.getCellComponent(TableModel::controlNameColumn, 1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->ZgetEditor().getText(), "HallMute");
    auto* remove = dynamic_cast<ZButtonTableComponent*>(table.getCellComponent(TableModel::deleteColumn, 1));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->ZgetButton().findColour(juce::TextButton::buttonColourId),
              juce::Colour(ZConsole3rdPartyControlManagerScreen::deleteButtonColour));
    const auto snapshot = table.createComponentSnapshot(table.getLocalBounds(), true, 1.0f);
    const auto emptyDevice = table.getCellPosition(TableModel::deviceColumn, 1, true);
    EXPECT_EQ(snapshot.getPixelAt(emptyDevice.getRight() - 10, emptyDevice.getCentreY()),
              juce::Colour(TableModel::oddRowColour));
    EXPECT_EQ(snapshot.getPixelAt(emptyDevice.getRight() - 1, emptyDevice.getCentreY()),
              juce::Colour(ZConsole3rdPartyControlManagerScreen::tableLineColour));
    writeSnapshotForReview(*dialog, "dialog-3rd-party-control-manager.png");

    // The header's menu lists the sixteen columns; choosing "Capability" shows it.
    ASSERT_TRUE(chooseFromMenu(header, 9, true, header.getColumnPosition(0).getCentre()));
    EXPECT_TRUE(header.isColumnVisible(TableModel::capabilityColumn));
    EXPECT_FALSE(header.isColumnVisible(TableModel::controlMaximumColumn));

    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 8, 1 } }));
    EXPECT_EQ(page.ZgetModel().ZgetProject(), nullptr) << "a closed manager keeps no rows of the project";
    EXPECT_EQ(table.getNumRows(), 0);

    // The window manager's close gives 0, never Ok's 1.
    dialog = show();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(closeBy(*dialog, nullptr, dialog->page(), CloseBy::closeRequest));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 8, 0 } }));
}

TEST_F(ZConsole3rdPartyControlManagerDialogFocusTest, aNameTypedIntoItsCellRenamesTheEntryAndARefusedOneShowsTheOldName)
{
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    auto& table = dialog->page().ZgetTable();
    auto* cell = dynamic_cast<ZTextEditorTableComponent*>(table.getCellComponent(TableModel::controlNameColumn, 0));
    ASSERT_NE(cell, nullptr);
    auto& name = cell->ZgetEditor();

    ASSERT_TRUE(typeIntoField(name, "HallVolume", { "Return" }));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(dialog->page().ZgetModel().ZgetEntry(0)->ZgetName(), "HallVolume");
    EXPECT_NE(savedList(*hallOut).find("HallVolume"), std::string::npos);

    ASSERT_TRUE(typeIntoField(name, juce::String::repeatedString("n", 33), { "Return" }));
    EXPECT_EQ(texts(alerts), std::vector { ZgetMessageText(280) });
    EXPECT_EQ(name.getText(), "HallVolume");
    ASSERT_TRUE(typeIntoField(name, "HallMute", { "Return" }));
    EXPECT_EQ(texts(alerts).back(), ZgetMessageText(155));
    EXPECT_EQ(name.getText(), "HallVolume");
    EXPECT_EQ(dialog->page().ZgetModel().ZgetEntry(0)->ZgetName(), "HallVolume");
}

TEST_F(ZConsole3rdPartyControlManagerDialogFocusTest, deleteAnsweredYesRemovesTheRowAndTheTableReloadsWhileNoKeepsIt)
{
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    auto& table = dialog->page().ZgetTable();
    const auto button = [&table](int row)
    {
        auto* cell = dynamic_cast<ZButtonTableComponent*>(table.getCellComponent(TableModel::deleteColumn, row));
        return cell != nullptr ? &cell->ZgetButton() : nullptr;
    };

    ASSERT_NE(button(1), nullptr);
    alerts.ZqueueAnswer(0);
    ASSERT_TRUE(ZGUITest::clickCentre(*button(1)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askYesNo);
    EXPECT_TRUE(alerts.shown[0].text.contains("\"HallMute\""));
    EXPECT_EQ(table.getNumRows(), 3);

    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(ZGUITest::clickCentre(*button(1)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return table.getNumRows() == 2; }));
    EXPECT_EQ(column(TableModel::controlNameColumn), (std::vector<std::string> { "HallGain", "ZoneScene" }));
    EXPECT_EQ(savedList(*hallOut).find("HallMute"), std::string::npos);
    auto* moved = dynamic_cast<ZTextEditorTableComponent*>(table.getCellComponent(TableModel::controlNameColumn, 1));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->ZgetEditor().getText(), "ZoneScene") << "the cells show the rows collected again";
    ZpumpMessages(200); // a paint after the reload finds only live rows
}

TEST_F(ZConsole3rdPartyControlManagerDialogFocusTest, exportPreparesTheRowsThenAsksForTheFileAndTellsHowItWent)
{
    auto& lastFolder = settings.settings;
    ZTempFolder folder;
    const auto chosen = folder.ZgetFolder().getChildFile("controls.xlsx");
    lastFolder.ZsetLastFolder("/nowhere/before");
    project->ZsetCompanyName("Tolven Halls");
    project->ZsetAuthor("Rhea");
    project->ZsetName("Concert");

    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    auto& page = dialog->page();
    const auto rows = page.ZgetModel().ZgetExportRows();
    auto& exportButton = page.ZgetExportButton();

    // A file chosen: rows first, then the file, and the path in the message.
    alerts.ZqueueFile(chosen);
    ASSERT_TRUE(ZGUITest::clickCentre(exportButton));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(exported->calls,
              (std::vector<std::string> { "prepare Concert|Tolven Halls|Rhea",
                                          "generate " + chosen.getFullPathName().toStdString() }));
    EXPECT_EQ(exported->rows, rows);
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetMessageText(189));
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.xlsx");
    EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::save);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(190) + chosen.getFullPathName());
    EXPECT_EQ(lastFolder.ZgetLastFolder(), folder.ZgetFolder().getFullPathName());

    // Cancelled: nothing generated, the folder kept.
    exported->calls.clear();
    lastFolder.ZsetLastFolder(folder.ZgetFolder().getFullPathName());
    alerts.ZqueueFileCancel();
    ASSERT_TRUE(ZGUITest::clickCentre(exportButton));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.chooserRequests.size() == 2; }));
    ZpumpMessages(200);
    EXPECT_EQ(exported->calls.size(), 1u);
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(lastFolder.ZgetLastFolder(), folder.ZgetFolder().getFullPathName());

    // A failed preparation: 191 without a chooser; a failed generation: 191 too.
    exported->preparing = false;
    ASSERT_TRUE(ZGUITest::clickCentre(exportButton));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 2; }));
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(191));
    EXPECT_EQ(alerts.chooserRequests.size(), 2u);

    exported->preparing = true;
    exported->generating = false;
    alerts.ZqueueFile(chosen);
    ASSERT_TRUE(ZGUITest::clickCentre(exportButton));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 3; }));
    EXPECT_EQ(alerts.shown[2].text, ZgetMessageText(191));
    EXPECT_EQ(exported->calls.back(), "generate " + chosen.getFullPathName().toStdString());
}

TEST_F(ZConsole3rdPartyControlManagerDialogFocusTest, theShellsExporterWritesTheRowsAWorkbookReaderReadsBack)
{
    ZConsole3rdPartyControlManagerDialog::ZshowForProject(project.get(),
                                                          std::make_unique<Z3rdPartyControlSpreadsheetExporter>());
    auto* dialog = ZConsole3rdPartyControlManagerDialog::ZgetExistingInstance();
    ASSERT_TRUE(dialog != nullptr && ZGUITest::waitUntilOnScreen(*dialog));
    ZTempFolder folder;
    const auto chosen = folder.ZgetChildFile("controls.xlsx");
    alerts.ZqueueFile(chosen);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->page().ZgetExportButton()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(190) + chosen.getFullPathName());

    juce::String output;
    ASSERT_EQ(ZrunProcess({ "/usr/bin/python3",
                            ZgetSourceTreeFolder().getChildFile("tests/app/export_files_check.py").getFullPathName(),
                            chosen.getFullPathName() },
                          output),
              0)
        << output;
    const auto sheet = juce::JSON::parse(output)[juce::Identifier(chosen.getFullPathName())]["Control Elements"];
    // The rows below the seven heading rows, as the table exports them.
    const auto rows = dialog->page().ZgetModel().ZgetExportRows();
    ASSERT_EQ(sheet.size(), 7 + static_cast<int>(rows.size())) << output;
    for (size_t i = 0; i < rows.size(); ++i)
        for (int column = 0; column < rows[i].size(); ++column)
        {
            const auto cell = sheet[static_cast<int>(i) + 7][column];
            EXPECT_EQ(cell.isVoid() ? juce::String() : cell.toString(), rows[i][column])
                << "row " << i << " column " << column;
        }
}

TEST_F(ZConsole3rdPartyControlManagerDialogFocusTest, aProjectWithoutEntriesShowsItsNoteAndNoExport)
{
    ZConsole3rdPartyControlManagerDialog::ZshowForProject(nullptr, nullptr);
    EXPECT_EQ(ZConsole3rdPartyControlManagerDialog::ZgetExistingInstance(), nullptr) << "no project, no dialog";
    ZConsole3rdPartyControlManagerDialog::ZshowForProject(emptyProject.get(),
                                                          std::make_unique<TestOnlyRecordingExporter>(exported));
    auto* dialog = ZConsole3rdPartyControlManagerDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    EXPECT_EQ(dialog->page().ZgetTable().getNumRows(), 0);
    EXPECT_FALSE(dialog->page().ZgetExportButton().isEnabled());
    EXPECT_EQ(dialog->page().ZgetModel().ZgetNote(), ZgetMessageText(184));
    writeSnapshotForReview(*dialog, "dialog-3rd-party-control-manager-empty.png");
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 8, 1 } }));
}

TEST(ZConsole3rdPartyControlManagerScreen, aRowOrColumnOutOfRangeIsLoggedAndGetsNothing)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsole3rdPartyControlManagerScreen page;
    juce::Image image(juce::Image::ARGB, 60, 20, true);
    juce::Graphics g(image);
    ZLogCapture log;
    page.paintCell(g, 0, TableModel::deviceColumn, 60, 20, false);
    page.paintCell(g, 0, 17, 60, 20, false);
    EXPECT_EQ(page.refreshComponentForCell(0, TableModel::controlNameColumn, false, nullptr), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid row number",
                  "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid row number",
                  "ZConsole3rdPartyControlManagerScreen::refreshComponentForCell: Invalid row number" }));
    EXPECT_TRUE(image.isValid());
    EXPECT_EQ(image.getPixelAt(30, 10).getAlpha(), 0) << "nothing painted";
}

//==============================================================================
/** A control of the site bound to Hall's output Gain. */
class ZConsole3rdPartyControlConfigDialogFocusTest : public NameSite
{
protected:
    void SetUp() override
    {
        ZCONTROL_DIALOG_TEST_NEEDS_FOCUS();
        ASSERT_EQ(devices.size(), 2);
        hallOut = output(*devices[0]);
        ASSERT_NE(hallOut, nullptr);
        control = controlOf(*devices[0], *hallOut, Z3rdPartyNameTest::gain);
        ASSERT_NE(control, nullptr);
    }

    void TearDown() override
    {
        ZConsole3rdPartyControlConfigDialog::ZdeleteInstance();
        // A window closed by the deletion reports its cancel on the next message: heard here, not
        // by the next test.
        ZpumpMessages(200);
    }

    ZConsole3rdPartyControlConfigDialog* show(bool change)
    {
        ZConsole3rdPartyControlConfigDialog::ZshowForControl(control, change);
        auto* dialog = ZConsole3rdPartyControlConfigDialog::ZgetInstance();
        return ZGUITest::waitUntilOnScreen(*dialog) ? dialog : nullptr;
    }

    juce::String boundName() const
    {
        juce::String name;
        control->ZgetBoundThirdPartyName(name);
        return name;
    }

    ZDSPModuleComponent* hallOut = nullptr;
    ZPanelTest::TestControl* control = nullptr;
    DialogAnswers answers;
};

TEST_F(ZConsole3rdPartyControlConfigDialogFocusTest, aNewNameTypedAndOkCreatesTheEntry)
{
    auto* dialog = show(false);
    ASSERT_NE(dialog, nullptr);
    auto& page = dialog->page();
    EXPECT_EQ(page.getHeight(), 325);
    EXPECT_TRUE(page.ZgetNameEditor().getText().isEmpty());
    EXPECT_EQ(page.ZgetPropertyEditor(ZConsole3rdPartyControlConfigScreen::dataType).getText(), "Number");
    EXPECT_FALSE(page.ZgetPropertyEditor(ZConsole3rdPartyControlConfigScreen::rawMaximum).isEnabled());
    writeSnapshotForReview(*dialog, "dialog-3rd-party-control-config.png");

    // Ok with nothing typed applies nothing and stays.
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ZpumpMessages(300);
    ASSERT_NE(dialog->ZgetDialogWindow(), nullptr);

    ASSERT_TRUE(typeIntoField(page.ZgetNameEditor(), "HallGain"));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 2, 1 } }));
    EXPECT_EQ(boundName(), "HallGain");
    EXPECT_NE(savedList(*hallOut).find("HallGain"), std::string::npos);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZConsole3rdPartyControlConfigDialogFocusTest, a33CharacterNameKeepsTheDialogOpenWith280AndEscapeClosesWithZero)
{
    auto* dialog = show(false);
    ASSERT_NE(dialog, nullptr);
    auto& page = dialog->page();
    ASSERT_TRUE(ZGUITest::clickCentre(page.ZgetNameEditor()));
    ASSERT_TRUE(ZGUITest::typeText(page.ZgetNameEditor(), juce::String::repeatedString("g", 33)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }));
    EXPECT_EQ(texts(alerts), std::vector { ZgetMessageText(280) });
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ZpumpMessages(300);
    EXPECT_NE(dialog->ZgetDialogWindow(), nullptr) << "nothing to apply";
    EXPECT_TRUE(boundName().isEmpty());

    // Escape in the name field puts the loaded name back and leaves the dialog open.
    ASSERT_TRUE(typeIntoField(page.ZgetNameEditor(), "Gain"));
    ASSERT_TRUE(ZGUITest::pressKeys(page.ZgetNameEditor(), { "Escape" }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetNameEditor().getText().isEmpty(); }));
    EXPECT_NE(dialog->ZgetDialogWindow(), nullptr);

    ASSERT_TRUE(closeBy(*dialog, dialog->ZgetCancelButton(), page, CloseBy::escape));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 2, 0 } }));
}

TEST_F(ZConsole3rdPartyControlConfigDialogFocusTest, anEmptiedNameWithOkRemovesTheEntryAndReturnAppliesAFreeName)
{
    ASSERT_TRUE(hallOut->ZrequestAdd3rdPartyConfig(addressOf(*hallOut, Z3rdPartyNameTest::gain), "HallGain"));
    ASSERT_TRUE(hallOut->ZrequestAdd3rdPartyConfig(addressOf(*hallOut, Z3rdPartyNameTest::mute), "HallMute"));

    // Return on a name another control uses is refused; on a free one it applies and closes.
    auto* dialog = show(true);
    ASSERT_NE(dialog, nullptr);
    auto& name = dialog->page().ZgetNameEditor();
    EXPECT_EQ(name.getText(), "HallGain");
    ASSERT_TRUE(typeIntoField(name, "HallMute", { "Return" }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }));
    EXPECT_EQ(texts(alerts), std::vector { ZgetMessageText(155) });
    EXPECT_EQ(name.getText(), "HallGain");
    ASSERT_TRUE(typeIntoField(name, "HallLevel", { "Return" }));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 3, 1 } }));
    EXPECT_EQ(boundName(), "HallLevel");

    dialog = show(true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(typeIntoField(dialog->page().ZgetNameEditor(), ""));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 3, 1 } }));
    EXPECT_TRUE(boundName().isEmpty());
    EXPECT_EQ(savedList(*hallOut).find("HallLevel"), std::string::npos);

    // The close request is a cancel.
    dialog = show(false);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(closeBy(*dialog, dialog->ZgetCancelButton(), dialog->page(), CloseBy::closeRequest));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 2, 0 } }));
}
} // namespace ZConsole3rdPartyControlDialogsTests
