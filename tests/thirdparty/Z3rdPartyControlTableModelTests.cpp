#include "../model/ZLogCapture.h"
#include "Z3rdPartyControlNameTestSupport.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "text/ZTextLookup.h"
#include "thirdparty/Z3rdPartyControlTableModel.h"

using TableModel = Z3rdPartyControlTableModel;
using Z3rdPartyNameTest::NameSite;

namespace
{
/** The entries of the site: Hall's output publishes Gain, Mute and Level, Foyer's output Gain and
    Polarity; a test DSP device "Zone" of another DSP type lists one entry of a module whose
    parameter has the data type code 7, for which no text is defined. */
class Z3rdPartyControlTableModelTest : public NameSite
{
protected:
    Z3rdPartyControlTableModelTest()
    {
        if (devices.size() != 2)
            return;
        hall = devices[0];
        foyer = devices[1];
        hallOut = output(*hall);
        foyerOut = output(*foyer);
        for (const auto& [module, parameter, name] :
             { std::tuple { hallOut, Z3rdPartyNameTest::gain, "HallGain" },
               std::tuple { hallOut, Z3rdPartyNameTest::mute, "HallMute" },
               std::tuple { hallOut, Z3rdPartyNameTest::level, "HallLevel" },
               std::tuple { foyerOut, Z3rdPartyNameTest::gain, "FoyerGain" },
               std::tuple { foyerOut, Z3rdPartyNameTest::polarity, "FoyerPolarity" } })
            EXPECT_TRUE(module->ZrequestAdd3rdPartyConfig(addressOf(*module, parameter), name)) << name;

        zone = ZModelTest::addDevice<ZModelTest::TestDSPDevice>(*project);
        zone->placeUnder(project.get());
        zone->ZsetName("Zone");
        const auto definitionXml = juce::parseXML("<DEFINITION ID=\"9300001\" NAME=\"ODD____0\" DESC=\"Odd\">"
                                                  "<DSP_PARAMETER ID=\"5\" NAME=\"Scene\" D_MIN=\"0\" D_MAX=\"9\" "
                                                  "THIRD_TYPE=\"7\" THIRD_INC=\"TRUE\"/></DEFINITION>");
        oddModule.ZloadXML(definitionXml.get());
        auto entry = std::make_unique<ZDSP3rdPartyControlConfigEntry>(0x00000005, "ZoneScene");
        entry->ZfillListing(1, zone->ZgetCompID(), "Zone", 77, "Odd", &oddModule);
        zone->listingEntries.push_back(std::move(entry));
        listener.changes = 0;
    }

    std::vector<std::string> column(const TableModel& model, int columnId) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < model.ZgetNumRows(); ++row)
            texts.push_back(model.ZgetCellText(row, columnId).toStdString());
        return texts;
    }

    ZQuarvineDSPDevice* hall = nullptr;
    ZQuarvineDSPDevice* foyer = nullptr;
    ZDSPModuleComponent* hallOut = nullptr;
    ZDSPModuleComponent* foyerOut = nullptr;
    ZModelTest::TestDSPDevice* zone = nullptr;
    ZDSPModuleDefinition oddModule;
};
} // namespace

