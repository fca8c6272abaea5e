#include "ZDSPDeviceTestSupport.h"
#include "ZDSPPushTestSupport.h"
#include "ZPanelDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "devices/ZQuarConsoleDevice.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZWebServerFiles.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace ConsoleCompileTest
{
// The console models of the seed catalogue, one per compile type.
constexpr int consoleDSP = 200000, consoleSiteManager = 200001, consoleTouch = 200002, consoleMini = 200003,
              consolePC = 200004, consoleTolvenControl = 200005, consoleTolvenDSP = 200006;
constexpr juce::int64 panelId = 4660;

/** The processor images of a console, asked as a DSP device's are. */
struct ProcessorImages
{
    const ZQuarvineDSPDevice::Images& images;
    ZDSPQuarvineNetlist* ZgetNetlistImage() const { return images.netlist.get(); }
    ZDSPQuarvinePreset* ZgetPresetImage() const { return images.presets.get(); }
    ZDSPZanvorSchematic* ZgetSchematicImage() const { return images.schematic.get(); }
    ZDSPQuarvine3rdPartyControlConfig* ZgetConfigImage() const { return images.config.get(); }
};

/** The line of an internal error with its code. */
juce::String internalError(const char* code)
{
    return ZgetMessageText(71) + code + "\n";
}

/** The line of a device the push names with a message. */
juce::String deviceLine(int message, const juce::String& name)
{
    return ZgetMessageText(message) + name + "\n";
}

/** A Quarvine DSP processor found on the network: the real physical device class around a proxy
    that records its commands, with the identity record its hashes are read from. */
struct FoundConsoleProcessor
{
    static constexpr juce::int64 id = 0x5200A;

    FoundConsoleProcessor()
    {
        identity = new ZQuarvineDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName("Stage-QC1");
        proxy = std::make_unique<ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>>(identity.get());
        physical = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(ZPhysicalDeviceManager::ZgetInstance()->ZaddPhysicalDevice(
            std::make_unique<ZQuarvineDSPPhysicalDevice>(proxy.get())));
    }

    ~FoundConsoleProcessor() { ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(id); }

    void setOnline(bool online)
    {
        proxy->ZsetOnlineFlag(online);
        ZpumpMessagesUntil([&] { return physical->ZisOnline() == online; });
    }

    juce::ReferenceCountedObjectPtr<ZQuarvineDeviceID> identity;
    std::unique_ptr<ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>> proxy;
    ZQuarvineDSPPhysicalDevice* physical = nullptr;
};

struct ConsoleCompileFixture : public ZDSPDeviceTest::DSPDeviceFixture
{
    ConsoleCompileFixture()
    {
        ZPanelDeviceTest::restartProxyManagers();
        ZControlPanelWebContainer::ZremoveWebPanelFolder();
        project->ZupdateTimeStamp();
    }

    ~ConsoleCompileFixture() override
    {
        project.reset();
        ZPanelDeviceTest::restartProxyManagers();
        ZControlPanelWebContainer::ZremoveWebPanelFolder();
    }

    /** A console of the model in the project as the user places one, mapped when an id is given. */
    ZQuarConsoleDevice* addConsole(int model, juce::int64 mappedTo = 0, const juce::String& name = "Front Desk")
    {
        auto console = make<ZQuarConsoleDevice>(model, project.get());
        EXPECT_NE(console, nullptr);
        if (console == nullptr)
            return nullptr;
        EXPECT_TRUE(console->ZreConstructIOPointsFromDefinition());
        console->ZcreateDefaultChild();
        console->ZsetName(name);
        auto* added = project->ZadoptChild(std::move(console));
        if (mappedTo != 0)
        {
            EXPECT_TRUE(added->ZmapToPhysicalDevice(mappedTo));
        }
        return added;
    }

    ZPanelDeviceTest::PanelCompileOutcome compile(ZQuarConsoleDevice& console)
    {
        return ZPanelDeviceTest::compilePanelDevice(console, tables);
    }

    ZTestAppDataFolder appData;
    std::unique_ptr<ZProjectContainer> project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ZDeviceTables tables;
};

/** What Python's XML parser reads of a side file: its file type, the device element (the first
    after the header), the element's NAME and the tags of its children that are pages. */
juce::String sideFileReading(const std::string& bytes)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("side.xml");
    EXPECT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
    juce::uint32 exitCode = 1;
    const auto output = ZrunPython("import xml.etree.ElementTree as E\n"
                                   "r = E.parse(r'"
                                       + file.getFullPathName()
                                       + "').getroot()\n"
                                         "d = [c for c in r if c.tag != 'ZANVOR_HEADER'][0]\n"
                                         "print(r.find('ZANVOR_HEADER').get('XML_TYPE'), d.tag, d.get('NAME'))\n",
                                   exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output.trim();
}

/** What one side-file role must do. */
struct SideFileRole
{
    int model;
    const char* sideFile;
    const char* reading; // XML_TYPE, element, name
    int command;
    int arguments;
};

/** A console of a panel or Tolven control role mapped to the device found as 4660 compiles, writes
    itself into its side file under this push's name, and hands the read-back image to the load of
    that device; the file is gone afterwards. Without a compile the next push has nothing to send,
    and a side file that cannot be written gives message 70. */
template <typename Physical, typename Proxy>
void expectSideFilePush(ConsoleCompileFixture& fixture, const SideFileRole& role)
{
    SCOPED_TRACE(role.sideFile);
    ZPanelDeviceTest::TestFoundPanel<Physical, Proxy> found(panelId, "Panel-4660");
    auto* console = fixture.addConsole(role.model, panelId);
    ASSERT_NE(console, nullptr);

    auto compiled = fixture.compile(*console);
    compiled.targetKind = ZpushTargetByControlIP;
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    EXPECT_TRUE(compiled.ready);
    EXPECT_EQ(compiled.targetName, "Panel-4660");
    EXPECT_EQ(compiled.status, ZpushStatusNone);
    EXPECT_TRUE(console->ZholdsImages());

    const auto scratch = ZPanelSideFiles::ZgetPushScratchFile(panelId, role.sideFile);
    EXPECT_TRUE(scratch.getFileName().startsWith("4660temp_"
                                                 + juce::String(role.sideFile).upToLastOccurrenceOf(".", false, false)))
        << scratch.getFileName();

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    ASSERT_TRUE(console->ZprepareProjectPush(pushed, true, true, errorText)) << errorText;
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(pushed, juce::Array<ZPhysicalDevice*> { found.physical });
    EXPECT_FALSE(console->ZholdsImages());
    EXPECT_TRUE(ZPanelDeviceTest::pushLeftovers(panelId).isEmpty())
        << ZPanelDeviceTest::pushLeftovers(panelId).joinIntoString(", ");

    const auto [command, arguments] = ZPanelDeviceTest::onlyCommand(*found.proxy);
    EXPECT_EQ(command, role.command);
    ASSERT_EQ(arguments.size(), role.arguments);
    // The side file is the configuration's main block; a mini panel's is the schematic image.
    std::string bytes;
    if (auto* config = dynamic_cast<ZQuarvinePanelConfig*>(arguments[0].getObject()))
        bytes = ZPanelDeviceTest::mainBlockOf(*config);
    else if (auto* schematic = dynamic_cast<ZDSPZanvorSchematic*>(arguments[1].getObject()))
    {
        int size = 0;
        const auto* data = schematic->ZgetData(size);
        bytes = data != nullptr ? std::string(reinterpret_cast<const char*>(data), (size_t) size) : std::string();
    }
    EXPECT_EQ(sideFileReading(bytes), role.reading);
    EXPECT_EQ(arguments[arguments.size() - (role.command == ZRemoteCommand::loadMiniPanelConfig ? 2 : 1)].toString(),
              "Front Desk");

    // Nothing compiled: nothing to send.
    pushed.clear();
    errorText.clear();
    EXPECT_FALSE(console->ZprepareProjectPush(pushed, true, true, errorText));
    EXPECT_EQ(errorText, deviceLine(68, "Front Desk"));

    // A side file that cannot be made at its place (a folder that is not empty holds it): message
    // 70, and the images go all the same.
    ASSERT_TRUE(fixture.compile(*console).result);
    ASSERT_TRUE(scratch.getChildFile("kept").create().wasOk());
    errorText.clear();
    EXPECT_FALSE(console->ZprepareProjectPush(pushed, true, true, errorText));
    EXPECT_EQ(errorText, deviceLine(70, "Front Desk"));
    EXPECT_FALSE(console->ZholdsImages());
    EXPECT_TRUE(scratch.deleteRecursively());
    EXPECT_EQ(found.proxy->getPerformed().size(), 1u);
    fixture.project->ZremoveChild(console);
}
} // namespace ConsoleCompileTest

