#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZDeviceModelDefinitionLibrary.h"
#include "definitions/ZMiniPanelDefinition.h"
#include "../model/ZLogCapture.h"
#include "ZDefinitionTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZDefinitionTest;

namespace
{
std::unique_ptr<ZConnectivityObjectDefinition> connectivity(const juce::String& ioAttributes, const juce::String& more = {})
{
    return read<ZConnectivityObjectDefinition>("<DEFINITION ID=\"1\"><IO " + ioAttributes + "/>" + more + "</DEFINITION>");
}

juce::Array<int> range(int first, int last)
{
    juce::Array<int> values;
    for (int n = first; n <= last; ++n)
        values.add(n);
    return values;
}
} // namespace

TEST(ZManufacturerDefinitionTest, writesCopiesAndMarksItsTexts)
{
    auto definition = read<ZDragableDefinition>(R"(<DEFINITION ID="3" NAME="n" MANUFACTURER="M &amp; Co" OEM="OEM_ALL"
        REGION="All" IMAGE="i_png" DRAG_CUR="c.cur" DRAG_TYPE="T" DISPLAY_ORDER="12" LIMITED_OBJ="TRUE" TOTAL_LIMIT="1"/>)");
    EXPECT_EQ(definition->ZgetManufacturer(), "M & Co");
    EXPECT_EQ(definition->ZgetDisplayOrder(), 12);
    EXPECT_TRUE(definition->ZisLimited());
    EXPECT_EQ(definition->ZgetTotalLimit(), 1);

    juce::MemoryOutputStream stream;
    ASSERT_TRUE(definition->ZwriteXMLAttribute(stream));
    EXPECT_EQ(stream.toString(), R"( ID="3" NAME="n" DESC="" CAT1="" CAT2="" MANUFACTURER="M &amp; Co" OEM="OEM_ALL" REGION="All")");

    ZDragableDefinition copy;
    definition->ZcopyDefinition(&copy);
    EXPECT_EQ(copy.ZgetRegionList(), "All");
    EXPECT_EQ(copy.ZgetDisplayOrder(), 0); // only object and manufacturer fields are copied

    copy.ZmarkAsCustom();
    EXPECT_EQ(copy.ZgetManufacturer(), "User Defined");
    EXPECT_EQ(copy.ZgetCategory1(), "Custom Defined");
}

TEST(ZConnectivityObjectDefinitionTest, countsAndLabelsOfADimension)
{
    auto definition = connectivity(R"(G_0_T_4_IN="2" G_0_T_4_IN_0="Left")");
    EXPECT_EQ(definition->ZgetPointAttribute(0, 4, 0), 2);
    EXPECT_EQ(definition->ZgetPointLabel(0, 4, 0, 0), "Left");
    EXPECT_EQ(definition->ZgetPointLabel(0, 4, 0, 1), "");
    EXPECT_EQ(definition->ZgetPointAttribute(0, 4, 1), 0);
    EXPECT_TRUE(definition->ZhasCategory(0));
    EXPECT_TRUE(definition->ZhasType(4));
    EXPECT_TRUE(definition->ZhasDirection(0));
    EXPECT_FALSE(definition->ZhasDirection(1));
    EXPECT_TRUE(definition->ZisPropagationSupported());
}

TEST(ZConnectivityObjectDefinitionTest, dimensionIndexAndLabelKey)
{
    EXPECT_EQ(ZConnectivityObjectDefinition::ZgetDimensionIndex(1, 9, 2), 92);
    EXPECT_EQ(ZConnectivityObjectDefinition::ZgetDimensionIndex(3, 20, 2), 251);
    EXPECT_EQ(ZConnectivityObjectDefinition::ZgetDimensionIndex(4, 0, 0), -1);
    EXPECT_EQ(ZConnectivityObjectDefinition::ZgetDimensionAttributeName(1, 9, 2), "G_1_T_9_INOUT");

    auto definition = connectivity(R"(G_1_T_9_INOUT="1" G_1_T_9_INOUT_0="Ethernet")");
    EXPECT_EQ(definition->ZgetPointCounts()[92], 1);
    EXPECT_EQ(definition->ZgetPointAttribute(1, 9, 2), 1);
    EXPECT_EQ(definition->ZgetPointLabel(1, 9, 2, 0), "Ethernet");
    // The label key is 92 * 256 = 23552: a neighbouring dimension's point never reads it.
    EXPECT_EQ(definition->ZgetPointLabel(1, 9, 1, 256), "");
}

