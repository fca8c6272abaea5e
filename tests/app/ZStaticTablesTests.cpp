#include "app/ZComponentCategories.h"
#include "app/ZEditionTables.h"
#include "app/ZFirmwareNames.h"
#include "app/ZFixedTexts.h"
#include "app/ZLanguagesAndRegions.h"
#include "app/ZPickLists.h"
#include "app/ZUtility.h"
#include "text/ZTextLookup.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <set>

TEST(ZComponentCategories, hiddenDefinitionsAreNotListed)
{
    EXPECT_FALSE(ZfindComponentCategories("HIDDEN", "SPEAKER").listed);
    EXPECT_FALSE(ZfindComponentCategories("SPEAKER", "HIDDEN").listed);
    EXPECT_TRUE(ZfindComponentCategories("SPEAKER", "MIC").listed);
}

TEST(ZComponentCategories, unknownIdsShowThemselvesWithOrder900)
{
    const auto branches = ZfindComponentCategories("NO_SUCH_CATEGORY", "FILTERS");
    EXPECT_EQ(branches.mainText, "NO_SUCH_CATEGORY");
    EXPECT_EQ(branches.mainOrder, 900);
    EXPECT_EQ(branches.mainRow, -1);
    EXPECT_EQ(branches.subRow, 30);
    EXPECT_EQ(branches.subOrder, 206);
    EXPECT_EQ(branches.subText, ZgetUIText(67));
}

TEST(ZComponentCategories, theRowOfARepeatedIdDependsOnWhereTheScanStops)
{
    // Both known after row 23: the equipment row counts.
    auto branches = ZfindComponentCategories("SPEAKER", "CONFERENCING");
    EXPECT_EQ(branches.subRow, 23);
    EXPECT_EQ(branches.subOrder, 121);
    EXPECT_EQ(branches.subText, ZgetUIText(872));
    EXPECT_EQ(branches.mainOrder, 116);

    // The main id is found only at row 36, so row 34 replaces the sub-category on the way.
    branches = ZfindComponentCategories("CONTROLS", "CONFERENCING");
    EXPECT_EQ(branches.subRow, 34);
    EXPECT_EQ(branches.subOrder, 210);
    EXPECT_EQ(branches.subText, ZgetUIText(960));
    EXPECT_EQ(branches.mainRow, 36);
}

TEST(ZComponentCategories, tableEndsWithTheHiddenCategoryAndAnEmptyRow)
{
    EXPECT_STREQ(ZgetComponentCategory(0).id, "Zanvor");
    EXPECT_EQ(ZgetComponentCategory(51).order, 1000);
    EXPECT_STREQ(ZgetComponentCategory(56).id, "HIDDEN");
    EXPECT_STREQ(ZgetComponentCategory(57).id, "");
}

//==============================================================================
TEST(ZPickLists, schedulerListsCarryTheirIds)
{
    const auto years = ZgetSchedulerYears();
    ASSERT_EQ(years.size(), 51u);
    EXPECT_STREQ(years[0].text, "2015");
    EXPECT_EQ(years[0].id, 2015);
    EXPECT_STREQ(years[49].text, "2064");
    EXPECT_EQ(years[49].id, 2064);
    EXPECT_STREQ(years[50].text, "N/A");
    EXPECT_EQ(years[50].id, ZNOT_APPLICABLE_ITEM_ID);

    const auto hours = ZgetSchedulerHours();
    ASSERT_EQ(hours.size(), 25u);
    EXPECT_STREQ(hours[0].text, "00");
    EXPECT_EQ(hours[0].id, 1);
    EXPECT_STREQ(hours[23].text, "23");
    EXPECT_EQ(hours[23].id, 24);

    const auto minutes = ZgetSchedulerMinutes();
    ASSERT_EQ(minutes.size(), 61u);
    EXPECT_STREQ(minutes[7].text, "07");
    EXPECT_EQ(minutes[59].id, 60);

    const auto days = ZgetSchedulerDays();
    ASSERT_EQ(days.size(), 32u);
    EXPECT_STREQ(days[0].text, "1");
    EXPECT_STREQ(days[30].text, "31");
    EXPECT_EQ(days[30].id, 31);

    EXPECT_EQ(ZgetSchedulerMonths().size(), 13u);
    EXPECT_STREQ(ZgetSchedulerMonths()[11].text, "Dec");
    EXPECT_EQ(ZgetSchedulerRepeats().back().id, 5);
    EXPECT_STREQ(ZgetSchedulerRepeats().front().text, "One Time");
}