using namespace ConsoleCompileTest;

//==============================================================================
TEST_F(ConsoleCompileFixture, theSaveCheckAnswersByRole)
{
    const struct
    {
        int model;
        bool passes;
        ZPushStatusCode status;
    } cases[] = {
        { consoleDSP, true, ZpushStatusSkipped }, // the schematics' check, which passes and sets nothing
        { consoleTouch, true, ZpushStatusNone },
        { consoleMini, true, ZpushStatusNone },
        { consolePC, true, ZpushStatusNone },
        { consoleSiteManager, true, ZpushStatusNone },
        { consoleTolvenControl, true, ZpushStatusNone },
        { consoleTolvenDSP, true, ZpushStatusSkipped },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        auto* console = addConsole(c.model);
        ZPushStatusCode status = ZpushStatusSkipped;
        juce::String errorText;
        EXPECT_EQ(console->ZprecheckSchematics(status, errorText), c.passes);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(errorText, "");
    }

    // Without a definition the check fails with its code.
    ZQuarConsoleDevice unknown;
    unknown.ZsetDefinitionID(200999);
    ZPushStatusCode status = ZpushStatusNone;
    juce::String errorText = "before\n";
    EXPECT_FALSE(unknown.ZprecheckSchematics(status, errorText));
    EXPECT_EQ(status, ZpushStatusFailed);
    EXPECT_EQ(errorText, "before\n" + internalError("VAL0001"));
}

