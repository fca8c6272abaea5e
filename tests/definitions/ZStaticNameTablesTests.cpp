#include "definitions/ZStaticNameTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZNameTables;

TEST(ZStaticNameTablesTest, childTagListsDecideWhichChildrenAContainerLoads)
{
    // A mini device loads only its mini panel; a device with the default list loads both.
    EXPECT_TRUE(ZlistContains(quarvineMiniDeviceChildTags, "MINI_PANEL"));
    EXPECT_FALSE(ZlistContains(quarvineMiniDeviceChildTags, "SCHEMATIC"));
    EXPECT_TRUE(ZlistContains(baseDeviceChildTags, "MINI_PANEL"));
    EXPECT_TRUE(ZlistContains(baseDeviceChildTags, "SCHEMATIC"));
    EXPECT_TRUE(ZlistContains(baseDeviceChildTags, "EXPANABLE_PANEL"));
    EXPECT_FALSE(ZlistContains(baseDeviceChildTags, "EXPANDABLE_PANEL"));

    EXPECT_TRUE(ZlistContains(projectChildTags, "QUARVINE_DEVICE"));
    EXPECT_TRUE(ZlistContains(projectChildTags, "TOLVEN_DSP_DEVICE"));
    EXPECT_FALSE(ZlistContains(projectChildTags, "tolven_dsp_device"));
    EXPECT_FALSE(ZlistContains(projectChildTags, "SCHEMATIC"));

    EXPECT_EQ(baseDeviceChildTags.size(), 9u);
    EXPECT_EQ(projectChildTags.size(), 15u);
    EXPECT_STREQ(lobrateControlDeviceChildTags[0], "TOUCH_LED_PANEL");
}

TEST(ZStaticNameTablesTest, pointTagsSortIntoInputsAndOutputs)
{
    EXPECT_EQ(ZclassifyIOTag(systemIOTags, "NC_IN"), ZIOTagKind::inputPoint);
    EXPECT_EQ(ZclassifyIOTag(systemIOTags, "SUSB_OUT"), ZIOTagKind::outputPoint);
    EXPECT_EQ(ZclassifyIOTag(systemIOTags, "S485_INOUT"), ZIOTagKind::inOutPoint);
    EXPECT_EQ(ZclassifyIOTag(systemIOTags, "DD_IN"), ZIOTagKind::notAPoint);
    EXPECT_EQ(ZclassifyIOTag(systemIOTags, "LA_IN"), ZIOTagKind::notAPoint);

    EXPECT_EQ(ZclassifyIOTag(dspModuleIOTags, "PC_OUT"), ZIOTagKind::outputPoint);
    EXPECT_EQ(ZclassifyIOTag(dspModuleIOTags, "SC_INOUT"), ZIOTagKind::inOutPoint);
    EXPECT_EQ(ZclassifyIOTag(dspModuleIOTags, "PA_INOUT"), ZIOTagKind::notAPoint);
    EXPECT_EQ(ZclassifyIOTag(dspModuleIOTags, ""), ZIOTagKind::notAPoint);

    EXPECT_EQ(ZclassifyIOTag(controlBlockIOTags, "CB_OUT"), ZIOTagKind::outputPoint);
    EXPECT_EQ(ZclassifyIOTag(controlBlockIOTags, "CN_INOUT"), ZIOTagKind::inOutPoint);

    // A count larger than a table is clamped, never read past the end.
    const ZIOTagSet tooLong { controlBlockInputTags, controlBlockOutputTags, controlBlockInOutTags, 50 };
    EXPECT_EQ(ZclassifyIOTag(tooLong, "XX_IN"), ZIOTagKind::notAPoint);
}

TEST(ZStaticNameTablesTest, pageSizeChoicesMarkTheEntryOfTheCurrentSize)
{
    EXPECT_EQ(ZfindPageSizeChoice(luaPanelPageSizes, 963, 601), 1);
    EXPECT_STREQ(luaPanelPageNames[1], "ZTouch80 Landscape");
    EXPECT_EQ(ZfindPageSizeChoice(tolvenPanelPageSizes, 656, 369), -1);
    EXPECT_EQ(ZfindPageSizeChoice(tolvenPanelPageSizes, 699, 395), 0);
    EXPECT_EQ(ZfindPageSizeChoice(tolvenPanelPageSizes, 800, 1280), 5);
    EXPECT_EQ(ZfindPageSizeChoice(basePageSizes, 3000, 2000), -1);
    EXPECT_FALSE(basePageSizes.allowsOwnSize);
    EXPECT_EQ(controlPanelPageSizes.initialWidth, 800);
    EXPECT_EQ(touchPanelPageSizes.initialHeight, 430);

    for (const auto* choices : { &controlPanelPageSizes, &touchPanelPageSizes, &luaPanelPageSizes, &tolvenPanelPageSizes })
    {
        ASSERT_EQ(choices->names.size(), choices->widths.size());
        ASSERT_EQ(choices->names.size(), choices->heights.size());
        for (size_t i = 0; i < choices->names.size(); ++i)
        {
            const juce::String name(choices->names[i]);
            if (name.containsChar('x') && ! name.startsWith("ZTouch") && ! name.startsWith("Lobrate"))
            {
                EXPECT_EQ(name, juce::String(choices->widths[i]) + " x " + juce::String(choices->heights[i]));
            }
        }
    }
}

