#include "ZTestSupport.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "dante/ZDanteLifetimeTestSupport.h"
#include "dante/ZDanteProxyTestSupport.h"
#include "dante/ZDanteRoutingNetworkFixture.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "proxies/ZProxyListener.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace
{
/** The Dante manager for the test's lifetime; deleted (with its proxies) at the end. */
struct ScopedDanteManager
{
    ScopedDanteManager()
    {
        ZDanteDeviceProxyManager::ZallowRestart();
        manager = ZDanteDeviceProxyManager::ZgetInstance();
    }
    ~ScopedDanteManager()
    {
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
    }
    ZDanteDeviceProxyManager* operator->() const { return manager; }

    ZDanteDeviceProxyManager* manager = nullptr;
};

/** Records what the manager tells it, what each announced proxy had by then and on which thread,
    from any thread; may call back into the manager, or hold an announcement until released. */
class DanteProxyRecorder final : public ZProxyListener
{
public:
    struct Told
    {
        std::string what;
        ZDeviceProxy* proxy;
        juce::String name;
        bool countsAndMakerKnown;
        bool onMessageThread;
    };

    explicit DanteProxyRecorder(ZDanteDeviceProxyManager* managerToAsk) : manager(managerToAsk)
    {
        manager->ZaddProxyAddedListener(this);
        manager->ZaddProxyRemovedListener(this);
    }
    ~DanteProxyRecorder() override
    {
        if (auto* current = ZDanteDeviceProxyManager::ZgetInstance(); current == manager)
        {
            manager->ZremoveProxyAddedListener(this);
            manager->ZremoveProxyRemovedListener(this);
        }
    }

    void ZproxyAddedHandler(ZDeviceProxy* proxy) override
    {
        auto* dante = dynamic_cast<ZDanteDeviceProxy*>(proxy);
        const bool known = dante != nullptr && dante->ZisIOCountReceived() && dante->ZisManufacturerReceived()
            && dante->ZgetDanteIdentity()->ZgetDanteVendorName().isNotEmpty();
        // A listener that asks the manager while it is told must not deadlock.
        calledBack = manager->ZgetDeviceProxy(proxy->ZgetDeviceID64()) == proxy
            || manager->zfindDeviceProxyByName(proxy->ZgetDeviceName()) == proxy;
        add("added", proxy, known);
        if (holdAnnouncements)
        {
            std::unique_lock<std::mutex> guard(mutex);
            holding = true;
            changed.notify_all();
            changed.wait(guard, [this] { return ! holdAnnouncements; });
            holding = false;
        }
    }

    void ZproxyRemovedHandler(ZDeviceProxy* proxy) override { add("removed", proxy, false); }

    std::vector<Told> told() const
    {
        const std::lock_guard<std::mutex> guard(mutex);
        return entries;
    }

    int count(const std::string& what, const ZDeviceProxy* proxy = nullptr) const
    {
        int n = 0;
        for (const auto& entry : told())
            n += entry.what == what && (proxy == nullptr || entry.proxy == proxy) ? 1 : 0;
        return n;
    }

    void waitUntilHolding()
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait_for(guard, std::chrono::seconds(10), [this] { return holding; });
    }

    void release()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex);
            holdAnnouncements = false;
        }
        changed.notify_all();
    }

    std::atomic<bool> holdAnnouncements { false };
    std::atomic<bool> calledBack { false };

private:
    void add(const std::string& what, ZDeviceProxy* proxy, bool known)
    {
        const std::lock_guard<std::mutex> guard(mutex);
        entries.push_back({ what, proxy, proxy->ZgetDeviceName(), known,
                            juce::MessageManager::getInstance()->isThisTheMessageThread() });
    }

    ZDanteDeviceProxyManager* manager;
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    std::vector<Told> entries;
};

/** A process-device record of the name, as the engine hands the manager. */
ZDanteProcessDevice::Ptr danteRecord(const juce::String& name)
{
    return ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice(name);
}

