#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "app/ConsoleExportCommands.h"
#include "dialogs/ZConsoleBOMDialog.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "model/ZSystemComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZModelTest;

/** What openpyxl reads of the workbook (tests/app/export_files_check.py): sheet name -> rows. */
juce::var readWorkbook(const juce::File& file)
{
    juce::String output;
    const int exitCode = ZrunProcess({ "/usr/bin/python3",
                                       ZgetSourceTreeFolder().getChildFile("tests/app/export_files_check.py").getFullPathName(),
                                       file.getFullPathName() },
                                     output);
    EXPECT_EQ(exitCode, 0) << output << " (python3-openpyxl comes from scripts/install-deps.sh)";
    return juce::JSON::parse(output.trim())[juce::Identifier(file.getFullPathName())];
}

/** The rows of the sheet from the first that holds the text in column A, as JSON lines. */
juce::StringArray rowsFrom(const juce::var& sheet, const juce::String& firstText)
{
    juce::StringArray lines;
    bool started = false;
    if (const auto* rows = sheet.getArray())
        for (const auto& row : *rows)
        {
            started = started || row[0].toString() == firstText;
            if (started)
                lines.add(juce::JSON::toString(row, true));
        }
    return lines;
}

/** A bill-of-materials exporter that fails where it is told to. */
class TestOnlyFailingBOMExporter final : public ZBOMExporter
{
public:
    bool ZprepareDocument(const juce::String&, const juce::String&, const juce::String&) override { return false; }
    bool ZaddEquipmentRow(const juce::StringArray&) override { return true; }
    bool ZaddCableRow(int, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override
    {
        return true;
    }
    bool ZgenerateFile(const juce::File&) override { return true; }
};

/** A site of three devices: "Mic" alone, "Rack" feeding all three inputs of "Amp". */
class ZConsoleBOMDialogFocusTest : public ZControlDialogTest::ControlDialogFocusTest
{
protected:
    void SetUp() override
    {
        ZControlDialogTest::ControlDialogFocusTest::SetUp();
        if (IsSkipped())
            return;
        ZensureTestClasses();
        definitions.define(deviceDefinition);
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        project->ZsetName("Site");
        addDevice("Mic", "");
        auto* rack = addDevice("Rack", "<NA_OUT DEF_ID=\"280002\" IO=\"1\" PT=\"2\"></NA_OUT>"
                                       "<NA_OUT DEF_ID=\"280002\" IO=\"1\" PT=\"2\"></NA_OUT>"
                                       "<NA_OUT DEF_ID=\"280002\" IO=\"1\" PT=\"2\"></NA_OUT>");
        auto* amp = addDevice("Amp", "<NA_IN DEF_ID=\"280002\" IO=\"0\" PT=\"2\"></NA_IN>"
                                     "<NA_IN DEF_ID=\"280002\" IO=\"0\" PT=\"2\"></NA_IN>"
                                     "<NA_IN DEF_ID=\"280002\" IO=\"0\" PT=\"2\"></NA_IN>");
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(connect(*rack, i, *amp, i), nullptr);
    }

    void TearDown() override
    {
        ZConsoleBOMDialog::ZdeleteInstance();
        ZpumpMessages(200);
        ZControlDialogTest::ControlDialogFocusTest::TearDown();
    }

    ZSystemComponent* addDevice(const juce::String& name, const std::string& points)
    {
        auto device = make<ZSystemComponent>(deviceDefinition, project.get());
        EXPECT_TRUE(device->ZloadXML(*parse("<COMPONENT DEF_ID=\"65532\">" + points + "</COMPONENT>")));
        device->ZsetName(name);
        auto* kept = device.get();
        project->ZadoptChild(std::move(device));
        return kept;
    }

    ZConsoleBOMScreen* show(ZProjectContainer* shown, std::unique_ptr<ZBOMExporter> exporter)
    {
        ZConsoleBOMDialog::ZshowForProject(shown, std::move(exporter));
        auto* dialog = ZConsoleBOMDialog::ZgetExistingInstance();
        return dialog != nullptr && ZGUITest::waitUntilOnScreen(*dialog) ? &dialog->page() : nullptr;
    }

    juce::StringArray tableRows(ZConsoleBOMScreen& screen)
    {
        juce::StringArray lines;
        for (int row = 0; row < screen.getNumRows(); ++row)
        {
            juce::StringArray cells;
            for (int column = 1; column <= ZConsoleBOMScreen::numColumns; ++column)
                cells.add(screen.ZgetCellText(row, column));
            lines.add(cells.joinIntoString("|"));
        }
        return lines;
    }

    static constexpr int deviceDefinition = 65532;
    ScopedDefinitions definitions;
    std::unique_ptr<ZProjectContainer> project;
    ZDialogTest::SettingsInTempFolder settings;
    ZScriptedAlerts alerts;
    ZTempFolder folder;
};
} // namespace