TEST(ZConnectivityObjectDefinitionTest, countsOfZeroOrBelowOrNotNumbersDefineNothing)
{
    auto definition = connectivity(R"(G_0_T_4_IN="0" G_0_T_4_OUT="-3" G_0_T_5_IN="x" G_00_T_4_INOUT="3" G_0_T_4_IN_0="L")");
    EXPECT_EQ(definition->ZgetPointCounts().size(), 0);
    EXPECT_FALSE(definition->ZhasCategory(0));
    EXPECT_FALSE(definition->ZhasType(4));
    EXPECT_EQ(definition->ZgetPointLabel(0, 4, 0, 0), "");
}

TEST(ZConnectivityObjectDefinitionTest, aDimensionGivenTwiceKeepsTheFirstAndLogs)
{
    ZLogCapture log;
    auto definition = read<ZConnectivityObjectDefinition>(R"(<DEFINITION ID="1">
        <IO G_2_T_5_OUT="2" G_2_T_5_OUT_1="b" IN_4="TRUE"/>
        <io G_2_T_5_OUT="5" G_2_T_5_OUT_0="late" IN_8="TRUE" SUPPORT_PROPAGATE="FALSE" INPUTOUTPUT_OFFSET="3"/>
      </DEFINITION>)");
    EXPECT_EQ(definition->ZgetPointAttribute(2, 5, 1), 2);
    EXPECT_EQ(definition->ZgetPointLabel(2, 5, 1, 0), "");
    EXPECT_EQ(definition->ZgetPointLabel(2, 5, 1, 1), "b");
    EXPECT_EQ(definition->ZgetInputChannelChoices(), (juce::Array<int> { 4, 8 })); // lists append
    EXPECT_FALSE(definition->ZisPropagationSupported());
    EXPECT_EQ(definition->ZgetChannelOffset(), 3);
    EXPECT_EQ(log.lines(), std::vector<std::string> {
        "ZConnectivityObjectDefinition->ZloadXML: Duplicate IO dimension data for :G_2_T_5_OUT. Skipping!" });
}

TEST(ZConnectivityObjectDefinitionTest, channelChoices)
{
    struct Case
    {
        const char* attributes;
        juce::Array<int> inputs;
        juce::Array<int> outputs;
    };
    const Case cases[] = {
        { R"(IN_1_TO_64="TRUE" IN_5="TRUE")", range(1, 64), {} },
        { R"(IN_2_TO_64="TRUE" OUT_1_TO_64="TRUE")", range(2, 64), range(1, 64) },
        { R"(IN_32="TRUE" IN_4="TRUE" IN_8="TRUE" IN_9="true" OUT_2_TO_64="TRUE")", { 4, 8, 32 }, {} },
        { R"(IN_128="TRUE" IN_129="TRUE" OUT_0="TRUE" OUT_7="TRUE" OUT_07="TRUE")", { 128 }, { 7 } },
        { R"(IN_3="FALSE" IN_3="TRUE")", {}, {} }, // the first of a repeated attribute counts
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto definition = connectivity(c.attributes);
        EXPECT_EQ(definition->ZgetInputChannelChoices(), c.inputs);
        EXPECT_EQ(definition->ZgetOutputChannelChoices(), c.outputs);
        ASSERT_EQ(definition->ZgetInputChannelTexts().size(), c.inputs.size());
        for (int i = 0; i < c.inputs.size(); ++i)
            EXPECT_EQ(definition->ZgetInputChannelTexts()[i], juce::String(c.inputs[i]));
    }
}

TEST(ZConnectivityObjectDefinitionTest, propagationIsOffOnlyForExactFALSEAndWithoutIOElementItIsOn)
{
    EXPECT_TRUE(connectivity(R"(SUPPORT_PROPAGATE="false")")->ZisPropagationSupported());
    auto bare = read<ZConnectivityObjectDefinition>(R"(<DEFINITION ID="2"/>)");
    EXPECT_TRUE(bare->ZisPropagationSupported());
    EXPECT_TRUE(bare->ZgetInputChannelChoices().isEmpty());
}

TEST(ZConnectivityObjectDefinitionTest, labelsOfPointsBeyondTheCountOrTheListLimitAreNotKept)
{
    auto definition = connectivity(R"(G_0_T_4_OUT="300" G_0_T_4_OUT_255="last" G_0_T_4_OUT_256="beyond" G_1_T_5_IN="1" G_1_T_5_IN_1="over")");
    EXPECT_EQ(definition->ZgetPointAttribute(0, 4, 1), 300);
    EXPECT_EQ(definition->ZgetPointLabel(0, 4, 1, 255), "last");
    EXPECT_EQ(definition->ZgetPointLabel(0, 4, 1, 256), "");
    EXPECT_EQ(definition->ZgetPointLabel(0, 4, 2, 0), "");
    EXPECT_EQ(definition->ZgetPointLabel(1, 5, 0, 1), "");
}

