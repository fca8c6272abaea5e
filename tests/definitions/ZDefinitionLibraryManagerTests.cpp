#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZCTLParameterDefinition.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZObjectFactory.h"
#include "../model/ZLogCapture.h"
#include "ZDefinitionTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using Manager = ZDefinitionLibraryManager;

namespace
{
/** Every test starts and ends with empty libraries and no user files. */
class ZDefinitionLibraryManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        removeUserFiles();
        Manager::Zget().ZclearDefinitionLibraries();
    }

    void TearDown() override
    {
        Manager::Zget().ZclearDefinitionLibraries();
        removeUserFiles();
    }

    static void removeUserFiles() { ZObjectDefinitionLibrary::ZgetConfigFolder().deleteRecursively(); }

    static void writeUserFile(const char* name, const juce::String& text)
    {
        const auto folder = ZObjectDefinitionLibrary::ZgetConfigFolder();
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(folder.getChildFile(name).replaceWithText(text));
    }

    static int count(Manager::Member member) { return Manager::Zget().ZgetLibrary(member).ZgetNumDefinitions(); }
};
} // namespace

TEST_F(ZDefinitionLibraryManagerTest, theLoadOrderHasNineteenRowsAndEveryEmbeddedFileExists)
{
    const auto steps = Manager::ZgetLoadSteps();
    ASSERT_EQ(steps.size(), 21u);
    EXPECT_EQ(steps.front().row, 1);
    EXPECT_EQ(steps.back().row, 19);
    EXPECT_STREQ(steps[10].source, "AWSuperModuleComponentList.xml");
    EXPECT_TRUE(steps[10].userFile);
    EXPECT_STREQ(steps[16].source, "Zanvor3rdPartyDeviceConf_xml");

    for (const auto& step : steps)
    {
        int size = 0;
        if (! step.userFile)
        {
            EXPECT_NE(ZgetNamedResource(step.source, size), nullptr) << step.source;
        }
    }
}

TEST_F(ZDefinitionLibraryManagerTest, everyEmbeddedLibraryLoadsWithItsCount)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_TRUE(Manager::Zget().ZloadDefinitionLibraries());

    EXPECT_EQ(count(Manager::ioMember), 26);
    EXPECT_EQ(count(Manager::linkMember), 23);
    EXPECT_EQ(count(Manager::editorMember), 23);
    EXPECT_EQ(count(Manager::containerMember), 45);
    EXPECT_EQ(count(Manager::controlMember), 40);
    EXPECT_EQ(count(Manager::thirdPartyControlMember), 4);
    EXPECT_EQ(count(Manager::genericControlMember), 7);
    EXPECT_EQ(count(Manager::miniPanelMember), 6);
    EXPECT_EQ(count(Manager::systemComponentMember), 72);
    EXPECT_GT(count(Manager::deviceModelMember), 0);

    // The only errors or warnings are about the two optional user files, which are missing.
    const auto lines = log.lines();
    EXPECT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_NE(line.find("Config file not found"), std::string::npos) << line;
}

TEST_F(ZDefinitionLibraryManagerTest, lookupsByIdNameKindAndBootId)
{
    auto& manager = Manager::Zget();
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());

    auto* io = manager.ZgetDefinition(280020);
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(io->ZgetName(), "SYSTEM_USB_IO");
    ASSERT_NE(dynamic_cast<ZIODefinition*>(io), nullptr);
    EXPECT_EQ(manager.ZgetDefinitionByName("TOUCH_LED_PANEL_EDITOR")->ZgetID(), 220022);

    auto* system = dynamic_cast<ZSystemComponentDefinition*>(manager.ZgetDefinition(70012));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->ZisLimited());
    EXPECT_EQ(system->ZgetTotalLimit(), 1);

    auto* ethernet = dynamic_cast<ZSystemComponentDefinition*>(manager.ZgetDefinition(78000));
    ASSERT_NE(ethernet, nullptr);
    EXPECT_EQ(ethernet->ZgetPointLabel(1, 9, 2, 0), "Ethernet");
    EXPECT_EQ(ethernet->ZgetInputChannelChoices(), (juce::Array<int> { 4, 8, 12, 16, 24, 32 }));

    EXPECT_EQ(manager.ZgetLibraryDefinitionIDs(7), manager.ZgetLibrary(Manager::editorMember).ZgetDefinitionIDList());
    EXPECT_EQ(manager.ZgetLibraryDefinitionIDs(14).size(), 4);
    EXPECT_TRUE(manager.ZgetLibraryDefinitionIDs(19).isEmpty());
    EXPECT_TRUE(manager.ZgetLibraryDefinitionIDs(-1).isEmpty());
    EXPECT_EQ(manager.ZgetLibraryOfKind(17), &manager.ZgetLibrary(Manager::awDSPMember));

    // Each of the three control libraries holds only the widgets of its own file.
    EXPECT_EQ(manager.ZgetLibrary(Manager::controlMember).ZfindDefinition(115000), nullptr);
    EXPECT_NE(manager.ZgetLibrary(Manager::thirdPartyControlMember).ZfindDefinition(115000), nullptr);

    auto* model = manager.ZfindDeviceModelByID(0x5020);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ZgetProxyTypeID(), 300007);
    EXPECT_EQ(manager.ZfindDeviceModelByID(0x0001), nullptr);
}

