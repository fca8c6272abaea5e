#include "definitions/ZDefinitionLibraryManager.h"
#include "../model/ZLogCapture.h"
#include "ZDefinitionTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZDefinitionTest;
using Manager = ZDefinitionLibraryManager;

namespace
{
/** Empty libraries plus a few boards, a processor and a model that the device definitions refer to. */
class ZDeviceDefinitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& manager = Manager::Zget();
        manager.ZclearDefinitionLibraries();
        addBoard(R"(<DEFINITION ID="600901" NAME="P" DESC="Card P"/>)");
        addBoard(R"(<DEFINITION ID="600902" NAME="Q" DESC="Card Q" SUPPORT_RATE="1"/>)");
        addBoard(R"(<DEFINITION ID="600903" NAME="R" DESC="Card R" SUPPORT_RATE="0"/>)");
        addBoard(R"(<DEFINITION ID="600904" NAME="D1" DESC="Dante 48" SUPPORT_RATE="0"/>)");
        addBoard(R"(<DEFINITION ID="600905" NAME="D2" DESC="Dante 96" SUPPORT_RATE="1"/>)");
        manager.ZgetLibrary(Manager::deviceProcessorMember)
            .zloadComponentDefinition(*element(R"(<DEFINITION ID="610900" NAME="PROC" NUM_OF_DSP_CORE="2" MAX_MIPS="900" MAX_MEM="43520 0 28000 0 0 0 8388608 5" SAMPLE_RATES="0 1 2"/>)"));
        manager.ZgetLibrary(Manager::deviceModelMember)
            .zloadComponentDefinition(*element(R"(<DEFINITION ID="243900" NAME="MODEL" BOOT_ID="0x5020" PROXY_ID="300007" NV_GUI="410008" CPU_FW="5_4_1" IO_BOARD_T_3="600903"/>)"));
    }

    void TearDown() override { Manager::Zget().ZclearDefinitionLibraries(); }

    static void addBoard(const char* xml)
    {
        Manager::Zget().ZgetLibrary(Manager::ioBoardMember).zloadComponentDefinition(*element(xml));
    }

    static juce::Array<int> idsOf(const ZCardBasedDeviceDefinition::CardChoices& choices) { return choices.ids; }
};
} // namespace

TEST_F(ZDeviceDefinitionTest, ioBoardChoicesAffiliatesRateAndOrderCode)
{
    auto board = read<ZIOBoardDefinition>(R"(<DEFINITION ID="600105" DESC="Mic card" NUM_OF_POINTS="32" MIN_NUM_OF_POINTS="1"
        AFFELIATES="600106  600107" IOFIX="TRUE"><IO G_3_T_4_IN="4"/></DEFINITION>)");
    EXPECT_EQ(board->ZgetPointCountChoices().size(), 32);
    EXPECT_EQ(board->ZgetPointCountTexts()[31], "32");
    EXPECT_EQ(board->ZgetAffiliatedBoards(), (juce::Array<int> { 600106, 0, 600107 }));
    EXPECT_EQ(board->ZgetSupportedRate(), 4);
    EXPECT_EQ(board->ZgetCardModuleID(), 9999999);
    EXPECT_EQ(board->ZgetOrderCode(), "Mic card");
    EXPECT_TRUE(board->ZisFixed());
    EXPECT_EQ(board->ZgetPointAttribute(3, 4, 0), 4);

    auto eight = read<ZIOBoardDefinition>(R"(<DEFINITION ID="1" NUM_OF_POINTS="8" SKU="ZC-8"/>)");
    EXPECT_EQ(eight->ZgetMinimumPointCount(), 8);
    EXPECT_TRUE(eight->ZgetPointCountChoices().isEmpty());
    EXPECT_EQ(eight->ZgetOrderCode(), "ZC-8");
    EXPECT_TRUE(read<ZIOBoardDefinition>(R"(<DEFINITION ID="1" NUM_OF_POINTS="4" MIN_NUM_OF_POINTS="4"/>)")->ZgetPointCountChoices().isEmpty());
    EXPECT_TRUE(read<ZIOBoardDefinition>(R"(<DEFINITION ID="1" NUM_OF_POINTS="4" MIN_NUM_OF_POINTS="-1"/>)")->ZgetPointCountChoices().isEmpty());
    EXPECT_EQ(read<ZIOBoardDefinition>(R"(<DEFINITION ID="1" NUM_OF_POINTS="2147483647" MIN_NUM_OF_POINTS="1"/>)")->ZgetPointCountChoices().size(), 256);
}

