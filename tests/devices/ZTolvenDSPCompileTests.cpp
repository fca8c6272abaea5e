#include "ZDSPPushTestSupport.h"
#include "ZPanelDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "controlblocks/ZControlBlockTestSupport.h"
#include "devices/ZTolvenDSPDevice.h"
#include "model/ZModelTestSupport.h"
#include "schematic/ZCompileDesigns.h"

#include "app/ZScratchFileNames.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenControlDevice.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZSystemComponent.h"
#include "model/ZSystemIO.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZProcessSetup.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <regex>

using namespace ZModelTest;
using namespace ZPanelDeviceTest;

namespace TolvenCompileTest
{
constexpr int td1616 = 700700; // configurable cards, scheduler, controller, network GPIO
constexpr int td0808 = 701008; // hard-coded cards
constexpr int panelTC7 = 700165;
constexpr juce::int64 processorId = 0x7100B;
constexpr int gainModule = 5;

using FoundProcessor = TestFoundPanel<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy>;

/** The block classes and the catalogue (BlockFixture loads the definition libraries too). */
struct TolvenCompileFixture : public ::testing::Test
{
    ZControlBlockTest::BlockFixture blocks;
    ZScriptedAlerts alerts;
};

/** A new device of the model in the project, with its points and default schematic. */
ZTolvenDSPDevice* addDSPDevice(ZProjectContainer& project, int model, const juce::String& name)
{
    auto* device = project.ZadoptChild(make<ZTolvenDSPDevice>(model, &project));
    EXPECT_NE(device, nullptr);
    if (device == nullptr)
        return nullptr;
    EXPECT_TRUE(device->ZreConstructIOPointsFromDefinition());
    if (device->ZgetNumChildren() == 0)
    {
        EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
    }
    device->ZsetName(name);
    return device;
}

ZSchematicContainer* schematicOf(ZTolvenDSPDevice& device)
{
    return dynamic_cast<ZSchematicContainer*>(device.ZgetChildAt(0));
}

/** A project with a TD1616 mapped to the test processor, project presets 0 and 5, and the
    application folder of the test. */
struct MappedTD1616
{
    explicit MappedTD1616(int model = td1616)
    {
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        project->ZupdateTimeStamp();
        device = addDSPDevice(*project, model, "Stage DSP");
        EXPECT_TRUE(device->ZmapToPhysicalDevice(processorId));
        auto* presets = project->ZgetPresetContainer();
        EXPECT_TRUE(presets->ZaddProjectPresetData(0, "Day", true));
        EXPECT_TRUE(presets->ZaddProjectPresetData(5, "Night", false));
        project->ZsetPowerOnPreset(5);
        // A gain holds values in both presets (and in preset 7, which the project does not name).
        EXPECT_NE(ZSchematicTest::addCatalogueModule(*schematicOf(*device), gainModule, 2, "Program gain"), nullptr);
        for (const int preset : { 0, 5, 7 })
            EXPECT_TRUE(schematicOf(*device)->ZsetCurrentValueToPreset(preset));
        tables.dspTargetIds.set(device->ZgetCompID(), processorId);
        tables.dspTargetIds.set(900, 0x42);
        tables.dspTargetIds.set(17, 0x43);
    }

    /** The touch configuration a compile keeps must not reach the next test. */
    ~MappedTD1616() { ZSchematicDSPDevice::ZremoveTouchConfigFiles(); }

    PanelCompileOutcome compile() { return compilePanelDevice(*device, tables); }

    /** The processor reports what the device's last compile made. */
    void reportCompiledHashes()
    {
        auto& identity = *processor.identity;
        identity.ZsetNetlistHash(device->ZgetNetlistImage()->ZgetHash());
        identity.ZsetSchematicHash(device->ZgetSchematicImage()->ZgetHash());
        identity.ZsetZTHash(device->ZgetTouchConfigHash());
        identity.ZsetSamplingRate(device->ZgetSchematicMode());
        device->ZgetPresetImage()->ZgenerateAllHashes();
        for (int n = 0; n < ZTolvenDSPDevice::presetSlots; ++n)
            identity.ZsetNumberedText(n, device->ZgetPresetImage()->ZgetHash(n));
    }

    void setOnline(bool online)
    {
        processor.proxy->ZsetOnlineFlag(online);
        ZpumpMessagesUntil([&] { return processor.physical->ZisOnline() == online; });
    }

    /** The files of the application folder that belong to the processor's compile and push. */
    static juce::StringArray leftovers() { return pushLeftovers(processorId); }

