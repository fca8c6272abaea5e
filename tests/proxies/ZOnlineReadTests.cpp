#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZModulePreset.h"
#include "schematic/ZSchematicContainer.h"
#include "schematic/ZSchematicTestSupport.h" // tests/schematic

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

using namespace ZRemoteCommandTest;
namespace C = ZRemoteCommand;

namespace
{
std::string hexOf(const void* data, size_t size)
{
    return juce::String::toHexString(data, (int) size, 0).toStdString();
}

std::string hexOf(const juce::String& text)
{
    return hexOf(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

/** Leaves the network tick and waits for queued commands before the proxy goes. */
struct ScopedOnlineProxy
{
    explicit ScopedOnlineProxy(ZDeviceProxy& p) : proxy(p) {}
    ~ScopedOnlineProxy()
    {
        proxy.ZleaveNetworkTick();
        proxy.ZabortAndWaitForCommands();
    }
    ZDeviceProxy& proxy;
};
} // namespace

TEST(ZOnlineReads, aTolvenDSPDeviceComingOnLineReadsItsSwitchesFilesAndClock)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    const juce::String controller = "<CONTROL/>";
    ASSERT_TRUE(f.set(
        std::string(
            R"({"cmd": "set", "values": {"/Dev/Controller/Enable": "1", "/Dev/Scheduler/Enable": "0", "/Dev/Netlist/Hash": "n-hash", "/Sys/Clock": "2001-02-03 04:05:06"}, "files": {"/root/data/ProjectControlSchematic.xml": ")")
        + hexOf(controller) + R"(", "/root/report": "41"}})"));

    ZTolvenDSPDeviceProxy proxy(f.device.get());
    const ScopedOnlineProxy scope(proxy);
    ProxyMessages messages(proxy);
    proxy.ZsetTolvenService(&f.service);
    ASSERT_TRUE(proxy.ZsetOnlineFlag(true)); // queues the read on a processor thread
    ASSERT_TRUE(ZwaitFor([&] { return proxy.ZgetItemValue(ZTolvenDSPDeviceProxy::itemControllerMaster) == 1; }, 20000))
        << ZreadFileBytes(ZgetLogFile());
    ASSERT_TRUE(ZwaitFor([&] { return proxy.ZgetRunningCommandCount() == 0; }, 20000));

    const auto hash = juce::MD5(controller.toRawUTF8(), controller.getNumBytesAsUTF8()).toHexString();
    EXPECT_EQ(proxy.ZgetItemText(ZTolvenDSPDeviceProxy::itemControllerHash), hash);
    EXPECT_EQ(proxy.ZgetItemValue(ZTolvenDSPDeviceProxy::itemSchedulerMaster), 0);
    EXPECT_EQ(proxy.ZgetItemText(ZTolvenDSPDeviceProxy::itemSchedulerHash), "");
    EXPECT_TRUE(proxy.ZhasDiagnosticReport());
    EXPECT_FALSE(proxy.ZhasProjectBackup());
    EXPECT_FALSE(proxy.ZhasPanelDesign());
    auto* identity = dynamic_cast<ZTolvenDeviceID*>(proxy.ZgetDeviceIdentity());
    EXPECT_EQ(identity->ZgetNetlistHash(), "n-hash");
    EXPECT_EQ(identity->ZgetClockText(), "2001-02-03 04:05:06");
    // A clock far from the computer's marks word 2, which the tile hears of through "f".
    EXPECT_NE(identity->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusClockNotSynchronised, 0u);
    const auto sent = messages.receive(4);
    EXPECT_TRUE(sent.contains("f@0")) << sent.joinIntoString(" ");
    EXPECT_TRUE(sent.contains("e@0")) << sent.joinIntoString(" ");
    EXPECT_EQ(proxy.ZgetCurrentDSPValues().getSize(), 0u) << "the service does not ask for current values";

    // When the service asks for them, the current values come along.
    const juce::String values = "/DSP/Gain/12/5/0/0/1:-600;";
    ASSERT_TRUE(f.set(R"({"cmd": "set", "images": {"/Dev/CurrentValue": ")" + hexOf(values) + R"("}})"));
    f.service.readCurrentDSPValues = true;
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::rereadDeviceData));
    const auto read = proxy.ZgetCurrentDSPValues();
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(read.getData()), (int) read.getSize()), values);
}