TEST_F(ZDeviceDefinitionTest, processorMemoryTokensCoresAndRates)
{
    auto processor = read<ZDeviceProcessorDefinition>(R"(<DEFINITION ID="610001" MAX_MEM="43520 0 28000"/>)");
    EXPECT_EQ(processor->ZgetMemoryLimits(), (ZDeviceProcessorDefinition::MemoryLimits { 43520, 0, 28000, 0, 0, 0, 0 }));
    EXPECT_EQ(processor->ZgetNumCores(), 1);
    EXPECT_TRUE(processor->ZgetSampleRates().isEmpty());

    auto* full = dynamic_cast<ZDeviceProcessorDefinition*>(Manager::Zget().ZgetDefinition(610900));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->ZgetMemoryLimits(), (ZDeviceProcessorDefinition::MemoryLimits { 43520, 0, 28000, 0, 0, 0, 8388608 }));
    EXPECT_EQ(full->ZgetSampleRates(), (juce::Array<int> { 0, 1, 2 }));
    EXPECT_EQ(read<ZDeviceProcessorDefinition>(R"(<DEFINITION ID="1" NUM_OF_DSP_CORE="0"/>)")->ZgetNumCores(), 0);
    EXPECT_EQ(read<ZDeviceProcessorDefinition>(R"(<DEFINITION ID="1" MAX_MEM="5  7"/>)")->ZgetMemoryLimits()[2], 7);
}

TEST_F(ZDeviceDefinitionTest, slotChoicesPerRateWithTheirIds)
{
    auto device = read<ZCardBasedDeviceDefinition>(R"(<DEFINITION ID="701900" SLOT_TYPE="P Q" SLOT_TYPE_3="R" IOCARD_5="Q" SLOT_TYPE_5="P"
        IOCARD_6="NOPE"/>)");
    const auto& slot3 = device->ZgetCardChoices(3, 0);
    EXPECT_EQ(slot3.names, juce::StringArray("", "P", "R"));
    EXPECT_EQ(slot3.ids, (juce::Array<int> { 1, 2, 4 }));
    EXPECT_EQ(slot3.descriptions, juce::StringArray("None", "Card P", "Card R"));
    EXPECT_EQ(idsOf(device->ZgetCardChoices(3, 1)), (juce::Array<int> { 1, 2, 3 }));
    EXPECT_EQ(idsOf(device->ZgetCardChoices(3, 2)), (juce::Array<int> { 1, 2 }));

    for (int rate = 0; rate < 3; ++rate)
    {
        EXPECT_EQ(device->ZgetCardChoices(5, rate).names, juce::StringArray("Q"));
        EXPECT_EQ(device->ZgetCardChoices(5, rate).ids, juce::Array<int> { 1 });
    }
    EXPECT_EQ(device->ZgetSlotTypes(5), "");
    EXPECT_EQ(device->ZgetCardChoices(6, 0).descriptions, juce::StringArray("None"));
    EXPECT_TRUE(device->ZgetCardChoices(24, 0).names.isEmpty());

    auto bare = read<ZCardBasedDeviceDefinition>(R"(<DEFINITION ID="1"/>)");
    for (int slot = 0; slot < 24; ++slot)
        for (int rate = 0; rate < 3; ++rate)
        {
            EXPECT_EQ(bare->ZgetCardChoices(slot, rate).ids, juce::Array<int> { 1 });
            EXPECT_EQ(bare->ZgetCardChoices(slot, rate).descriptions, juce::StringArray("None"));
        }
}