    ZTestAppDataFolder appData;
    FoundProcessor processor { processorId, "Stage-TD1616" };
    std::unique_ptr<ZProjectContainer> project;
    ZTolvenDSPDevice* device = nullptr;
    ZDeviceTables tables;
};

juce::String md5Of(const juce::File& file)
{
    juce::uint32 exitCode = 1;
    const auto output = ZrunTool({ "md5sum", file.getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output.upToFirstOccurrenceOf(" ", false, false);
}
} // namespace TolvenCompileTest

using namespace TolvenCompileTest;

//==============================================================================
TEST_F(TolvenCompileFixture, aDeviceNotMappedToATolvenProcessorIsSkippedWithItsImagesKept)
{
    ZTestAppDataFolder appData;
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = addDSPDevice(*project, td1616, "Stage DSP");
    ASSERT_NE(device, nullptr);

    auto skipped = compilePanelDevice(*device);
    EXPECT_TRUE(skipped.result);
    EXPECT_FALSE(skipped.ready);
    EXPECT_EQ(skipped.status, ZpushStatusSkipped);
    EXPECT_EQ(skipped.targetName, "unchanged");
    EXPECT_FALSE(device->ZholdsImages());

    // Mapped to a panel rather than a processor: skipped the same way.
    TestFoundPanel<ZTolvenControlPhysicalDevice, ZTolvenControlDeviceProxy> panel(0x7100C);
    ASSERT_TRUE(device->ZmapToPhysicalDevice(0x7100C));
    skipped = compilePanelDevice(*device);
    EXPECT_TRUE(skipped.result);
    EXPECT_FALSE(skipped.ready);
    EXPECT_EQ(skipped.status, ZpushStatusSkipped);

    // The push names the device and sends nothing.
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText = "before\n";
    ZTolvenDSPDevice unmapped;
    unmapped.ZsetName("Loose DSP");
    EXPECT_FALSE(unmapped.ZprepareProjectPush(pushed, true, false, errorText));
    EXPECT_EQ(errorText, "before\n" + notMappedLine("Loose DSP"));
    EXPECT_TRUE(pushed.isEmpty());
}

TEST_F(TolvenCompileFixture, theCompileFillsTheFourImagesAndComparesThemWithWhatTheProcessorReports)
{
    MappedTD1616 site;
    const auto* model = site.device->ZgetTolvenDefinition();
    ASSERT_NE(model, nullptr);

    // Off line: fresh images, the on-line flag stays as the caller had it.
    const auto offLine = site.compile();
    ASSERT_TRUE(offLine.result) << offLine.errorText;
    EXPECT_TRUE(offLine.ready);
    EXPECT_EQ(offLine.targetName, "Stage-TD1616");
    EXPECT_FALSE(offLine.online);
    EXPECT_EQ(offLine.status, ZpushStatusNone);
    EXPECT_EQ(offLine.errorText, "");
    ASSERT_TRUE(site.device->ZholdsImages());

    auto* netlist = site.device->ZgetNetlistImage();
    EXPECT_EQ(netlist->ZgetDeviceID(), (juce::uint64) processorId);
    EXPECT_EQ((int) netlist->ZgetNumberOfCores(), model->ZgetNumCores());
    EXPECT_TRUE(netlist->ZgetHash().isNotEmpty());
    EXPECT_EQ(netlist->ZgetSchedulerFlag(), (juce::uint8) site.device->ZgetScheduleOption());
    EXPECT_EQ(site.device->ZgetConfigImage()->ZgetDeviceID(), (juce::uint64) processorId);

    // The compiled schematic names the project and lists the DSP devices in the table's order.
    auto* compiled = site.device->ZgetSchematicImage();
    EXPECT_EQ(compiled->ZgetDeviceID(), (juce::uint64) processorId);
    EXPECT_EQ(compiled->ZgetProjectID(), site.project->ZgetProjectID());
    EXPECT_TRUE(compiled->ZgetProjectID().isNotEmpty());
    EXPECT_EQ(compiled->ZgetPowerOnPreset(), 5);
    juce::Array<juce::uint64> inTableOrder;
    for (juce::HashMap<int, juce::int64>::Iterator entry(site.tables.dspTargetIds); entry.next();)
        inTableOrder.add((juce::uint64) entry.getValue());
    EXPECT_EQ(compiled->ZgetGroupDeviceIDs(), inTableOrder);

    // Project presets 0 and 5 are the only slots, with their names and flags; each holds 1 MiB of
    // room for values, so a realistic design's presets fit.
    auto* presets = site.device->ZgetPresetImage();
    juce::Array<int> enabled;
    for (int n = 0; n < ZTolvenDSPDevice::presetSlots; ++n)
        if (presets->ZhasPreset(n))
            enabled.add(n);
    EXPECT_EQ(enabled, (juce::Array<int> { 0, 5 }));
    EXPECT_EQ(presets->ZgetPresetName(5), "Night");
    EXPECT_EQ(presets->ZgetSlotBufferSize(), ZDSPSegmentPreset::initializedSlotBufferSize);

    // The compiled schematic is the saved design byte for byte; its hash is the MD5 of those bytes.
    ZTempFolder folder;
    const auto saved = folder.ZgetChildFile("saved.xml");
    ASSERT_TRUE(schematicOf(*site.device)->ZsaveSchematicXML(saved, false));
    int size = 0;
    const auto* data = compiled->ZgetData(size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), (size_t) size), ZreadFileBytes(saved));
    juce::uint32 exitCode = 1;
    const auto md5 = ZrunPython("import hashlib,sys\nsys.stdout.write(hashlib.md5(open(r'" + saved.getFullPathName()
                                    + "','rb').read()).hexdigest())",
                                exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(compiled->ZgetHash().toLowerCase(), md5.trim());

    // No bound touch panel: no touch configuration, an empty hash, and no scratch file left.
    EXPECT_EQ(site.device->ZgetTouchConfigHash(), "");
    EXPECT_TRUE(MappedTD1616::leftovers().isEmpty()) << MappedTD1616::leftovers().joinIntoString(", ");

    site.setOnline(true);
    const struct
    {
        const char* name;
        std::function<void(ZTolvenDeviceID&)> report;
        ZPushTargetKind expected;
    } cases[] = {
        { "everything agrees", [](ZTolvenDeviceID&) {}, ZpushTargetUpToDate },
        { "the last preset differs", [](ZTolvenDeviceID& id) { id.ZsetNumberedText(199, "0123"); },
          ZpushTargetDiffers },
        { "a preset is missing", [](ZTolvenDeviceID& id) { id.ZsetNumberedText(5, {}); }, ZpushTargetDiffers },
        { "the touch configuration differs", [](ZTolvenDeviceID& id) { id.ZsetZTHash("00ff"); }, ZpushTargetDiffers },
        { "another netlist", [](ZTolvenDeviceID& id) { id.ZsetNetlistHash("FFFF"); }, ZpushTargetDiffers },
        { "another schematic", [](ZTolvenDeviceID& id) { id.ZsetSchematicHash({}); }, ZpushTargetDiffers },
        // The mode decides before any hash: the netlist differing too changes nothing.
        { "another sampling-rate mode",
          [](ZTolvenDeviceID& id)
          {
              id.ZsetSamplingRate(id.ZgetSamplingRate() + 1);
              id.ZsetNetlistHash("FFFF");
          },
          ZpushTargetSamplingRateDiffers },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        site.reportCompiledHashes();
        row.report(*site.processor.identity);
        const auto outcome = site.compile();
        ASSERT_TRUE(outcome.result) << outcome.errorText;
        EXPECT_TRUE(outcome.online);
        EXPECT_EQ(outcome.targetKind, row.expected);
        EXPECT_TRUE(MappedTD1616::leftovers().isEmpty()) << MappedTD1616::leftovers().joinIntoString(", ");
    }
}

TEST_F(TolvenCompileFixture, theTouchConfigurationHoldsTheBoundControlDevicesAndIsKeptForTheProxy)
{
    MappedTD1616 site;
    auto* first = site.project->ZadoptChild(make<ZTolvenControlDevice>(panelTC7, site.project.get()));
    auto* second = site.project->ZadoptChild(make<ZTolvenControlDevice>(panelTC7, site.project.get()));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    first->ZsetName("Lobby panel");
    second->ZsetName("Stage panel");
    ASSERT_TRUE(site.device->ZlinkControlDevice(second));
    ASSERT_TRUE(site.device->ZlinkControlDevice(first));
    site.device->ZresolveTouchPanelDevices();
    ASSERT_EQ(site.device->ZgetLinkedControlDevices().size(), 2);

    const auto outcome = site.compile();
    ASSERT_TRUE(outcome.result) << outcome.errorText;

    // The file is the one the proxy's upload names, and the hash is md5sum's of it.
    const auto kept = juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
                          .getChildFile(ZgetTouchConfigScratchFileName(processorId));
    ASSERT_TRUE(kept.existsAsFile());
    EXPECT_EQ(MappedTD1616::leftovers(), juce::StringArray { kept.getFileName() });
    EXPECT_TRUE(kept.getFileName().contains("_" + juce::String(ZgetProcessID()) + "."));
    EXPECT_EQ(site.device->ZgetTouchConfigHash().toLowerCase(), md5Of(kept));

    // A file of type 4 holding the bound devices in list order.
    juce::uint32 exitCode = 1;
    const auto read = ZrunPython("import sys, xml.etree.ElementTree as E\n"
                                 "r = E.parse(r'"
                                     + kept.getFullPathName()
                                     + "').getroot()\n"
                                       "print(r.tag, r.find('ZANVOR_HEADER').get('XML_TYPE'))\n"
                                       "print('|'.join(d.get('NAME') for d in r.findall('TOLVEN_CONTROL_DEVICE')))\n",
                                 exitCode);
    EXPECT_EQ(exitCode, 0u) << read;
    EXPECT_EQ(read.trim(), "ZANVOR 4\nStage panel|Lobby panel");

    // On line, the touch hash counts like the others.
    site.reportCompiledHashes();
    site.setOnline(true);
    EXPECT_EQ(site.compile().targetKind, ZpushTargetUpToDate);
    second->ZsetName("Renamed panel");
    EXPECT_EQ(site.compile().targetKind, ZpushTargetDiffers);

    // Without bound panels the earlier file goes: the proxy must not send an old design's panels.
    site.device->ZunlinkControlDevice(first);
    site.device->ZunlinkControlDevice(second);
    ASSERT_TRUE(site.compile().result);
    EXPECT_FALSE(kept.exists());
    EXPECT_EQ(site.device->ZgetTouchConfigHash(), "");

    // At shutdown this process's touch configurations are removed, another process's stay.
    ASSERT_TRUE(site.device->ZlinkControlDevice(first));
    site.device->ZresolveTouchPanelDevices();
    ASSERT_TRUE(site.compile().result);
    ASSERT_TRUE(kept.existsAsFile());
    const auto foreign = kept.getSiblingFile(juce::String(processorId) + "temp_ZTouchConfig_1.xml");
    ASSERT_TRUE(foreign.replaceWithText("other"));
    ZSchematicDSPDevice::ZremoveTouchConfigFiles();
    EXPECT_FALSE(kept.exists());
    EXPECT_TRUE(foreign.existsAsFile());
    foreign.deleteFile();
}

TEST_F(TolvenCompileFixture, theCardTableListsTheSlotsOrTheHardCodedCards)
{
    const auto cardTable = [](ZTolvenDSPDevice& device)
    {
        ZDSPTolvenNetlist netlist;
        netlist.ZinitializeNetlistHeader(1, 1);
        netlist.ZaddCardConfig(77); // what an earlier list left
        device.ZwriteCardListToNetlist(netlist);
        juce::uint32 bytes = 0;
        const auto* words = netlist.ZgetCardConfig(bytes);
        return juce::Array<int>(reinterpret_cast<const int*>(words), (int) (bytes / 4));
    };

    ZTestAppDataFolder appData;
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);

