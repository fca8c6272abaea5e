#include "ZTestSupport.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZLogCapture.h"
#include "physical/ZIP232DeviceID.h"
#include "physical/ZKelbrandorDeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZIP232PhysicalDevice.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <thread>
#include <typeinfo>

namespace
{
template <typename Identity = ZQuarvineDeviceID>
Identity* makeIdentity(juce::int64 id, const juce::String& name = {}, const juce::String& model = {})
{
    auto* identity = new Identity();
    identity->ZsetDeviceID64(id);
    identity->ZsetDeviceName(name);
    identity->ZsetModelName(model);
    return identity;
}

/** Records what the manager announces, and on which thread. */
struct ZTestDeviceListener : ZPhysicalDeviceListener
{
    void ZphysicalDeviceUpdated(ZPhysicalDevice* device) override { record("updated", device); }
    void ZphysicalDeviceRemoved(ZPhysicalDevice* device) override { record("removed", device); }
    void ZphysicalDeviceAdded(ZPhysicalDevice* device) override { record("added", device); }

    void record(const char* what, ZPhysicalDevice* device)
    {
        calls.push_back(juce::String(what) + " " + juce::String(device->ZgetDeviceID64()));
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            offMessageThread = true;
        if (log != nullptr)
            log->push_back(juce::String(what));
    }

    std::vector<juce::String> calls;
    std::vector<juce::String>* log = nullptr;
    bool offMessageThread = false;
};

/** Keeps a device pointer only as long as the device lives, as a project device does. */
struct ZTestHoldingListener : ZPhysicalDeviceStatusListener
{
    void ZdeviceDestroyed(ZPhysicalDevice*) override
    {
        held = nullptr;
        if (log != nullptr)
            log->push_back("destroyed");
    }
    /** What a view does later with what it holds. */
    juce::String nameOfHeld() const { return held != nullptr ? held->ZgetDeviceName() : juce::String("none"); }

    ZPhysicalDevice* held = nullptr;
    std::vector<juce::String>* log = nullptr;
};

/** A fresh manager per test, listening to the family managers; everything it made goes with it. */
class ZPhysicalDeviceManagerTest : public ::testing::Test
{
protected:
    ZPhysicalDeviceManagerTest()
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        // A Dante manager of its own, so no Dante device of another test joins in.
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        manager = ZPhysicalDeviceManager::ZgetInstance();
        manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &listener);
        manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, &listener);
    }

    ~ZPhysicalDeviceManagerTest() override
    {
        // While tracking, the devices leave before their proxies are deleted.
        for (auto* family : families())
            ZTestProxyManagerAccess::removeAll(*family);
        manager->ZstopDeviceTracking();
        // The devices hold Dante proxies: they go before the Dante manager does.
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }

    static std::vector<ZDeviceProxyManager*> families()
    {
        return { ZQuarvineDeviceProxyManager::ZgetInstance(), ZTolvenDeviceProxyManager::ZgetInstance(),
                 ZIP232DeviceProxyManager::ZgetInstance(), ZKelbrandorDeviceProxyManager::ZgetInstance() };
    }

    ZPhysicalDeviceManager* manager = nullptr;
    ZTestDeviceListener listener;
};
} // namespace

