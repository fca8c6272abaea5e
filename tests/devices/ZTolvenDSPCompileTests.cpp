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
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZSystemIO.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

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