    // Configurable cards: one id per slot below IOCARD_MAX, 9999999 for an empty one.
    auto* configurable = addDSPDevice(*project, td1616, "Configurable");
    const auto* model = configurable->ZgetTolvenDefinition();
    ASSERT_TRUE(model->ZareCardsConfigurable());
    juce::Array<int> expected;
    for (int slot = 0; slot < juce::jmin(24, model->ZgetMaximumCardCount()); ++slot)
        expected.add(configurable->ZgetSlotCardID(slot));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(expected.contains(9999999));
    EXPECT_EQ(cardTable(*configurable), expected);

    // Hard-coded cards: the model's list as it is.
    auto* hardcoded = addDSPDevice(*project, td0808, "Hard-coded");
    const auto* fixedModel = hardcoded->ZgetTolvenDefinition();
    ASSERT_TRUE(fixedModel->ZareCardsHardcoded());
    EXPECT_EQ(cardTable(*hardcoded), fixedModel->ZgetHardcodedCardIDs());

    // 25 hard-coded ids are more than the table holds: the list stays empty.
    const auto ids = juce::String::repeatedString("600105 ", 25).trim();
    ExtraDeviceAccess access(("<DEFINITION ID=\"701990\" NAME=\"T25\" IOCARD_HARDCODE=\"" + ids + "\"/>").toRawUTF8());
    ASSERT_EQ(access.id, 701990);
    ZTolvenDSPDevice tooMany;
    tooMany.ZsetDefinitionID(access.id);
    ASSERT_EQ(tooMany.ZgetTolvenDefinition()->ZgetHardcodedCardIDs().size(), 25);
    EXPECT_TRUE(cardTable(tooMany).isEmpty());
}