TEST_F(ZPhysicalDeviceManagerTest, eachProxyClassGetsItsPhysicalDeviceClass)
{
    struct Row
    {
        int proxyId;
        int physicalId;
        const std::type_info& physicalClass;
    };
    const Row rows[] = {
        { 300000, 320000, typeid(ZPhysicalDevice) },
        { 300001, 320001, typeid(ZQuarvinePhysicalDevice) },
        { 300002, 320002, typeid(ZQuarvineDSPPhysicalDevice) },
        { 300003, 320003, typeid(ZQuarvineMiniPhysicalDevice) },
        { 300004, 320004, typeid(ZQuarvineTouchPhysicalDevice) },
        { 300005, 320005, typeid(ZQuarvinePCPhysicalDevice) },
        { 300008, 320006, typeid(ZQuarvineSMPhysicalDevice) },
        { 300007, 320008, typeid(ZTolvenDSPPhysicalDevice) },
        { 300009, 320009, typeid(ZTolvenControlPhysicalDevice) },
        { 300010, 320010, typeid(ZIP232PhysicalDevice) },
        { 300011, 320011, typeid(ZZtouchPhysicalDevice) },
        { 300012, 320012, typeid(ZZwallPhysicalDevice) },
        { 300013, 320013, typeid(ZTolvenZWPIOPhysicalDevice) },
        { 300015, 320014, typeid(ZZWPMertoPhysicalDevice) },
        { 300016, 320015, typeid(ZKelbrandorDSPPhysicalDevice) },
    };

    std::vector<std::unique_ptr<ZBaseObject>> proxies;
    juce::int64 id = 1000;
    for (const auto& row : rows)
    {
        auto proxyObject =
            ZBaseObject::ZcreateObject(row.proxyId, nullptr, ZFactoryArgument(makeIdentity<ZTolvenDeviceID>(++id)));
        auto* proxy = dynamic_cast<ZDeviceProxy*>(proxyObject.get());
        ASSERT_NE(proxy, nullptr) << row.proxyId;
        EXPECT_EQ(ZPhysicalDeviceManager::ZgetPhysicalDeviceClassFor(*proxy), row.physicalId) << row.proxyId;

        manager->ZproxyAddedHandler(proxy);
        const auto* device = manager->ZgetPhysicalDevice(id);
        ASSERT_NE(device, nullptr) << row.proxyId;
        EXPECT_EQ(typeid(*device), row.physicalClass) << row.proxyId;
        EXPECT_EQ(device->ZgetDefinitionID(), row.physicalId);
        EXPECT_EQ(device->ZgetProxy(), proxy);
        proxies.push_back(std::move(proxyObject));
    }

    // A connection attempt's temporary proxy gets no physical device.
    ZTolvenWanDeviceProxy wan(makeIdentity<ZTolvenDeviceID>(5000));
    EXPECT_EQ(ZPhysicalDeviceManager::ZgetPhysicalDeviceClassFor(wan), 0);
    manager->ZproxyAddedHandler(&wan);
    EXPECT_EQ(manager->ZgetPhysicalDevice(5000), nullptr);
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), (int) std::size(rows));

    // The devices leave before their proxies are deleted.
    for (auto& proxy : proxies)
        manager->ZproxyRemovedHandler(dynamic_cast<ZDeviceProxy*>(proxy.get()));
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), 0);
}

TEST_F(ZPhysicalDeviceManagerTest, serviceThreadAnnouncementsReachListenersOnTheMessageThreadInOrder)
{
    ZQuarvineDSPDeviceProxy proxy(makeIdentity(7, "Stage"));
    std::thread([&] { manager->ZproxyAddedHandler(&proxy); }).join();
    EXPECT_EQ(manager->ZgetPhysicalDevice(7), nullptr); // not before the message thread applies it
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls.size() == 2; }));
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "updated 7", "added 7" }));
    EXPECT_FALSE(listener.offMessageThread);

    // A replaced proxy of the same device moves the device over: "added" only.
    auto* device = manager->ZgetPhysicalDevice(7);
    ZQuarvineDSPDeviceProxy replacement(makeIdentity(7, "Stage"));
    replacement.ZsetOnlineFlag(true);
    std::thread([&] { manager->ZproxyAddedHandler(&replacement); }).join();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls.size() == 3; }));
    EXPECT_EQ(listener.calls.back(), "added 7");
    EXPECT_EQ(manager->ZgetPhysicalDevice(7), device);
    EXPECT_EQ(device->ZgetProxy(), &replacement);
    EXPECT_TRUE(device->ZisOnline());

    // A removal from a service thread: "removed", then the device's own removal notice, and a
    // holder that dropped its pointer there never reaches the freed device.
    std::vector<juce::String> order;
    listener.log = &order;
    ZTestHoldingListener holder;
    holder.held = device;
    holder.log = &order;
    device->ZaddStatusListener(&holder);
    std::atomic<bool> returned { false };
    std::thread remover(
        [&]
        {
            manager->ZproxyRemovedHandler(&replacement);
            returned = true;
        });
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return returned.load(); }));
    remover.join();
    EXPECT_EQ(order, (std::vector<juce::String> { "removed", "destroyed" }));
    EXPECT_EQ(manager->ZgetPhysicalDevice(7), nullptr);
    EXPECT_EQ(holder.nameOfHeld(), "none");
    EXPECT_FALSE(listener.offMessageThread);
}

