#include "ZTestSupport.h"
#include "app/ZAddressUtilities.h"
#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestUDPPeer.h"
#include "physical/devices/ZDeviceNetworkSequence.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDeviceNetworkTestSupport.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZProxyProcessorPool.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZIP232Service.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
/** Records what the physical-device manager announces: "updated <id>", "added <id>", "removed <id>". */
struct ZTestNetworkDeviceListener : ZPhysicalDeviceListener
{
    void ZphysicalDeviceUpdated(ZPhysicalDevice* device) override { note("updated", device); }
    void ZphysicalDeviceAdded(ZPhysicalDevice* device) override { note("added", device); }
    void ZphysicalDeviceRemoved(ZPhysicalDevice* device) override { note("removed", device); }
    void note(const char* what, ZPhysicalDevice* device)
    {
        calls.push_back(juce::String(what) + " " + juce::String(device->ZgetDeviceID64()));
    }
    int count(const juce::String& call) const { return (int) std::count(calls.begin(), calls.end(), call); }
    std::vector<juce::String> calls;
};

/** Notes slot 1 of a physical device: "online 1" and "online 0". */
struct ZTestOnlineListener : ZPhysicalDeviceStatusListener
{
    void ZdeviceOnlineStatusChanged(ZPhysicalDevice*, bool online) override
    {
        calls.add(online ? "online 1" : "online 0");
    }
    juce::StringArray calls;
};

/** The OFFLINE_TORANCE setting at a value for its lifetime. */
struct ZScopedTolerance
{
    explicit ZScopedTolerance(int ticks) : previous(ZSystemSettings::Zget().ZgetOfflineTolerance())
    {
        ZSystemSettings::Zget().ZsetOfflineTolerance(ticks);
    }
    ~ZScopedTolerance() { ZSystemSettings::Zget().ZsetOfflineTolerance(previous); }
    int previous;
};

/** The device monitor in a temporary file for its lifetime. */
struct ZScopedMonitor
{
    ZScopedMonitor() { ZstartHeartbeatMonitor(file); }
    ~ZScopedMonitor() { ZstopHeartbeatMonitor(); }
    int count(const juce::String& text) const
    {
        int found = 0;
        for (const auto& line : juce::StringArray::fromLines(file.loadFileAsString()))
            found += line.contains(text) ? 1 : 0;
        return found;
    }
    ZTempFolder folder;
    juce::File file = folder.ZgetChildFile("monitor.log");
};

int networkLogLinesWith(const ZLogCapture& log, const std::string& text)
{
    int found = 0;
    for (const auto& line : log.lines())
        found += line.find(text) != std::string::npos ? 1 : 0;
    return found;
}
} // namespace