//==============================================================================
// Push.

namespace TolvenCompileTest
{
/** Another device of the site whose network logic and control outputs feed the processor. */
struct TestNetworkSource : ZSystemComponent, ZModelTest::TestDeviceFace
{
    using ZBaseObject::zsetParent;
};

/** A Tolven DSP device with network inputs a test adds itself: more than a card gives, so the
    push's 64-entry tables overflow. Made directly. */
class TestNetworkInputsDSPDevice : public ZTolvenDSPDevice
{
public:
    using ZBaseObject::zsetParent;

    void addInputs(const std::string& pointElement, int count)
    {
        const auto element = parse(pointElement);
        for (int i = 0; i < count && element != nullptr; ++i)
        {
            auto point = ZcreateObjectAs<ZIO>(ZreadDefinitionID(*element), this);
            ASSERT_NE(point, nullptr);
            ASSERT_TRUE(point->ZloadXMLWithDirection(*element, ZIO::input));
            zgetInputList().add(point.release());
        }
        zsetCounts(zgetInputList().size(), ZgetNumOutputPoints());
    }
};

/** The network logic and voltage tables of a netlist as an independent decoder reads them: one
    line per entry that is not all zero, "logic|voltage index device value". */
juce::String decodeNetworkTables(const ZDSPTolvenNetlist& netlist)
{
    ZTempFolder folder;
    juce::uint32 logicSize = 0, voltageSize = 0;
    const auto* logic = netlist.ZgetNetworkLogicConfig(logicSize);
    const auto* voltage = netlist.ZgetNetworkVoltageConfig(voltageSize);
    const auto logicFile = folder.ZgetChildFile("logic.bin"), voltageFile = folder.ZgetChildFile("voltage.bin");
    EXPECT_TRUE(logicFile.replaceWithData(logic, logicSize));
    EXPECT_TRUE(voltageFile.replaceWithData(voltage, voltageSize));
    juce::uint32 exitCode = 1;
    const auto out = ZrunPython("import struct\n"
                                "for kind, path in (('logic', r'"
                                    + logicFile.getFullPathName() + "'), ('voltage', r'" + voltageFile.getFullPathName()
                                    + "')):\n"
                                      "    data = open(path, 'rb').read()\n"
                                      "    assert len(data) == 64 * 12, len(data)\n"
                                      "    for i in range(64):\n"
                                      "        device, value = struct.unpack('>QI', data[12 * i:12 * i + 12])\n"
                                      "        if device or value: print(kind, i, hex(device), value)\n",
                                exitCode);
    EXPECT_EQ(exitCode, 0u) << out;
    return out.trim();
}

/** The expected decoder lines of entries start .. end - 1 fed by source points first ... */
juce::String fedEntries(const char* kind, int start, int end, int firstSourcePoint)
{
    juce::StringArray lines;
    for (int i = start; i < end; ++i)
        lines.add(juce::String(kind) + " " + juce::String(i) + " 0x99 " + juce::String(firstSourcePoint + i - start));
    return lines.joinIntoString("\n");
}
} // namespace TolvenCompileTest

