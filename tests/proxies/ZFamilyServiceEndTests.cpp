#include "ZTestSupport.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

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