TEST(ZPickLists, graphRangeSelection)
{
    struct Case { double bound; int upper; int lower; };
    for (const auto& c : { Case { 45, 4, 0 }, Case { 95, 4, 0 }, Case { 80, 1, 0 }, Case { 0, 9, 0 }, Case { -5, 9, 0 } })
        EXPECT_EQ(ZselectGraphUpperRangeItem(c.bound), c.upper) << c.bound;
    EXPECT_STREQ(ZgetGraphUpperRanges()[3].text, "+50dB");
    EXPECT_STREQ(ZgetGraphUpperRanges()[8].text, "  0dB");

    EXPECT_EQ(ZselectGraphLowerRangeItem(-35), 3);
    EXPECT_STREQ(ZgetGraphLowerRanges()[2].text, "-30dB");
    EXPECT_EQ(ZselectGraphLowerRangeItem(-80), 8);
    EXPECT_EQ(ZselectGraphLowerRangeItem(-5), 3) << "no row qualifies";

    const auto& axis = ZgetGraphFrequencyAxis();
    EXPECT_NEAR(axis.logSpan, 3.0, 1e-12);
    EXPECT_NEAR(std::pow(10.0, axis.logMinimum), 20.0, 1e-9);
}

TEST(ZPickLists, deviceOptionsAndCANLayouts)
{
    EXPECT_STREQ(ZgetDSPSamplingRateName(2), "192KHz");
    EXPECT_STREQ(ZgetDSPSamplingRateName(3), "");
    EXPECT_EQ(ZgetBluetoothProfileNames().size(), 3u);
    EXPECT_EQ(ZgetBluetoothPairingModeNames().size(), 2u);
    EXPECT_STREQ(ZgetUSBAudioModeNames()[2], "Line In/Out");

    EXPECT_EQ(ZfindCANPanelLayoutItem("CAN_S4_xml"), 2);
    EXPECT_EQ(ZfindCANPanelLayoutItem("CAN_K1_xml"), 3);
    EXPECT_EQ(ZfindCANPanelLayoutItem("can_k1_xml"), 0);
    EXPECT_STREQ(ZgetCANPanelLayoutName(0), "4 Buttons 1 Knob");
    EXPECT_STREQ(ZgetCANPanelLayoutResource(0), "CAN_S4K1_xml");
}

TEST(ZLanguagesAndRegions, editionZeroOffersSixLanguagesAndSevenRegions)
{
    const auto languages = ZgetOfferedLanguages(0);
    ASSERT_EQ(languages.size(), 6u);
    for (const auto& item : languages)
        EXPECT_STRNE(item.text, "Italian");
    EXPECT_EQ(languages[4].id, 6) << "French keeps its position + 1 after the gap";
    EXPECT_STREQ(languages[1].text, "Simplify Chinese");

    const auto regions = ZgetOfferedRegions(0);
    ASSERT_EQ(regions.size(), 7u);
    EXPECT_STREQ(regions.front().text, "Europe");
    EXPECT_EQ(regions.front().id, 2);
    EXPECT_STREQ(regions.back().text, "Others");
    EXPECT_FALSE(ZisRegionOffered(0, ZALL_REGIONS));
    EXPECT_TRUE(ZgetOfferedRegions(9).empty());
}

//==============================================================================
TEST(ZEditionTables, brandIdsMatchExactly)
{
    EXPECT_EQ(ZfindEditionByBrandId("Zanvor"), 0);
    EXPECT_EQ(ZfindEditionByBrandId("Dravik"), 8);
    EXPECT_EQ(ZfindEditionByBrandId("zanvor"), 9);
    EXPECT_EQ(ZfindEditionByBrandId(""), 9);
}