TEST_F(TolvenCompileFixture, thePushHandsTheImagesToTheLoadWithTheNetworkSourcesAndKeepsNone)
{
    for (const bool loadFlag : { true, false })
    {
        SCOPED_TRACE(loadFlag);
        MappedTD1616 site;
        auto* panel = site.project->ZadoptChild(make<ZTolvenControlDevice>(panelTC7, site.project.get()));
        ASSERT_NE(panel, nullptr);
        if (loadFlag)
        {
            ASSERT_TRUE(site.device->ZlinkControlDevice(panel));
            site.device->ZresolveTouchPanelDevices();
        }
        ASSERT_TRUE(site.compile().result);
        const ZDSPPushTest::CompiledImages images(*site.device);
        ZDSPPushTest::expectHandedOver(*site.device, site.processor.physical, loadFlag);

        const auto [command, arguments] = onlyCommand(*site.processor.proxy);
        EXPECT_EQ(command, loadFlag ? 14 : 13);
        ASSERT_EQ(arguments.size(), 7);
        images.expectLeading(arguments);
        EXPECT_EQ((bool) arguments[4], loadFlag); // the touch panels the device has
        EXPECT_EQ(arguments[5].toString(), "Stage DSP");
        EXPECT_EQ(arguments[6].toString(), site.project->ZgetProjectID());

        // Nothing of the push stays behind but the touch configuration the proxy reads.
        const auto kept =
            loadFlag ? juce::StringArray { ZgetTouchConfigScratchFileName(processorId) } : juce::StringArray();
        EXPECT_EQ(MappedTD1616::leftovers(), kept);

        // A second push without a compile has nothing to send.
        ZDSPPushTest::expectPushFails(*site.device, 68, loadFlag);
        EXPECT_EQ(site.processor.proxy->getPerformed().size(), 1u);
    }

    // A refused load: message 67, and still no image kept.
    MappedTD1616 site;
    ASSERT_TRUE(site.compile().result);
    site.processor.proxy->ZabortAndWaitForCommands();
    ZDSPPushTest::expectPushFails(*site.device, 67);
}