TEST_F(ConsoleCompileFixture, anUnmappedConsoleIsSkippedAndOneWithoutDefinitionOrProjectFailsWithItsCodes)
{
    ZPanelDeviceTest::TestFoundPanel<ZQuarvineTouchPhysicalDevice, ZQuarvineTouchDeviceProxy> found(panelId);

    auto* loose = addConsole(consoleTouch);
    auto skipped = compile(*loose);
    EXPECT_TRUE(skipped.result);
    EXPECT_FALSE(skipped.ready);
    EXPECT_EQ(skipped.status, ZpushStatusSkipped);
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_FALSE(loose->ZprepareProjectPush(pushed, true, true, errorText));
    EXPECT_EQ(errorText, ZPanelDeviceTest::notMappedLine("Front Desk"));

    // Mapped, but no definition: the compile and the push name their codes.
    auto unknown = std::make_unique<ZQuarConsoleDevice>();
    unknown->ZsetDefinitionID(200999);
    unknown->ZobjectInitialize();
    unknown->ZsetName("Odd");
    auto* odd = project->ZadoptChild(std::move(unknown));
    ASSERT_TRUE(odd->ZmapToPhysicalDevice(panelId));
    auto failed = compile(*odd);
    EXPECT_FALSE(failed.result);
    EXPECT_TRUE(failed.ready);
    EXPECT_EQ(failed.targetName, "Lobby-ZW8");
    EXPECT_EQ(failed.status, ZpushStatusFailed);
    EXPECT_EQ(failed.errorText, internalError("COM0001"));
    errorText.clear();
    EXPECT_FALSE(odd->ZprepareProjectPush(pushed, true, true, errorText));
    EXPECT_EQ(errorText, internalError("PSH0001"));

    // Outside a project a console cannot compile either.
    auto outside = make<ZQuarConsoleDevice>(consoleTouch);
    outside->ZcreateDefaultChild();
    ASSERT_TRUE(outside->ZmapToPhysicalDevice(panelId));
    failed = compile(*outside);
    EXPECT_FALSE(failed.result);
    EXPECT_EQ(failed.errorText, internalError("COM0001"));
    EXPECT_TRUE(pushed.isEmpty());
}