TEST_F(ZDefinitionLibraryManagerTest, everyPointAndLinkClassFindsTheDefinitionOfItsOwnKind)
{
    ASSERT_TRUE(Manager::Zget().ZloadDefinitionLibraries());

    // A class name and a definition NAME name one kind when their words agree: "ZCtlNumericIO" and
    // "CTL_NUMERIC_IO". "System" is left out on both sides (the network kinds carry it only in their
    // class names) and the physical card kinds are called "DSPPhysical" in classes, "HW_CARD" in names.
    const auto kindOf = [](juce::String text)
    {
        text = text.toUpperCase().removeCharacters("_").replace("SYSTEM", "").replace("DSPPHYSICAL", "HWCARD");
        return text.startsWithChar('Z') ? text.substring(1) : text;
    };

    int checked = 0;
    for (const auto& row : ZObjectFactory::ZgetIdTable())
    {
        if (row.kind != ZFactoryRowKind::objectClass || row.first < 280000 || row.last > 299999)
            continue;
        for (int id = row.first; id <= row.last; ++id, ++checked)
        {
            const auto* definition = Manager::Zget().ZgetDefinition(id);
            ASSERT_NE(definition, nullptr) << id;
            EXPECT_EQ(kindOf(definition->ZgetName()), kindOf(row.className))
                << id << ": " << definition->ZgetName() << " for " << row.className;
        }
    }
    EXPECT_EQ(checked, 21 + 18);

    // The percentage kinds have definitions but no class.
    for (const auto& [id, name] : { std::pair { 280021, "CTL_PERCENTAGE_IO" }, std::pair { 290018, "CTL_PERCENTAGE_LINK" } })
    {
        ASSERT_NE(Manager::Zget().ZgetDefinition(id), nullptr) << id;
        EXPECT_EQ(Manager::Zget().ZgetDefinition(id)->ZgetName(), name);
        const auto* row = ZObjectFactory::ZfindRow(id);
        EXPECT_TRUE(row == nullptr || row->kind != ZFactoryRowKind::objectClass) << id;
    }
}

TEST_F(ZDefinitionLibraryManagerTest, theIdOrderDecidesWhichLibraryAnswers)
{
    auto& manager = Manager::Zget();
    auto make = [](int id, const char* name) {
        auto definition = std::make_unique<ZObjectDefinition>();
        definition->ZsetID(id);
        definition->ZsetName(name);
        return definition;
    };
    manager.ZgetLibrary(Manager::containerMember).zaddDefinition(make(5, "shared"));
    manager.ZgetLibrary(Manager::dspMember).zaddDefinition(make(5, "shared"));
    EXPECT_EQ(manager.ZgetDefinition(5), manager.ZgetLibrary(Manager::dspMember).ZfindDefinition(5));
    EXPECT_EQ(manager.ZgetDefinitionByName("shared"), manager.ZgetLibrary(Manager::dspMember).ZfindDefinition(5));

    // The control-logic blocks answer ids before the AW libraries, names after them.
    manager.ZgetLibrary(Manager::ctlMember).zaddDefinition(make(6, "both"));
    manager.ZgetLibrary(Manager::awDSPMember).zaddDefinition(make(6, "both"));
    EXPECT_EQ(manager.ZgetDefinition(6), manager.ZgetLibrary(Manager::ctlMember).ZfindDefinition(6));
    EXPECT_EQ(manager.ZgetDefinitionByName("both"), manager.ZgetLibrary(Manager::awDSPMember).ZfindDefinition(6));

    // The Lua driver library is never asked.
    manager.ZgetLibrary(Manager::luaDriverMember).zaddDefinition(make(4500001, "driver"));
    ZLogCapture log;
    log.clear();
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_EQ(manager.ZgetDefinition(4500001), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZDefinitionLibraryManager->ZgetDefinition: Definition ID not found: 4500001" });
}

TEST_F(ZDefinitionLibraryManagerTest, afterClearingEveryLookupMissesAndLogs)
{
    auto& manager = Manager::Zget();
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    manager.ZclearDefinitionLibraries();

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_EQ(manager.ZgetDefinition(80000), nullptr);
    EXPECT_EQ(manager.ZgetDefinitionByName("GENERIC_IO"), nullptr);
    EXPECT_EQ(manager.ZfindDeviceModelByID(0x5020), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string> {
        "ZDefinitionLibraryManager->ZgetDefinition: Definition ID not found: 80000",
        "ZDefinitionLibraryManager->ZgetDefinition: Definition Name not found: GENERIC_IO" }));

    ASSERT_TRUE(manager.ZloadDefinitionLibraries()); // and they fill again
    EXPECT_NE(manager.ZgetDefinition(80000), nullptr);
}