TEST_F(ZPhysicalDeviceManagerTest, aProxyRemovedBeforeItsAnnouncementWasAppliedLeavesNoDevice)
{
    auto proxy = std::make_unique<ZQuarvineDeviceProxy>(makeIdentity(8));
    std::thread([&] { manager->ZproxyAddedHandler(proxy.get()); }).join();
    manager->ZproxyRemovedHandler(proxy.get());
    proxy.reset();
    ZpumpMessages(50);
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), 0);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(ZPhysicalDeviceManagerTest, findsWalkTheOrderOfAdditionAndCompareExactly)
{
    const std::uint8_t macB[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    ZQuarvineDSPDeviceProxy b(makeIdentity(30, "Hall", "DSP-8"));
    ZQuarvineDSPDeviceProxy a(makeIdentity(10, "Foyer", "DSP-8"));
    ZQuarvineDeviceProxy c(makeIdentity(20, "Bar", "dsp-8"));
    b.ZgetDeviceIdentity()->ZsetMacAddress(macB);
    for (auto* proxy : std::initializer_list<ZDeviceProxy*> { &b, &a, &c })
        manager->ZproxyAddedHandler(proxy);

    juce::Array<juce::int64> ids;
    EXPECT_TRUE(manager->ZfindPhysicalDevicesByModelName("DSP-8", ids));
    EXPECT_EQ(ids, juce::Array<juce::int64>({ 30, 10 }));
    ids.clear();
    EXPECT_TRUE(manager->ZfindPhysicalDeviceByName("dsp-8", ids));
    EXPECT_EQ(ids, juce::Array<juce::int64>({ 20 }));
    EXPECT_FALSE(manager->ZfindPhysicalDeviceByName("DSP", ids));

    EXPECT_EQ(manager->ZfindPhysicalDeviceByMac("00-1A-2B-3C-4D-5E"), manager->ZgetPhysicalDevice(30));
    EXPECT_EQ(manager->ZfindPhysicalDeviceByMac("00-1a-2b-3c-4d-5e"), nullptr);
    EXPECT_EQ(manager->ZfindPhysicalDeviceByMac("00:1A:2B:3C:4D:5E"), nullptr);

    EXPECT_FALSE(manager->ZisDeviceNameFree("Foyer"));
    EXPECT_TRUE(manager->ZisDeviceNameFree("foyer"));
    EXPECT_TRUE(manager->ZisDeviceNameFree("Kitchen"));

    // A proxy whose id changed is found under its new id, and from then on only there.
    auto* device = manager->ZgetPhysicalDevice(10);
    a.ZsetDeviceID(11);
    EXPECT_EQ(manager->ZgetPhysicalDevice(11), device);
    EXPECT_EQ(manager->ZgetPhysicalDevice(10), nullptr);
    EXPECT_EQ(manager->ZgetPhysicalDevice(11), device);

    // The walk keeps the order after a removal.
    manager->ZproxyRemovedHandler(&b);
    juce::StringArray names;
    manager->ZforEachPhysicalDevice([&](ZPhysicalDevice& each) { names.add(each.ZgetDeviceName()); });
    EXPECT_EQ(names.joinIntoString(","), "Foyer,Bar");
    manager->ZproxyRemovedHandler(&a);
    manager->ZproxyRemovedHandler(&c);
}

TEST_F(ZPhysicalDeviceManagerTest, trackingAdoptsProxiesThatExistedBeforeIt)
{
    auto* early =
        ZTestProxyManagerAccess::add(*ZTolvenDeviceProxyManager::ZgetInstance(),
                                     std::make_unique<ZTolvenDSPDeviceProxy>(makeIdentity<ZTolvenDeviceID>(40)));
    manager->ZstartDeviceTracking();
    ASSERT_NE(manager->ZgetPhysicalDevice(40), nullptr);
    EXPECT_EQ(manager->ZgetPhysicalDevice(40)->ZgetProxy(), early);
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "updated 40", "added 40" }));

    // From now on the manager hears of new proxies itself.
    ZTestProxyManagerAccess::add(*ZIP232DeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZIP232DeviceProxy>(makeIdentity<ZIP232DeviceID>(41)));
    EXPECT_NE(dynamic_cast<ZIP232PhysicalDevice*>(manager->ZgetPhysicalDevice(41)), nullptr);
}