TEST(ZEditionTables, editionZeroChecksForUpdatesAtTheFourLists)
{
    const char* files[] = { "ZanvorDesignerVersion.xml", "FirmwareVersion.xml", "DSPTemplateList.xml",
                            "LuaOfficalDriver.xml" };
    for (int list = 0; list < ZNUM_UPDATE_LISTS; ++list)
    {
        const auto url = ZgetUpdateListURL((ZUpdateList) list, 0);
        EXPECT_EQ(url.getScheme(), "https");
        EXPECT_EQ(url.getSubPath(), juce::String("designer/Software/") + files[list]);
        for (int edition = 1; edition <= 6; ++edition)
            EXPECT_TRUE(ZgetUpdateListURL((ZUpdateList) list, edition).isEmpty()) << edition;
    }
    EXPECT_TRUE(ZgetUpdateListURL(ZUPDATE_SOFTWARE_VERSION, 7).toString(false).endsWith("ZanvorDesignerChinaVersion.xml"));
    EXPECT_TRUE(ZgetUpdateListURL(ZUPDATE_FIRMWARE_LIST, 9).isEmpty());
}

TEST(ZEditionTables, everyLanguageOfAnEditionOpensTheSameHelp)
{
    for (int language = 0; language < ZNUM_LANGUAGES; ++language)
    {
        EXPECT_STREQ(ZgetTolvenHelpFile(0, language), "TolvenHelp/TolvenHelp.pdf");
        EXPECT_STREQ(ZgetQuarvineHelpFile(0, language), "TolvenHelp/QuarvineHelp.pdf");
        EXPECT_EQ(ZgetHelpPackageURL(0, language).getSubPath(), "designer/ZanvorDesignerHelp/TolvenHelp.zip");
        EXPECT_STREQ(ZgetTolvenHelpFile(1, language), "quindarvel-designer-user-guide.pdf");
        EXPECT_STREQ(ZgetQuarvineHelpFile(4, language), "QuarvineHelp.pdf");
    }
    EXPECT_STREQ(ZgetTolvenHelpFile(0, 7), "");
}

TEST(ZEditionTables, titlesLogosAndCaptions)
{
    EXPECT_STREQ(ZgetDesignerTitle(0), "Zanvor Designer");
    EXPECT_STREQ(ZgetEditionLogoResource(0), "LogoWhiteOnBlack_png");
    EXPECT_STREQ(ZgetEditionLogoResource(2), "");
    EXPECT_STREQ(ZgetRecoveryCaption(ZRECOVERY_USB, 0), "Quarvine / Ord / Tav");
    EXPECT_STREQ(ZgetRecoveryCaption(ZRECOVERY_USB, 1), "QD Device USB Firmware Recovery");
    EXPECT_STREQ(ZgetRecoveryCaption(ZRECOVERY_SYSTEM_UPDATE, 5), "Tolven System (BIOS) Update");
    for (int edition = 0; edition < ZNUM_EDITIONS; ++edition)
    {
        const juce::String notice = ZgetEditionLegalNotice(edition);
        EXPECT_TRUE(notice.startsWith("\n\n") && ! notice.substring(2).containsChar('\n')) << edition;
    }
    EXPECT_TRUE(juce::String(ZgetReleaseNotes()).startsWith("Version 4.13.0\n"));
}

//==============================================================================
TEST(ZFirmwareNames, partsOfEachBoard)
{
    struct Case { int board; const char* main; const char* second; const char* third; const char* extension; };
    const Case cases[] = {
        { 0x5020, "tolven_unified_v", "tolven_kd_main_v", "", "" },
        { 0x5021, "tolven_unified_v", "tolven_vm1_v", "", "" },
        { 0x6120, "merto_v", "merto_mainboard_v", "", "" },
        { 0x6121, "kep_v", "kep_bt_mainboard_v", "bm83_v", ".bin" },
        { 0x6122, "kep_v", "kep_usb_mainboard_v", "kep_usb_lpc_v", ".xfw" },
        { 0x6123, "kep_v", "", "", "" },
        { 0x6124, "feldi_v", "", "feldi_amp_v", ".bin" },
        { 0x7100, "doskel_v", "", "", "" },
        { 0x7105, "doskel_v", "", "", "" },
        { 0x7106, "tav_v", "", "", "" },
        { 0x7107, "", "", "", "" },
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(ZgetFirmwarePartPrefix(c.board, 0), c.main) << std::hex << c.board;
        EXPECT_STREQ(ZgetFirmwarePartPrefix(c.board, 1), c.second) << std::hex << c.board;
        EXPECT_STREQ(ZgetFirmwarePartPrefix(c.board, 2), c.third) << std::hex << c.board;
        EXPECT_STREQ(ZgetFirmwarePartExtension(c.board), c.extension) << std::hex << c.board;
    }
    EXPECT_STREQ(ZgetFirmwarePartPrefix(0x5020, 3), "");
    EXPECT_STREQ(ZgetFirmwarePackageVersionThreshold(0x5020), "6.0");
    EXPECT_STREQ(ZgetFirmwarePackageVersionThreshold(0x5021), "4.1");
    EXPECT_STREQ(ZgetFirmwarePackageVersionThreshold(0x6120), "");
}

