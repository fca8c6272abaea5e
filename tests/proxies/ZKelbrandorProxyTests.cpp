#include "ZTestSupport.h"
#include "app/ZFileUtilities.h"
#include "app/ZNamedResources.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZLogCapture.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZProxyProcessorPool.h"
#include "proxies/ZRemoteCommands.h"
#include "services/ZKelbrandorTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <tuple>

using namespace ZKelbrandorTest;

namespace
{
juce::MemoryBlock kelbrandorPattern(size_t size, int seed)
{
    juce::MemoryBlock block(size);
    auto* bytes = static_cast<std::uint8_t*>(block.getData());
    for (size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t((i * 29 + (size_t) seed * 11 + i / 97) & 0xFF);
    return block;
}

juce::String kelbrandorMD5(const void* data, size_t size)
{
    return ZUtility::ZgetMD5HexText(data, size);
}

/** The images and web lists of a Kelbrandor design as a compile and a push leave them. */
struct KelbrandorDesign
{
    KelbrandorDesign(juce::uint64 deviceId, const ZTempFolder& folder, int routing = 0,
                     const juce::String& webTarget = "Lobby.html")
    {
        netlist->ZinitializeNetlistHeader(deviceId, 1);
        for (juce::uint16 word = 0; word < 200; ++word)
            netlist->ZwriteBinaryDataArray(0, juce::uint16(word * 7 + routing));
        netlist->ZwriteControlJSON("/rovoz/gain", "Gain", "gain1", 1, "0", "-80", "12");
        netlist->ZgenerateHash();
        netlist->ZgenerateLocalImageHash();

        const auto document = kelbrandorPattern(2500, 3);
        schematic->ZsetDeviceInfo(deviceId, {}, 0);
        schematic->ZallocateData((int) document.getSize());
        int size = 0;
        memcpy(schematic->ZgetData(size), document.getData(), document.getSize());
        schematic->ZgenerateHash();

        preset->ZinitializePresets(deviceId);
        preset->ZwriteNextPresetText(0, "/rovoz/gain", "-6");
        preset->ZwriteNextPresetText(2, "/rovoz/gain", "3");

        config->ZsetDeviceID(deviceId);
        config->ZallocateConfigData();
        config->ZwriteTolvenNextConfigValue("Gain", 1, 0, 1, 10, -80, 12, "/rovoz/gain");

        const auto write = [&](const juce::String& name, const juce::String& text)
        {
            const auto file = folder.ZgetChildFile(name);
            file.getParentDirectory().createDirectory();
            file.replaceWithText(text);
            return file.getFullPathName();
        };
        webList->ZaddFileEntry(write("index.html", "<html>index</html>\n"), "index.html");
        webList->ZaddFolderEntry("ZButton.css", "styles/ZButton.css");
        webList->ZaddFolderEntry("ZButton.js", "javascript/ZButton.js");
        webList->ZaddFileEntry(write("Lobby.html", "<html>Lobby</html>\n"), webTarget);
        webList->ZaddFileEntry(write("ZObjectList_0.js", "var objects = [];\n"), "javascript/ZObjectList_0.js");
        ZPanelImageBlock::Ptr picture(new ZPanelImageBlock());
        picture->data = kelbrandorPattern(4000, 5);
        webImages->ZaddImage(picture);
    }

    juce::Array<juce::var> arguments() const
    {
        return { juce::var(netlist.get()),
                 juce::var(schematic.get()),
                 juce::var(preset.get()),
                 juce::var(config.get()),
                 juce::var(webList.get()),
                 juce::var(webImages.get()),
                 false,
                 "Lobby DSP",
                 "project-3" };
    }

    /** Device path (as the simulator prints it) to the MD5 of the bytes it must hold. */
    std::map<std::string, juce::String> expectedFiles() const
    {
        std::map<std::string, juce::String> files;
        juce::uint32 netlistSize = 0;
        const auto* netlistData = netlist->ZgetNetlistData(netlistSize);
        files["design/netlist.dat"] = kelbrandorMD5(netlistData, netlistSize);
        int size = 0;
        const auto* schematicData = schematic->ZgetData(size);
        files["design/schematic.xml"] = kelbrandorMD5(schematicData, (size_t) size);
        const auto* configData = config->ZgetData(size);
        files["design/3rdparty.dat"] = kelbrandorMD5(configData, (size_t) size);
        for (int i = 0; i < webList->ZgetFileSources().size(); ++i)
        {
            juce::MemoryBlock bytes;
            juce::File(webList->ZgetFileSources()[i]).loadFileAsData(bytes);
            files[webList->ZgetFileTargets()[i].toStdString()] = kelbrandorMD5(bytes.getData(), bytes.getSize());
        }
        for (int i = 0; i < webList->ZgetFolderSources().size(); ++i)
        {
            int resourceSize = 0;
            const auto* data =
                ZgetNamedResource(ZtoResourceName(webList->ZgetFolderSources()[i]).toRawUTF8(), resourceSize);
            files[webList->ZgetFolderTargets()[i].toStdString()] = kelbrandorMD5(data, (size_t) resourceSize);
        }
        const auto pictures = webImages->ZgetImages();
        files["PanelImage_1.img"] = kelbrandorMD5(pictures[0]->data.getData(), pictures[0]->data.getSize());
        return files;
    }

    ZDSPKelbrandorNetlist::Ptr netlist { new ZDSPKelbrandorNetlist() };
    ZDSPZanvorSchematic::Ptr schematic { new ZDSPZanvorSchematic() };
    ZDSPKelbrandorPreset::Ptr preset { new ZDSPKelbrandorPreset() };
    juce::ReferenceCountedObjectPtr<ZDSPTolven3rdPartyControlConfig> config { new ZDSPTolven3rdPartyControlConfig() };
    ZQuarvineWebFileListConfig::Ptr webList { new ZQuarvineWebFileListConfig() };
    ZQuarvinePanelImageConfig::Ptr webImages { new ZQuarvinePanelImageConfig() };
};

std::string kelbrandorLogText(const ZLogCapture& log)
{
    std::string text;
    for (const auto& line : log.lines())
        text += line + "\n";
    return text;
}

/** The "FILE <path> <size> <md5>" lines after the first skip ones, as path to MD5. */
std::map<std::string, juce::String> kelbrandorFilesTaken(Simulator& simulator, size_t skip = 0)
{
    std::map<std::string, juce::String> files;
    const auto lines = simulator.ZlinesStartingWith("FILE ");
    for (size_t i = skip; i < lines.size(); ++i)
    {
        const auto parts = juce::StringArray::fromTokens(juce::String(lines[i]), " ", "");
        files[juce::URL::removeEscapeChars(parts[1]).toStdString()] = parts[3];
    }
    return files;
}

/** Waits, keeping the message thread going, until the simulator printed count lines with the prefix. */
bool kelbrandorLinesCame(Simulator& simulator, const std::string& prefix, size_t count, int timeoutMs = 15000)
{
    return ZpumpMessagesUntil([&] { return simulator.ZlinesStartingWith(prefix).size() >= count; }, timeoutMs);
}

/** The process's Kelbrandor manager and physical-device manager, fresh for a test and gone after. */
struct FreshKelbrandorManagers
{
    FreshKelbrandorManagers() { reset(); }
    ~FreshKelbrandorManagers() { reset(); }
    static void reset()
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZKelbrandorDeviceProxyManager::ZdeleteInstance();
        ZKelbrandorDeviceProxyManager::ZallowRestart();
        ZProxyProcessorPool::ZallowRestart();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }
};
} // namespace