TEST(ZOnlineReads, aReadThatKeepsFailingIsTriedThreeTimesAndLogged)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"GetStr": 3}})"));
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ZQuarvineDeviceProxy::ZsetOnlineReadMode(0);

    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::rereadDeviceData));
    ASSERT_TRUE(f.sim.sync());
    EXPECT_EQ(f.sim.linesStartingWith("SEGMENTS 0 ctrl GetStr").size(), 3u);
    const auto lines = f.log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error reading the device data, device "
                            + f.device->ZgetMacText().toStdString()),
              lines.end());

    // The fourth try reads.
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::rereadDeviceData));
}

TEST(ZOnlineReads, aQuarvineDeviceTakesItsNameServerNTPAndTimeZoneFromItsParvelAnswer)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    // The Parvel body: NTP byte, 80-byte time zone, the DNS address, then texts.
    juce::MemoryBlock body(1024, true);
    auto* bytes = static_cast<std::uint8_t*>(body.getData());
    bytes[0] = 1;
    std::memcpy(bytes + 1, "EST5EDT", 7);
    const std::uint8_t dns[] = { 10, 77, 0, 53 };
    std::memcpy(bytes + 81, dns, 4);
    ASSERT_TRUE(
        f.set(R"({"cmd": "reply", "command": "004f", "body": ")" + hexOf(body.getData(), body.getSize()) + R"("})"));

    ZQuarvineDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    ProxyMessages messages(proxy);
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::rereadDeviceData));

    const auto* identity = dynamic_cast<const ZQuarvineDeviceID*>(proxy.ZgetDeviceIdentity());
    EXPECT_EQ(identity->ZgetDNSText(), "10.77.0.53");
    EXPECT_TRUE(identity->ZgetNTP());
    EXPECT_EQ(identity->ZgetTimeZone(), "EST5EDT");
    // The simulated presets: a multiple of 3 is empty, the others carry their name and hash.
    EXPECT_EQ(identity->ZgetPresetName(0), "");
    EXPECT_EQ(identity->ZgetPresetName(1), "Preset 1");
    EXPECT_EQ(identity->ZgetNumberedText(1), "hash-1");
    EXPECT_EQ(identity->ZgetNumberedText(69), "");
    // The simulator's clock stands still: far from now by the time a test runs.
    EXPECT_FALSE(proxy.ZgetDeviceClockText().isEmpty());
    EXPECT_NE(identity->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusClockNotSynchronised, 0u);
    EXPECT_EQ(messages.receive(2), juce::StringArray({ "f@0", "e@0" }));

    // The recheck reads netlist, schematic and preset information alone.
    ASSERT_TRUE(f.sim.sync());
    const auto framesBefore = f.sim.linesStartingWith("FRAME 0 ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::recheckDSP));
    ASSERT_TRUE(f.sim.sync());
    const auto frames = f.sim.linesStartingWith("FRAME 0 ");
    ASSERT_EQ(frames.size(), framesBefore + 9);
    EXPECT_EQ(frames[framesBefore].substr(0, 12), "FRAME 0 0011");
    EXPECT_EQ(frames[framesBefore + 1].substr(0, 12), "FRAME 0 0019");
    EXPECT_EQ(frames[framesBefore + 2].substr(0, 12), "FRAME 0 000f");
}

//==============================================================================
namespace
{
/** The embedded design of a device template and the first of its own modules. */
struct TemplateDesign
{
    // A plain DSP schematic (a Kelbrandor template is saved under an element of its own).
    TemplateDesign() : data(ZgetNamedResource("Q1600_Schematic_xml", size)) {}

    int size = 0;
    const char* data = nullptr;
};

juce::uint16 firstDSPModuleId(const ZSchematicContainer& schematic)
{
    juce::uint16 found = 0;
    schematic.ZforEachModule(
        [&found](ZDSPModuleComponent& module, bool systemModule)
        {
            if (systemModule)
                return true;
            found = (juce::uint16) module.ZgetCompID();
            return false;
        });
    return found;
}

juce::var presetValue(const ZSchematicContainer& schematic, juce::uint16 moduleId, int preset)
{
    juce::var value;
    schematic.ZforEachModule(
        [&](ZDSPModuleComponent& module, bool)
        {
            if (module.ZgetCompID() != moduleId)
                return true;
            if (const auto* stored = module.ZgetPreset(preset))
                stored->ZgetValueByAddress(ZSchematicTest::address(5, 0, 0, 1), value);
            return false;
        });
    return value;
}
} // namespace