TEST_F(ZPhysicalDeviceManagerTest, removingOfflineProxiesAsksEveryFamilyAndForgetsTheDevice)
{
    manager->ZstartDeviceTracking();
    struct Row
    {
        ZDeviceProxyManager* family;
        std::unique_ptr<ZDeviceProxy> online, offline;
    };
    Row rows[] = {
        { ZQuarvineDeviceProxyManager::ZgetInstance(), std::make_unique<ZQuarvineDeviceProxy>(makeIdentity(51)),
          std::make_unique<ZQuarvineDeviceProxy>(makeIdentity(52)) },
        { ZTolvenDeviceProxyManager::ZgetInstance(),
          std::make_unique<ZTolvenDSPDeviceProxy>(makeIdentity<ZTolvenDeviceID>(61)),
          std::make_unique<ZTolvenDSPDeviceProxy>(makeIdentity<ZTolvenDeviceID>(62)) },
        { ZIP232DeviceProxyManager::ZgetInstance(),
          std::make_unique<ZIP232DeviceProxy>(makeIdentity<ZIP232DeviceID>(71)),
          std::make_unique<ZIP232DeviceProxy>(makeIdentity<ZIP232DeviceID>(72)) },
        { ZKelbrandorDeviceProxyManager::ZgetInstance(),
          std::make_unique<ZKelbrandorDSPDeviceProxy>(makeIdentity<ZKelbrandorDeviceID>(81)),
          std::make_unique<ZKelbrandorDSPDeviceProxy>(makeIdentity<ZKelbrandorDeviceID>(82)) },
    };
    for (auto& row : rows)
    {
        ZTestProxyManagerAccess::add(*row.family, std::move(row.online))->ZsetOnlineFlag(true);
        ZTestProxyManagerAccess::add(*row.family, std::move(row.offline));
    }
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), 8);
    ASSERT_TRUE(manager->ZsaveDeviceListXML());
    const auto listed = ZreadFileBytes(ZPhysicalDeviceManager::ZgetDeviceListFile());
    EXPECT_NE(listed.find("ID=\"52\""), std::string::npos);
    EXPECT_NE(listed.find("ID=\"62\""), std::string::npos);

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_FALSE(manager->ZremoveOfflineProxy(99));
    for (const juce::int64 id : { 51, 61, 71, 81 })
        EXPECT_FALSE(manager->ZremoveOfflineProxy(id)) << id;
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZPhysicalDeviceManager::ZremoveOfflineProxy: Device Not found! Device ID:99",
                  "ZQuarvineDeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:51",
                  "ZTolvenDeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:61",
                  "ZIP232DeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:71",
                  "ZKelbrandorDeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:81" }));
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), 8);

    listener.calls.clear();
    for (const juce::int64 id : { 52, 62, 72, 82 })
    {
        EXPECT_TRUE(manager->ZremoveOfflineProxy(id)) << id;
        EXPECT_EQ(manager->ZgetPhysicalDevice(id), nullptr) << id;
    }
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "removed 52", "removed 62", "removed 72", "removed 82" }));
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), 4);

    // The list no longer holds them, so they do not come back at the next start.
    const auto rewritten = ZreadFileBytes(ZPhysicalDeviceManager::ZgetDeviceListFile());
    EXPECT_EQ(rewritten.find("ID=\"52\""), std::string::npos);
    EXPECT_EQ(rewritten.find("ID=\"62\""), std::string::npos);
    EXPECT_NE(rewritten.find("ID=\"51\""), std::string::npos);
    manager->ZloadDeviceListXML();
    EXPECT_EQ(manager->ZgetRememberedIdentity(52), nullptr);
    EXPECT_EQ(manager->ZgetRememberedIdentity(62), nullptr);
}

