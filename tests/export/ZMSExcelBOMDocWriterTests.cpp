#include "../model/ZLogCapture.h"
#include "ZSpreadsheetTestSupport.h"
#include "app/ZFixedTexts.h"
#include "export/ZMSExcelBOMDocWriter.h"
#include "platform/ZSafeFileWriter.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace ZSpreadsheetTest;

namespace
{
/** One bill of materials: the names of rows 1 to 3 and its entries. */
struct BOM
{
    juce::String project, company, author;
    int entries = 0;
    bool cables = false;
};

juce::StringArray equipmentRow(int i, bool cables)
{
    // Every third entry continues the item before it, as the dialog passes such lines.
    const bool continues = i % 3 == 2;
    const bool hasCable = cables && i % 2 == 0;
    return { continues ? " " : juce::String(i + 1),
             continues ? " " : "Device " + juce::String(i),
             continues ? " " : "Acme Audio",
             continues ? " " : "Model " + juce::String(i % 17),
             continues ? " " : "Option " + juce::String(i % 4),
             "Input " + juce::String(i % 8 + 1),
             hasCable ? "Cable " + juce::String(i / 2 + 1) : " " };
}

juce::StringArray cableRow(int i)
{
    return { "CAT6", "C-" + juce::String(i), juce::String(i % 30 + 1) + " m", "Run " + juce::String(i) };
}

/** Prepares, adds the rows as the dialog does (a cable row right after its equipment row) and
    generates into the file. */
bool exportBOM(const BOM& bom, const juce::File& output)
{
    if (! ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(bom.project, bom.company, bom.author))
        return false;
    for (int i = 0; i < bom.entries; ++i)
    {
        const auto row = equipmentRow(i, bom.cables);
        ZMSExcelBOMDocWriter::ZaddEquipmentRow(row[0], row[1], row[2], row[3], row[4], row[5], row[6]);
        if (bom.cables && i % 2 == 0)
        {
            const auto cable = cableRow(i);
            ZMSExcelBOMDocWriter::ZaddCableRow(i / 2 + 1, cable[0], cable[1], cable[2], cable[3]);
        }
    }
    return ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(output);
}

/** The two sheets the readers should find, with the headings of the current language. */
std::vector<Sheet> expectedSheets(const BOM& bom)
{
    const auto ui = [](int id) { return ZgetUIText(id); };
    const auto info = [&](juce::Array<juce::var>& rows)
    {
        rows.add(textRow({ ui(569), bom.company.isEmpty() ? "  " : bom.company }));
        rows.add(textRow({ ui(298), bom.project.isEmpty() ? " " : bom.project }));
        rows.add(textRow({ ui(401), bom.author.isEmpty() ? "   " : bom.author }));
        rows.add(juce::Array<juce::var>());
    };

    Sheet equipment { ui(566), {}, {} };
    info(equipment.rows);
    equipment.rows.add(textRow({ ui(566) }));
    equipment.rows.add(juce::Array<juce::var>());
    equipment.rows.add(textRow({ ui(506), ui(131), ui(111), ui(152), ui(831), ui(555), ui(567) }));

    Sheet cable { ui(568), {}, {} };
    info(cable.rows);
    cable.rows.add(textRow({ ui(568) }));
    cable.rows.add(juce::Array<juce::var>());
    cable.rows.add(textRow({ ui(556), ui(557), ui(147), ui(558), ui(559) }));

    int cables = 0;
    for (int i = 0; i < bom.entries; ++i)
    {
        equipment.rows.add(textRow(equipmentRow(i, bom.cables)));
        if (bom.cables && i % 2 == 0)
        {
            juce::Array<juce::var> row { juce::var(i / 2 + 1) };
            for (const auto& text : cableRow(i))
                row.add(text);
            cable.rows.add(row);
            ++cables;
        }
    }
    equipment.dimension = "A1:G" + juce::String(7 + bom.entries);
    cable.dimension = "A1:E" + juce::String(7 + cables);
    // The sheets keep their template names whatever the language.
    equipment.name = "Equipment List";
    cable.name = "Cable List";
    return { equipment, cable };
}

class ZMSExcelBOMDocWriterTest : public ::testing::Test
{
protected:
    ZTempFolder out;
};
} // namespace