TEST(ZDeviceNetwork, foundDevicesBecomePhysicalDevicesFallOffLineWhenSilentAndComeBack)
{
    const ZScopedTolerance tolerance(3);
    const ZScopedMonitor monitor;
    // Declared before the fixture: the devices they listen to go with the fixture.
    std::map<juce::int64, std::unique_ptr<ZTestOnlineListener>> online;
    ZTestNetworkDeviceListener announced;
    ZDeviceNetworkFixture f;
    ASSERT_TRUE(f.simulatorsReady());
    ASSERT_TRUE(f.startServices());
    auto* physical = ZPhysicalDeviceManager::ZgetInstance();
    physical->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &announced);
    physical->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, &announced);
    ZstartDeviceNetwork(f.services());

    f.heartbeats();
    const std::map<juce::int64, int> expected { { f.tolvenId(), 320008 },
                                                { f.quarvineId(), 320002 },
                                                { f.bridgeId(), 320010 } };
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            for (const auto& [id, physicalClass] : expected)
                if (physical->ZgetPhysicalDevice(id) == nullptr)
                    return false;
            return true;
        },
        15000))
        << physical->ZgetNumPhysicalDevices() << " physical devices";

    const struct
    {
        juce::int64 id;
        int proxyClass;
        int base;
    } families[] = { { f.tolvenId(), 300007, 2 }, { f.quarvineId(), 300002, 2 }, { f.bridgeId(), 300010, 11 } };
    for (const auto& family : families)
    {
        SCOPED_TRACE(family.proxyClass);
        auto* device = physical->ZgetPhysicalDevice(family.id);
        EXPECT_EQ(device->ZgetDefinitionID(), expected.at(family.id));
        ASSERT_NE(device->ZgetProxy(), nullptr);
        EXPECT_EQ(device->ZgetProxy()->ZgetDefinitionID(), family.proxyClass);
        EXPECT_TRUE(device->ZgetProxy()->ZisOnline());
        EXPECT_EQ(announced.count("updated " + juce::String(family.id)), 1);
        EXPECT_EQ(announced.count("added " + juce::String(family.id)), 1);
        online[family.id] = std::make_unique<ZTestOnlineListener>();
        device->ZaddStatusListener(online[family.id].get());
    }

    // Silence: base + OFFLINE_TORANCE ticks later each is off line, the tick before it is not.
    for (const auto& family : families)
    {
        SCOPED_TRACE(family.proxyClass);
        auto* proxy = physical->ZgetPhysicalDevice(family.id)->ZgetProxy();
        ZdeliverNetworkTicks(*proxy, family.base + 3 - 1);
        EXPECT_TRUE(proxy->ZisOnline());
        ZdeliverNetworkTicks(*proxy, 1);
        EXPECT_FALSE(proxy->ZisOnline());
    }
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            for (auto& [id, listener] : online)
                if (! listener->calls.contains("online 0"))
                    return false;
            return true;
        }));
    EXPECT_EQ(monitor.count(" OFFLINE "), 3);

    // The next heartbeat (a reply for the bridge) brings each back; it comes after the gap within
    // which the Tolven manager ignores repeats.
    ZpumpMessages(ZTolvenDeviceProxyManager::heartbeatGapMs + 50);
    f.heartbeats();
    f.bridgeReply();
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            for (auto& [id, listener] : online)
                if (listener->calls.joinIntoString(",") != "online 0,online 1")
                    return false;
            return true;
        },
        10000))
        << online[f.tolvenId()]->calls.joinIntoString(",") << " / " << online[f.quarvineId()]->calls.joinIntoString(",")
        << " / " << online[f.bridgeId()]->calls.joinIntoString(",");
    for (const auto& family : families)
        physical->ZgetPhysicalDevice(family.id)->ZremoveStatusListener(online[family.id].get());

    ZstopDeviceNetwork(f.services());
    f.stopServices();
    physical->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &announced);
    physical->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, &announced);
}