TEST(ZKelbrandorDSPDeviceProxy, uploadsTheDesignAndAfterwardsOnlyWhatChanged)
{
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
    ZLogCapture log;
    ServiceUnderTest under(simulator.ZgetPort(), false);
    ZTempFolder folder;
    const auto identity = simulatorIdentity();
    const auto deviceId = (juce::uint64) identity->ZgetDeviceID64();
    auto proxy = std::make_unique<ZKelbrandorDSPDeviceProxy>(identity.get());
    proxy->ZsetKelbrandorService(&under.service);
    const auto run = [&](int command, const juce::Array<juce::var>& arguments)
    { return proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, command, arguments); };

    // The first push sends every image and web file, byte for byte.
    KelbrandorDesign design(deviceId, folder);
    ASSERT_TRUE(run(ZRemoteCommand::loadDesign, design.arguments())) << kelbrandorLogText(log);
    auto expected = design.expectedFiles();
    auto taken = kelbrandorFilesTaken(simulator);
    const auto presetMD5 = taken["design/preset.dat"];
    taken.erase("design/preset.dat");
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(proxy->ZgetState(), ZDeviceProxy::stateReady);
    EXPECT_EQ(identity->ZgetStatusWord2(), 0u);
    EXPECT_EQ(identity->ZgetNetlistHash(), design.netlist->ZgetHash());
    for (const auto& request : simulator.Zrequests())
        if (request["path"].toString().startsWith("/files/") && request["path"].toString().endsWith(".html"))
        {
            EXPECT_EQ(request["content_type"].toString(), "text/plain");
        }

    // The preset image holds each used preset's values as JSON.
    auto presetCount = simulator.ZlinesStartingWith("FILE design/preset.dat").size();
    EXPECT_EQ(presetCount, 1u);

    // Unchanged: nothing goes out.
    auto before = simulator.ZlinesStartingWith("FILE ").size();
    ASSERT_TRUE(run(ZRemoteCommand::loadDesign, design.arguments()));
    EXPECT_EQ(simulator.ZlinesStartingWith("FILE ").size(), before);

    // A routing change alone (the controls, and so the device's hash, stay): the netlist goes again.
    KelbrandorDesign rerouted(deviceId, folder, 1);
    ASSERT_EQ(rerouted.netlist->ZgetHash(), design.netlist->ZgetHash());
    ASSERT_NE(rerouted.netlist->ZgetLocalImageHash(), design.netlist->ZgetLocalImageHash());
    ASSERT_TRUE(run(ZRemoteCommand::loadDesign, rerouted.arguments()));
    taken = kelbrandorFilesTaken(simulator, before);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.begin()->first, "design/netlist.dat");
    EXPECT_EQ(taken.begin()->second, rerouted.expectedFiles()["design/netlist.dat"]);

    // Command 14 loads the presets again, nothing else unchanged.
    before = simulator.ZlinesStartingWith("FILE ").size();
    ASSERT_TRUE(run(ZRemoteCommand::loadDesignWithData, rerouted.arguments()));
    taken = kelbrandorFilesTaken(simulator, before);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.begin()->first, "design/preset.dat");
    EXPECT_EQ(taken.begin()->second, presetMD5);

    // A web path that leaves the web folder fails the upload before anything is sent.
    const auto requestsBefore = simulator.Zrequests().size();
    KelbrandorDesign outside(deviceId, folder, 2, "../x");
    EXPECT_FALSE(run(ZRemoteCommand::loadDesign, outside.arguments()));
    EXPECT_EQ(simulator.Zrequests().size(), requestsBefore);
    EXPECT_EQ(proxy->ZgetState(), ZDeviceProxy::stateTCPError);
    EXPECT_EQ(identity->ZgetStatusWord2(), ZKelbrandorDSPDeviceProxy::statusLoadFailed);

    // A device that refuses the netlist: the push fails, and the next one sends it again.
    Simulator refusing({ "--refuse-files", "design/netlist" });
    ASSERT_TRUE(refusing.ZisReady()) << refusing.ZgetStartOutput();
    ServiceUnderTest refusingUnder(refusing.ZgetPort(), false);
    proxy->ZsetKelbrandorService(&refusingUnder.service);
    KelbrandorDesign fresh(deviceId, folder, 3);
    EXPECT_FALSE(run(ZRemoteCommand::loadDesign, fresh.arguments()));
    ASSERT_EQ(refusing.Zrequests().size(), 1u);
    EXPECT_EQ(refusing.Zrequests()[0]["path"].toString(), "/files/design/netlist.dat");
    EXPECT_EQ(identity->ZgetStatusWord2(), ZKelbrandorDSPDeviceProxy::statusLoadFailed);
    proxy->ZsetKelbrandorService(&under.service);
    before = simulator.ZlinesStartingWith("FILE ").size();
    ASSERT_TRUE(run(ZRemoteCommand::loadDesign, fresh.arguments()));
    EXPECT_EQ(kelbrandorFilesTaken(simulator, before),
              (std::map<std::string, juce::String> {
                  { "design/netlist.dat", fresh.expectedFiles()["design/netlist.dat"] } }));
    EXPECT_EQ(proxy->ZgetState(), ZDeviceProxy::stateReady);
    EXPECT_EQ(identity->ZgetStatusWord2(), 0u);

    proxy->ZabortAndWaitForCommands();
    proxy->ZleaveNetworkTick();
}