namespace
{
/** The template design and the first of its own modules, whose presets the export tests fill. */
struct DesignUnderExport
{
    DesignUnderExport()
    {
        auto source = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
        if (design.data != nullptr && source->ZloadContainerXMLFromDataBuffer(design.data, size_t(design.size)))
            moduleId = firstDSPModuleId(*source);
    }

    /** The export of the device: a file that loads with the module's value -600 in preset 1,
        -1200 in preset 3 and none in preset 2. */
    template <typename Device>
    void expectExportedPresets(const Device& device, const juce::File& file) const
    {
        ASSERT_TRUE(device.ZexportDeviceSchamaticAndPresetToFile(file));
        auto exported = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
        ASSERT_TRUE(exported->ZloadSchematicXML(file));
        EXPECT_EQ(presetValue(*exported, moduleId, 1), juce::var(-600));
        EXPECT_EQ(presetValue(*exported, moduleId, 3), juce::var(-1200));
        EXPECT_TRUE(presetValue(*exported, moduleId, 2).isVoid());
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    const TemplateDesign design;
    juce::uint16 moduleId = 0;
};
} // namespace

TEST(ZOnlineReads, theExportOfATolvenDSPDeviceCarriesThePresetsReadBackWithItsSchematic)
{
    const DesignUnderExport under;
    const auto& design = under.design;
    const auto moduleId = under.moduleId;
    ASSERT_NE(moduleId, 0);

    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    // Presets 1 and 3 (the device names them 2 and 4), one value each for the module.
    ZDSPTolvenPreset presets;
    presets.ZinitializePresets((juce::uint64) f.device->ZgetDeviceID64());
    const juce::String path = "/DSP/Gain/" + juce::String(moduleId) + "/5/0/0/1";
    std::string info, images;
    for (const auto& [slot, value] : { std::pair { 1, -600 }, std::pair { 3, -1200 } })
    {
        presets.ZenablePreset(slot, "Preset " + juce::String(slot), true);
        presets.ZwriteNextPresetValue(slot, path, value);
        presets.ZgenerateHash(slot);
        juce::uint32 length = 0;
        const auto* record = presets.ZgetFilledPresetBuffer(slot, length);
        info += hexOf(record, ZDSPSegmentPreset::headerSize);
        images += ", \"/Dev/Preset/" + std::to_string(slot + 1) + "\": \"" + hexOf(record, length) + "\"";
    }
    ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {"/Dev/Schematic/Size": ")" + std::to_string(design.size)
                      + R"(", "/Dev/Schematic/Hash": "s-hash"}, "images": {"/Dev/Schematic": ")"
                      + hexOf(design.data, size_t(design.size)) + R"(", "/Dev/PresetInfo": ")" + info + "\"" + images
                      + "}}"));

    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::rereadDeviceData));
    ASSERT_EQ(proxy.ZgetSchematicBufferSize(), size_t(design.size));

    ZTempFolder folder;
    const ZTolvenDSPPhysicalDevice device(&proxy);
    under.expectExportedPresets(device, folder.ZgetChildFile("Exported.xml"));

    // A device that holds no schematic (any more): no design, nothing written.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {"/Dev/Schematic/Size": "0", "/Dev/Schematic/Hash": ""}})"));
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::rereadDeviceData));
    const auto none = folder.ZgetChildFile("None.xml");
    EXPECT_FALSE(device.ZexportDeviceSchamaticAndPresetToFile(none));
    EXPECT_FALSE(none.exists());
}

namespace
{
/** The body of a Quarvine image-information answer: the size, then the name in 32 bytes. */
std::string imageInfoBody(juce::uint32 size, const char* name)
{
    juce::MemoryBlock body(36, true);
    auto* bytes = static_cast<std::uint8_t*>(body.getData());
    for (int i = 0; i < 4; ++i)
        bytes[i] = (std::uint8_t)(size >> (24 - 8 * i));
    std::memcpy(bytes + 4, name, std::strlen(name));
    return hexOf(body.getData(), body.getSize());
}
} // namespace

