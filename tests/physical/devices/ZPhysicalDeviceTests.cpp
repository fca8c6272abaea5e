#include "ZTestSupport.h"
#include "app/ZNamedResources.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "model/ZLogCapture.h"
#include "physical/ZIP232DeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZIP232PhysicalDevice.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZSchematicContainer.h"
#include "schematic/ZSchematicTestSupport.h" // tests/schematic

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <typeinfo>
#include <vector>

namespace
{
template <typename Class>
bool makesClass(int id, const ZFactoryArgument& argument)
{
    auto made = std::unique_ptr<ZBaseObject>(ZObjectFactory::Zget().ZcreateObject(id, nullptr, argument));
    return made != nullptr && typeid(*made) == typeid(Class);
}

struct Image : juce::ReferenceCountedObject
{
};

juce::StringArray argumentTexts(const juce::Array<juce::var>& arguments)
{
    juce::StringArray texts;
    for (const auto& argument : arguments)
        texts.add(argument.isObject()           ? juce::String(argument.getObject() != nullptr ? "image" : "null")
                      : argument.isBinaryData() ? argument.getBinaryData()->toString()
                                                : argument.toString());
    return texts;
}
} // namespace

TEST(ZPhysicalDeviceTest, theFactoryMakesEveryProxyAndPhysicalDeviceFromItsId)
{
    ZDeviceID::Ptr identity(new ZTolvenDeviceID());
    const ZFactoryArgument withIdentity(identity.get());
    EXPECT_TRUE(makesClass<ZDeviceProxy>(300000, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineDeviceProxy>(300001, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineDSPDeviceProxy>(300002, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineMiniDeviceProxy>(300003, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineTouchDeviceProxy>(300004, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvinePCDeviceProxy>(300005, withIdentity));
    EXPECT_TRUE(makesClass<ZTolvenDSPDeviceProxy>(300007, withIdentity));
    EXPECT_TRUE(makesClass<ZQuarvineSMDeviceProxy>(300008, withIdentity));
    EXPECT_TRUE(makesClass<ZTolvenControlDeviceProxy>(300009, withIdentity));
    EXPECT_TRUE(makesClass<ZZtouchDeviceProxy>(300011, withIdentity));
    EXPECT_TRUE(makesClass<ZZwallDeviceProxy>(300012, withIdentity));
    EXPECT_TRUE(makesClass<ZTolvenZWPIODeviceProxy>(300013, withIdentity));
    EXPECT_TRUE(makesClass<ZZWPMertoDeviceProxy>(300015, withIdentity));
    EXPECT_TRUE(makesClass<ZKelbrandorDSPDeviceProxy>(300016, withIdentity));
    // Every proxy made and deleted above held the record and let it go again.
    EXPECT_EQ(identity->getReferenceCount(), 1);

    ZTolvenDSPDeviceProxy proxy(identity.get());
    const ZFactoryArgument withProxy(static_cast<ZBaseObject*>(&proxy));
    EXPECT_TRUE(makesClass<ZPhysicalDevice>(320000, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvinePhysicalDevice>(320001, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineDSPPhysicalDevice>(320002, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineMiniPhysicalDevice>(320003, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineTouchPhysicalDevice>(320004, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvinePCPhysicalDevice>(320005, withProxy));
    EXPECT_TRUE(makesClass<ZQuarvineSMPhysicalDevice>(320006, withProxy));
    EXPECT_TRUE(makesClass<ZDantePhysicalDevice>(320007, withProxy));
    EXPECT_TRUE(makesClass<ZTolvenDSPPhysicalDevice>(320008, withProxy));
    EXPECT_TRUE(makesClass<ZTolvenControlPhysicalDevice>(320009, withProxy));
    EXPECT_TRUE(makesClass<ZZtouchPhysicalDevice>(320011, withProxy));
    EXPECT_TRUE(makesClass<ZZwallPhysicalDevice>(320012, withProxy));
    EXPECT_TRUE(makesClass<ZTolvenZWPIOPhysicalDevice>(320013, withProxy));
    EXPECT_TRUE(makesClass<ZZWPMertoPhysicalDevice>(320014, withProxy));
    EXPECT_TRUE(makesClass<ZKelbrandorDSPPhysicalDevice>(320015, withProxy));
    // The physical devices made above listened to the proxy and left it when deleted.
    EXPECT_EQ(proxy.ZisOnline(), false);
}

TEST(ZPhysicalDeviceTest, listenersAreAddedOnceAndToldOfTheRemovalLastFirst)
{
    std::vector<juce::String> log;
    ZTestStatusListener first("first", &log), second("second", &log), third("third", &log);

    auto device = std::make_unique<ZPhysicalDevice>(nullptr);
    for (auto* listener : { &first, &second, &second, &third, &first })
        device->ZaddStatusListener(listener);
    device->ZaddStatusListener(nullptr);
    EXPECT_EQ(device->ZgetStatusListeners().size(), 3);

    // The second listener takes the first out while it is told; the first is then not told.
    second.onDestroyed = [&](ZPhysicalDevice* going) { going->ZremoveStatusListener(&first); };
    device.reset();
    EXPECT_EQ(log, (std::vector<juce::String> { "third destroyed", "second destroyed" }));
}

TEST(ZPhysicalDeviceTest, quarvineModeCodeComesFromStatusWord2)
{
    const std::pair<std::uint32_t, int> cases[] = { { 0x0, 2 }, { 0x4, 1 }, { 0x8, 0 }, { 0xC, 0 }, { 0x3, 2 } };
    for (const auto& [word, code] : cases)
    {
        auto* identity = new ZQuarvineDeviceID();
        identity->ZsetStatusWord2(word);
        ZQuarvineDeviceProxy proxy(identity);
        EXPECT_EQ(ZQuarvinePhysicalDevice(&proxy).ZgetModeCode(), code) << word;
    }
    EXPECT_EQ(ZQuarvinePhysicalDevice(nullptr).ZgetModeCode(), 0);
}

TEST(ZPhysicalDeviceTest, designLoadsQueueTheirCommandsWithTheArgumentsInProxyOrder)
{
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetNetlistHash("N1");
    identity->ZsetSchematicHash("S1");
    identity->ZsetSamplingRate(2);
    ZTestRecordingProxy<ZQuarvineDSPDeviceProxy> quarvineProxy(identity);
    ZTestRecordingProxy<ZTolvenDSPDeviceProxy> tolvenProxy(identity);
    ZTestRecordingProxy<ZKelbrandorDSPDeviceProxy> kelbrandorProxy(identity);
    juce::ReferenceCountedObjectPtr<Image> image(new Image());

    ZQuarvineDSPPhysicalDevice quarvine(&quarvineProxy);
    EXPECT_EQ(quarvine.ZgetNetlistHash(), "N1");
    EXPECT_EQ(quarvine.ZgetSchematicHash(), "S1");
    EXPECT_FALSE(quarvine.ZisLoading());
    ASSERT_TRUE(quarvine.ZloadNetlistPresetSchematic(image.get(), image.get(), image.get(), image.get(), "Hall", true));
    EXPECT_TRUE(quarvine.ZisLoading());
    ASSERT_TRUE(quarvine.ZloadNetlistPresetSchematic(image.get(), nullptr, image.get(), image.get(), "Hall", false));
    ASSERT_TRUE(quarvine.ZrecallPreset(70000 + 5, "Evening"));

    ZTolvenDSPPhysicalDevice tolven(&tolvenProxy);
    EXPECT_EQ(tolven.ZgetSamplingRate(), 2);
    ASSERT_TRUE(tolven.ZloadNetlistPresetSchematic(image.get(), image.get(), image.get(), image.get(), true, "Stage",
                                                   "P-7", false));
    // The project backup, when the push carries one, comes last.
    ASSERT_TRUE(tolven.ZloadNetlistPresetSchematic(image.get(), image.get(), image.get(), image.get(), false, "Stage",
                                                   "P-7", true, juce::MemoryBlock("<P/>", 4)));

    ZKelbrandorDSPPhysicalDevice kelbrandor(&kelbrandorProxy);
    ASSERT_TRUE(kelbrandor.ZloadNetlistPresetSchematic(image.get(), image.get(), image.get(), image.get(), image.get(),
                                                       image.get(), false, "Foyer", "P-8", true));

    ASSERT_TRUE(quarvineProxy.waitForPerformed(3));
    ASSERT_TRUE(tolvenProxy.waitForPerformed(2));
    ASSERT_TRUE(kelbrandorProxy.waitForPerformed(1));

    // Commands of one proxy may run on different processors: order them by command text.
    juce::StringArray quarvineCommands;
    for (const auto& performed : quarvineProxy.getPerformed())
        quarvineCommands.add(juce::String(performed.command) + ": " + argumentTexts(performed.arguments).joinIntoString(","));
    quarvineCommands.sort(false);
    EXPECT_EQ(quarvineCommands.joinIntoString(" | "),
              "13: image,image,null,image,Hall | 14: image,image,image,image,Hall | 21: 4469,Evening");

    juce::StringArray tolvenCommands;
    for (const auto& performed : tolvenProxy.getPerformed())
        tolvenCommands.add(juce::String(performed.command) + ": "
                           + argumentTexts(performed.arguments).joinIntoString(","));
    tolvenCommands.sort(false);
    EXPECT_EQ(tolvenCommands.joinIntoString(" | "),
              "13: image,image,image,image,1,Stage,P-7 | 14: image,image,image,image,0,Stage,P-7,<P/>");
    const auto kelbrandorCommand = kelbrandorProxy.getPerformed()[0];
    EXPECT_EQ(kelbrandorCommand.command, 14);
    EXPECT_EQ(argumentTexts(kelbrandorCommand.arguments).joinIntoString(","),
              "image,image,image,image,image,image,0,Foyer,P-8");

    // Without a proxy of the family nothing is queued.
    ZQuarvineDSPPhysicalDevice wrongFamily(&tolvenProxy);
    EXPECT_FALSE(wrongFamily.ZrecallPreset(1, "x"));
    ZTolvenDSPPhysicalDevice noProxy(nullptr);
    EXPECT_FALSE(noProxy.ZloadNetlistPresetSchematic(nullptr, nullptr, nullptr, nullptr, false, "", "", false));
    EXPECT_EQ(noProxy.ZgetSamplingRate(), 0);
}

TEST(ZPhysicalDeviceTest, uploadStateAndOnlineChangesReachTheListenersOnTheMessageThread)
{
    ZTestStatusListener listener("l");
    ZDeviceProxy proxy(new ZTolvenDeviceID());
    ZPhysicalDevice device(&proxy);
    device.ZaddStatusListener(&listener);

    device.ZsetUploadState();
    EXPECT_EQ(device.ZgetState(), 3);
    EXPECT_EQ(proxy.ZgetState(), 3);
    proxy.ZsetOnlineFlag(true);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "state 3", "online 1" }));
    EXPECT_TRUE(device.ZisOnline());

    // Without a proxy nothing changes.
    ZPhysicalDevice alone(nullptr);
    alone.ZsetUploadState();
    EXPECT_EQ(alone.ZgetState(), 0);
}

TEST(ZPhysicalDeviceTest, anOffLineSpellShorterThanTheMessageLoopIsStillReportedOffThenOn)
{
    const struct
    {
        const char* family;
        std::function<std::unique_ptr<ZDeviceProxy>()> make;
    } families[] = {
        { "plain", [] { return std::make_unique<ZDeviceProxy>(new ZQuarvineDeviceID()); } },
        { "quarvine", [] { return std::make_unique<ZQuarvineDeviceProxy>(new ZQuarvineDeviceID()); } },
        // Tells each change twice.
        { "tolven", [] { return std::make_unique<ZTolvenDeviceProxy>(new ZTolvenDeviceID()); } },
    };
    for (const auto& family : families)
    {
        SCOPED_TRACE(family.family);
        ZTestStatusListener listener("l");
        auto proxy = family.make();
        ZPhysicalDevice device(proxy.get());
        device.ZaddStatusListener(&listener);
        proxy->ZsetOnlineFlag(true);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls.size() == 1; }));

        // Off and on again before the loop delivers either message, as under load.
        proxy->ZsetOnlineFlag(false);
        proxy->ZsetOnlineFlag(true);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls.size() >= 3; }));
        ZpumpMessages(5);
        EXPECT_EQ(listener.calls, (std::vector<juce::String> { "online 1", "online 0", "online 1" }));
        EXPECT_TRUE(device.ZisOnline());
        device.ZremoveStatusListener(&listener);
    }
}

TEST(ZPhysicalDeviceTest, flagChangesFromTwoThreadsEndInTheStateTheFlagEndsIn)
{
    ZTestStatusListener listener("l");
    ZTolvenDeviceProxy proxy(new ZTolvenDeviceID());
    ZPhysicalDevice device(&proxy);
    device.ZaddStatusListener(&listener);

    // Each thread flips the flag its own way; whichever wins last, the last report must match it.
    std::atomic<bool> go { false };
    const auto flip = [&](bool first)
    {
        while (! go.load())
            std::this_thread::yield();
        for (int i = 0; i < 500; ++i)
            proxy.ZsetOnlineFlag(((i % 2) == 0) == first);
    };
    std::thread a(flip, true), b(flip, false);
    go = true;
    a.join();
    b.join();
    const bool finalState = proxy.ZisOnline();
    proxy.ZsetState(2); // a marker behind every on-line message
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! listener.calls.empty() && listener.calls.back() == "state 2"; }));
    listener.calls.pop_back();
    if (! listener.calls.empty())
        EXPECT_EQ(listener.calls.back(), finalState ? "online 1" : "online 0");
    else
        EXPECT_FALSE(finalState);
    for (size_t i = 1; i < listener.calls.size(); ++i)
        ASSERT_NE(listener.calls[i], listener.calls[i - 1]) << i;
    device.ZremoveStatusListener(&listener);
}