TEST_F(ConsoleCompileFixture, eachPanelRoleWritesItselfAsThatDeviceIntoItsSideFileAndLoadsIt)
{
    expectSideFilePush<ZQuarvineTouchPhysicalDevice, ZQuarvineTouchDeviceProxy>(
        *this,
        { consoleTouch, "PanelDevice.xml", "3 QUARPANEL_TOUCH_DEVICE Front Desk",
          ZRemoteCommand::loadQuarvinePanelConfig, 3 });
    expectSideFilePush<ZQuarvineMiniPhysicalDevice, ZQuarvineMiniDeviceProxy>(
        *this,
        { consoleMini, "PanelSchematic.xml", "6 QUARPANEL_MINI_DEVICE Front Desk", ZRemoteCommand::loadMiniPanelConfig,
          4 });
    expectSideFilePush<ZQuarvinePCPhysicalDevice, ZQuarvinePCDeviceProxy>(
        *this,
        { consolePC, "PCPanelDevice.xml", "3 QUARPANEL_PC_DEVICE Front Desk", ZRemoteCommand::loadQuarvinePanelConfig,
          3 });
    expectSideFilePush<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy>(
        *this,
        { consoleTolvenControl, "TolvenControlDevice.xml", "3 TOLVEN_CONTROL_DEVICE Front Desk",
          ZRemoteCommand::loadPanelConfig, 2 });
}

TEST_F(ConsoleCompileFixture, aProcessorConsoleOnLineIsComparedByItsDesignHashesOnly)
{
    FoundConsoleProcessor processor;
    auto* console = addConsole(consoleDSP, FoundConsoleProcessor::id);
    auto* presets = project->ZgetPresetContainer();
    ASSERT_TRUE(presets->ZaddProjectPresetData(1, "Day", true));

    auto compiled = compile(*console);
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    EXPECT_EQ(compiled.targetName, "Stage-QC1");
    EXPECT_FALSE(compiled.online);
    const auto& images = console->ZgetProcessorImages();
    ASSERT_TRUE(images.ZholdsAll());
    EXPECT_EQ(images.netlist->ZgetDeviceID(), (juce::uint64) FoundConsoleProcessor::id);

    // The processor reports this design; a preset that changed since does not count.
    processor.setOnline(true);
    processor.identity->ZsetNetlistHash(images.netlist->ZgetHash());
    processor.identity->ZsetSchematicHash(images.schematic->ZgetHash());
    auto* schematic = dynamic_cast<ZSchematicContainer*>(console->ZgetChildAt(0));
    ASSERT_NE(schematic, nullptr);
    ASSERT_TRUE(schematic->ZsetCurrentValueToPreset(1));
    compiled = compile(*console);
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    EXPECT_TRUE(compiled.online);
    EXPECT_EQ(compiled.targetKind, ZpushTargetUpToDate);

    // Another design on the processor: it differs.
    processor.identity->ZsetSchematicHash("FFFF");
    compiled = compile(*console);
    EXPECT_EQ(compiled.targetKind, ZpushTargetDiffers);

    // The push hands the four images to the processor's load and keeps none.
    const ZDSPPushTest::CompiledImages handed(ProcessorImages { images });
    ZDSPPushTest::expectHandedOver(*console, processor.physical, true);
    const auto [command, arguments] = ZPanelDeviceTest::onlyCommand(*processor.proxy);
    EXPECT_EQ(command, 14);
    handed.expectLeading(arguments);
    ZDSPPushTest::expectPushFails(*console, 68);

    // Mapped to a device that is no Quarvine processor: status 2 and no line.
    ZPanelDeviceTest::TestFoundPanel<ZQuarvineTouchPhysicalDevice, ZQuarvineTouchDeviceProxy> panel(panelId);
    ASSERT_TRUE(console->ZmapToPhysicalDevice(panelId));
    compiled = compile(*console);
    EXPECT_FALSE(compiled.result);
    EXPECT_EQ(compiled.status, ZpushStatusFailed);
    EXPECT_EQ(compiled.errorText, "");
    EXPECT_FALSE(console->ZholdsImages());
}