namespace
{
/** A Dante device as the device list remembers it: interface 0 with the MAC 00-1D-C1-00-00-nn
    and the address 10.77.0.nn. */
ZDanteDeviceID::Ptr rememberedDanteDevice(int number, const juce::String& name, int receiveCount = 4,
                                          int transmitCount = 2)
{
    ZDanteDeviceID::Ptr identity(new ZDanteDeviceID());
    identity->ZsetDeviceName(name);
    identity->ZsetDanteVendorName("Zanvor");
    identity->ZsetDanteNumIn(receiveCount);
    identity->ZsetDanteNumOut(transmitCount);
    identity->ZsetDanteNumInterface(1);
    const std::uint8_t mac[6] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, (std::uint8_t) number };
    const std::uint8_t ip[4] = { 10, 77, 0, (std::uint8_t) number };
    identity->ZsetDanteDeviceMac(0, mac);
    identity->ZsetDanteDeviceIP(0, ip);
    return identity;
}

/** The device id the Dante layer gives the MAC 00-1D-C1-00-00-nn. */
juce::int64 danteDeviceId(int number)
{
    return 0x1DC1000000 + number;
}

ZDanteDeviceProxy* addRememberedDanteDevice(int number, const juce::String& name, int receiveCount = 4,
                                            int transmitCount = 2)
{
    auto* dante = ZDanteDeviceProxyManager::ZgetInstance();
    dante->ZaddDeviceFromIdentity(danteDeviceId(number),
                                  *rememberedDanteDevice(number, name, receiveCount, transmitCount));
    return dante->ZgetDanteDeviceProxy(danteDeviceId(number));
}

/** A Tolven device that reports the MAC 00-1D-C1-00-00-nn for its Dante interface 2. */
ZTolvenDeviceID* tolvenWithDanteMac(juce::int64 id, int number)
{
    auto* identity = makeIdentity<ZTolvenDeviceID>(id, "Tolven " + juce::String(id));
    const std::uint8_t mac[6] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, (std::uint8_t) number };
    identity->ZsetDanteMac(2, mac);
    return identity;
}

/** A Quarvine device that gave its Dante interface 1 the address 10.77.0.nn. */
ZQuarvineDeviceID* quarvineWithDanteIP(juce::int64 id, int number)
{
    auto* identity = makeIdentity<ZQuarvineDeviceID>(id, "Quarvine " + juce::String(id));
    const std::uint8_t ip[4] = { 10, 77, 0, (std::uint8_t) number };
    identity->ZsetDanteIP(1, ip);
    return identity;
}

/** Records slot 4 and the removal of the devices it is added to. */
struct ZTestDantePartListener : ZPhysicalDeviceStatusListener
{
    void ZdantePartChanged(ZPhysicalDevice* device) override
    {
        calls.push_back("part " + juce::String(device->ZhasDanteProxy() ? 1 : 0));
    }
    void ZdeviceDestroyed(ZPhysicalDevice*) override { calls.push_back("destroyed"); }
    std::vector<juce::String> calls;
};
} // namespace

