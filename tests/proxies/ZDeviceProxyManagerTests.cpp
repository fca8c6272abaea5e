#include "ZTestSupport.h"
#include "app/ZMessageCapture.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyListener.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

namespace
{
/** A manager whose table the test fills directly. */
class ZTestProxyManager final : public ZDeviceProxyManager
{
public:
    ZTestProxyManager() : ZDeviceProxyManager("ZTestProxyManager") {}
    ~ZTestProxyManager() override { zremoveAllProxies(); }

    using ZDeviceProxyManager::zaddProxy;
    using ZDeviceProxyManager::zremoveProxy;
};

/** The steps of a removal, in the order they happened, from whichever thread. */
struct RemovalSteps
{
    void add(const std::string& step)
    {
        const std::lock_guard<std::mutex> guard(lock);
        steps.push_back(step);
    }
    void clear()
    {
        const std::lock_guard<std::mutex> guard(lock);
        steps.clear();
    }
    std::vector<std::string> get()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return steps;
    }

    std::mutex lock;
    std::vector<std::string> steps;
};

RemovalSteps& removalSteps()
{
    static RemovalSteps steps;
    return steps;
}

void recordDeviceRemoved(juce::int64 id)
{
    removalSteps().add("hook " + std::to_string(id));
}

/** A proxy that notes its deletion among the removal steps. */
class ZTestNotingProxy final : public ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>
{
public:
    using ZTestRecordingProxy::ZTestRecordingProxy;
    ~ZTestNotingProxy() override { removalSteps().add("deleted"); }
};

/** A removed-listener that, like the physical-device manager, asks the manager again from
    another thread while it is told: that call must not wait for the removing thread's lock. */
struct AskingListener : ZProxyListener
{
    explicit AskingListener(ZDeviceProxyManager& managerToAsk) : manager(managerToAsk) {}

    void ZproxyAddedHandler(ZDeviceProxy* proxy) override { added.push_back(proxy); }

    void ZproxyRemovedHandler(ZDeviceProxy* proxy) override
    {
        removed.push_back(proxy);
        removalSteps().add("listener");
        // Detached: if the manager still held its lock, the asking thread would wait for this one
        // and the test would fail instead of hanging.
        auto answer = std::make_shared<std::promise<int>>();
        auto asked = answer->get_future();
        std::thread([answer, &asker = manager] { answer->set_value(asker.ZgetNumProxies()); }).detach();
        answeredFromOtherThread = asked.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    }

    ZDeviceProxyManager& manager;
    std::vector<ZDeviceProxy*> added, removed;
    bool answeredFromOtherThread = false;
};

ZDeviceID* makeManagedIdentity(juce::int64 id, const char* name)
{
    auto* identity = new ZQuarvineDeviceID();
    identity->ZsetDeviceID64(id);
    identity->ZsetDeviceName(name);
    const std::uint8_t ip[] = { 10, 77, 0, 2 };
    identity->ZsetIPAddress(ip);
    return identity;
}

struct ScopedRemovedHook
{
    ScopedRemovedHook()
    {
        removalSteps().clear();
        ZDeviceProxyManager::ZsetDeviceRemovedHook(recordDeviceRemoved);
    }
    ~ScopedRemovedHook() { ZDeviceProxyManager::ZsetDeviceRemovedHook(nullptr); }
};
} // namespace

TEST(ZDeviceProxyManagerTest, removingAnOfflineProxyRefusesUnknownAndOnlineDevicesWithTheirLines)
{
    const ZScopedHandTicksOnly handTicks;
    const ScopedRemovedHook hook;
    ZTestProxyManager manager;
    AskingListener listener(manager);
    manager.ZaddProxyAddedListener(&listener);
    manager.ZaddProxyAddedListener(&listener);
    manager.ZaddProxyAddedListener(nullptr);
    manager.ZaddProxyRemovedListener(&listener);

    auto* online = manager.zaddProxy(11, std::make_unique<ZQuarvineDeviceProxy>(makeManagedIdentity(11, "On")));
    auto* offline = manager.zaddProxy(12, std::make_unique<ZQuarvineDeviceProxy>(makeManagedIdentity(12, "Off")));
    online->ZsetOnlineFlag(true);
    EXPECT_EQ(listener.added, (std::vector<ZDeviceProxy*> { online, offline }));

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_FALSE(manager.ZremoveOfflineProxy(99));
    EXPECT_FALSE(manager.ZremoveOfflineProxy(11));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZTestProxyManager::ZremoveOfflineProxy: Device Not found! Device ID:99",
                                          "ZTestProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:11" }));
    EXPECT_TRUE(listener.removed.empty());

    EXPECT_TRUE(manager.ZremoveOfflineProxy(12));
    EXPECT_EQ(listener.removed, (std::vector<ZDeviceProxy*> { offline }));
    EXPECT_TRUE(listener.answeredFromOtherThread);
    EXPECT_EQ(manager.ZgetDeviceProxy(12), nullptr);
    EXPECT_EQ(manager.ZgetDeviceProxy(11), online);
    EXPECT_EQ(removalSteps().get(), (std::vector<std::string> { "listener", "hook 12" }));

    online->ZsetOnlineFlag(false);
    manager.ZremoveProxyRemovedListener(&listener);
}