TEST_F(TolvenCompileFixture, theNetlistCarriesTheSourcesOfTheNetworkInputsUpToSixtyFourOfEachKind)
{
    ZTestAppDataFolder appData;
    FoundProcessor processor { processorId, "Stage-TD1616" };
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);

    auto* source = new TestNetworkSource();
    source->ZobjectInitialize();
    source->zsetParent(project.get());
    std::string outputs;
    for (int i = 0; i < 70; ++i)
        outputs += "<NL_OUT DEF_ID=\"280003\" IO=\"1\" PT=\"3\"></NL_OUT>";
    for (int i = 0; i < 3; ++i)
        outputs += "<NC_OUT DEF_ID=\"280007\" IO=\"1\" PT=\"7\"></NC_OUT>";
    ASSERT_TRUE(source->ZloadXML(*parse("<COMPONENT DEF_ID=\"65532\">" + outputs + "</COMPONENT>")));
    project->ZaddChild(source);
    source->mappedId = 0x99;

    auto made = std::make_unique<TestNetworkInputsDSPDevice>();
    made->ZsetDefinitionID(td1616);
    made->zsetParent(project.get());
    made->ZobjectInitialize();
    auto* device = project->ZadoptChild(std::move(made));
    ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
    device->ZsetName("Stage DSP");
    ASSERT_TRUE(device->ZmapToPhysicalDevice(processorId));
    const int first = device->ZgetNumInputPoints();
    device->addInputs("<NC_IN DEF_ID=\"280007\" IO=\"0\" PT=\"7\"></NC_IN>", 3);
    device->addInputs("<NL_IN DEF_ID=\"280003\" IO=\"0\" PT=\"3\"></NL_IN>", 70);

    // Control inputs: the first fed by the source's third control output, the second by none.
    ASSERT_NE(connect(*source, 72, *device, first), nullptr);
    ASSERT_NE(connect(*source, 70, *device, first + 2), nullptr);
    // Logic inputs 1 .. 69 fed by the source's logic outputs 1 .. 69; input 0 by none.
    for (int i = 1; i < 70; ++i)
        ASSERT_NE(connect(*source, i, *device, first + 3 + i), nullptr) << i;

    const auto compiled = compilePanelDevice(*device);
    ASSERT_TRUE(compiled.result) << compiled.errorText;
    juce::ReferenceCountedObjectPtr<ZDSPTolvenNetlist> netlist = device->ZgetNetlistImage();
    // What an earlier push left in the tables must not survive.
    netlist->ZsetNetworkVoltageConfig(40, 0x55, 5);

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    ASSERT_TRUE(device->ZprepareProjectPush(pushed, false, true, errorText)) << errorText;
    EXPECT_EQ(decodeNetworkTables(*netlist), fedEntries("logic", 1, 64, 1) + "\nvoltage 0 0x99 2\nvoltage 2 0x99 0");
}

TEST_F(TolvenCompileFixture, theControllersPushSendsTheGenericProtocolsOfItsControlBlocksAndTheirIds)
{
    MappedTD1616 site;
    site.device->ZsetControllerOption(true);
    auto* controlSchematic = dynamic_cast<ZControlSchematicContainer*>(site.project->ZgetControlSchematic());
    ASSERT_NE(controlSchematic, nullptr);
    controlSchematic->ZaddInstalledDriver(3);
    controlSchematic->ZaddInstalledDriver(17);

    // A control block bound to a parameter of a device speaking protocol 2000001.
    auto block = blocks.control(ZControlBlockTest::lstoreDefinitionId, 1);
    ASSERT_NE(block, nullptr);
    ZDSPGenericParameterID identity;
    identity.ZsetIPAddress("10.77.0.2");
    bool changed = false;
    identity.ZsetProtocol(2000001, changed);
    identity.ZsetDevicePermID(9);
    ASSERT_TRUE(block->ZsetParameterBinding(&identity));
    auto* bound = controlSchematic->ZadoptChild(std::move(block));

    const auto pushAndRead = [&](juce::String& protocolText)
    {
        const auto outcome = site.compile();
        EXPECT_TRUE(outcome.result) << outcome.errorText;
        juce::ReferenceCountedObjectPtr<ZDSPTolvenNetlist> netlist = site.device->ZgetNetlistImage();
        if (netlist == nullptr)
            return std::string();
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        EXPECT_TRUE(site.device->ZprepareProjectPush(pushed, false, true, errorText)) << errorText;
        protocolText = netlist->ZgetProtocolIDText();
        juce::uint32 size = 0;
        const auto* data = netlist->ZgetGenericProtocolData(size);
        return data != nullptr ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    };

    juce::String protocolText;
    const auto protocols = pushAndRead(protocolText);
    EXPECT_EQ(protocolText, "3 17");
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("protocols.xml");
    ASSERT_TRUE(file.replaceWithData(protocols.data(), protocols.size()));
    juce::uint32 exitCode = 1;
    const auto read =
        ZrunPython("import xml.etree.ElementTree as E\n"
                   "r = E.parse(r'"
                       + file.getFullPathName()
                       + "').getroot()\n"
                         "print(r.find('ZANVOR_HEADER').get('XML_TYPE'))\n"
                         "print(' '.join(d.get('ID') for d in r.find('LIBRARY').findall('DEFINITION')))\n",
                   exitCode);
    EXPECT_EQ(exitCode, 0u) << read;
    EXPECT_EQ(read.trim(), "4\n2000001");
    // The protocol file was read back and removed.
    EXPECT_TRUE(MappedTD1616::leftovers().isEmpty()) << MappedTD1616::leftovers().joinIntoString(", ");

    // Without a generic binding nothing is exported, but the ids still go.
    controlSchematic->ZremoveChild(bound);
    EXPECT_EQ(pushAndRead(protocolText), "");
    EXPECT_EQ(protocolText, "3 17");
}