TEST_F(Z3rdPartyControlTableModelTest, theRowsComeInCollectionOrderWithDeviceAndModuleNamesWhereTheyChange)
{
    ASSERT_NE(hallOut, nullptr);
    TableModel model;
    model.ZsetProject(project.get());
    ASSERT_EQ(model.ZgetNumRows(), 6);
    EXPECT_TRUE(model.ZcanExport());
    EXPECT_EQ(model.ZgetNote(), ZgetMessageText(183));

    EXPECT_EQ(column(model, TableModel::deviceColumn),
              (std::vector<std::string> { "Foyer", "", "Hall", "", "", "Zone" }));
    EXPECT_EQ(column(model, TableModel::moduleColumn),
              (std::vector<std::string> { "Audio Out", "", "Audio Out", "", "", "Odd" }));
    EXPECT_EQ(
        column(model, TableModel::controlNameColumn),
        (std::vector<std::string> { "FoyerGain", "FoyerPolarity", "HallGain", "HallMute", "HallLevel", "ZoneScene" }));
    EXPECT_EQ(column(model, TableModel::dataTypeColumn),
              (std::vector<std::string> { "Number", "None", "Number", "Boolean", "Number", "" }));
    EXPECT_EQ(column(model, TableModel::capabilityColumn),
              (std::vector<std::string> { "Read and Write", "Read and Write", "Read and Write", "Read and Write",
                                          "Read Only", "Read and Write" }));
    EXPECT_EQ(column(model, TableModel::supportToggleColumn),
              (std::vector<std::string> { "No", "No", "No", "Yes", "No", "No" }));
    EXPECT_EQ(column(model, TableModel::supportIncrementColumn),
              (std::vector<std::string> { "Yes", "No", "Yes", "No", "No", "Yes" }));
    EXPECT_EQ(column(model, TableModel::deleteColumn), std::vector<std::string>(6, "Delete"));
    EXPECT_EQ(model.ZgetCellComponent(0, TableModel::controlNameColumn), TableModel::CellComponent::nameEditor);
    EXPECT_EQ(model.ZgetCellComponent(0, TableModel::deleteColumn), TableModel::CellComponent::deleteButton);
    EXPECT_EQ(model.ZgetCellComponent(0, TableModel::deviceColumn), TableModel::CellComponent::none);
    EXPECT_EQ(TableModel::ZgetRowColour(0, false), 0u);
    EXPECT_EQ(TableModel::ZgetRowColour(1, false), TableModel::oddRowColour);
    EXPECT_EQ(TableModel::ZgetRowColour(1, true), TableModel::selectedRowColour);

    const auto columns = TableModel::ZgetColumns();
    ASSERT_EQ(columns.size(), 16u);
    for (const auto& c : columns)
        EXPECT_EQ(c.hiddenAtStart, c.id >= 10) << c.id;
    EXPECT_EQ(columns[6].header, "Control Name");
    EXPECT_TRUE(columns[7].fixedWidth);
}

TEST_F(Z3rdPartyControlTableModelTest, theExportRowsFollowTheSpreadsheetsColumnOrder)
{
    ASSERT_NE(hallOut, nullptr);
    TableModel model;
    model.ZsetProject(project.get());
    const auto rows = model.ZgetExportRows();
    std::vector<std::string> lines;
    for (const auto& row : rows)
        lines.push_back(row.joinIntoString("|").toStdString());
    EXPECT_EQ(lines,
              (std::vector<std::string> {
                  "Foyer|1|Audio Out|1|N/A|Gain|FoyerGain|Number|Read and Write|12.0|-100.0|12000|-100000|No|Yes",
                  " |2| |1|N/A|Polarity|FoyerPolarity|None|Read and Write|Inverted|Normal|1|0|No|No",
                  "Hall|1|Audio Out|1|N/A|Gain|HallGain|Number|Read and Write|12.0|-100.0|12000|-100000|No|Yes",
                  " |2| |1|N/A|Mute|HallMute|Boolean|Read and Write|On|Off|1|0|Yes|No",
                  " |3| |1|N/A|Level|HallLevel|Number|Read Only|24.0|-100.0|24000|-100000|No|No",
                  "Zone|1|Odd|1|N/A|Scene|ZoneScene| |Read and Write|9|0|9|0|No|Yes",
              }));
}