TEST_F(ZDefinitionLibraryManagerTest, aCorruptUserFileLeavesTheEmbeddedLibrariesLoadedAndLogsWhereAndOneLine)
{
    writeUserFile("AWSuperModuleComponentList.xml", "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\"/><LIBRARY><DEFINITION ID=");
    writeUserFile("CustomGenericProtocolConf.xml", ZDefinitionTest::libraryText({}));

    ZLogCapture log;
    EXPECT_FALSE(Manager::Zget().ZloadDefinitionLibraries());
    const auto file = ZObjectDefinitionLibrary::ZgetConfigFolder().getChildFile("AWSuperModuleComponentList.xml");
    EXPECT_EQ(log.lines(), (std::vector<std::string> {
        "ZXMLReader: " + file.getFullPathName().toStdString() + ": malformed attribute at byte offset 61",
        "ZDefinitionLibraryManager::ZloadDefinitionLibraries: Skipping user definition file that failed to load : "
        "AWSuperModuleComponentList.xml" }));

    EXPECT_EQ(count(Manager::systemComponentMember), 72);
    EXPECT_EQ(count(Manager::thirdPartyControlMember), 4);
    EXPECT_EQ(count(Manager::genericControlMember), 7);
}

TEST_F(ZDefinitionLibraryManagerTest, aUserFileOfAnotherTypeIsSkippedToo)
{
    writeUserFile("AWSuperModuleComponentList.xml", ZDefinitionTest::libraryText(R"(<DEFINITION ID="9000"/>)", 15));
    EXPECT_FALSE(Manager::Zget().ZloadDefinitionLibraries());
    EXPECT_EQ(count(Manager::awSuperModuleMember), 0);
    EXPECT_EQ(count(Manager::systemComponentMember), 72);
}

TEST_F(ZDefinitionLibraryManagerTest, everyEmbeddedLibraryIsWellFormedForXmllint)
{
    ZTempFolder folder;
    juce::StringArray arguments { "xmllint", "--noout" };
    for (const auto& step : Manager::ZgetLoadSteps())
    {
        if (step.userFile)
            continue;
        int size = 0;
        const char* data = ZgetNamedResource(step.source, size);
        ASSERT_NE(data, nullptr);
        const auto file = folder.ZgetChildFile(step.source);
        ASSERT_TRUE(file.replaceWithData(data, (size_t) size));
        arguments.add(file.getFullPathName());
    }

    juce::String output;
    EXPECT_EQ(ZrunProcess(arguments, output), 0) << output;
}

