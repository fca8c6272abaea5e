#include "ZTestSupport.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZKelbrandorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// A family service may be deleted while its manager's proxies still work through it: the
// process's services end at shutdown, and tests end them in between. A read queued as a device
// came on line must finish before the service goes, and find no service afterwards.

using namespace ZRemoteCommandTest;
namespace C = ZRemoteCommand;

namespace
{
/** The device's report comes on a service thread, as the service sends it: the proxy comes on
    line and queues its read, whose first request the device answers two seconds late (the later
    ones at once), and the service is deleted while the read is inside it. */
template <typename Proxy, typename Fixture, typename Service, typename Manager>
void deleteTheServiceDuringTheRead(Fixture& f, std::unique_ptr<Service>& service, Manager& manager,
                                   const std::function<void()>& report, const std::string& requestLine,
                                   Service* (Proxy::*serviceOf)() const noexcept)
{
    const auto id = f.device->ZgetDeviceID64();
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 2000})"));
    std::thread(report).join();
    auto* proxy = dynamic_cast<Proxy*>(manager.ZgetDeviceProxy(id));
    ASSERT_NE(proxy, nullptr);
    ASSERT_EQ((proxy->*serviceOf)(), service.get());
    ASSERT_FALSE(f.sim.waitForLine(requestLine).empty()) << "the read reached the device";
    ASSERT_TRUE(f.set(R"({"cmd": "set", "delay_ms": 0})"));
    EXPECT_EQ(proxy->ZgetRunningCommandCount(), 1);

    service.reset();
    EXPECT_EQ(proxy->ZgetRunningCommandCount(), 0) << "the deletion waited for the read";
    EXPECT_EQ((proxy->*serviceOf)(), nullptr);
    // The proxy stays and takes commands again; without a service they fail.
    EXPECT_FALSE(proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::rereadDeviceData));
    EXPECT_EQ(manager.ZgetDeviceProxy(id), proxy);
}

/** A device listener of the Kelbrandor service that does the given work when it ends and counts
    the device messages it hears. */
class TestKelbrandorEndingListener final : public ZKelbrandorDeviceServiceListener
{
public:
    explicit TestKelbrandorEndingListener(std::function<void()> work) : onEnding(std::move(work)) {}

    void ZcheckNewDevice(juce::int64, bool&) override {}
    void ZDeviceIdentityReceived(juce::int64, const juce::String&, const juce::String&, const juce::String&,
                                 const juce::String&, int) override
    {
    }
    void ZDeviceHeartBeatReceived(juce::int64) override {}
    void ZDeviceStatusReceived(juce::int64, int) override {}
    void ZDeviceInfoReceived(juce::int64, ZKelbrandorDeviceID*, bool) override {}
    void ZDeviceMessageReceived(juce::int64, const juce::String&, const juce::String&) override { ++messages; }
    void ZDeviceServiceEnding(ZKelbrandorService&) override { onEnding(); }

    std::atomic<int> messages { 0 };

private:
    std::function<void()> onEnding;
};
} // namespace

TEST(ZFamilyServiceEnd, aQuarvineServiceDeletedDuringAQueuedOnlineReadWaitsForItAndIsTakenFromTheProxy)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    // The manager's service, as the process's one, which ends at shutdown: only its clients run.
    auto service = std::make_unique<ZQuarvineService>();
    service->ZsetPorts(f.ports, f.sim.tcpPort());
    service->ZcreateClients();
    ZFreshProxyManager<ZQuarvineDeviceProxyManager> manager;
    manager->ZregisterWithService(service.get());
    deleteTheServiceDuringTheRead(
        f, service, *manager.manager,
        [&] { manager->ZDeviceInfoReceived((juce::uint64) f.device->ZgetDeviceID64(), f.device, true); }, "FRAME 0",
        &ZQuarvineDeviceProxy::ZgetQuarvineService);
}