TEST_F(Z3rdPartyControlTableModelTest, aProjectWithoutEntriesShowsItsNoteAndOffersNoExport)
{
    TableModel model;
    model.ZsetProject(emptyProject.get());
    EXPECT_EQ(model.ZgetNumRows(), 0);
    EXPECT_FALSE(model.ZcanExport());
    EXPECT_EQ(model.ZgetNote(), ZgetMessageText(184));
    EXPECT_TRUE(model.ZgetExportRows().empty());

    ZLogCapture log;
    EXPECT_EQ(model.ZgetCellText(0, TableModel::deviceColumn), "");
    EXPECT_EQ(model.ZgetCellComponent(-1, TableModel::controlNameColumn), TableModel::CellComponent::none);
    EXPECT_FALSE(model.ZcellTextCommitted(0, TableModel::controlNameColumn, "Anything"));
    model.ZsetProject(project.get());
    EXPECT_EQ(model.ZgetCellText(0, 17), "");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid row number",
                  "ZConsole3rdPartyControlManagerScreen::refreshComponentForCell: Invalid row number",
                  "ZConsole3rdPartyControlManagerScreen::paintCell: Invalid Column ID",
              }));

    // Another project, or none, leaves nothing of the one before.
    model.ZsetProject(nullptr);
    EXPECT_EQ(model.ZgetNumRows(), 0);
    EXPECT_FALSE(model.ZcellButtonClicked(0, TableModel::deleteColumn));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(Z3rdPartyControlTableModelTest, aRenameFollowsItsRulesAndTellsTheListenersOnce)
{
    ASSERT_NE(hallOut, nullptr);
    const auto tooLong = juce::String::repeatedString("x", 33);
    const struct
    {
        juce::String name;
        bool accepted;
        juce::String warning;
        int changes;
    } cases[] = {
        { "HallGain", true, {}, 0 },
        { "", false, ZgetMessageText(90), 0 },
        { "Hall=Gain \"1\"", false, ZgetMessageText(154) + "=\" ", 0 },
        { tooLong, false, ZgetMessageText(280), 0 },
        { "HallMute", false, ZgetMessageText(155), 0 },
        { "FoyerGain", true, {}, 1 }, // names are unique per device only
        { juce::String::repeatedString("y", 32), true, {}, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TableModel model;
        model.ZsetProject(project.get());
        alerts.shown.clear();
        listener.changes = 0;
        const int hallGainRow = 2;
        ASSERT_EQ(model.ZgetCellText(hallGainRow, TableModel::controlNameColumn), "HallGain");

        EXPECT_EQ(model.ZcellTextCommitted(hallGainRow, TableModel::controlNameColumn, c.name), c.accepted);
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? std::vector<juce::String>() : std::vector { c.warning });
        EXPECT_EQ(listener.changes, c.changes);
        const auto shown = model.ZgetCellText(hallGainRow, TableModel::controlNameColumn);
        EXPECT_EQ(shown, c.accepted ? c.name : juce::String("HallGain"));
        EXPECT_NE(savedList(*hallOut).find("N=\"" + shown.toStdString() + "\""), std::string::npos);

        // Back to the starting name for the next case.
        if (shown != "HallGain")
        {
            ASSERT_TRUE(model.ZcellTextCommitted(hallGainRow, TableModel::controlNameColumn, "HallGain"));
        }
    }
}

TEST_F(Z3rdPartyControlTableModelTest, aDeleteAsksFirstAndRegroupsTheRowsOfTheModule)
{
    ASSERT_NE(hallOut, nullptr);
    TableModel model;
    model.ZsetProject(project.get());
    const int hallGainRow = 2;

    alerts.ZqueueAnswer(0); // No
    EXPECT_FALSE(model.ZcellButtonClicked(hallGainRow, TableModel::deleteColumn));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askYesNo);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(185) + "\"HallGain\".\n\n" + ZgetMessageText(36));
    EXPECT_EQ(model.ZgetNumRows(), 6);
    EXPECT_EQ(listener.changes, 0);

    alerts.ZqueueAnswer(1); // Yes
    EXPECT_TRUE(model.ZcellButtonClicked(hallGainRow, TableModel::deleteColumn));
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(savedList(*hallOut).find("HallGain"), std::string::npos);
    EXPECT_EQ(column(model, TableModel::controlNameColumn),
              (std::vector<std::string> { "FoyerGain", "FoyerPolarity", "HallMute", "HallLevel", "ZoneScene" }));
    // Hall's next row now carries the device and module names.
    EXPECT_EQ(column(model, TableModel::deviceColumn), (std::vector<std::string> { "Foyer", "", "Hall", "", "Zone" }));
    EXPECT_EQ(column(model, TableModel::moduleColumn),
              (std::vector<std::string> { "Audio Out", "", "Audio Out", "", "Odd" }));
    EXPECT_EQ(model.ZgetCellText(2, TableModel::itemsColumn), "1");
    EXPECT_EQ(alerts.shown.size(), 2u);
}