TEST(ZKelbrandorDSPDeviceProxy, readsEveryCurrentValueAgainWhenItsStreamIsLostInEitherReplyForm)
{
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    const FreshKelbrandorManagers fresh;
    // The device's values, as written and as the full read must bring them back.
    const std::tuple<const char*, const char*, const char*> values[] = {
        { "/rovoz/gain", "-4.5", "-4.5" },
        { "/app/name", R"("a \"b\" c")", "a \"b\" c" },
        { "/zdsp/mute", "1", "1" },
        { "/remote/level", "3", "3" },
        { "/app/scene", R"("Evening")", "Evening" },
        { "/rovoz/eq/1", "0.5", "0.5" },
    };
    for (const char* form : { "bare", "wrapped" })
    {
        SCOPED_TRACE(form);
        Simulator simulator({ "--current-values", form });
        ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
        ZLogCapture log;
        ServiceUnderTest under(simulator.ZgetPort());
        ASSERT_TRUE(under.started);
        const auto identity = simulatorIdentity();
        auto proxy = std::make_unique<ZKelbrandorDSPDeviceProxy>(identity.get());
        proxy->ZsetKelbrandorService(&under.service);
        int status = 0;
        for (const auto& [key, written, read] : values)
            ASSERT_TRUE(under.service.ZsendDSPWrite(identity.get(), key, written, status)) << key;

        // The stream was up (0x20) and is lost: the proxy reconnects and reads every value.
        proxy->ZsetDeviceStatus(0xA0);
        proxy->ZsetDeviceStatus(0x80);
        EXPECT_TRUE(ZpumpMessagesUntil([&] { return under.recorder.count("value") >= std::size(values); }, 15000))
            << kelbrandorLogText(log);
        std::map<juce::String, juce::String> got;
        for (const auto& call : under.recorder.calls("value"))
            got[call.key] = call.value;
        for (const auto& [key, written, read] : values)
            EXPECT_EQ(got[key], read) << key;
        EXPECT_EQ(got.size(), std::size(values));
        EXPECT_FALSE(simulator.ZwaitForLine("STREAM OPEN").empty());

        proxy->ZabortAndWaitForCommands();
        proxy->ZleaveNetworkTick();
    }
}