TEST_F(ZPhysicalDeviceManagerTest, danteDevicesJoinTheMakersDeviceTheyBelongToAndLeaveItAgainWhenItGoes)
{
    manager->ZstartDeviceTracking();
    auto* a = addRememberedDanteDevice(10, "Amp-A");
    auto* b = addRememberedDanteDevice(11, "Box-B");
    auto* c = addRememberedDanteDevice(12, "Desk-C");
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    const auto idA = danteDeviceId(10), idB = danteDeviceId(11), idC = danteDeviceId(12);
    EXPECT_EQ(listener.calls,
              (std::vector<juce::String> { "updated " + juce::String(idA), "added " + juce::String(idA),
                                           "updated " + juce::String(idB), "added " + juce::String(idB),
                                           "updated " + juce::String(idC), "added " + juce::String(idC) }));
    for (const auto id : { idA, idB, idC })
        EXPECT_NE(dynamic_cast<ZDantePhysicalDevice*>(manager->ZgetPhysicalDevice(id)), nullptr) << id;
    EXPECT_FALSE(listener.offMessageThread);

    // A Tolven device reporting B's MAC takes B's proxy as its Dante part; B's own device goes.
    listener.calls.clear();
    ZTestProxyManagerAccess::add(*ZTolvenDeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZTolvenDSPDeviceProxy>(tolvenWithDanteMac(40, 11)));
    auto* tolven = manager->ZgetPhysicalDevice(40);
    ASSERT_NE(tolven, nullptr);
    EXPECT_EQ(tolven->ZgetDanteProxy(), b);
    EXPECT_EQ(tolven->ZgetDanteDeviceName(), "Box-B");
    EXPECT_EQ(manager->ZgetPhysicalDevice(idB), nullptr);
    EXPECT_EQ(listener.calls,
              (std::vector<juce::String> { "updated 40", "added 40", "removed " + juce::String(idB), "added 40" }));

    // A Quarvine device whose Dante interface has A's address takes A's proxy.
    listener.calls.clear();
    ZTestProxyManagerAccess::add(*ZQuarvineDeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZQuarvineDeviceProxy>(quarvineWithDanteIP(50, 10)));
    EXPECT_EQ(manager->ZgetPhysicalDevice(50)->ZgetDanteProxy(), a);
    EXPECT_EQ(manager->ZgetPhysicalDevice(idA), nullptr);

    // A Dante proxy announced after its maker's device joins it at once: no Dante-only device.
    ZTestProxyManagerAccess::add(*ZQuarvineDeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZQuarvineDeviceProxy>(quarvineWithDanteIP(51, 13)));
    ZTestDantePartListener partListener;
    manager->ZgetPhysicalDevice(51)->ZaddStatusListener(&partListener);
    listener.calls.clear();
    auto* d = addRememberedDanteDevice(13, "Rack-D");
    EXPECT_EQ(manager->ZgetPhysicalDevice(51)->ZgetDanteProxy(), d);
    EXPECT_EQ(manager->ZgetPhysicalDevice(danteDeviceId(13)), nullptr);
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "added 51" }));
    EXPECT_EQ(partListener.calls, (std::vector<juce::String> { "part 1" }));

    // Its Dante part removed, the device stays and hears slot 4 only.
    listener.calls.clear();
    partListener.calls.clear();
    EXPECT_TRUE(manager->ZremoveOfflineProxy(danteDeviceId(13)));
    EXPECT_FALSE(manager->ZgetPhysicalDevice(51)->ZhasDanteProxy());
    EXPECT_EQ(partListener.calls, (std::vector<juce::String> { "part 0" }));
    EXPECT_TRUE(listener.calls.empty());
    manager->ZgetPhysicalDevice(51)->ZremoveStatusListener(&partListener);

    // The Tolven device goes while B lives on: B is a device of its own again.
    listener.calls.clear();
    EXPECT_TRUE(manager->ZremoveOfflineProxy(40));
    EXPECT_EQ(manager->ZgetPhysicalDevice(40), nullptr);
    auto* again = dynamic_cast<ZDantePhysicalDevice*>(manager->ZgetPhysicalDevice(idB));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ZgetProxy(), b);
    EXPECT_EQ(
        listener.calls,
        (std::vector<juce::String> { "removed 40", "updated " + juce::String(idB), "added " + juce::String(idB) }));
    // B and C on their own, A and no Dante part in the Quarvine devices.
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), 4);
    EXPECT_EQ(manager->ZgetPhysicalDevice(idC)->ZgetProxy(), c);
}