TEST(ZPhysicalDeviceTest, danteAnswersAreNeutralWithoutADanteProxy)
{
    ZLogCapture log;
    ZPhysicalDevice device(nullptr);
    EXPECT_EQ(device.ZgetDanteClockStateCode(), 6);
    EXPECT_TRUE(device.ZgetDanteTransmitChannelMuteState(3));
    EXPECT_EQ(device.ZgetDanteDeviceIp(0), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(device.ZgetDanteInterfaceSpeed(2), 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "ZPhysicalDevice->ZgetDanteInterfaceSpeed: Invalid interface Number 2" }));
}

namespace
{
/** Records the slots under their first names. */
struct ZTestCanonicalListener : ZPhysicalDeviceStatusListener
{
    void ZdeviceOnlineStatusChanged(ZPhysicalDevice*, bool online) override { add("1 " + juce::String((int) online)); }
    void ZdeviceLinkStateChanged(ZPhysicalDevice*, int state) override { add("2 " + juce::String(state)); }
    void ZdeviceStatusNotice4(ZPhysicalDevice*) override { add("4"); }
    void ZdeviceStatusChanged(ZPhysicalDevice*) override { add("5"); }
    void ZdeviceExtendedStatusChanged(ZPhysicalDevice*) override { add("6"); }
    void ZdeviceStatusNotice7(ZPhysicalDevice*) override { add("7"); }
    void ZtransferStatusChanged(ZPhysicalDevice*, bool finished, bool failed) override
    {
        add("8 " + juce::String((int) finished) + juce::String((int) failed));
    }
    void add(const juce::String& call) { log->push_back(name + call); }