TEST_F(ZDeviceDefinitionTest, eachSlotTokenIsLookedUpOncePerDefinition)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    read<ZCardBasedDeviceDefinition>(R"(<DEFINITION ID="1" SLOT_TYPE="MISSING P"/>)");
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZDefinitionLibraryManager->ZgetDefinition: Definition Name not found: MISSING" });
}

TEST_F(ZDeviceDefinitionTest, danteChoicesDefaultsBootIdAndWriting)
{
    auto device = read<ZCardBasedDeviceDefinition>(R"(<DEFINITION ID="701901" NAME="Dev" BOOT_ID="0x2A" DANTE_OPTION_AVAILABLE="TRUE"
        DANTE_TYPE="D1 D2" DANTE_DEFAULT_TYPE="D2 D1" MASTER_IO_CARD="M&amp;1" CTL_MAP="TRUE" DANTE="true" IOCARD_HARDCODE="600105 0 600117"/>)");
    EXPECT_EQ(device->ZgetBootID(), 0x002A);
    EXPECT_EQ(device->ZgetDanteCardChoices(0).ids, (juce::Array<int> { 1, 2 }));
    EXPECT_EQ(device->ZgetDanteCardChoices(1).names, juce::StringArray("", "D2"));
    EXPECT_EQ(device->ZgetDanteCardChoices(1).ids, (juce::Array<int> { 1, 3 }));
    EXPECT_EQ(device->ZgetDefaultDanteCard(0), "D1");
    EXPECT_EQ(device->ZgetDefaultDanteCard(1), "D2");
    EXPECT_EQ(device->ZgetDefaultDanteCard(2), "");
    EXPECT_EQ(device->ZgetDefaultDanteCard(7), "D1");
    EXPECT_FALSE(device->ZhasDante());
    EXPECT_EQ(device->ZgetControlProtocolID(), 9999999);
    EXPECT_EQ(device->ZgetControlDriverType(), 0);
    EXPECT_TRUE(device->ZareCardsHardcoded());
    EXPECT_EQ(device->ZgetHardcodedCardIDs(), (juce::Array<int> { 600105, 0, 600117 }));

    juce::MemoryOutputStream stream;
    ASSERT_TRUE(device->ZwriteXMLAttribute(stream));
    EXPECT_EQ(stream.toString(), R"( ID="701901" NAME="Dev" DESC="" CAT1="" CAT2="" MANUFACTURER="" OEM="" REGION="" MASTER_IO_CARD="M&amp;1" BOOT_ID="0x002a" CTL_MAP="TRUE" CTL_DRIVER_TYPE="0" CTL_PCOL="9999999")");

    auto noOption = read<ZCardBasedDeviceDefinition>(R"(<DEFINITION ID="2" DANTE_TYPE="D1" DANTE_DEFAULT_TYPE="D1"/>)");
    EXPECT_TRUE(noOption->ZgetDanteCardChoices(0).ids.isEmpty());
    EXPECT_EQ(noOption->ZgetDefaultDanteCard(0), "D1");

    ZCardBasedDeviceDefinition copy;
    device->ZcopyDefinition(&copy);
    EXPECT_EQ(copy.ZgetDanteCardChoices(1).ids, (juce::Array<int> { 1, 3 }));
    copy.ZmarkAsCustom();
    EXPECT_EQ(copy.ZgetBootID(), 0x4001);
    EXPECT_EQ(copy.ZgetControlProtocolID(), 701901);
    EXPECT_EQ(copy.ZgetMasterCardName(), "CARD_CUSTOM_MASTER");
    EXPECT_EQ(copy.ZgetManufacturer(), "User Defined");
}