TEST_F(ZPhysicalDeviceManagerTest, danteFindsCompareChannelCountsAndTheExactMacText)
{
    manager->ZstartDeviceTracking();
    addRememberedDanteDevice(10, "Amp-A", 16, 8);
    addRememberedDanteDevice(11, "Box-B", 4, 2);
    addRememberedDanteDevice(12, "Desk-C", 16, 8);
    ZTestProxyManagerAccess::add(*ZTolvenDeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZTolvenDSPDeviceProxy>(tolvenWithDanteMac(40, 20)));

    juce::Array<juce::int64> ids;
    EXPECT_TRUE(manager->ZfindDanteDevicesByChannelCounts(16, 8, ids));
    EXPECT_EQ(ids, (juce::Array<juce::int64> { danteDeviceId(10), danteDeviceId(12) }));
    ids.clear();
    EXPECT_FALSE(manager->ZfindDanteDevicesByChannelCounts(8, 16, ids));
    EXPECT_TRUE(ids.isEmpty());

    struct Row
    {
        const char* text;
        juce::int64 found; // 0: none
    };
    const Row rows[] = {
        { "00-1D-C1-00-00-0B", danteDeviceId(11) },
        { "00-1d-c1-00-00-0b", 0 },
        { "00:1D:C1:00:00:0B", 0 },
        { "00-1D-C1-00-00-14", 40 }, // the Dante MAC a Tolven device reports itself
        { "00-1D-C1-00-00-0F", 0 },
        { "", 0 },
    };
    for (const auto& row : rows)
    {
        auto* device = manager->ZfindPhysicalDeviceByDanteMac(row.text);
        EXPECT_EQ(device != nullptr ? device->ZgetDeviceID64() : 0, row.found) << row.text;
    }
}

TEST_F(ZPhysicalDeviceManagerTest, rememberedDanteDevicesComeBackOffLineAndARemovedOneDoesNot)
{
    manager->ZstartDeviceTracking();
    addRememberedDanteDevice(10, "Amp \"&<A", 16, 8);
    addRememberedDanteDevice(11, "Box-B");
    // A device not yet settled on its own id is not remembered under a passing one.
    const auto unsettled = rememberedDanteDevice(12, "Temp-C");
    unsettled->ZsetDanteNumInterface(0);
    ZDanteDeviceProxyManager::ZgetInstance()->ZaddDeviceFromIdentity(ZDanteDeviceProxyManager::firstTemporaryID + 5,
                                                                     *unsettled);
    ASSERT_TRUE(manager->ZsaveDeviceListXML());

    const auto file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    juce::String lint;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, lint), 0) << lint;
    const auto written = ZreadFileBytes(file);
    EXPECT_NE(written.find("<DEVICE_DANTE"), std::string::npos);
    EXPECT_NE(written.find("Amp &quot;&amp;&lt;A"), std::string::npos) << written;
    EXPECT_EQ(written.find("Temp-C"), std::string::npos);

    // The next start: a new Dante manager and a new device manager read the list.
    const auto restart = [this]
    {
        manager->ZstopDeviceTracking();
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        manager = ZPhysicalDeviceManager::ZgetInstance();
        manager->ZstartDeviceTracking();
    };
    restart();
    auto* amp = manager->ZgetPhysicalDevice(danteDeviceId(10));
    ASSERT_NE(dynamic_cast<ZDantePhysicalDevice*>(amp), nullptr);
    EXPECT_EQ(amp->ZgetDanteDeviceName(), "Amp \"&<A");
    EXPECT_EQ(amp->ZgetDanteReceiveChannelCount(), 16);
    EXPECT_FALSE(amp->ZisOnline());
    ASSERT_NE(manager->ZgetPhysicalDevice(danteDeviceId(11)), nullptr);
    EXPECT_EQ(manager->ZgetNumPhysicalDevices(), 2);

    // Removed while off line, it is gone from the list, and stays gone at the next start.
    EXPECT_TRUE(manager->ZremoveOfflineProxy(danteDeviceId(11)));
    EXPECT_EQ(ZreadFileBytes(file).find("Box-B"), std::string::npos);
    restart();
    EXPECT_EQ(manager->ZgetPhysicalDevice(danteDeviceId(11)), nullptr);
    EXPECT_NE(manager->ZgetPhysicalDevice(danteDeviceId(10)), nullptr);
}