    juce::String name;
    std::vector<juce::String>* log = nullptr;
};

/** Records the same slots under their second names. */
struct ZTestAliasListener : ZPhysicalDeviceStatusListener
{
    void ZonlineStatusChanged(ZPhysicalDevice*, bool online) override { add("1 " + juce::String((int) online)); }
    void ZoperationStateChanged(ZPhysicalDevice*, int state) override { add("2 " + juce::String(state)); }
    void ZdantePartChanged(ZPhysicalDevice*) override { add("4"); }
    void ZdeviceStatusUpdated(ZPhysicalDevice*) override { add("5"); }
    void ZfirmwareStatusChanged(ZPhysicalDevice*) override { add("6"); }
    void ZoperationProgressChanged(ZPhysicalDevice*) override { add("7"); }
    void ZtransferStatusNotice8(ZPhysicalDevice*, bool finished, bool failed) override
    {
        add("8 " + juce::String((int) finished) + juce::String((int) failed));
    }
    void add(const juce::String& call) { log->push_back(name + call); }

    juce::String name;
    std::vector<juce::String>* log = nullptr;
};

struct ZTestChangeCounter : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};
} // namespace

TEST(ZPhysicalDeviceTest, everyProxyMessageReachesItsSlotUnderEitherNameAndEndsInAChangeMessage)
{
    struct Row
    {
        const char* message;
        std::vector<juce::String> calls; // canonical listener "C", alias listener "A"
    };
    const Row rows[] = {
        { "b@2", { "C2 2", "A2 2" } },
        { "c@1", { "C1 1", "A1 1" } },
        { "c@1", {} }, // the second "c" of one change tells nobody
        { "e@0", { "C5", "A5" } },
        { "f@40", { "C6", "A6" } },
        { "g@0", { "C7", "A7" } },
        // Transfer reports go from the last listener added to the first.
        { "l@30", { "A8 00", "C8 00" } },
        { "m@100", { "A8 10", "C8 10" } },
        { "n@0", { "A8 01", "C8 01" } },
        { "o@0", {} },
        { "z@0", {} },
    };

    // The listeners outlive the devices they listen to.
    std::vector<juce::String> log;
    ZTestCanonicalListener canonical;
    canonical.name = "C";
    canonical.log = &log;
    ZTestAliasListener alias;
    alias.name = "A";
    alias.log = &log;
    ZQuarvineDeviceProxy proxy(new ZQuarvineDeviceID());
    ZQuarvinePhysicalDevice device(&proxy);
    device.ZaddStatusListener(&canonical);
    device.ZaddStatusListener(&alias);
    ZTestChangeCounter changes;
    device.addChangeListener(&changes);

    for (const auto& row : rows)
    {
        log.clear();
        changes.count = 0;
        if (juce::String(row.message).startsWith("c"))
            proxy.ZsetOnlineFlag(true); // the proxy's own "c": the flag must have changed
        proxy.sendActionMessage(row.message);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return changes.count > 0; })) << row.message;
        ZpumpMessages(5);
        EXPECT_EQ(log, row.calls) << row.message;
    }
    device.removeChangeListener(&changes);

    // A device of a family without serial transfers does not report them.
    ZDeviceProxy plainProxy(new ZQuarvineDeviceID());
    ZPhysicalDevice plain(&plainProxy);
    plain.ZaddStatusListener(&canonical);
    log.clear();
    plain.actionListenerCallback("l@1");
    plain.actionListenerCallback("e@0");
    EXPECT_EQ(log, (std::vector<juce::String> { "C5" }));
}