TEST_F(ZMSExcelBOMDocWriterTest, bothReadersReadTheRowsOfEveryBillOfMaterials)
{
    const BOM cases[] = {
        { "", "", "", 0, false },
        { "Hall", "Zanvor Sites", "Ann", 5, true },
        { "Hall", "Zanvor Sites", "Ann", 5, false },
        { "Stadium", "Big & Co", "Bo", 10000, true },
        { "Stadium", "Big & Co", "Bo", 10000, false },
    };
    for (const auto& bom : cases)
    {
        SCOPED_TRACE(bom.entries);
        SCOPED_TRACE(bom.cables);
        const auto file = out.ZgetChildFile("bom.xlsx");
        ASSERT_TRUE(exportBOM(bom, file));
        const auto report = readWorkbook(file, expectedSheets(bom));
        EXPECT_TRUE((bool) report["ok"]) << problemsOf(report);

        // The package lists its content types first and the other parts in path order.
        const auto* entries = report["entries"].getArray();
        ASSERT_NE(entries, nullptr);
        ASSERT_EQ(entries->size(), 10);
        EXPECT_EQ((*entries)[0].toString(), "[Content_Types].xml");
        for (int i = 2; i < entries->size(); ++i)
            EXPECT_LT((*entries)[i - 1].toString().compare((*entries)[i].toString()), 0);
    }
}

TEST_F(ZMSExcelBOMDocWriterTest, theFixedTextsKeepTheirIndicesWhateverTheNamesAre)
{
    struct Case
    {
        const char *project, *company, *author;
    };
    // Empty names give placeholders of one, two and three blanks; names equal to fixed texts (and to
    // each other) still get entries of their own at 15, 16 and 18.
    for (const auto& c : { Case { "", "", "" }, Case { "Company :", "Project: ", "Company :" } })
    {
        SCOPED_TRACE(c.project);
        const BOM bom { c.project, c.company, c.author, 3, true };
        const auto file = out.ZgetChildFile("bom.xlsx");
        ASSERT_TRUE(exportBOM(bom, file));
        const auto report = readWorkbook(file, expectedSheets(bom));
        EXPECT_TRUE((bool) report["ok"]) << problemsOf(report);

        const auto strings = stringsOf(report);
        ASSERT_GE(strings.size(), 20u);
        EXPECT_EQ(strings[14], "Company :");
        EXPECT_EQ(strings[13], "Project: ");
        EXPECT_EQ(strings[15], *c.project ? c.project : " ");
        EXPECT_EQ(strings[16], *c.company ? c.company : "  ");
        EXPECT_EQ(strings[18], *c.author ? c.author : "   ");
        EXPECT_EQ(strings[19], "Device Options");
    }
}

TEST_F(ZMSExcelBOMDocWriterTest, aTextInManyCellsIsOneEntryAndEveryCellIsCounted)
{
    const BOM bom { "Hall", "Zanvor Sites", "Ann", 6, false };
    const auto file = out.ZgetChildFile("bom.xlsx");
    ASSERT_TRUE(exportBOM(bom, file));
    const auto report = readWorkbook(file, expectedSheets(bom));
    EXPECT_TRUE((bool) report["ok"]) << problemsOf(report);

    const auto strings = stringsOf(report);
    EXPECT_EQ(std::count(strings.begin(), strings.end(), "Acme Audio"), 1);
    EXPECT_EQ(std::count(strings.begin(), strings.end(), " "), 1) << "one entry for every blank cell";
    EXPECT_EQ((int) report["count"], 20 + 6 * 7);
    EXPECT_EQ((int) report["uniqueCount"], (int) strings.size());
}

