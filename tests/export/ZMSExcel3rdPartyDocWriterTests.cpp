#include "../model/ZLogCapture.h"
#include "../thirdparty/Z3rdPartyControlNameTestSupport.h"
#include "ZSpreadsheetTestSupport.h"
#include "app/ZFixedTexts.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "export/Z3rdPartyControlSpreadsheetExporter.h"
#include "export/ZMSExcel3rdPartyDocWriter.h"
#include "text/ZTextLookup.h"
#include "thirdparty/Z3rdPartyControlTableModel.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace ZSpreadsheetTest;

namespace
{
/** The site of the 3rd-party name tests plus four DSP devices that publish ten control elements
    each: numbers that step, Booleans that toggle, a string and one without a data type, over
    several channels of two modules. */
class ZMSExcel3rdPartyDocWriterTest : public Z3rdPartyNameTest::NameSite
{
protected:
    ZMSExcel3rdPartyDocWriterTest()
    {
        const auto xml = juce::parseXML(
            "<DEFINITION ID=\"9300002\" NAME=\"MIX____0\" DESC=\"Mixer\">"
            "<DSP_PARAMETER ID=\"1\" NAME=\"Gain\" D_MIN=\"-100\" D_MAX=\"12\" THIRD_TYPE=\"3\" THIRD_INC=\"TRUE\"/>"
            "<DSP_PARAMETER ID=\"2\" NAME=\"Mute\" D_MIN=\"0\" D_MAX=\"1\" THIRD_TYPE=\"1\" THIRD_TOGGLE=\"TRUE\"/>"
            "<DSP_PARAMETER ID=\"3\" NAME=\"Source &amp; &lt;Bus&gt;\" D_MIN=\"0\" D_MAX=\"7\" THIRD_TYPE=\"2\"/>"
            "<DSP_PARAMETER ID=\"4\" NAME=\"Scene\" D_MIN=\"0\" D_MAX=\"9\"/></DEFINITION>");
        mixer.ZloadXML(xml.get());

        for (const char* name : { "Lobby", "Roof & Deck", "Stage \"Main\"", "Yard 'B'" })
        {
            auto* device = ZModelTest::addDevice<ZModelTest::TestDSPDevice>(*project);
            device->placeUnder(project.get());
            device->ZsetName(name);
            for (int k = 0; k < 10; ++k)
            {
                const int module = k < 6 ? 1 : 2;
                const auto address = (juce::int32)((7 << 24) | ((k / 4) << 16) | (k % 4 + 1));
                auto entry = std::make_unique<ZDSP3rdPartyControlConfigEntry>(
                    address, juce::String(name) + " control " + juce::String(k));
                entry->ZfillListing(k + 1, device->ZgetCompID(), name, (juce::uint16) module,
                                    module == 1 ? "Mixer" : "Matrix", &mixer);
                device->listingEntries.push_back(std::move(entry));
            }
        }
    }

    /** The rows the manager window hands on. */
    std::vector<juce::StringArray> exportRows(ZProjectContainer& site) const
    {
        Z3rdPartyControlTableModel model;
        model.ZsetProject(&site);
        return model.ZgetExportRows();
    }

    static bool exportList(const juce::String& project, const juce::String& company, const juce::String& author,
                           const std::vector<juce::StringArray>& rows, const juce::File& output)
    {
        // As the manager window exports: through the exporter the shell hands it.
        Z3rdPartyControlSpreadsheetExporter exporter;
        return exporter.ZprepareDocument(project, company, author, rows) && exporter.ZgenerateFile(output);
    }

    static Sheet expectedSheet(const juce::String& project, const juce::String& company, const juce::String& author,
                               const std::vector<juce::StringArray>& rows)
    {
        const auto ui = [](int id) { return ZgetUIText(id); };
        Sheet sheet { "Control Elements", "A1:O" + juce::String(7 + (int) rows.size()), {} };
        sheet.rows.add(textRow({ ui(569), company.isEmpty() ? "N/A" : company }));
        sheet.rows.add(textRow({ ui(298), project }));
        sheet.rows.add(textRow({ ui(401), author.isEmpty() ? "Unknown" : author }));
        sheet.rows.add(juce::Array<juce::var>());
        sheet.rows.add(textRow({ ui(564) }));
        sheet.rows.add(juce::Array<juce::var>());
        juce::StringArray headings;
        for (const int id : { 131, 506, 547, 548, 549, 550, 493, 494, 159, 474, 475, 495, 496, 497, 498 })
            headings.add(ui(id));
        sheet.rows.add(textRow(headings));
        for (const auto& row : rows)
            sheet.rows.add(textRow(row));
        return sheet;
    }

    ZDSPModuleDefinition mixer;
    ZTempFolder out;
};
} // namespace