// A Quarvine preset names its values only by position: value i belongs to parameter entry i of
// the netlist. The device's netlist here holds a parameter of a module the design lacks, then the
// module's own; presets 1 and 3 hold values for both.
TEST(ZOnlineReads, theExportOfAQuarvineDSPDeviceCarriesThePresetsReadBackThroughItsNetlist)
{
    const DesignUnderExport under;
    const auto& design = under.design;
    const auto moduleId = under.moduleId;
    ASSERT_NE(moduleId, 0);

    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    const auto deviceId = (juce::uint64) f.device->ZgetDeviceID64();
    ZDSPQuarvineNetlist netlist;
    netlist.ZinitializeNetlistHeader(deviceId, 1);
    for (const juce::uint16 module : { (juce::uint16)(moduleId + 1000), moduleId })
        ASSERT_TRUE(netlist.ZaddParamModuleID(module) && netlist.ZaddParamModType(5) && netlist.ZaddParamChannel(0)
                    && netlist.ZaddParamAux(0) && netlist.ZaddParamNumber(1) && netlist.ZaddParamDefault(0));
    juce::uint32 netlistSize = 0;
    const auto* netlistBytes = netlist.ZgetImageBuffer(netlistSize);

    ZDSPQuarvinePreset presets;
    presets.ZinitializePresets(deviceId);
    for (const auto& [slot, value] : { std::pair { 1, -600 }, std::pair { 3, -1200 } })
    {
        presets.ZenablePreset(slot, "Preset " + juce::String(slot), true);
        presets.ZwriteNextPresetValue(slot, 77);
        presets.ZwriteNextPresetValue(slot, value);
        presets.ZgenerateHash(slot);
        juce::uint32 length = 0;
        const auto* record = presets.ZgetFilledPresetBuffer(slot, length);
        ASSERT_TRUE(f.set(R"({"cmd": "image", "kind": "preset", "preset": )" + std::to_string(slot) + R"(, "hex": ")"
                          + hexOf(record, length) + "\"}"));
    }
    ASSERT_TRUE(f.set(R"({"cmd": "image", "kind": "netlist", "hex": ")" + hexOf(netlistBytes, netlistSize) + "\"}"));
    ASSERT_TRUE(
        f.set(R"({"cmd": "image", "kind": "schematic", "hex": ")" + hexOf(design.data, size_t(design.size)) + "\"}"));
    ASSERT_TRUE(
        f.set(R"({"cmd": "reply", "command": "0011", "body": ")" + imageInfoBody(netlistSize, "n-hash") + "\"}"));
    ASSERT_TRUE(f.set(R"({"cmd": "reply", "command": "0019", "body": ")"
                      + imageInfoBody((juce::uint32) design.size, "s-hash") + "\"}"));
    ASSERT_TRUE(f.set(R"({"cmd": "set", "presets_held": [1, 3]})"));

    ZQuarvineDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::recheckDSP));
    ASSERT_EQ(proxy.ZgetSchematicBufferSize(), size_t(design.size));

    ZTempFolder folder;
    const ZQuarvineDSPPhysicalDevice device(&proxy);
    under.expectExportedPresets(device, folder.ZgetChildFile("Exported.xml"));

    // An unchanged design is not read again.
    ASSERT_TRUE(f.sim.sync());
    const auto reads = f.sim.linesStartingWith("FRAME 0 001b ").size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::recheckDSP));
    ASSERT_TRUE(f.sim.sync());
    EXPECT_EQ(f.sim.linesStartingWith("FRAME 0 001b ").size(), reads);

    // A device that holds no schematic (any more): no design, nothing written.
    ASSERT_TRUE(f.set(R"({"cmd": "reply", "command": "0019", "body": ")" + imageInfoBody(0, "") + "\"}"));
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::recheckDSP));
    const auto none = folder.ZgetChildFile("None.xml");
    EXPECT_FALSE(device.ZexportDeviceSchamaticAndPresetToFile(none));
    EXPECT_FALSE(none.exists());
}