TEST_F(ZConsoleBOMDialogFocusTest, listsTheRowsOnceAnItemAndExportsThemAsTheWorkbookReadsBack)
{
    auto* screen = show(project.get(), std::make_unique<ZConsoleBOMExporter>());
    ASSERT_NE(screen, nullptr);
    auto* dialog = ZConsoleBOMDialog::ZgetExistingInstance();
    EXPECT_EQ(dialog->findParentComponentOfClass<juce::DialogWindow>()->getName(), "Project Bill Of Material");
    auto& header = screen->ZgetTable().getHeader();
    juce::StringArray headers;
    for (int i = 0; i < header.getNumColumns(true); ++i)
        headers.add(header.getColumnName(header.getColumnIdOfIndex(i, true)));
    EXPECT_EQ(headers.joinIntoString("|"), "Items|Device Name|Manufacturer|Model/Part|Device Options|Input "
                                           "Connections|Cable #|Wire Type|Cable ID|Cable Length|Description");
    // The rows of one item show its columns once; a row without a cable (Mic, Rack) none of them.
    EXPECT_EQ(tableRows(*screen), juce::StringArray({ "1|Mic||||None|||||", "2|Rack||||None|||||",
                                                      "3|Amp||||Input 1(Dante)|1||||",
                                                      "|||||Input 1(Dante)|2||||",
                                                      "|||||Input 1(Dante)|3||||" }));
    EXPECT_TRUE(screen->ZgetExportButton().isEnabled());

    const auto target = folder.ZgetChildFile("site.xlsx");
    alerts.ZqueueFile(target);
    ASSERT_TRUE(ZGUITest::clickCentre(screen->ZgetExportButton()));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].title, "Please select the file to save the BOM");
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.xlsx");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Successfully saved BOM to file:\n\n" + target.getFullPathName());
    EXPECT_EQ(settings.settings.ZgetLastFolder(), folder.ZgetFolder().getFullPathName());
    const auto book = readWorkbook(target);
    EXPECT_EQ(rowsFrom(book["Equipment List"], "1"),
              juce::StringArray({ R"x(["1", "Mic", " ", " ", " ", "None", " "])x",
                                  R"x(["2", "Rack", " ", " ", " ", "None", " "])x",
                                  R"x(["3", "Amp", " ", " ", " ", "Input 1(Dante)", "Cable 1"])x",
                                  R"x([" ", " ", " ", " ", " ", "Input 1(Dante)", "Cable 2"])x",
                                  R"x([" ", " ", " ", " ", " ", "Input 1(Dante)", "Cable 3"])x" }))
        << juce::JSON::toString(book);
    const auto cables = rowsFrom(book["Cable List"], "1");
    EXPECT_EQ(cables.size(), 3) << juce::JSON::toString(book) << "\n" << cables.joinIntoString("\n");
}

TEST_F(ZConsoleBOMDialogFocusTest, aCancelledChooserOrAFailedPreparationWritesNothing)
{
    settings.settings.ZsetLastFolder("/tmp/kept");
    auto* screen = show(project.get(), std::make_unique<ZConsoleBOMExporter>());
    ASSERT_NE(screen, nullptr);
    alerts.ZqueueFileCancel();
    ASSERT_TRUE(ZGUITest::clickCentre(screen->ZgetExportButton()));
    EXPECT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(settings.settings.ZgetLastFolder(), "/tmp/kept");

    screen = show(project.get(), std::make_unique<TestOnlyFailingBOMExporter>());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ZGUITest::clickCentre(screen->ZgetExportButton()));
    EXPECT_EQ(alerts.chooserRequests.size(), 1u) << "no file is asked for";
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Error saving BOM to excel file. Please retry.");

    // A project without devices has nothing to export.
    auto empty = make<ZProjectContainer>(ZProjectContainer::definitionId);
    screen = show(empty.get(), std::make_unique<ZConsoleBOMExporter>());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getNumRows(), 0);
    EXPECT_FALSE(screen->ZgetExportButton().isEnabled());
}

TEST(ZConsoleBOMScreen, aRowOrColumnOutOfRangeIsLoggedAndGetsNothing)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZLogCapture log;
    ZConsoleBOMScreen screen;
    juce::Image image(juce::Image::ARGB, 40, 20, true);
    juce::Graphics g(image);
    screen.paintCell(g, 0, 1, 40, 20, false);
    screen.ZsetProject(nullptr);
    screen.paintCell(g, -1, 2, 40, 20, false);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZConsoleBOMScreen::paintCell: Invalid row number",
                                                      "ZConsoleBOMScreen::paintCell: Invalid row number" }));
    EXPECT_FALSE(screen.ZgetExportButton().isEnabled());
}