TEST_F(ZDeviceDefinitionTest, tolvenDeviceLinksProcessorAndModel)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    auto device = read<ZTolvenDeviceDefinition>(R"(<DEFINITION ID="701902" PROCESSOR="PROC" BOOT_ID="5020" FWTYPE="Tolven_xfw"
        SERIES_MODEL="A B" NUM_IN="70000" TOLVEN_CTL="TRUE" MAX_MIPS="1"/>)");
    EXPECT_EQ(device->ZgetNumCores(), 2);
    EXPECT_EQ(device->ZgetMaxMIPS(), 900);
    EXPECT_EQ(device->ZgetMemoryLimits()[6], 8388608);
    EXPECT_EQ(device->ZgetNetworkViewTypeID(), 410008);
    EXPECT_EQ(device->ZgetProxyTypeID(), 300007);
    EXPECT_EQ(device->ZgetIOBoardOfCardCode(3), 600903);
    EXPECT_EQ(device->ZgetCPUFirmwareVersion(), "5_4_1");
    EXPECT_EQ(device->ZgetFirmwareFileType(), ZFIRMWARE_TOLVEN_XFW);
    EXPECT_EQ(device->ZgetSeriesModels(), juce::StringArray("A", "B"));
    EXPECT_EQ(device->ZgetNumInputs(), 70000 & 0xFFFF);
    EXPECT_TRUE(device->ZisTolvenControl());
    EXPECT_TRUE(log.lines().empty());

    auto bare = read<ZTolvenDeviceDefinition>(R"(<DEFINITION ID="701903" FWTYPE="tolven_xfw"/>)");
    EXPECT_EQ(bare->ZgetProcessorName(), "NO_PROCESSOR");
    EXPECT_EQ(bare->ZgetNumCores(), 1);
    EXPECT_EQ(bare->ZgetMaxMIPS(), 0);
    EXPECT_EQ(bare->ZgetNetworkViewTypeID(), 410000);
    EXPECT_EQ(bare->ZgetIOBoardOfCardCode(3), 9999999);
    EXPECT_EQ(bare->ZgetFirmwareFileType(), ZFIRMWARE_NONE);
    EXPECT_EQ(log.lines(), (std::vector<std::string> {
        "ZDefinitionLibraryManager->ZgetDefinition: Definition Name not found: NO_PROCESSOR",
        "ZTolvenDeviceDefinition->ZloadXML: cannot locate Device Processor for device. Processor=NO_PROCESSOR" }));

    log.clear();
    read<ZTolvenDeviceDefinition>(R"(<DEFINITION ID="701904" PROCESSOR="" BOOT_ID="0x7777"/>)");
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZTolvenDeviceDefinition->ZloadXML: cannot locate BootID for device= 701904 ID=30583" });

    auto series = read<ZTolvenDeviceDefinition>(R"(<DEFINITION ID="1" PROCESSOR="" SERIES_MODEL="X"/>)");
    series->ZloadXML(element(R"(<DEFINITION ID="1" PROCESSOR="" SERIES_MODEL=""/>)").get());
    EXPECT_TRUE(series->ZgetSeriesModels().isEmpty());
}

TEST_F(ZDeviceDefinitionTest, quarvineDeviceBudgetCompileTypeAndRates)
{
    auto device = read<ZQuarvineDeviceDefinition>(R"(<DEFINITION ID="200900" MAX_DM="43520" MAX_PM="28000" MAX_EM="8388608"
        COMPILE_TYPE="TOLVEN_DSP" BOOT_ID="0x5020"><IO G_0_T_4_IN="8"/></DEFINITION>)");
    EXPECT_EQ(device->ZgetMemoryLimits(), (ZQuarvineDeviceDefinition::MemoryLimits { 43520, 0, 28000, 0, 0, 0, 8388608 }));
    EXPECT_EQ(device->ZgetCompileType(), ZCOMPILE_TOLVEN_DSP);
    EXPECT_EQ(device->ZgetSampleRates(), juce::Array<int> { 0 });
    EXPECT_EQ(device->ZgetControlProtocolID(), 9999999);
    EXPECT_EQ(device->ZgetNetworkViewTypeID(), 410008);
    EXPECT_EQ(device->ZgetPointAttribute(0, 4, 0), 8);
    EXPECT_EQ(read<ZQuarvineDeviceDefinition>(R"(<DEFINITION ID="1" COMPILE_TYPE="quarvine_dsp"/>)")->ZgetCompileType(), ZCOMPILE_NONE);
    EXPECT_EQ(read<ZQuarvineDeviceDefinition>(R"(<DEFINITION ID="1" COMPILE_TYPE="QUARVINE_MINI"/>)")->ZgetCompileType(), ZCOMPILE_QUARVINE_MINI);
}

