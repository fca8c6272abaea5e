#include "dspdata/ZDSPZanvorParameterID.h"
#include "net/ZNetworkTimerManager.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace
{
constexpr int benchDevices = 100;
constexpr int benchParametersPerDevice = 100;

/** The identities of 100 parameters (module, channel, parameter) on a device. */
std::vector<std::unique_ptr<ZDSPZanvorParameterID>> benchIdentities()
{
    std::vector<std::unique_ptr<ZDSPZanvorParameterID>> identities;
    for (int i = 0; i < benchParametersPerDevice; ++i)
    {
        auto identity = std::make_unique<ZDSPZanvorParameterID>();
        identity->ZsetModuleName(juce::String("BENCH_0"));
        identity->ZsetModuleID((juce::uint16)(10 + i / 10));
        identity->ZsetChannelID((juce::uint8)(i % 10));
        identity->ZsetParamID(1);
        identity->ZsetDSPType(1);
        identity->ZupdateParamKey();
        identities.push_back(std::move(identity));
    }
    return identities;
}

/** A fresh manager with 10,000 proxies over 100 devices, each held by one use. */
ZDSPProxyManager* filledManager(const std::vector<std::unique_ptr<ZDSPZanvorParameterID>>& identities)
{
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    for (int device = 1; device <= benchDevices; ++device)
        for (const auto& identity : identities)
            manager->ZgetDSPProxyObject(device, identity.get())->ZincrementPendingCount();
    return manager;
}

/** A proxy whose device takes 20 ms per value and counts the values it got. */
class ZBenchSlowDSPProxy final : public ZDSPGenericProxy
{
public:
    ~ZBenchSlowDSPProxy() override { ZabortAndWaitForCommands(); }
    std::atomic<int> sends { 0 };
    std::atomic<bool> sending { false };

protected:
    bool zsendValueToDevice(const juce::var&) override
    {
        sending = true;
        juce::Thread::sleep(20);
        ++sends;
        return true;
    }
    bool zreadValueFromDevice() override { return true; }
};
} // namespace

// One look-up of a parameter's proxy among 10,000 proxies on 100 devices: what a block asks for
// every value it reads back from a device.
static void BM_DSPProxyFindAmongTenThousand(benchmark::State& state)
{
    const auto identities = benchIdentities();
    auto* manager = filledManager(identities);
    juce::int64 device = 1;
    size_t parameter = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(manager->ZfindDSPProxy(device, identities[parameter].get()));
        parameter = (parameter + 7) % identities.size();
        device = device % benchDevices + 1;
    }
    state.SetItemsProcessed(state.iterations());
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
}
BENCHMARK(BM_DSPProxyFindAmongTenThousand)->Unit(benchmark::kNanosecond);

// One network tick over 10,000 proxies on 100 devices with the clean-up flag up: the clean-up
// pass, and the on-line flags from the family managers (which hold none of these devices).
static void BM_DSPProxyCleanupTickTenThousand(benchmark::State& state)
{
    ZNetworkTimerManager::ZshutdownInstance(); // the ticks are delivered here
    const auto identities = benchIdentities();
    auto* manager = filledManager(identities);
    for (auto _ : state)
    {
        ZDSPProxyManager::ZraiseCleanupFlag();
        manager->ZnetworkTimerCallback();
    }
    state.counters["proxies"] = manager->ZgetNumProxies();
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
    ZNetworkTimerManager::ZallowRestart();
}
BENCHMARK(BM_DSPProxyCleanupTickTenThousand)->Unit(benchmark::kMillisecond);

// 1,000 values written to one proxy while its device takes its time with the first: they reach
// the device as two sends (the first and the last).
static void BM_DSPProxyThousandWritesDuringASlowSend(benchmark::State& state)
{
    int sends = 0;
    for (auto _ : state)
    {
        ZBenchSlowDSPProxy proxy;
        proxy.ZupdateNetwork(0);
        while (! proxy.sending.load())
            juce::Thread::yield();
        for (int value = 1; value <= 1000; ++value)
            proxy.ZupdateNetwork(value);
        while (proxy.ZisWriteActive())
            juce::Thread::sleep(1);
        sends = proxy.sends.load();
    }
    state.counters["sends"] = sends;
}
BENCHMARK(BM_DSPProxyThousandWritesDuringASlowSend)->Unit(benchmark::kMillisecond);