TEST_F(ZMSExcelBOMDocWriterTest, markupCharactersAreStoredEscapedAndReadBackUnchanged)
{
    const juce::String odd = "Rack <A> & \"B\" 'C'";
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZprepareBOMTempDocument(odd, "Bell\x07 Co", "Ann"));
    ZMSExcelBOMDocWriter::ZaddEquipmentRow("1", odd, "Line\nbreak", " ", " ", " ", " ");
    const auto file = out.ZgetChildFile("bom.xlsx");
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(file));

    const auto part = ZMSExcelBOMDocWriter::ZgetWorkFolder().getChildFile("xl/sharedStrings.xml").loadFileAsString();
    EXPECT_TRUE(part.contains("<si><t>Rack &lt;A&gt; &amp; &quot;B&quot; &apos;C&apos;</t></si>")) << part;
    EXPECT_TRUE(part.startsWith(ZSpreadsheetTexts::sharedStringsStart));

    BOM bom { odd, "Bell Co", "Ann", 0, false };
    auto sheets = expectedSheets(bom);
    sheets[0].rows.add(textRow({ "1", odd, "Line\nbreak", " ", " ", " ", " " }));
    sheets[0].dimension = "A1:G8";
    const auto report = readWorkbook(file, sheets);
    EXPECT_TRUE((bool) report["ok"]) << problemsOf(report);
}

TEST_F(ZMSExcelBOMDocWriterTest, aSecondGenerationWritesTheSameRowsAgain)
{
    const BOM bom { "Hall", "Zanvor Sites", "Ann", 5, true };
    const auto first = out.ZgetChildFile("first.xlsx");
    const auto second = out.ZgetChildFile("second.xlsx");
    ASSERT_TRUE(exportBOM(bom, first));
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(second));

    for (const char* part : { "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml" })
    {
        juce::MemoryBlock a, b;
        juce::MemoryBlock fileA, fileB;
        ASSERT_TRUE(first.loadFileAsData(fileA) && second.loadFileAsData(fileB));
        ASSERT_TRUE(ZunzipEntry(fileA.getSize(), fileA.getData(), part, a)) << part;
        ASSERT_TRUE(ZunzipEntry(fileB.getSize(), fileB.getData(), part, b)) << part;
        EXPECT_EQ(a, b) << part;
    }
    EXPECT_TRUE((bool) readWorkbook(second, expectedSheets(bom))["ok"]);
}

TEST_F(ZMSExcelBOMDocWriterTest, theWorkFolderBelongsToThisProcessAndIsRebuiltByEachPreparation)
{
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZprepareBOMTempDocument("Hall", "", ""));
    const auto folder = ZMSExcelBOMDocWriter::ZgetWorkFolder();
    EXPECT_EQ(folder.getParentDirectory(), juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()));
    EXPECT_EQ(folder.getFileName(), "BOM_Excel_temp_" + juce::String((int) ::getpid()));

    const auto leftover = folder.getChildFile("xl/leftover.xml");
    ASSERT_TRUE(leftover.replaceWithText("<x/>"));
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZprepareBOMTempDocument("Hall", "", ""));
    EXPECT_FALSE(leftover.exists());
    EXPECT_TRUE(folder.getChildFile("xl/worksheets/sheet2.xml").existsAsFile());
}