TEST(ZDeviceProxyManagerTest, removalWaitsForARunningCommandWhichSeesTheAbortFlag)
{
    const ScopedRemovedHook hook;
    ZTestProxyManager manager;
    AskingListener listener(manager);
    manager.ZaddProxyRemovedListener(&listener);

    auto* proxy = static_cast<ZTestNotingProxy*>(
        manager.zaddProxy(21, std::make_unique<ZTestNotingProxy>(makeManagedIdentity(21, "Busy"))));
    std::atomic<bool> sawAbort { false };
    proxy->hold();
    proxy->whileRunning = [proxy, &sawAbort](const juce::Array<juce::var>&)
    {
        sawAbort = proxy->ZisAborting();
        removalSteps().add("command ended");
    };
    ASSERT_TRUE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 14));

    auto removal = std::async(std::launch::async, [&] { return manager.ZremoveOfflineProxy(21); });
    // The removal has told the listener and now waits for the command.
    ASSERT_TRUE(ZpumpMessagesUntil([] { return removalSteps().get().size() == 2; }));
    EXPECT_EQ(removal.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);

    proxy->release();
    ASSERT_EQ(removal.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(removal.get());
    EXPECT_TRUE(sawAbort.load());
    EXPECT_EQ(removalSteps().get(), (std::vector<std::string> { "listener", "hook 21", "command ended", "deleted" }));
}

TEST(ZDeviceProxyManagerTest, aReplacedProxyGoesThroughTheRemovalBeforeItsSuccessorIsAnnounced)
{
    const ScopedRemovedHook hook;
    ZTestProxyManager manager;
    AskingListener listener(manager);
    manager.ZaddProxyAddedListener(&listener);
    manager.ZaddProxyRemovedListener(&listener);

    auto* first = manager.zaddProxy(5, std::make_unique<ZQuarvineDeviceProxy>(makeManagedIdentity(5, "A")));
    auto* second = manager.zaddProxy(5, std::make_unique<ZQuarvineDSPDeviceProxy>(makeManagedIdentity(5, "A")));
    EXPECT_EQ(listener.removed, (std::vector<ZDeviceProxy*> { first }));
    EXPECT_EQ(listener.added, (std::vector<ZDeviceProxy*> { first, second }));
    EXPECT_EQ(manager.ZgetDeviceProxy(5), second);
    EXPECT_EQ(manager.ZgetNumProxies(), 1);
    manager.ZremoveProxyRemovedListener(&listener);
}

TEST(ZDeviceProxyManagerTest, tracingWritesTheOnlineProxiesOnlyWhileTheMonitorRuns)
{
    const ZScopedHandTicksOnly handTicks;
    ZTestProxyManager manager;
    auto* online = manager.zaddProxy(1, std::make_unique<ZQuarvineDeviceProxy>(makeManagedIdentity(1, "Stage left")));
    manager.zaddProxy(2, std::make_unique<ZQuarvineDeviceProxy>(makeManagedIdentity(2, "Stage right")));
    online->ZsetOnlineFlag(true);

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("monitor.log");
    manager.ZtraceOnlineDevices(); // monitor off: nothing, and no file
    EXPECT_FALSE(file.exists());

    ZstartHeartbeatMonitor(file);
    manager.ZtraceOnlineDevices();
    ZstopHeartbeatMonitor();
    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.contains(" ONLINE  Stage left - 00-00-00-00-00-00 10.77.0.2")) << text;
    EXPECT_FALSE(text.contains("Stage right")) << text;
    online->ZsetOnlineFlag(false);
}

TEST(ZDeviceProxyManagerTest, familyManagersAreSingleAndNotMadeAgainAfterTheirDeletion)
{
    auto* quarvine = ZQuarvineDeviceProxyManager::ZgetInstance();
    ASSERT_NE(quarvine, nullptr);
    EXPECT_EQ(ZQuarvineDeviceProxyManager::ZgetInstance(), quarvine);
    EXPECT_STREQ(quarvine->ZgetManagerName(), "ZQuarvineDeviceProxyManager");
    EXPECT_STREQ(ZTolvenDeviceProxyManager::ZgetInstance()->ZgetManagerName(), "ZTolvenDeviceProxyManager");
    EXPECT_STREQ(ZIP232DeviceProxyManager::ZgetInstance()->ZgetManagerName(), "ZIP232DeviceProxyManager");
    EXPECT_STREQ(ZKelbrandorDeviceProxyManager::ZgetInstance()->ZgetManagerName(), "ZKelbrandorDeviceProxyManager");

    ZKelbrandorDeviceProxyManager::ZdeleteInstance();
    EXPECT_EQ(ZKelbrandorDeviceProxyManager::ZgetInstance(), nullptr);
    EXPECT_NE(ZQuarvineDeviceProxyManager::ZgetInstance(), nullptr);
    ZKelbrandorDeviceProxyManager::ZallowRestart();
    EXPECT_NE(ZKelbrandorDeviceProxyManager::ZgetInstance(), nullptr);
}