//==============================================================================
namespace
{
std::set<char> characters(const char* text)
{
    return std::set<char>(text, text + std::strlen(text));
}

std::set<char> range(char first, char last)
{
    std::set<char> set;
    for (char c = first; c <= last; ++c)
        set.insert(c);
    return set;
}

std::set<char> operator+(std::set<char> a, const std::set<char>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}
} // namespace

TEST(ZFixedTexts, characterSetsHoldExactlyTheirCharacters)
{
    const auto digits = range('0', '9');
    EXPECT_EQ(characters(ZCharacterSets::hostName), range('A', 'Z') + range('a', 'z') + digits + characters("-"));
    EXPECT_EQ(std::strlen(ZCharacterSets::hostName), 26u * 2 + 10 + 1) << "no character twice";
    EXPECT_EQ(characters(ZCharacterSets::hexDigits), digits + range('a', 'f') + range('A', 'F'));
    EXPECT_EQ(characters(ZCharacterSets::hexWithBlank), characters(ZCharacterSets::hexDigits) + characters(" "));
    EXPECT_EQ(characters(ZCharacterSets::decimal), digits + characters(".-"));
    EXPECT_EQ(std::strlen(ZFixedTexts::fileHashFiller), 32u);
    EXPECT_TRUE(ZgetEmptyText().isEmpty());
}

TEST(ZFixedTexts, sharedStringsPiecesMakeAWellFormedPart)
{
    using namespace ZSpreadsheetTexts;
    const juce::String part = juce::String(sharedStringsStart) + "count=\"2\" uniqueCount=\"1\">" + sharedStringStart
                              + "Project &amp; site" + sharedStringEnd + sharedStringsEnd;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("sharedStrings.xml");
    ASSERT_TRUE(file.replaceWithText(part, false, false, nullptr));

    juce::String output;
    ASSERT_EQ(ZrunProcess({ "xmllint", "--xpath",
                            "string(/*[local-name()='sst' and "
                            "namespace-uri()='http://schemas.openxmlformats.org/spreadsheetml/2006/main']/*/*)",
                            file.getFullPathName() },
                          output),
              0)
        << output;
    EXPECT_EQ(output.trim(), "Project & site");
}

TEST(ZFirmwareNames, versionThresholdsDecideThePackageAndDeviceTests)
{
    const auto packagePasses = [](int boardId, const char* version) {
        return ZUtility::ZisVersionAtLeast(ZgetFirmwarePackageVersionThreshold(boardId), version);
    };
    EXPECT_FALSE(packagePasses(0x5020, "5.9.9"));
    EXPECT_TRUE(packagePasses(0x5020, "6.0.0"));
    EXPECT_FALSE(packagePasses(0x5021, "4.0.9"));
    EXPECT_TRUE(packagePasses(0x5021, "4.1"));
    // "4.1" reads as 4, 1, 1 (a lone second field also stands for the third), so a three-field
    // package must be 4.1.1 or later.
    EXPECT_TRUE(packagePasses(0x5021, "4.1.1"));
    EXPECT_TRUE(packagePasses(0x6120, "0.0.1")) << "other boards always pass";
    EXPECT_TRUE(packagePasses(0x6120, ""));

    EXPECT_FALSE(ZUtility::ZisVersionAtLeast(ZFirmwareNames::tolvenDeviceVersionThreshold, "4.0.9"));
    EXPECT_TRUE(ZUtility::ZisVersionAtLeast(ZFirmwareNames::tolvenDeviceVersionThreshold, "4.1.0"));
}