//==============================================================================
// Design export.

TEST_F(TolvenCompileFixture, anExportedDesignLeavesTheOptionCardsOutAndBringsTheControlDeviceAlong)
{
    ZTestAppDataFolder appData;
    ZTempFolder folder;
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto element = parse("<TOLVEN_DSP_DEVICE DEF_ID=\"700700\" NAME=\"Stage DSP\">"
                         "<TOLVEN_CONTROL_DEVICE DEF_ID=\"701012\" NAME=\"Built-in\" PASSWORD=\"4711\"/>"
                         "</TOLVEN_DSP_DEVICE>");
    auto* device = project->ZadoptChild(make<ZTolvenDSPDevice>(td1616, project.get()));
    ASSERT_TRUE(device->ZloadXML(*element));
    ASSERT_NE(device->ZgetControlDevice(), nullptr);
    ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
    ASSERT_TRUE(device->ZsetSlotCard(0, 600100)); // four microphone inputs in option slot 1
    auto* schematic = schematicOf(*device);
    auto* gain = ZSchematicTest::addCatalogueModule(*schematic, gainModule, 2, "Program gain");
    ASSERT_NE(gain, nullptr);
    const auto slots = [](ZSchematicContainer& s)
    {
        juce::Array<int> taken;
        for (auto* card : s.ZgetCardModules())
            taken.addIfNotAlreadyThere(card->ZgetSlot());
        taken.sort();
        return taken;
    };
    const auto before = slots(*schematic);
    ASSERT_TRUE(before.contains(1));
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](int slot) { return slot > 24; }))
        << "the network and preset-trigger cards stay in a design";
    const auto schematicBefore = written(*schematic);

    const auto design = folder.ZgetChildFile("Stage.xml");
    ASSERT_TRUE(design.replaceWithText("an older design"));
    ASSERT_TRUE(device->ZexportSchematic(design));
    EXPECT_EQ(written(*schematic), schematicBefore); // the device's own schematic is untouched
    EXPECT_EQ(slots(*schematic), before);
    EXPECT_FALSE(design.getSiblingFile("temp_Schematic.xml").exists());

    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", design.getFullPathName() }, lint), 0) << lint;
    juce::uint32 exitCode = 1;
    const auto read =
        ZrunPython("import os, stat, xml.etree.ElementTree as E\n"
                   "p = r'"
                       + design.getFullPathName()
                       + "'\n"
                         "r = E.parse(p).getroot()\n"
                         "print(r.find('ZANVOR_HEADER').get('XML_TYPE'), oct(stat.S_IMODE(os.stat(p).st_mode)))\n"
                         "s = r.find('SCHEMATIC')\n"
                         "print(sorted({int(c.get('Slot')) for c in s.iter('COMPONENT') if c.get('Slot')}))\n"
                         "print([c.get('NAME') for c in r.findall('TOLVEN_CONTROL_DEVICE')])\n",
                   exitCode);
    EXPECT_EQ(exitCode, 0u) << read;
    juce::StringArray kept;
    for (const auto slot : before)
        if (slot < 1 || slot > 24)
            kept.add(juce::String(slot));
    EXPECT_EQ(read.trim(), "1 0o600\n[" + kept.joinIntoString(", ") + "]\n['Built-in']");

    // A new device of the model takes the design back: the modules and the control device.
    auto* copy = project->ZadoptChild(make<ZTolvenDSPDevice>(td1616, project.get()));
    ASSERT_NE(copy->ZcreateDefaultChild(), nullptr);
    ASSERT_TRUE(copy->ZsetSlotCard(0, 600100));
    juce::String error;
    ASSERT_TRUE(copy->ZimportSchematic(design, error)) << error;
    ASSERT_NE(copy->ZgetControlDevice(), nullptr);
    EXPECT_EQ(written(*copy->ZgetControlDevice()), written(*device->ZgetControlDevice()));
    auto* imported = schematicOf(*copy);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(slots(*imported), before);
    auto* importedGain = imported->ZgetChild(gain->ZgetCompID());
    ASSERT_NE(importedGain, nullptr);
    // The copy stands where the user placed it; only its place in the drawing order may differ.
    const auto withoutOrder = [](ZBaseObject& module)
    { return std::regex_replace(written(module), std::regex(" DISPLAY_ORDER=\"[0-9]+\""), ""); };
    EXPECT_EQ(withoutOrder(*importedGain), withoutOrder(*gain));
    EXPECT_EQ(imported->ZgetSamplingRateCode(), schematic->ZgetSamplingRateCode());
    EXPECT_EQ(imported->ZgetDSPModules().size(), schematic->ZgetDSPModules().size());
}

//==============================================================================
// The project controller.