TEST(ZSimpleDefinitionKindsTest, controlAndMiniPanelFields)
{
    auto control = read<ZControlDefinition>(R"(<DEFINITION ID="112010" TEMPLATE="ControlGraphTemplate" TOLVEN_ONLY="TRUE"/>)");
    EXPECT_EQ(control->ZgetTemplateName(), "ControlGraphTemplate");
    EXPECT_TRUE(control->ZisTolvenOnly());
    EXPECT_FALSE(read<ZControlDefinition>(R"(<DEFINITION ID="1" TOLVEN_ONLY="true"/>)")->ZisTolvenOnly());

    auto panel = read<ZMiniPanelDefinition>(R"(<DEFINITION ID="210000" HEIGHT="400"/>)");
    EXPECT_EQ(panel->ZgetWidth(), 0);
    EXPECT_EQ(panel->ZgetHeight(), 400);
}

TEST(ZSimpleDefinitionKindsTest, aControlFileWithoutIdStopsWithBothLines)
{
    ZLogCapture log;
    ZTempFolder folder;
    ZControlDefinitionLibrary library;
    const auto file = folder.ZgetChildFile("controls.xml");
    file.replaceWithText(libraryText(R"(<DEFINITION NAME="x"/>)"));
    EXPECT_FALSE(library.ZloadLibraryConfigFile(file.getFullPathName()));
    EXPECT_EQ(log.lines(), (std::vector<std::string> {
        "ZObjectDeifnition->ZloadXML: Cannot find definition ID. Definition Skipped!",
        "ZControlDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!" }));
}

TEST(ZDeviceModelDefinitionTest, readsBootIdDesignationsFirmwareAndCardCodes)
{
    auto model = read<ZDeviceModelDefinition>(R"(<DEFINITION ID="243000" BOOT_ID="0x2021" PROXY_ID="300007" NV_GUI="410008"
        T_1="A" T_2="B" T_5="E" T_17="Q" CPU_FW="5_4_1" ANALOG_FW="6:7" IO_BOARD_T_0="600100" IO_BOARD_T_22="600122"/>)");
    EXPECT_EQ(model->ZgetBootID(), 0x2021);
    EXPECT_EQ(model->ZgetProxyTypeID(), 300007);
    EXPECT_EQ(model->ZgetNetworkViewTypeID(), 410008);
    EXPECT_EQ(model->ZcopyModelNameList(), juce::StringArray("A", "B", "E"));
    EXPECT_EQ(model->ZgetCPUFirmwareVersion(), "5_4_1");
    EXPECT_EQ(model->ZgetAnalogFirmwareVersion(), "6:7");
    EXPECT_EQ(model->ZgetIOBoardID(0), 600100);
    EXPECT_EQ(model->ZgetIOBoardID(22), 600122);
    EXPECT_EQ(model->ZgetIOBoardID(23), 0);
    EXPECT_EQ(model->ZgetIOBoardID(-1), 0);

    EXPECT_EQ(read<ZDeviceModelDefinition>(R"(<DEFINITION ID="1" BOOT_ID="12345"/>)")->ZgetBootID(), 0x2345);
    auto plain = read<ZDeviceModelDefinition>(R"(<DEFINITION ID="1"/>)");
    for (int code = 0; code < ZDeviceModelDefinition::numCardCodes; ++code)
        EXPECT_EQ(plain->ZgetIOBoardID(code), 0);
}

TEST(ZDeviceModelDefinitionTest, theFirstModelOfABootIdIsTheOneFound)
{
    ZLogCapture log;
    ZTempFolder folder;
    ZDeviceModelDefinitionLibrary library;
    const auto file = folder.ZgetChildFile("models.xml");
    file.replaceWithText(libraryText(R"(<DEFINITION ID="1" NAME="first" BOOT_ID="0x2021"/>
        <DEFINITION ID="2" NAME="second" BOOT_ID="2021"/>
        <DEFINITION ID="1" NAME="sameId" BOOT_ID="0x3000"/>)"));
    EXPECT_TRUE(library.ZloadLibraryConfigFile(file.getFullPathName()));

    EXPECT_EQ(library.ZfindModelByBootID(0x2021)->ZgetName(), "first");
    EXPECT_NE(library.ZfindDefinition(2), nullptr);
    EXPECT_EQ(library.ZfindModelByBootID(0), nullptr);
    EXPECT_EQ(library.ZfindModelByBootID(0x3000), nullptr); // refused for its id, so never indexed
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ZDeviceModelDefinitionLibrary::zloadComponentDefinition: try to add in duplicate boot ID=8225");

    library.ZclearLibrary();
    EXPECT_EQ(library.ZfindModelByBootID(0x2021), nullptr);
}