TEST(ZKelbrandorDeviceProxyManager, makesTheDeviceAPhysicalDeviceAndFollowsItsStatusWord)
{
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    const ZTestAppDataFolder dataFolder;
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();
    const FreshKelbrandorManagers fresh;
    ServiceUnderTest under(simulator.ZgetPort());
    ASSERT_TRUE(under.started);
    ZLogCapture log;
    auto* manager = ZKelbrandorDeviceProxyManager::ZgetInstance();
    manager->ZregisterWithService(&under.service);
    auto* physical = ZPhysicalDeviceManager::ZgetInstance();
    physical->ZstartDeviceTracking();
    // Whatever way the test ends, the managers leave the service before it goes.
    const struct Detach
    {
        ZKelbrandorDeviceProxyManager* manager;
        ZPhysicalDeviceManager* physical;
        ~Detach()
        {
            physical->ZstopDeviceTracking();
            manager->ZdetachFromService();
        }
    } detach { manager, physical };
    const auto id = deviceIdOf(simulatorMac);

    bool unknown = false;
    manager->ZcheckNewDevice(id, unknown);
    EXPECT_TRUE(unknown);

    const std::string advertisement =
        "<KelbrandorDSP id=\"k1\" name=\"KDSP-00-11-22-33-44-55 10.77.0.2\" address=\"10.77.0.2\" port=\"443\"/>";
    under.service.ZtakeAdvertisement(advertisement.data(), advertisement.size(), ZNetworkTest::deviceAddress);
    under.service.zcheckAdvertisedDevices();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return physical->ZgetPhysicalDevice(id) != nullptr; }, 10000));
    auto* device = dynamic_cast<ZKelbrandorDSPPhysicalDevice*>(physical->ZgetPhysicalDevice(id));
    ASSERT_NE(device, nullptr);
    auto* proxy = dynamic_cast<ZKelbrandorDSPDeviceProxy*>(manager->ZgetDeviceProxy(id));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(device->ZgetProxy(), proxy);
    EXPECT_TRUE(proxy->ZisOnline());
    EXPECT_EQ(proxy->ZgetKelbrandorService(), &under.service);
    EXPECT_EQ(proxy->ZgetDeviceName(), "Kelbrandor Lobby");
    unknown = false;
    manager->ZcheckNewDevice(id, unknown);
    EXPECT_FALSE(unknown);

    // A value the full read brings back.
    int status = 0;
    ASSERT_TRUE(under.service.ZsendDSPWrite(proxy->ZgetDeviceIdentity(), "/rovoz/gain", "-4.5", status));
    ASSERT_TRUE(kelbrandorLinesCame(simulator, "STREAM OPEN", 1));

    // Bits 0x20 and 0x80 set, then 0x20 clears: disconnect, a new stream and a full read.
    ASSERT_TRUE(simulator.Zcommand("STATUS 160"));
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return dynamic_cast<ZKelbrandorDeviceID*>(proxy->ZgetDeviceIdentity())->ZgetStatus() == 160; }));
    ASSERT_TRUE(simulator.Zcommand("STATUS 128"));
    EXPECT_TRUE(kelbrandorLinesCame(simulator, "STREAM CLOSED", 1));
    EXPECT_TRUE(kelbrandorLinesCame(simulator, "STREAM OPEN", 2)) << kelbrandorLogText(log);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return under.recorder.count("value") >= 1; }, 15000))
        << kelbrandorLogText(log);
    const auto values = under.recorder.calls("value");
    EXPECT_EQ(values[0].key, "/rovoz/gain");
    EXPECT_EQ(values[0].value, "-4.5");
    bool currentValuesRead = false;
    for (const auto& request : simulator.Zrequests())
        currentValuesRead |= request["path"].toString() == "/system/device.currentvalue";
    EXPECT_TRUE(currentValuesRead);

    // 0x80 clears: the device is disconnected, its stream ends.
    ASSERT_TRUE(simulator.Zcommand("STATUS 0"));
    EXPECT_TRUE(kelbrandorLinesCame(simulator, "STREAM CLOSED", 2));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return under.service.ZgetNumRequestConnections() == 0; }));
}