TEST(ZPhysicalDeviceTest, familyOperationsQueueTheirCommandsOnlyOnProxiesOfTheFamily)
{
    auto* identity = new ZTolvenDeviceID();
    const std::uint8_t ownIP[4] = { 10, 77, 0, 9 }, ownMask[4] = { 255, 255, 0, 0 };
    identity->ZsetIPAddress(ownIP);
    identity->ZsetSubnetMask(ownMask);
    ZTestRecordingProxy<ZTolvenZWPIODeviceProxy> proxy(identity);
    ZTolvenZWPIOPhysicalDevice device(&proxy);

    const std::uint8_t ip[4] = { 10, 77, 0, 2 }, mask[4] = { 255, 255, 255, 0 }, gateway[4] = { 10, 77, 0, 1 },
                       dns[4] = { 10, 77, 0, 53 };
    struct Row
    {
        std::function<bool()> call;
        int command;
        const char* arguments;
    };
    const Row rows[] = {
        { [&] { return device.ZsendRemoteReset(); }, 0, "" },
        { [&] { return device.ZsetDeviceFlash(true); }, 2, "1" },
        { [&] { return device.ZsetDeviceMute(false); }, 3, "0" },
        { [&] { return device.ZsendDevicePassword("p&ss"); }, 4, "p&ss" },
        { [&] { return device.ZapplyNetworkConfig(ip, mask, gateway, true, dns); }, 5, "image" },
        { [&] { return device.ZstartNetworkTest("10.77.0.1"); }, 11, "10.77.0.1" },
        { [&] { return device.ZstopNetworkTest(); }, 12, "" },
        { [&] { return device.ZclearAllUserData(); }, 16, "" },
        { [&] { return device.ZsyncRealTimeClock(); }, 25, "" },
        { [&] { return device.ZsendFirmwareUpgradeMode8(); }, 29, "" },
        { [&] { return device.ZrequestUSBInfo(); }, 42, "" },
        { [&] { return device.ZrequestAmpInfo(); }, 44, "" },
    };
    for (const auto& row : rows)
    {
        const auto before = proxy.getPerformed().size();
        ASSERT_TRUE(row.call()) << row.command;
        ASSERT_TRUE(proxy.waitForPerformed(before + 1)) << row.command;
        const auto performed = proxy.getPerformed().back();
        EXPECT_EQ(performed.command, row.command);
        EXPECT_EQ(argumentTexts(performed.arguments).joinIntoString(","), row.arguments) << row.command;
    }

    // The address setting is kept by the device and carries what was entered.
    const auto config = device.ZgetNetworkConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->currentIPAddress[3], 2);
    EXPECT_EQ(config->currentSubnetMask[2], 255);
    EXPECT_EQ(config->dnsAddress[3], 53);
    EXPECT_EQ(config->currentDHCP, 1);

    // The Dante interfaces' setting keeps the device's own addresses from its proxy.
    ASSERT_TRUE(device.ZsetNetworkConfig(ip, mask, gateway, false, nullptr, nullptr, nullptr, true));
    ASSERT_TRUE(proxy.waitForPerformed(std::size(rows) + 1));
    EXPECT_EQ(device.ZgetNetworkConfig()->currentIPAddress[3], 9);
    EXPECT_EQ(device.ZgetNetworkConfig()->currentSubnetMask[2], 0);
    EXPECT_EQ(device.ZgetNetworkConfig()->newIPAddress[0][3], 2);
    EXPECT_EQ(device.ZgetNetworkConfig()->newIPAddress[1][0], 0);
    EXPECT_EQ(device.ZgetNetworkConfig()->newDHCP[1], 1);

    // Wrong family or no proxy: nothing is queued.
    ZTestRecordingProxy<ZIP232DeviceProxy> bridgeProxy(new ZIP232DeviceID());
    ZTolvenZWPIOPhysicalDevice wrong(&bridgeProxy);
    EXPECT_FALSE(wrong.ZsetDeviceFlash(true));
    EXPECT_FALSE(wrong.ZapplyNetworkConfig(ip, mask, gateway, false, dns));
    EXPECT_FALSE(wrong.ZsetNetworkConfig(ip, mask, gateway, false, ip, mask, gateway, false));
    EXPECT_FALSE(wrong.ZrequestAmpInfo());
    ZTestRecordingProxy<ZTolvenDSPDeviceProxy> dspProxy(new ZTolvenDeviceID());
    EXPECT_FALSE(ZTolvenZWPIOPhysicalDevice(&dspProxy).ZrequestUSBInfo());
    EXPECT_FALSE(ZQuarvinePhysicalDevice(nullptr).ZsendRemoteReset());
    EXPECT_EQ(bridgeProxy.entered.load(), 0);
    EXPECT_EQ(dspProxy.entered.load(), 0);

    // The bridge takes its configuration record, held while the command runs.
    ZIP232PhysicalDevice bridge(&bridgeProxy);
    ZIP232DeviceID::Ptr serial(new ZIP232DeviceID());
    ASSERT_TRUE(bridge.ZsetSerialConfig(serial.get()));
    ASSERT_TRUE(bridgeProxy.waitForPerformed(1));
    EXPECT_EQ(bridgeProxy.getPerformed()[0].command, 22);
    EXPECT_EQ(bridgeProxy.getPerformed()[0].arguments[0].getObject(), serial.get());
    EXPECT_FALSE(bridge.ZsetSerialConfig(nullptr));
    EXPECT_FALSE(ZIP232PhysicalDevice(&proxy).ZsetSerialConfig(serial.get()));
    EXPECT_EQ(bridge.ZgetManufacturerName(), "Zanvor");
    EXPECT_EQ(bridge.ZgetDeviceImageName(), "device_ip232_png");
}