TEST(ZFamilyServiceEnd, aTolvenServiceDeletedDuringAQueuedOnlineReadWaitsForItAndIsTakenFromTheProxy)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    auto service = std::make_unique<ZTolvenService>();
    service->ZstartTCPClients();
    ZFreshProxyManager<ZTolvenDeviceProxyManager> manager;
    manager->ZregisterWithService(service.get());
    // A model whose proxy reads the device as it comes on line.
    ZTestDeviceCatalogue catalogue;
    catalogue.addNamedModel("ZT-4", { ZTolvenDSPDeviceProxy::definitionId, 400008, "", "" });
    f.device->ZsetModelName("ZT-4");
    deleteTheServiceDuringTheRead(
        f, service, *manager.manager,
        [&] { manager->ZDeviceInfoReceived((juce::uint64) f.device->ZgetDeviceID64(), f.device, true, false); },
        "FRAME 0 ctrl", &ZTolvenDeviceProxy::ZgetTolvenService);
}

// The Kelbrandor service's ending, while the proxy's reconnection waits for a device that answers
// its current-value read two seconds late, and another listener leaves the service meanwhile: the
// late answer's device message walks the service's listeners on the command's thread, which the
// manager's wait must not keep out.
TEST(ZFamilyServiceEnd, aKelbrandorServiceDeletedDuringASlowReconnectionWaitsForItWhileAnotherListenerLeaves)
{
    using namespace ZKelbrandorTest;
    const ZScopedNetworkTiming timing(kelbrandorTestTiming());
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();

    // Told last-to-first: the last one starts the leaver as the ending begins, the first one holds
    // the service until the leaver is done. They outlive the service.
    ZKelbrandorService* ending = nullptr;
    std::thread leaver;
    Recorder leaving;
    TestKelbrandorEndingListener closing([&] { leaver.join(); });
    TestKelbrandorEndingListener opening(
        [&]
        {
            leaver = std::thread(
                [&]
                {
                    // Once the manager waits for the reconnection.
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    ending->ZremoveDeviceServiceListener(&leaving);
                });
        });
    auto service = std::make_unique<ZKelbrandorService>();
    ending = service.get();
    service->ZsetDevicePort(simulator.ZgetPort());
    service->ZsetAdvertisementPort(0);
    juce::Array<int> failed;
    ASSERT_TRUE(service->ZstartService(failed));
    service->ZaddDeviceServiceListener(&closing);
    ZFreshProxyManager<ZKelbrandorDeviceProxyManager> manager;
    manager->ZregisterWithService(service.get());
    service->ZaddDeviceServiceListener(&leaving);
    service->ZaddDeviceServiceListener(&opening);

    const auto identity = simulatorIdentity();
    const auto id = identity->ZgetDeviceID64();
    int status = 0;
    ASSERT_TRUE(service->ZsendDSPWrite(identity.get(), "/Int/lamp", "1", status));
    std::thread([&] { manager->ZDeviceInfoReceived(id, identity.get(), true); }).join();
    auto* proxy = dynamic_cast<ZKelbrandorDSPDeviceProxy*>(manager->ZgetDeviceProxy(id));
    ASSERT_NE(proxy, nullptr);
    ASSERT_EQ(proxy->ZgetKelbrandorService(), service.get());

    ASSERT_TRUE(simulator.Zcommand("DELAY 2000 /system/device.currentvalue"));
    ASSERT_FALSE(simulator.ZwaitForLine("DELAYED").empty());
    // The stream went down: the proxy reconnects and reads the current values again.
    manager->ZDeviceStatusReceived(id, (int) ZKelbrandorDSPDeviceProxy::statusStreamUp);
    manager->ZDeviceStatusReceived(id, 0);
    ASSERT_FALSE(simulator.ZwaitForLine("HELD /system/device.currentvalue").empty()) << "the read reached the device";
    EXPECT_EQ(proxy->ZgetRunningCommandCount(), 1);

    service.reset();
    EXPECT_FALSE(leaver.joinable());
    EXPECT_EQ(closing.messages.load(), 1) << "the late answer's device message walked the listeners";
    EXPECT_EQ(proxy->ZgetRunningCommandCount(), 0) << "the deletion waited for the reconnection";
    EXPECT_EQ(proxy->ZgetKelbrandorService(), nullptr);
    EXPECT_FALSE(
        proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, ZKelbrandorDSPDeviceProxy::disconnectCommand));
    EXPECT_EQ(manager->ZgetDeviceProxy(id), proxy);
}