TEST(ZStaticNameTablesTest, theSiteMasterSendsEveryAssetOfTheKelbrandorPagesAndTheStandardCore)
{
    // The two devices serve the same pages; only the core a page loads and the login differ.
    EXPECT_EQ(webPanelStyleFiles.size(), 25u);
    EXPECT_EQ(std::vector<std::string>(webPanelStyleFiles.begin(), webPanelStyleFiles.end()),
              std::vector<std::string>(kelbrandorWebPanelStyleFiles.begin(), kelbrandorWebPanelStyleFiles.end()));
    EXPECT_EQ(webPanelScriptFiles.size(), 13u);
    EXPECT_STREQ(webPanelScriptFiles[0], "ZBaseCore.js");
    EXPECT_EQ(std::vector<std::string>(webPanelScriptFiles.begin() + 1, webPanelScriptFiles.end()),
              std::vector<std::string>(kelbrandorWebPanelScriptFiles.begin(), kelbrandorWebPanelScriptFiles.end()));
    EXPECT_EQ(webPanelCgiFiles.size(), 5u);
    EXPECT_STREQ(kelbrandorWebPanelStyleFiles[23], "ZTextBox.css");
    EXPECT_STREQ(kelbrandorWebPanelScriptFiles[0], "ZKelbrandorBaseCore.js");
}

TEST(ZStaticNameTablesTest, danteManufacturerIdsFindTheirImages)
{
    auto id = [](const char* text) {
        ZDanteManufacturerId bytes {};
        for (size_t i = 0; i < bytes.size() && text[i] != 0; ++i)
            bytes[i] = (std::uint8_t) text[i];
        return bytes;
    };

    EXPECT_STREQ(ZfindDanteDeviceImage(id("Yamaha")), "device_yamaha_png");
    EXPECT_STREQ(ZfindDanteDeviceImage(id("Powersft")), "device_powersoft_png");
    EXPECT_STREQ(ZfindDanteDeviceImage({ 0, 0, 'y', 'a', 'r', 'r', 'A', 'K' }), "device_karray_png");
    EXPECT_STREQ(ZfindDanteDeviceImage({ 0, 0, 0, 0, 'e', 's', 'o', 'B' }), "device_bose_png");
    EXPECT_EQ(ZfindDanteDeviceImage(id("Nobody")), nullptr);
    EXPECT_EQ(ZfindDanteDeviceImage({}), nullptr);
}

TEST(ZStaticNameTablesTest, equaliserBandLabels)
{
    const std::vector<std::string> ten { "31.5", "63", "125", "250", "500", "1K", "2K", "4K", "8K", "16K" };
    for (int band = 0; band < 10; ++band)
        EXPECT_EQ(ZgetGEQBandLabel(band, 10), ten[(size_t) band]);

    EXPECT_STREQ(ZgetGEQBandLabel(0, 15), "25");
    EXPECT_STREQ(ZgetGEQBandLabel(1, 15), "40");
    EXPECT_STREQ(ZgetGEQBandLabel(2, 15), "63");
    EXPECT_STREQ(ZgetGEQBandLabel(14, 15), "16K");
    EXPECT_STREQ(ZgetGEQBandLabel(0, 31), "20");
    EXPECT_STREQ(ZgetGEQBandLabel(30, 31), "20K");
    EXPECT_STREQ(ZgetGEQBandLabel(3, 7), "20");
    EXPECT_STREQ(ZgetGEQBandLabel(12, 10), "20");
    EXPECT_STREQ(ZgetGEQBandLabel(-1, 31), "20");
}

TEST(ZStaticNameTablesTest, ledColoursByIndexAndByName)
{
    EXPECT_EQ(ZfindLEDColourIndex("Green"), 3);
    EXPECT_STREQ(ZgetLEDColourName(7), "Green");
    EXPECT_EQ(ZfindLEDColourIndex("green"), -1);
    EXPECT_STREQ(ZgetLEDColourName(8), "");
    EXPECT_STREQ(ZgetLEDColourName(-1), "");
}

TEST(ZStaticNameTablesTest, indexedNamesAreBoundsChecked)
{
    EXPECT_STREQ(ZgetIOTypeName(0), "Audio");
    EXPECT_STREQ(ZgetIOTypeName(13), "Dante Detail");
    EXPECT_STREQ(ZgetIOTypeName(20), "USB");
    EXPECT_STREQ(ZgetIOTypeName(21), "");
    EXPECT_STREQ(ZgetScheduleRepeatName(4), "Yearly");
    EXPECT_STREQ(ZgetScheduleRepeatName(5), "");
    EXPECT_STREQ(ZgetProxyActionLetter(0), "a");
    EXPECT_STREQ(ZgetProxyActionLetter(25), "z");
    EXPECT_STREQ(ZgetProxyActionLetter(26), "A");
    EXPECT_STREQ(ZgetProxyActionLetter(41), "P");
    EXPECT_STREQ(ZgetProxyActionLetter(42), "");
}

TEST(ZStaticNameTablesTest, transparentColourNamesIncludeTheEmptyName)
{
    EXPECT_TRUE(ZisTransparentColourName(""));
    EXPECT_TRUE(ZisTransparentColourName("transparentWhite"));
    EXPECT_FALSE(ZisTransparentColourName("black"));
}