bool danteLogged(const ZLogCapture& log, const std::string& line)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/** The engine on the routing network with the manager as its network listener. */
struct DanteManagerOnEngine
{
    DanteManagerOnEngine() : simulation(network())
    {
        ZsetLogThreshold(ZLOG_DEBUG);
        manager->ZregisterWithDanteBase();
        ZDanteBase::ZgetInstance()->ZstartDanteProcessing();
    }
    ~DanteManagerOnEngine()
    {
        // The processing thread may be inside the manager: it ends first.
        ZDanteBase::ZgetInstance()->ZstopDanteProcessing();
    }

    static ZDanteSimulatedNetwork network()
    {
        ZDanteSimulatedNetwork network;
        const std::string text(danteRoutingNetwork);
        EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "routing", network));
        return network;
    }

    ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    ZTestDanteSimulation simulation;
    ScopedDanteManager manager;
};
} // namespace

TEST(ZDanteDeviceProxyManagerTest, simulatedDevicesBecomeProxiesAnnouncedOnceWithTheirOwnIds)
{
    DanteManagerOnEngine engine;
    DanteProxyRecorder recorder(engine.manager.manager);

    // The test's thread is the message thread and does not pump while it waits: the announcements
    // must arrive without it.
    ASSERT_TRUE(ZTestDanteRunningEngine::waitFor([&] { return recorder.count("added") == 3; }, 20000));
    const auto deviceIdsSettled = [&]
    {
        for (const char* name : { "Amp-A", "Box-B", "Desk-C" })
        {
            auto* proxy = engine.manager->zfindDeviceProxyByName(juce::String(name));
            if (proxy == nullptr || ZDanteDeviceProxyManager::ZisTemporaryID(proxy->ZgetDeviceID64())
                || engine.manager->ZgetDeviceProxy(proxy->ZgetDeviceID64()) != proxy)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(ZTestDanteRunningEngine::waitFor(deviceIdsSettled));
    juce::Thread::sleep(200);

    for (const auto& told : recorder.told())
    {
        SCOPED_TRACE(told.name);
        EXPECT_EQ(told.what, "added");
        EXPECT_TRUE(told.countsAndMakerKnown);
        EXPECT_FALSE(told.onMessageThread);
        EXPECT_EQ(recorder.count("added", told.proxy), 1);
    }
    EXPECT_TRUE(recorder.calledBack.load());
    EXPECT_EQ(engine.manager->ZgetNumOwnedProxies(), 3);
    auto* box = engine.manager->zfindDeviceProxyByName(juce::String("Box-B"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ZgetDeviceID64(), 0x1DC100000B);
    EXPECT_EQ(box->ZgetDanteReceiveChannelCount(), 4);
    EXPECT_EQ(box->ZgetDanteIdentity()->ZgetDanteModelName(), "BOX");
}

TEST(ZDanteDeviceProxyManagerTest, aSubscriptionMadeThroughTheProxyIsPendingUntilTheDeviceConfirmsIt)
{
    DanteManagerOnEngine engine;
    ZDanteDeviceProxy* box = nullptr;
    ASSERT_TRUE(ZTestDanteRunningEngine::waitFor(
        [&]
        {
            box = engine.manager->zfindDeviceProxyByName(juce::String("Box-B"));
            return box != nullptr && box->ZgetDanteReceiveChannelName(3) == "In 4";
        },
        20000));
    ZTestProxyActionRecorder actions(*box);

    box->ZconfigConnectDeviceReceiveChannel(3, "Out 1", "Amp-A");
    EXPECT_EQ(box->ZgetDanteReceiveConnectionName(3), "Out 1@Amp-A");
    EXPECT_EQ(box->ZgetPendingMarks(3), ZDanteDeviceProxy::pendingReceiveSubscription);

    EXPECT_TRUE(actions.waitFor("K@3", 20000));
    EXPECT_EQ(box->ZgetPendingMarks(3), 0);
    EXPECT_TRUE(actions.allOnMessageThread());
    EXPECT_FALSE(actions.messages().contains("D@3"));
}

TEST(ZDanteDeviceProxyManagerTest, aKeepAliveMakesATemporaryIdThatTheFirstInterfaceReportSettles)
{
    ZTestDanteSimulation simulation;
    ScopedDanteManager manager;
    const auto record = danteRecord("Amp-A");

    manager->ZdeviceDanteOnlineStatusChangedHandler(record.get(), true);
    auto* proxy = manager->zfindDeviceProxyByName(juce::String("Amp-A"));
    ASSERT_NE(proxy, nullptr);
    const auto temporaryId = proxy->ZgetDeviceID64();
    EXPECT_GE(temporaryId, ZDanteDeviceProxyManager::firstTemporaryID);
    EXPECT_TRUE(proxy->ZisOnline());

    const ZDanteProcessDevice::MacAddress mac { 0x00, 0x1d, 0xc1, 0x00, 0x00, 0x0a };
    manager->ZdeviceDanteInterfaceAddressChangedHandler(record.get(), 0x1DC100000A, 1, 0, mac, 0x0a4d000a);
    EXPECT_EQ(proxy->ZgetDeviceID64(), 0x1DC100000A);
    EXPECT_EQ(manager->ZgetDeviceProxy(0x1DC100000A), proxy);
    EXPECT_EQ(manager->ZgetDeviceProxy(temporaryId), nullptr);
    EXPECT_EQ(proxy->ZgetDanteDeviceIp(0)[0], 10);

    // The temporary id went back to the pool: the next new device gets it again.
    const auto other = danteRecord("Box-B");
    manager->ZdeviceDanteOnlineStatusChangedHandler(other.get(), false);
    EXPECT_EQ(manager->zfindDeviceProxyByName(juce::String("Box-B"))->ZgetDeviceID64(), temporaryId);
}

TEST(ZDanteDeviceProxyManagerTest, aProxyIsAnnouncedOnceWhicheverOfCountsAndMakerComesLast)
{
    ZTestDanteSimulation simulation;
    ScopedDanteManager manager;
    DanteProxyRecorder recorder(manager.manager);

    for (const bool makerFirst : { true, false })
    {
        const auto name = juce::String(makerFirst ? "Maker-First" : "Counts-First");
        SCOPED_TRACE(name);
        const auto record = danteRecord(name);
        manager->ZdeviceDanteOnlineStatusChangedHandler(record.get(), true);
        if (makerFirst)
            manager->ZdeviceDanteManufacturerInfoChangedHandler(record.get(), "Zanvor", 77, "AMP", 41, "1.0.0");
        else
            manager->ZdeviceNumberOfDanteIOUpdateHandler(record.get(), 2, 2);
        auto* proxy = manager->zfindDeviceProxyByName(name);
        EXPECT_EQ(recorder.count("added", proxy), 0);
        if (makerFirst)
            manager->ZdeviceNumberOfDanteIOUpdateHandler(record.get(), 2, 2);
        else
            manager->ZdeviceDanteManufacturerInfoChangedHandler(record.get(), "Zanvor", 77, "AMP", 41, "1.0.0");
        EXPECT_EQ(recorder.count("added", proxy), 1);

        manager->ZdeviceNumberOfDanteIOUpdateHandler(record.get(), 4, 4);
        manager->ZdeviceDanteManufacturerInfoChangedHandler(record.get(), "Zanvor", 77, "AMP", 42, "1.0.1");
        const ZDanteProcessDevice::MacAddress mac { 0, 0x1d, 0xc1, 0, 0, (std::uint8_t)(makerFirst ? 1 : 2) };
        manager->ZdeviceDanteInterfaceAddressChangedHandler(record.get(), makerFirst ? 0x1DC1000001 : 0x1DC1000002, 1,
                                                            0, mac, 0x0a4d0001);
        EXPECT_EQ(recorder.count("added", proxy), 1);
        EXPECT_TRUE(recorder.told().back().countsAndMakerKnown);
    }
}

TEST(ZDanteDeviceProxyManagerTest, aSecondProxyUnderOneNameIsLoggedAndEveryProxyIsDeletedOnce)
{
    ZTestDanteSimulation simulation;
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ScopedDanteManager manager;
    auto* recorder = new DanteProxyRecorder(manager.manager);
    const std::unique_ptr<DanteProxyRecorder> recorderOwner(recorder);

    const auto first = danteRecord("Stage");
    const auto second = danteRecord("Stage-2");
    manager->ZdeviceDanteOnlineStatusChangedHandler(first.get(), true);
    manager->ZdeviceDanteOnlineStatusChangedHandler(second.get(), true);
    auto* firstProxy = manager->zfindDeviceProxyByName(juce::String("Stage"));
    auto* secondProxy = manager->zfindDeviceProxyByName(juce::String("Stage-2"));
    const auto secondId = secondProxy->ZgetDeviceID64();

    // An id the table already holds: the newer proxy is found by it, the older one stays owned.
    bool announce = false;
    const ZDanteProcessDevice::MacAddress mac { 0, 0x1d, 0xc1, 0, 0, 5 };
    manager->ZdeviceDanteInterfaceAddressChangedHandler(first.get(), 0x1DC1000005, 1, 0, mac, 0x0a4d0005);
    EXPECT_EQ(manager->ZgetDeviceProxy(0x1DC1000005), firstProxy);
    manager->zaddDeviceProxy(0x1DC1000005, "Stage-2", secondProxy, announce);
    EXPECT_TRUE(danteLogged(log,
                            "ZDanteDeviceProxyManager->zaddDeviceProxy: try to add in duplicate device ID \""
                                + std::to_string(0x1DC1000005LL) + "\" device Name \"Stage-2\""));
    EXPECT_EQ(manager->ZgetDeviceProxy(0x1DC1000005), secondProxy);

    manager->zaddDeviceProxy(secondId, "Stage", secondProxy, announce);
    EXPECT_TRUE(danteLogged(log,
                            "ZDanteDeviceProxyManager->zaddDeviceProxy: try to add in duplicate device Name \""
                                + juce::String(secondId).toStdString() + "\" device Name \"Stage\""));
    EXPECT_EQ(manager->zfindDeviceProxyByName(juce::String("Stage")), secondProxy);
    EXPECT_EQ(manager->ZgetNumOwnedProxies(), 2);

    // A proxy the manager does not own is refused rather than indexed.
    ZDanteDeviceProxy stranger(new ZDanteDeviceID());
    manager->zaddDeviceProxy(1, "Stranger", &stranger, announce);
    EXPECT_EQ(manager->zfindDeviceProxyByName(juce::String("Stranger")), nullptr);

    ZDanteDeviceProxyManager::ZdeleteInstance();
    EXPECT_EQ(recorder->count("removed", firstProxy), 1);
    EXPECT_EQ(recorder->count("removed", secondProxy), 1);
}

TEST(ZDanteDeviceProxyManagerTest, onlyAnOffLineProxyIsRemovedAndItsRemovalRunsInOrderOnTheMessageThread)
{
    ZTestDanteSimulation simulation;
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ScopedDanteManager manager;
    DanteProxyRecorder recorder(manager.manager);
    static std::vector<juce::int64> hookCalls;
    hookCalls.clear();
    ZDeviceProxyManager::ZsetDeviceRemovedHook([](juce::int64 id) { hookCalls.push_back(id); });

    const auto record = danteRecord("Amp-A");
    const ZDanteProcessDevice::MacAddress mac { 0, 0x1d, 0xc1, 0, 0, 0x0a };
    manager->ZdeviceDanteInterfaceAddressChangedHandler(record.get(), 0x1DC100000A, 1, 0, mac, 0x0a4d000a);
    manager->ZdeviceDanteInterfaceLinkHandler(record.get(), 0x1DC100000A, 0, true, 1000);

    EXPECT_FALSE(manager->ZremoveOfflineProxy(0x1DC100000A));
    EXPECT_TRUE(danteLogged(log,
                            "ZDanteDeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device "
                            "ID:127792054282"));
    EXPECT_FALSE(manager->ZremoveOfflineProxy(42));
    EXPECT_TRUE(danteLogged(log, "ZDanteDeviceProxyManager::ZremoveOfflineProxy: Device Not found! Device ID:42"));
    manager->zremoveDeviceProxy(42);
    EXPECT_TRUE(danteLogged(log,
                            "ZDanteDeviceProxyManager::zremoveDeviceProxy: Cannot find Dante Device Proxy to "
                            "delete"));

    manager->ZdeviceDanteInterfaceLinkHandler(record.get(), 0x1DC100000A, 0, false, 0);
    auto* proxy = manager->ZgetDeviceProxy(0x1DC100000A);
    EXPECT_TRUE(manager->ZremoveOfflineProxy(0x1DC100000A));
    EXPECT_EQ(recorder.count("removed", proxy), 1);
    EXPECT_TRUE(recorder.told().back().onMessageThread);
    EXPECT_EQ(hookCalls, std::vector<juce::int64>({ 0x1DC100000A }));
    EXPECT_EQ(manager->zfindDeviceProxyByName(juce::String("Amp-A")), nullptr);
    EXPECT_EQ(manager->ZgetNumOwnedProxies(), 0);
    ZDeviceProxyManager::ZsetDeviceRemovedHook(nullptr);
}

TEST(ZDanteDeviceProxyManagerTest, aRemovalWaitsForTheEventThatIsStillAnnouncingTheProxy)
{
    ZTestDanteSimulation simulation;
    ScopedDanteManager manager;
    DanteProxyRecorder recorder(manager.manager);
    const auto record = danteRecord("Amp-A");
    manager->ZdeviceDanteManufacturerInfoChangedHandler(record.get(), "Zanvor", 77, "AMP", 41, "1.0.0");
    auto* proxy = manager->zfindDeviceProxyByName(juce::String("Amp-A"));
    const auto id = proxy->ZgetDeviceID64();

    recorder.holdAnnouncements = true;
    std::thread danteThread([&] { manager->ZdeviceNumberOfDanteIOUpdateHandler(record.get(), 2, 2); });
    recorder.waitUntilHolding();

    auto removal = std::async(std::launch::async, [&] { return manager->ZremoveOfflineProxy(id); });
    EXPECT_EQ(removal.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    EXPECT_EQ(recorder.count("removed"), 0);
    recorder.release();
    danteThread.join();
    EXPECT_TRUE(removal.get());

    const auto told = recorder.told();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].what, "added");
    EXPECT_EQ(told[1].what, "removed");
}

TEST(ZDanteDeviceProxyManagerTest, eventsForDevicesWithoutAProxyAreDroppedAndChannelEventsLogged)
{
    ZTestDanteSimulation simulation;
    ScopedDanteManager manager;
    const auto record = danteRecord("Nobody");
    ZLogCapture log;

    manager->ZdeviceDanteInterfaceConfigChangedHandler(record.get(), 0, 0, 0, 0, false);
    manager->ZdeviceDanteSamplingRateChangedHandler(record.get(), 48000, {});
    EXPECT_EQ(log.lines(), std::vector<std::string>());

    manager->ZdeviceDanteReceiveChannelInfoChangedHandler(record.get(), 0, 48000, false);
    manager->ZdeviceNumberOfDanteIOUpdateHandler(record.get(), 2, 2);
    EXPECT_TRUE(danteLogged(log,
                            "ZDanteDeviceProxyManager->ZdeviceDanteReceiveChannelInfoChangedHandler: Cannot "
                            "find device Proxy: Nobody"));
    EXPECT_TRUE(danteLogged(log,
                            "ZDanteDeviceProxyManager->ZdeviceNumberOfDanteIOUpdateHandler: Cannot find device "
                            "Proxy: Nobody"));
    manager->ZdeviceDanteReceiveChannelInfoChangedHandler(nullptr, 0, 48000, false);
    EXPECT_TRUE(danteLogged(log,
                            "ZDanteDeviceProxyManager->ZdeviceDanteReceiveChannelInfoChangedHandler: Null "
                            "process device. Abort!"));
    EXPECT_EQ(manager->ZgetNumOwnedProxies(), 0);
}

TEST(ZDanteDeviceProxyManagerTest, aRememberedDeviceEntersOffLineWithItsRecordAndIsAnnouncedUnderItsId)
{
    ZTestDanteSimulation simulation;
    ScopedDanteManager manager;
    DanteProxyRecorder recorder(manager.manager);

    ZDanteDeviceID remembered;
    remembered.ZsetDeviceName("Desk-C");
    remembered.ZsetDanteVendorName("Zanvor");
    remembered.ZsetDanteModelName("DESK");
    remembered.ZsetDanteSoftwareVersion("3.4.5.6");
    remembered.ZsetDanteNumIn(16);
    remembered.ZsetDanteNumOut(8);
    remembered.ZsetDanteNumInterface(2);
    const std::uint8_t mac[6] = { 0x00, 0x1d, 0xc1, 0x00, 0x00, 0x0c };
    const std::uint8_t ip[4] = { 192, 168, 1, 20 };
    const std::uint8_t mask[4] = { 255, 255, 255, 0 };
    remembered.ZsetDanteDeviceMac(0, mac);
    remembered.ZsetDanteDeviceIP(0, ip);
    remembered.ZsetDanteDeviceSubnetMask(0, mask);
    remembered.ZsetDanteDeviceDHCP(1, true);

    manager->ZaddDeviceFromIdentity(0x1DC100000C, remembered);
    auto* proxy = manager->ZgetDanteDeviceProxy(0x1DC100000C);
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->ZisOnline());
    const auto* own = proxy->ZgetDanteIdentity();
    EXPECT_NE(own, &remembered);
    EXPECT_EQ(own->ZgetDeviceName(), "Desk-C");
    EXPECT_EQ(own->ZgetDanteModelName(), "DESK");
    EXPECT_EQ(own->ZgetDanteSoftwareVersion(), "3.4.5.6");
    EXPECT_EQ(proxy->ZgetPointCount(2, 0), 16);
    EXPECT_EQ(proxy->ZgetPointCount(2, 1), 8);
    EXPECT_EQ(own->ZgetDanteNumInterface(), 2);
    EXPECT_EQ(std::vector<int>(proxy->ZgetDanteDeviceIp(0), proxy->ZgetDanteDeviceIp(0) + 4),
              std::vector<int>({ 192, 168, 1, 20 }));
    EXPECT_EQ(proxy->ZgetDanteDeviceSubnetMask(0)[2], 255);
    EXPECT_TRUE(proxy->ZgetDanteDeviceDHCP(1));

    ASSERT_EQ(recorder.count("added"), 1);
    EXPECT_EQ(recorder.told()[0].proxy, proxy);
    EXPECT_TRUE(recorder.told()[0].countsAndMakerKnown);

    // A device that has already reported keeps what it reported.
    remembered.ZsetDanteNumIn(2);
    manager->ZaddDeviceFromIdentity(0x1DC100000C, remembered);
    EXPECT_EQ(proxy->ZgetPointCount(2, 0), 16);
    EXPECT_EQ(manager->ZgetNumOwnedProxies(), 1);
}

TEST(ZDanteDeviceProxyManagerTest, aNameIsMovedOnlyFromItsOwnProxyToAFreeName)
{
    ZTestDanteSimulation simulation;
    ScopedDanteManager manager;
    const auto a = danteRecord("Amp-A");
    const auto b = danteRecord("Box-B");
    manager->ZdeviceDanteOnlineStatusChangedHandler(a.get(), true);
    manager->ZdeviceDanteOnlineStatusChangedHandler(b.get(), true);
    auto* amp = manager->zfindDeviceProxyByName(juce::String("Amp-A"));
    ZTestProxyActionRecorder actions(*amp);

    EXPECT_FALSE(manager->ZrenameDeviceProxy(amp, "Amp-A", "Box-B"));
    EXPECT_FALSE(manager->ZrenameDeviceProxy(amp, "Box-B", "Amp-X"));
    EXPECT_FALSE(manager->ZrenameDeviceProxy(amp, "Amp-A", ""));
    EXPECT_TRUE(manager->ZrenameDeviceProxy(amp, "Amp-A", "Amp-X"));
    EXPECT_EQ(manager->zfindDeviceProxyByName(juce::String("Amp-X")), amp);
    EXPECT_EQ(manager->zfindDeviceProxyByName(juce::String("Amp-A")), nullptr);
    EXPECT_EQ(amp->ZgetDeviceName(), "Amp-X");
    EXPECT_EQ(actions.take(1), juce::StringArray({ "d" }));
}