TEST_F(ZDeviceDefinitionTest, reloadChangesTheDefinitionInPlace)
{
    auto& library = Manager::Zget().ZgetTolvenDeviceLibrary();
    ASSERT_TRUE(library.zloadComponentDefinition(*element(R"(<DEFINITION ID="701905" PROCESSOR="" NUM_IN="2"/>)")));
    auto* before = library.ZfindDefinition(701905);
    ASSERT_TRUE(library.ZreloadComponentDefinition(*element(R"(<DEFINITION ID="701905" PROCESSOR="" NUM_IN="4"/>)")));
    EXPECT_EQ(library.ZfindDefinition(701905), before);
    EXPECT_EQ(dynamic_cast<ZTolvenDeviceDefinition*>(before)->ZgetNumInputs(), 4);
    EXPECT_EQ(library.ZgetNumDefinitions(), 1);
    EXPECT_FALSE(library.ZreloadComponentDefinition(*element(R"(<DEFINITION ID="0"/>)")));
}

TEST_F(ZDeviceDefinitionTest, driverFilesInstallOnlyDriverIds)
{
    ZLogCapture log;
    ZTempFolder folder;
    auto& library = Manager::Zget().ZgetTolvenDeviceLibrary();
    ASSERT_TRUE(library.zloadComponentDefinition(*element(R"(<DEFINITION ID="701906" NAME="BuiltIn" PROCESSOR=""/>)")));

    auto driverFile = [&folder](const juce::String& definitions, const char* root = "ZANVOR") {
        const auto file = folder.ZgetChildFile("Lua_1.xml");
        file.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<" + juce::String(root)
                             + "><ZANVOR_HEADER XML_TYPE=\"15\"/><LIBRARY><DRIVER_DEF>" + definitions + "</DRIVER_DEF></LIBRARY></"
                             + root + ">");
        return file.getFullPathName();
    };

    EXPECT_FALSE(library.ZreInstallLuaDriverDeviceXML(driverFile(R"(<DEFINITION ID="701906" NAME="Hijack" PROCESSOR=""/>
        <DEFINITION ID="4500001" NAME="Driver" PROCESSOR=""/>)")));
    EXPECT_EQ(library.ZfindDefinition(701906)->ZgetName(), "BuiltIn");
    EXPECT_NE(library.ZfindDefinition(4500001), nullptr);

    EXPECT_FALSE(library.ZreInstallLuaDriverDeviceXML(driverFile(R"(<DEFINITION ID="4500002" PROCESSOR=""/><DEFINITION ID="0"/>
        <DEFINITION ID="4500003" PROCESSOR=""/>)")));
    EXPECT_NE(library.ZfindDefinition(4500002), nullptr);
    EXPECT_EQ(library.ZfindDefinition(4500003), nullptr);

    // The frame check comes first, so a file with another root is refused as not being a driver file.
    EXPECT_FALSE(library.ZreInstallLuaDriverDeviceXML(driverFile(R"(<DEFINITION ID="4500004"/>)", "OTHER")));
    EXPECT_EQ(library.ZfindDefinition(4500004), nullptr);
    EXPECT_FALSE(library.ZreInstallLuaDriverDeviceXML(folder.ZgetChildFile("none.xml").getFullPathName()));

    const auto lines = log.lines();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                          "ZTolvenDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Definition ID outside the driver range skipped: 701906 in file : Lua_1.xml")
                != lines.end());
    EXPECT_TRUE(std::find(lines.begin(), lines.end(),
                          "ZTolvenDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Driver file not found. Skipping config file : none.xml")
                != lines.end());
}