TEST_F(ZMSExcel3rdPartyDocWriterTest, bothReadersReadTheControlElementsOfTheProject)
{
    const auto rows = exportRows(*project);
    ASSERT_EQ(rows.size(), 40u);
    const auto none = exportRows(*emptyProject);
    ASSERT_TRUE(none.empty());

    struct Case
    {
        const char *project, *company, *author;
        const std::vector<juce::StringArray>* rows;
    };
    for (const auto& c : { Case { "Hall", "Zanvor Sites", "Ann", &rows }, Case { "", "", "", &none } })
    {
        SCOPED_TRACE(c.rows->size());
        const auto file = out.ZgetChildFile("controls.xlsx");
        ASSERT_TRUE(exportList(c.project, c.company, c.author, *c.rows, file));
        const auto report = readWorkbook(file, { expectedSheet(c.project, c.company, c.author, *c.rows) });
        EXPECT_TRUE((bool) report["ok"]) << problemsOf(report);

        const auto strings = stringsOf(report);
        ASSERT_GE(strings.size(), 22u);
        EXPECT_EQ(strings[2], c.project);
        EXPECT_EQ(strings[3], *c.company ? c.company : "N/A");
        EXPECT_EQ(strings[5], *c.author ? c.author : "Unknown");
        EXPECT_EQ(strings[21], "Support Increment");
        EXPECT_EQ((int) report["count"], 22 + 15 * (int) c.rows->size());
        for (const char* shared : { "Yes", "No", "Read and Write" })
            EXPECT_LE(std::count(strings.begin(), strings.end(), shared), 1) << shared;
    }
}

TEST_F(ZMSExcel3rdPartyDocWriterTest, aFailureLogsItsLineAndLeavesAnExistingTargetAsItWas)
{
    const auto noMarker =
        changedTemplate("ThirdParty_Excel_xlsx", "xl/worksheets/sheet1.xml",
                        [](const juce::String& text) -> std::optional<juce::String>
                        { return text.replace(ZSpreadsheetTexts::thirdPartyDimension, "<dimension ref=\"A1:Z"); });
    const auto noSheetData = changedTemplate("ThirdParty_Excel_xlsx", "xl/worksheets/sheet1.xml",
                                             [](const juce::String& text) -> std::optional<juce::String>
                                             { return text.replace("<sheetViews>", "<sheetView/>"); });
    const auto noSheet =
        changedTemplate("ThirdParty_Excel_xlsx", "xl/worksheets/sheet1.xml",
                        [](const juce::String&) -> std::optional<juce::String> { return std::nullopt; });
    const auto target = out.ZgetChildFile("controls.xlsx");
    ASSERT_TRUE(target.replaceWithText("the user's earlier list"));
    const auto workFolder = ZMSExcel3rdPartyDocWriter::ZgetWorkFolder();
    EXPECT_EQ(workFolder.getFileName(), "ThirdParty_Excel_temp_" + juce::String((int) ::getpid()));
    expectFailuresLeaveTheTarget(
        {
            { nullptr, "ZMSExcelDocWriter::ZprepareTempDocument: Error unzip resource: ThirdParty_Excel_xlsx" },
            { &noMarker, "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet dimension" },
            { &noSheetData, "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet data" },
            { &noSheet, "ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument: Cannot locate sheet file" },
        },
        [] { return ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument("Hall", "", ""); },
        [](const juce::File& file) { return ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(file); },
        "ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile: directory does not exists: "
            + workFolder.getFileName().toStdString(),
        target);

    // A row of another width is refused and adds nothing.
    ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zprepare3rdPartyTempDocument("Hall", "", ""));
    ZLogCapture log;
    EXPECT_FALSE(ZMSExcel3rdPartyDocWriter::ZaddControlRow({ "Lobby", "1" }));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZMSExcel3rdPartyDocWriter::ZaddControlRow: Expected 15 texts, got 2" }));
    const auto file = out.ZgetChildFile("empty.xlsx");
    ASSERT_TRUE(ZMSExcel3rdPartyDocWriter::Zgenerate3rdPartyExcelFile(file));
    EXPECT_TRUE((bool) readWorkbook(file, { expectedSheet("Hall", "", "", {}) })["ok"]);
}

TEST_F(ZMSExcel3rdPartyDocWriterTest, theHeadingsAreThoseOfTheLanguageInUse)
{
    const int previous = ZgetUITextLanguage();
    for (const auto& c : languageCases())
    {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(ZsetTextLanguage(c.language));
        const juce::String name = c.project;
        const auto rows = exportRows(*project);
        const auto file = out.ZgetChildFile("controls.xlsx");
        const bool exported = exportList(name, "Zanvor", "Anna", rows, file);
        const auto sheet = expectedSheet(name, "Zanvor", "Anna", rows);
        ZsetTextLanguage(previous);
        ASSERT_TRUE(exported);
        const auto report = readWorkbook(file, { sheet });
        EXPECT_TRUE((bool) report["ok"]) << problemsOf(report);
    }
}