TEST_F(TolvenCompileFixture, theControllersNetlistCarriesTheControlBlocksParameters)
{
    MappedTD1616 site;
    auto* controlSchematic = dynamic_cast<ZControlSchematicContainer*>(site.project->ZgetControlSchematic());
    ASSERT_NE(controlSchematic, nullptr);
    for (int i = 0; i < 2; ++i)
    {
        auto store = blocks.control(ZControlBlockTest::lstoreDefinitionId, 2);
        ASSERT_NE(store, nullptr);
        controlSchematic->ZadoptChild(std::move(store));
    }

    // The netlist's string area as the independent decoder reads it.
    const auto segments = [&]
    {
        juce::uint32 size = 0;
        const auto* image = site.device->ZgetNetlistImage()->ZgetImageBuffer(size);
        ZTempFolder folder;
        const auto file = folder.ZgetChildFile("netlist.bin");
        EXPECT_TRUE(file.replaceWithData(image, size));
        juce::uint32 exitCode = 1;
        const auto decoded = ZrunTool(
            { "python3", ZgetSourceTreeFolder().getChildFile("tests/dspdata/netlist_decoder.py").getFullPathName(),
              "tolven", juce::String(site.device->ZgetNetlistImage()->ZgetNumberOfCores()), file.getFullPathName() },
            exitCode);
        EXPECT_EQ(exitCode, 0u) << decoded;
        juce::StringArray lines;
        lines.addLines(decoded);
        juce::StringArray found;
        for (const auto& line : lines)
            if (line.startsWith("segment: /CTL/") || line.startsWith("string: /CTL/"))
                found.add(line);
        return found;
    };

    // Not the controller (the project made its first device the controller): the blocks stay out
    // of its netlist.
    site.device->ZsetControllerOption(false);
    ASSERT_TRUE(site.compile().result);
    EXPECT_TRUE(segments().isEmpty()) << segments().joinIntoString("\n");

    site.device->ZsetControllerOption(true);
    const auto outcome = site.compile();
    ASSERT_TRUE(outcome.result) << outcome.errorText;
    EXPECT_EQ(site.device->ZgetNetlistImage()->ZgetControlSchematicFlag(), 1);
    EXPECT_EQ(segments().size(), 8); // two blocks of two channels, a segment per point
}

TEST_F(TolvenCompileFixture, aFailedControlParameterStepLeavesTheDeviceWithoutImages)
{
    MappedTD1616 site;
    site.device->ZsetControllerOption(true);
    ASSERT_TRUE(site.compile().result);
    ASSERT_TRUE(site.device->ZholdsImages());

    // 1,025 stores of 8 channels write more parameters and meters than a netlist takes.
    auto* controlSchematic = dynamic_cast<ZControlSchematicContainer*>(site.project->ZgetControlSchematic());
    for (int i = 0; i < 1025; ++i)
        controlSchematic->ZadoptChild(blocks.control(ZControlBlockTest::lstoreDefinitionId, 8));
    const auto outcome = site.compile();
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.status, ZpushStatusFailed);
    EXPECT_TRUE(outcome.errorText.contains("count exceed system limit.")) << outcome.errorText;
    EXPECT_FALSE(site.device->ZholdsImages());

    // Nothing compiled, nothing to push.
    ZDSPPushTest::expectPushFails(*site.device, 68);
    EXPECT_TRUE(site.processor.proxy->getPerformed().empty());
}

//==============================================================================
TEST_F(TolvenCompileFixture, aControlDeviceListsTheNetlistHashOfTheCompiledDeviceItAddresses)
{
    MappedTD1616 site;
    auto* panel = site.project->ZadoptChild(make<ZTolvenControlDevice>(panelTC7, site.project.get()));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->ZcreateDefaultChild(), nullptr);
    auto* page = panel->ZgetChildrenOfType<ZTolvenControlPanelContainer>().getFirst();
    ASSERT_NE(page, nullptr);
    // A dial on a gain of the processor's design.
    auto dial = make<ZControlBaseComponent>(112000, page);
    ASSERT_NE(dial, nullptr);
    ZDSPZanvorParameterID gain;
    gain.ZsetModuleName(juce::String("GAIN___0"));
    gain.ZsetDSPType(1);
    gain.ZsetDeviceID(processorId);
    gain.ZupdateParamKey();
    dial->ZaddDSPParameter(gain);
    page->ZadoptChild(std::move(dial));

    const juce::Array<ZBaseDevice*> devices { site.device, panel };
    panel->ZrefreshDSPDeviceList(devices);
    EXPECT_EQ(panel->ZgetDSPDevices(), juce::Array<juce::int64> { processorId });
    EXPECT_EQ(panel->ZgetDSPHashes(), juce::StringArray(""));

    ASSERT_TRUE(site.compile().result);
    const auto hash = site.device->ZgetNetlistImage()->ZgetHash();
    ASSERT_TRUE(hash.isNotEmpty());
    panel->ZrefreshDSPDeviceList(devices);
    EXPECT_EQ(panel->ZgetDSPHashes(), juce::StringArray(hash));
}