TEST_F(ZMSExcelBOMDocWriterTest, aFailureLogsItsLineAndLeavesAnExistingTargetAsItWas)
{
    const auto withoutMarker = [](const char* marker)
    {
        return [marker](const juce::String& text) -> std::optional<juce::String>
        { return text.replace(marker, "<dimension ref=\"A1:Z"); };
    };
    const auto withoutSheetData = [](const juce::String& text) -> std::optional<juce::String>
    { return text.replace("</sheetData>", "<sheetData/>"); };
    const auto leftOut = [](const juce::String&) -> std::optional<juce::String> { return std::nullopt; };

    const auto noEquipmentMarker = changedTemplate("BOM_Excel_xlsx", "xl/worksheets/sheet1.xml",
                                                   withoutMarker(ZSpreadsheetTexts::equipmentDimension));
    const auto noCableMarker =
        changedTemplate("BOM_Excel_xlsx", "xl/worksheets/sheet2.xml", withoutMarker(ZSpreadsheetTexts::cableDimension));
    const auto noSheetData = changedTemplate("BOM_Excel_xlsx", "xl/worksheets/sheet2.xml", withoutSheetData);
    const auto noCableSheet = changedTemplate("BOM_Excel_xlsx", "xl/worksheets/sheet2.xml", leftOut);

    const auto target = out.ZgetChildFile("bom.xlsx");
    const std::string before = "the user's earlier workbook";
    ASSERT_TRUE(target.replaceWithText(before));
    expectFailuresLeaveTheTarget(
        {
            { nullptr, "ZMSExcelDocWriter::ZprepareTempDocument: Error unzip resource: BOM_Excel_xlsx" },
            { &noEquipmentMarker, "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate equipment dimension" },
            { &noCableMarker, "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate cable dimension" },
            { &noSheetData, "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate sheet data" },
            { &noCableSheet, "ZMSExcelBOMDocWriter::ZprepareBOMTempDocument: Cannot locate sheet file" },
        },
        [] { return ZMSExcelBOMDocWriter::ZprepareBOMTempDocument("Hall", "", ""); },
        [](const juce::File& file) { return ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(file); },
        "ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile: directory does not exists: "
            + ZMSExcelBOMDocWriter::ZgetWorkFolder().getFileName().toStdString(),
        target);

    // A target that may not be replaced is refused once the package is made.
    ASSERT_TRUE(ZMSExcelBOMDocWriter::ZprepareBOMTempDocument("Hall", "", ""));
    ASSERT_EQ(::chmod(target.getFullPathName().toRawUTF8(), 0444), 0);
    ZLogCapture log;
    EXPECT_FALSE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(target));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZMSExcelDocWriter::ZgenerateExcelFile: cannot write file: "
                                          + target.getFullPathName().toStdString() }));
    EXPECT_EQ(ZreadFileBytes(target), before);
    EXPECT_EQ(filesBelow(out.ZgetFolder()), juce::StringArray { "bom.xlsx" });

    // So is a target whose folder is a file.
    const auto blocked = out.ZgetChildFile("bom.xlsx/inside.xlsx");
    EXPECT_FALSE(ZMSExcelBOMDocWriter::ZgenerateBOMExcelFile(blocked));
    EXPECT_EQ(ZreadFileBytes(target), before);
    EXPECT_EQ(filesBelow(out.ZgetFolder()), juce::StringArray { "bom.xlsx" });
}

TEST_F(ZMSExcelBOMDocWriterTest, theHeadingsAreThoseOfTheLanguageInUse)
{
    const int previous = ZgetUITextLanguage();
    for (const auto& c : languageCases())
    {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(ZsetTextLanguage(c.language));
        const BOM bom { c.project, "Zanvor", "Anna", 2, true };
        const auto file = out.ZgetChildFile("bom.xlsx");
        const bool exported = exportBOM(bom, file);
        const auto sheets = expectedSheets(bom);
        ZsetTextLanguage(previous);
        ASSERT_TRUE(exported);
        const auto report = readWorkbook(file, sheets);
        EXPECT_TRUE((bool) report["ok"]) << problemsOf(report);
    }
}

TEST(ZSpreadsheetTemplates, theEmbeddedPackagesHoldTheTemplatePartsOfTheSourceTree)
{
    for (const char* name : { "BOM_Excel", "ThirdParty_Excel" })
    {
        SCOPED_TRACE(name);
        const auto parts = ZgetSourceTreeFolder().getChildFile("export/templates").getChildFile(name);
        int size = 0;
        const char* bytes = ZgetNamedResource((juce::String(name) + "_xlsx").toRawUTF8(), size);
        ASSERT_NE(bytes, nullptr);

        auto expected = filesBelow(parts);
        expected.removeString("[Content_Types].xml");
        expected.insert(0, "[Content_Types].xml");
        EXPECT_EQ(ZUtility::ZlistZipEntryNames(ZgetBuildTreeFolder()
                                                   .getChildFile("generated/spreadsheets")
                                                   .getChildFile(juce::String(name) + ".xlsx")),
                  expected);
        for (const auto& part : expected)
        {
            juce::MemoryBlock entry;
            ASSERT_TRUE(ZunzipEntry((size_t) size, bytes, part, entry)) << part;
            EXPECT_EQ(entry.toString(), parts.getChildFile(part).loadFileAsString()) << part;
        }
    }
}
