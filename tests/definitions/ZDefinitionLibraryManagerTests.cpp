#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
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
            EXPECT_NE(ZgetNamedResource(step.source, size), nullptr) << step.source;
    }
}

TEST_F(ZDefinitionLibraryManagerTest, everyEmbeddedLibraryLoadsWithItsCount)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_TRUE(Manager::Zget().ZloadDefinitionLibraries());

    EXPECT_EQ(count(Manager::ioMember), 26);
    EXPECT_EQ(count(Manager::linkMember), 22);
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

    auto* io = manager.ZgetDefinition(280021);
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

TEST_F(ZDefinitionLibraryManagerTest, aCorruptUserFileLeavesTheEmbeddedLibrariesLoadedAndLogsOneLine)
{
    writeUserFile("AWSuperModuleComponentList.xml", "<ZANVOR><ZANVOR_HEADER XML_TYPE=\"4\"/><LIBRARY><DEFINITION ID=");
    writeUserFile("CustomGenericProtocolConf.xml", ZDefinitionTest::libraryText({}));

    ZLogCapture log;
    EXPECT_FALSE(Manager::Zget().ZloadDefinitionLibraries());
    EXPECT_EQ(log.lines(), std::vector<std::string> {
        "ZDefinitionLibraryManager::ZloadDefinitionLibraries: Skipping user definition file that failed to load : "
        "AWSuperModuleComponentList.xml" });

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
