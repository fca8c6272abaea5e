#include "ZTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZLogCapture.h"
#include "physical/ZIP232DeviceID.h"
#include "physical/ZKelbrandorDeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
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

/** Enters proxies into a family manager as its service would, and takes them out again. */
struct ZTestProxyManagerAccess
{
    static ZDeviceProxy* add(ZDeviceProxyManager& manager, std::unique_ptr<ZDeviceProxy> proxy)
    {
        const auto id = proxy->ZgetDeviceID64();
        return manager.zaddProxy(id, std::move(proxy));
    }
    static void removeAll(ZDeviceProxyManager& manager) { manager.zremoveAllProxies(); }
};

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
        ZPhysicalDeviceManager::ZdeleteInstance();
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