TEST(ZDeviceNetwork, devicesFoundBeforeTrackingAreAdoptedAndUnknownModelsGetTheFamilyBase)
{
    ZDeviceNetworkFixture f(2);
    ASSERT_TRUE(f.simulatorsReady());
    // Device 1 of each family: a model the catalogue lacks, and one naming a DSP parameter proxy.
    f.catalogue.addNamedModel("ZT-5", { 310001, 400008, "", "" });
    f.quarvineSim.command(R"({"cmd": "set", "device": 1, "info": {"boot_id": 2457}})");
    f.tolvenSim.command(R"({"cmd": "set", "device": 0, "info": {"/Dev/Model": "ZT-4"}})");
    f.tolvenSim.command(R"({"cmd": "set", "device": 1, "info": {"/Dev/Model": "ZT-5"}})");
    ASSERT_TRUE(f.tolvenSim.sync() && f.quarvineSim.sync());
    ASSERT_TRUE(f.startServices());

    // The managers join, tracking does not start yet: the proxies are made without it.
    auto* tolven = ZTolvenDeviceProxyManager::ZgetInstance();
    auto* quarvine = ZQuarvineDeviceProxyManager::ZgetInstance();
    tolven->ZregisterWithService(&f.tolven);
    quarvine->ZregisterWithService(&f.quarvine);
    ZIP232DeviceProxyManager::ZgetInstance()->ZregisterWithService(&f.bridges);
    f.heartbeats(0);
    f.heartbeats(1);
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            return tolven->ZgetNumProxies() == 2 && quarvine->ZgetNumProxies() == 2
                && ZIP232DeviceProxyManager::ZgetInstance()->ZgetNumProxies() == 2;
        },
        15000));

    EXPECT_EQ(tolven->ZgetDeviceProxy(f.tolvenId(0))->ZgetDefinitionID(), 300007);
    EXPECT_EQ(tolven->ZgetDeviceProxy(f.tolvenId(1))->ZgetDefinitionID(), ZTolvenDeviceProxyManager::baseProxyClass);
    EXPECT_EQ(quarvine->ZgetDeviceProxy(f.quarvineId(0))->ZgetDefinitionID(), 300002);
    EXPECT_EQ(quarvine->ZgetDeviceProxy(f.quarvineId(1))->ZgetDefinitionID(),
              ZQuarvineDeviceProxyManager::baseProxyClass);
    // Each fall-back is logged once, however often the device reports.
    f.heartbeats(1);
    f.quarvineSim.command(R"({"cmd": "deviceinfo", "device": 1})");
    ASSERT_TRUE(f.quarvineSim.sync());
    ZpumpMessages(200);
    EXPECT_EQ(networkLogLinesWith(f.log, "names no device proxy class"), 2);

    auto* physical = ZPhysicalDeviceManager::ZgetInstance();
    ZTestNetworkDeviceListener announced;
    physical->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &announced);
    ZstartDeviceNetwork(f.services());
    EXPECT_EQ(physical->ZgetNumPhysicalDevices(), 6);
    EXPECT_EQ(physical->ZgetPhysicalDevice(f.tolvenId(1))->ZgetDefinitionID(), 320000);
    EXPECT_EQ(physical->ZgetPhysicalDevice(f.quarvineId(1))->ZgetDefinitionID(), 320001);
    EXPECT_EQ(announced.count("added " + juce::String(f.tolvenId(0))), 1);

    ZstopDeviceNetwork(f.services());
    f.stopServices();
    physical->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &announced);
}

TEST(ZDeviceNetwork, theStartUpAndShutdownSequenceJoinsInOrderAndEndsWithinItsBounds)
{
    ZDeviceNetworkFixture f;
    ASSERT_TRUE(f.simulatorsReady());
    ASSERT_TRUE(f.startServices());
    ZstartDeviceNetwork(f.services());
    auto* physical = ZPhysicalDeviceManager::ZgetInstance();
    EXPECT_TRUE(physical->ZisTracking());
    EXPECT_EQ(ZQuarvineDeviceProxy::ZgetOnlineReadMode(), 0);
    EXPECT_EQ(ZTolvenDeviceProxy::ZgetSecondModeValue(), 0);

    f.heartbeats();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return physical->ZgetNumPhysicalDevices() == 3; }, 15000));

    // Shutdown: the managers leave, tracking stops, the services stop, everything is deleted.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    ZstopDeviceNetwork(f.services());
    EXPECT_FALSE(physical->ZisTracking());
    // A heartbeat now reaches no manager.
    const auto proxiesBefore = ZTolvenDeviceProxyManager::ZgetInstance()->ZgetNumProxies();
    f.tolvenSim.command(R"({"cmd": "heartbeat", "device": 0})");
    ASSERT_TRUE(f.tolvenSim.sync());
    f.stopServices();
    ZdeleteDeviceNetworkObjects();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_EQ(proxiesBefore, 1);
    EXPECT_EQ(ZTolvenDeviceProxyManager::ZgetInstance(), nullptr);
    EXPECT_EQ(ZQuarvineDeviceProxyManager::ZgetInstance(), nullptr);
    EXPECT_EQ(ZIP232DeviceProxyManager::ZgetInstance(), nullptr);
    EXPECT_EQ(ZProxyProcessorPool::ZgetInstance(), nullptr);
    // The service threads stop within their limits (two seconds each here); the rest waits for nothing.
    EXPECT_LT(elapsed, 15000.0);
    // Posted work of a deleted manager finds nothing.
    ZpumpMessages(50);
}