TEST_F(ConsoleCompileFixture, aSiteManagerConsoleCompilesLikeASiteMasterAndItsPushUploadsTheFiles)
{
    ZPanelDeviceTest::TestFoundPanel<ZQuarvineSMPhysicalDevice, ZQuarvineSMDeviceProxy> found(0x72062, "Site-QCSM");
    auto* console = addConsole(consoleSiteManager, found.id);

    auto compiled = compile(*console);
    compiled.targetKind = ZpushTargetByControlIP;
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    EXPECT_EQ(compiled.targetKind, ZpushTargetByControlIP);
    ASSERT_NE(console->ZgetWebFileList(), nullptr);
    ASSERT_NE(console->ZgetPanelImages(), nullptr);
    EXPECT_TRUE(console->ZgetWebFileList()->ZgetFileSources().isEmpty());
    for (const char* name : { "project.conf", "scheduler.conf", "translator.conf" })
        EXPECT_TRUE(ZWebServerFiles::ZgetConfigFolder().getChildFile(name).existsAsFile()) << name;
    for (const char* name : { "index.html", "password.conf", "webserver.conf" })
        EXPECT_TRUE(ZWebServerFiles::ZgetWebFolder().getChildFile(name).existsAsFile()) << name;

    const ZQuarvineWebFileListConfig::Ptr list = console->ZgetWebFileList();
    const ZQuarvinePanelImageConfig::Ptr pictures = console->ZgetPanelImages();
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    ASSERT_TRUE(console->ZprepareProjectPush(pushed, true, true, errorText)) << errorText;
    EXPECT_EQ(pushed, juce::Array<ZPhysicalDevice*> { found.physical });
    EXPECT_FALSE(console->ZholdsImages());
    const auto [command, arguments] = ZPanelDeviceTest::onlyCommand(*found.proxy);
    EXPECT_EQ(command, ZRemoteCommand::loadWebFiles);
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[0].getObject(), list.get());
    EXPECT_EQ(arguments[1].getObject(), pictures.get());
    EXPECT_EQ(arguments[2].toString(), "Front Desk");
    // The site master's list: every file it names was compiled.
    for (const auto target :
         { "../conf/project.conf", "../conf/scheduler.conf", "../conf/translator.conf", "index.html" })
        EXPECT_TRUE(list->ZgetFileTargets().contains(target)) << target;
    for (const auto& source : list->ZgetFileSources())
        EXPECT_TRUE(juce::File(source).existsAsFile()) << source;

    // A second push without a compile has nothing to send.
    pushed.clear();
    errorText.clear();
    EXPECT_FALSE(console->ZprepareProjectPush(pushed, true, true, errorText));
    EXPECT_EQ(errorText, deviceLine(68, "Front Desk"));
    EXPECT_EQ(found.proxy->getPerformed().size(), 1u);

    // A step that cannot run fails the compile with its code and leaves no list.
    console->ZremoveChild(ZQuarvineSMDevice::ZfindScheduleContainer(*console));
    compiled = compile(*console);
    EXPECT_FALSE(compiled.result);
    EXPECT_EQ(compiled.status, ZpushStatusFailed);
    EXPECT_EQ(compiled.errorText, internalError("COM0001"));
    EXPECT_FALSE(console->ZholdsImages());
}

TEST_F(ConsoleCompileFixture, aConsoleWithoutARoleIsReadyAndItsPushRunsOnlyTheDanteStep)
{
    ZPanelDeviceTest::TestFoundPanel<ZQuarvineTouchPhysicalDevice, ZQuarvineTouchDeviceProxy> found(panelId);
    auto* console = addConsole(consoleTolvenDSP, panelId);
    ZPanelDeviceTest::PanelCompileOutcome outcome;
    outcome.status = ZpushStatusSkipped;
    outcome.result = console->ZcompileDevice(tables, outcome.ready, outcome.targetName, outcome.online,
                                             outcome.targetKind, outcome.errorText, outcome.status);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.ready);
    EXPECT_EQ(outcome.targetName, "Lobby-ZW8");
    EXPECT_EQ(outcome.status, ZpushStatusSkipped);
    EXPECT_EQ(outcome.errorText, "");
    EXPECT_FALSE(console->ZholdsImages());

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_TRUE(console->ZprepareProjectPush(pushed, true, false, errorText));
    EXPECT_EQ(errorText, "");
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_TRUE(found.proxy->getPerformed().empty());
}