TEST_F(ZDefinitionLibraryManagerTest, theSeedCatalogueLoadsWithItsCrossReferences)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    auto& manager = Manager::Zget();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(manager.ZloadDefinitionLibraries());
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    std::cout << "[ load time ] all definition libraries: " << elapsed << " ms" << std::endl;

    // Every processor, model and board named by a device was found (misses are logged).
    for (const auto& line : log.lines())
        EXPECT_NE(line.find("Config file not found"), std::string::npos) << line;

    EXPECT_EQ(count(Manager::ctlMember), 60);
    EXPECT_EQ(count(Manager::awDSPMember), 5);
    EXPECT_GE(count(Manager::dspMember), 60);
    EXPECT_GE(count(Manager::ioBoardMember), 27);

    // Each family has a device linked to its processor and model.
    auto* tolven = dynamic_cast<ZTolvenDeviceDefinition*>(manager.ZgetDefinition(700700));
    ASSERT_NE(tolven, nullptr);
    EXPECT_EQ(tolven->ZgetNumCores(), 2);
    EXPECT_EQ(tolven->ZgetNetworkViewTypeID(), 410008);
    EXPECT_EQ(tolven->ZgetCardChoices(0, 0).names.size(), 15); // "None" and the 14 cards of 48 kHz
    EXPECT_EQ(tolven->ZgetDanteCardChoices(1).names, juce::StringArray("", "CARD_DANTE_16_96K"));
    for (const int id : { 700000, 700110, 700104, 700100, 700070, 700057, 701008, 700165, 701046, 701021, 701026,
                          700852, 701500, 701501, 701004, 701006, 900001 })
    {
        auto* device = dynamic_cast<ZTolvenDeviceDefinition*>(manager.ZgetDefinition(id));
        ASSERT_NE(device, nullptr) << id;
        EXPECT_NE(device->ZgetDeviceModel(), nullptr) << id;
    }
    auto* console = dynamic_cast<ZQuarvineDeviceDefinition*>(manager.ZgetDefinition(200000));
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->ZgetCompileType(), ZCOMPILE_QUARVINE_DSP);
    EXPECT_NE(console->ZgetDeviceModel(), nullptr);

    // Every card module that a board names exists as a DSP module.
    for (const int id : manager.ZgetLibraryDefinitionIDs(4))
        if (auto* board = dynamic_cast<ZIOBoardDefinition*>(manager.ZgetDefinition(id)); board->ZgetCardModuleID() != 9999999)
        {
            EXPECT_NE(dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(board->ZgetCardModuleID())), nullptr) << id;
        }

    // The graphic equaliser offers 10, 15 and 31 bands; the echo cancellers exclude one another.
    auto* geq = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinitionByName("GEQ____0"));
    ASSERT_NE(geq, nullptr);
    EXPECT_EQ(geq->ZgetBandChoices(), (juce::Array<int> { 10, 15, 31 }));
    auto* aec = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(53));
    ASSERT_NE(aec, nullptr);
    EXPECT_EQ(aec->ZgetExclusiveModuleIDs(), (juce::Array<int> { 55, 151 }));
    EXPECT_FALSE(aec->ZisSampleRateAllowed(1));

    // Control-logic blocks carry the parameters their run-time code addresses.
    struct Expected { int block; int parameter; const char* name; int valueType; int moduleType; };
    const Expected parameters[] = {
        { 800000, 0, "State", 1, 9 }, { 800004, 6, "Keep Connected", 1, 0 }, { 800108, 4, "State", 1, 5 },
        { 800309, 7, "Init Value", 2, 0 }, { 800302, 3, "Operator", 0, 0 }, { 800604, 2, "Stored Value", 2, 5 },
        { 800701, 4, "Current Value", 0, 9 }, { 800505, 4, "Left Justification", 1, 0 }, { 800800, 0, "Script Body", 3, 0 },
        { 800408, 4, "Terminate Byte", 0, 0 }, { 800106, 2, "Pulse Width", 0, 0 },
    };
    for (const auto& expected : parameters)
    {
        SCOPED_TRACE(expected.block);
        auto* block = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(expected.block));
        ASSERT_NE(block, nullptr);
        auto* parameter = dynamic_cast<ZCTLParameterDefinition*>(block->ZgetParameterDefinition((std::int8_t) expected.parameter));
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->ZgetName(), expected.name);
        EXPECT_EQ(parameter->ZgetValueType(), expected.valueType);
        EXPECT_EQ(parameter->ZgetModuleTypeCode(), expected.moduleType);
        EXPECT_TRUE(parameter->ZisNoPreset());
    }
    auto* flipFlop = dynamic_cast<ZDSPModuleDefinition*>(manager.ZgetDefinition(800108));
    EXPECT_EQ(flipFlop->ZgetParameterDefinition(3), nullptr);
    EXPECT_EQ(flipFlop->ZgetPointLabel(0, 17, 0, 2), "Trigger");

    auto* tone = manager.ZgetAWDSPLibrary().ZgetDefinitionByClassID(0xBEEF0809);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->ZgetID(), 2057);
}