// The network tiles offer firmware, identify and clock actions from these answers; a device
// whose model is unknown must offer none of them.
TEST(ZPhysicalDeviceTest, modelCapabilitiesComeFromEitherKindOfDefinitionAndAreNoneWithoutOne)
{
    const auto quarvine = ZDefinitionTest::read<ZQuarvineDeviceDefinition>(
        R"(<DEFINITION ID="200950" BOOT_ID="0x0a21" FWTYPE="Quarvine_zip" FLASH="TRUE"/>)");
    const auto tolven = ZDefinitionTest::read<ZTolvenDeviceDefinition>(
        R"(<DEFINITION ID="701950" BOOT_ID="0x1234" FWTYPE="Tolven_xfw" TARSK_RECOVERY="TRUE" CHECK_CLOCK="TRUE"/>)");
    ZQuarvineDeviceProxy withQuarvine(new ZQuarvineDeviceID());
    ZTolvenDSPDeviceProxy withTolven(new ZTolvenDeviceID()), without(new ZTolvenDeviceID());
    withQuarvine.ZsetDeviceDefinitionCache(quarvine.get());
    withTolven.ZsetDeviceDefinitionCache(tolven.get());
    ZTestRecordingProxy<ZIP232DeviceProxy> bridge(new ZIP232DeviceID());

    const struct
    {
        const char* name;
        ZDeviceProxy* proxy;
        int firmwareType;
        int bootId;
        bool tarskRecovery, flash, clock;
    } cases[] = {
        { "Quarvine model", &withQuarvine, 2, 0x0a21, false, true, false },
        { "Tolven model", &withTolven, 4, 0x1234, true, false, true },
        { "no model", &without, 0, 0, false, false, false },
        { "another family's proxy", &bridge, 0, 0, false, false, false },
        { "no proxy", nullptr, 0, 0, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ZQuarvinePhysicalDevice device(c.proxy);
        EXPECT_EQ(device.ZgetFirmwareType(), c.firmwareType);
        EXPECT_EQ(device.ZgetBootID(), c.bootId);
        EXPECT_EQ(device.ZcanTarskRecover(), c.tarskRecovery);
        EXPECT_EQ(device.ZsupportsFlash(), c.flash);
        EXPECT_EQ(device.ZsupportsRealTimeClock(), c.clock);
    }
}

// Mapping a design onto a device warns when the cards differ; designs and identities write an
// empty slot differently, and that alone must not raise the warning.
TEST(ZPhysicalDeviceTest, cardConfigurationMatchesTheDesignsCardsWithEitherEmptySlotMark)
{
    constexpr int none = 9999999;
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetCardID(0, 700100);
    identity->ZsetCardID(2, 700200);
    identity->ZsetDanteCardID(700057);
    ZTolvenDSPDeviceProxy proxy(identity);
    const ZTolvenDSPPhysicalDevice device(&proxy);

    const struct
    {
        const char* name;
        std::vector<int> cards;
        int dante;
        bool matches;
    } cases[] = {
        { "same cards, empty slot as 0", { 700100, 0, 700200 }, 700057, true },
        { "same cards, empty slot as none", { 700100, none, 700200, none }, 700057, true },
        { "a card differs", { 700100, 0, 700201 }, 700057, false },
        { "a reported card the design leaves out", { 700100 }, 700057, false },
        { "a design card the device lacks", { 700100, 700300, 700200 }, 700057, false },
        { "another Dante card", { 700100, 0, 700200 }, 700058, false },
        { "no Dante card in the design", { 700100, 0, 700200 }, none, false },
        { "more cards than slots", std::vector<int>(25, 0), 700057, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(device.ZcompareCardConfig(c.cards.data(), int(c.cards.size()), c.dante), c.matches);
    }
    EXPECT_FALSE(ZTolvenDSPPhysicalDevice(nullptr).ZcompareCardConfig(nullptr, 0, 0));
}

TEST(ZPhysicalDeviceTest, identityGettersAnswerFromTheProxyAndNeutrallyWithoutOne)
{
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetCardID(3, 700100);
    identity->ZsetDanteCardID(700057);
    identity->ZsetSerialNumber("SN-42");
    identity->ZsetVersion("2.1.0");
    identity->ZsetStatusWord2(0x4);
    const std::uint8_t gateway[4] = { 10, 77, 0, 1 };
    identity->ZsetGateway(gateway);
    ZTolvenDSPDeviceProxy proxy(identity);
    proxy.ZsetProxyType(400008);
    ZTolvenDSPPhysicalDevice device(&proxy);

    EXPECT_EQ(device.ZgetCardType(3), 700100);
    // An empty slot and a slot outside the device both answer 0, never the "none" id.
    EXPECT_EQ(device.ZgetCardType(4), 0);
    EXPECT_EQ(device.ZgetCardType(24), 0);
    EXPECT_EQ(device.ZgetCardType(-1), 0);
    EXPECT_EQ(device.ZgetDanteCardType(), 700057);
    EXPECT_EQ(device.ZgetModeCode(), 1);
    EXPECT_EQ(device.ZgetModeFlags(), 0x4u);
    EXPECT_EQ(device.ZgetSerialNumber(), "SN-42");
    EXPECT_EQ(device.ZgetFirmwareVersion(), "2.1.0");
    ASSERT_NE(device.ZgetProxyGateway(), nullptr);
    EXPECT_EQ(device.ZgetProxyGateway()[3], 1);
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 400008);
    EXPECT_EQ(device.ZgetManufacturerName(), "Zanvor"); // no model known
    EXPECT_FALSE(device.ZisDanteOptionAvailable());
    EXPECT_EQ(device.ZgetIOCardCount(), 0);

    ZTolvenDSPPhysicalDevice none(nullptr);
    EXPECT_EQ(none.ZgetCardType(3), 0);
    EXPECT_EQ(none.ZgetDanteCardType(), 0);
    EXPECT_EQ(none.ZgetSerialNumber(), "");
    EXPECT_EQ(none.ZgetFirmwareVersion(), "");
    EXPECT_EQ(none.ZgetProxySubnetMask(), nullptr);
    EXPECT_EQ(none.ZgetNetworkViewGUIObjectID(), 410000);
    EXPECT_EQ(ZPhysicalDevice(nullptr).ZgetManufacturerName(), "Unknown");
    EXPECT_EQ(none.ZgetCardSlotData(4, 0), 0);
    EXPECT_FALSE(none.ZisDanteDeclared());
}

TEST(ZPhysicalDeviceTest, loginPasswordsAnswerWhetherTheyMatchTheDevicePassword)
{
    auto* identity = new ZQuarvineDeviceID();
    identity->ZsetDeviceID64(901);
    identity->ZsetDevicePassword("s3cret");
    ZQuarvineDeviceProxy proxy(identity);
    ZQuarvinePhysicalDevice device(&proxy);

    EXPECT_EQ(device.ZgetDevicePassword(), "s3cret");
    EXPECT_FALSE(device.ZisAccessGranted());
    EXPECT_FALSE(device.ZsetLoginPassword("guess", false));
    EXPECT_FALSE(device.ZisAccessGranted());
    EXPECT_TRUE(device.ZsetLoginPassword("guess", true));
    EXPECT_TRUE(device.ZsetLoginPassword("s3cret", false));
    EXPECT_TRUE(device.ZisAccessGranted());
    EXPECT_FALSE(device.ZsetLoginPassword("", false)); // logs out
    EXPECT_FALSE(device.ZisAccessGranted());

    ZQuarvinePhysicalDevice alone(nullptr);
    EXPECT_FALSE(alone.ZsetLoginPassword("x", true));
    EXPECT_EQ(alone.ZgetDevicePassword(), "");
    EXPECT_FALSE(alone.ZisAccessGranted());
    ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
}

// The design a DSP device's proxy read back is written as a schematic file that loads as the
// design itself; without a design, with damaged bytes or without a proxy of the family, nothing is
// written.
TEST(ZPhysicalDeviceTest, aDSPDeviceExportsTheDesignItsProxyReadBackAsASchematicFile)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTempFolder folder;
    // A plain DSP schematic (a Kelbrandor template is saved under an element of its own).
    int size = 0;
    const char* design = ZgetNamedResource("Q1600_Schematic_xml", size);
    ASSERT_NE(design, nullptr);

    auto* identity = new ZTolvenDeviceID();
    ZTestRecordingProxy<ZQuarvineDSPDeviceProxy> quarvineProxy(identity);
    ZTestRecordingProxy<ZTolvenDSPDeviceProxy> tolvenProxy(identity);
    quarvineProxy.ZsetSchematicBuffer(design, size_t(size));
    const ZQuarvineDSPPhysicalDevice quarvine(&quarvineProxy);
    const auto file = folder.ZgetChildFile("Exported.xml");
    ASSERT_TRUE(quarvine.ZexportDeviceSchamaticAndPresetToFile(file));

    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;
    auto expected = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    ASSERT_TRUE(expected->ZloadContainerXMLFromDataBuffer(design, size_t(size)));
    auto exported = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
    ASSERT_TRUE(exported->ZloadSchematicXML(file));
    EXPECT_GT(exported->ZgetNumChildren(), 0);
    EXPECT_EQ(exported->ZgetNumChildren(), expected->ZgetNumChildren());

    ZLogCapture log;
    const auto logged = [&log](const std::string& line)
    {
        const auto lines = log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const ZTolvenDSPPhysicalDevice tolven(&tolvenProxy);
    const auto nothing = folder.ZgetChildFile("Nothing.xml");
    EXPECT_FALSE(tolven.ZexportDeviceSchamaticAndPresetToFile(nothing));
    EXPECT_TRUE(logged("ZPhysicalDevice->ZexportDeviceSchamaticAndPresetToFile: No schematic read from the device"));
    tolvenProxy.ZsetSchematicBuffer("<ZANVOR><unclosed", 17);
    EXPECT_FALSE(tolven.ZexportDeviceSchamaticAndPresetToFile(nothing));
    EXPECT_TRUE(logged(
        "ZPhysicalDevice->ZexportDeviceSchamaticAndPresetToFile: The schematic read from the device cannot be loaded"));
    EXPECT_FALSE(ZQuarvineDSPPhysicalDevice(&tolvenProxy).ZexportDeviceSchamaticAndPresetToFile(nothing));
    EXPECT_FALSE(nothing.exists());
}
