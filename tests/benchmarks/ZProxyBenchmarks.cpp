#include "net/ZNetworkTimerManager.h"
#include "physical/ZQuarvineDeviceID.h"
#include "proxies/ZProxyProcessorPool.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
/** A proxy whose commands only count. */
class ZBenchCountingProxy final : public ZQuarvineDeviceProxy
{
public:
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;
    ~ZBenchCountingProxy() override { ZabortAndWaitForCommands(); }

    bool ZperformRemoteCommand(int, const juce::Array<juce::var>&) override
    {
        ++performed;
        return true;
    }

    std::atomic<int> performed { 0 };
};
} // namespace

// One network tick over 1,000 on-line device proxies counting down. The proxies join the
// process's tick as they come on line; the benchmark delivers the ticks itself (no message loop
// runs here) and refreshes the proxies between ticks outside the timing, so none goes off line.
static void BM_ProxyNetworkTickThousandProxies(benchmark::State& state)
{
    auto* manager = ZNetworkTimerManager::ZgetInstance();
    if (manager == nullptr)
    {
        state.SkipWithError("no network timer manager");
        return;
    }
    std::vector<std::unique_ptr<ZBenchCountingProxy>> proxies;
    for (int i = 0; i < 1000; ++i)
    {
        auto* identity = new ZQuarvineDeviceID();
        identity->ZsetDeviceID64(i + 1);
        proxies.push_back(std::make_unique<ZBenchCountingProxy>(identity));
        proxies.back()->ZrefreshOnline();
    }
    state.counters["listeners"] = manager->ZgetNumListeners();
    for (auto _ : state)
    {
        manager->ZdeliverTick();
        state.PauseTiming();
        for (auto& proxy : proxies)
            proxy->ZrefreshOnline();
        state.ResumeTiming();
    }
    for (auto& proxy : proxies)
        proxy->ZleaveNetworkTick();
}
BENCHMARK(BM_ProxyNetworkTickThousandProxies)->Unit(benchmark::kMicrosecond);

// 10,000 queued (mode 0) commands through the processor pool, until the last has run.
static void BM_ProxyTenThousandQueuedCommands(benchmark::State& state)
{
    ZBenchCountingProxy proxy(new ZQuarvineDeviceID());
    for (auto _ : state)
    {
        proxy.performed = 0;
        int accepted = 0;
        while (accepted < 10000)
        {
            if (proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, 13))
                ++accepted;
        }
        while (proxy.ZgetRunningCommandCount() != 0)
            std::this_thread::yield();
    }
}
BENCHMARK(BM_ProxyTenThousandQueuedCommands)->Unit(benchmark::kMillisecond)->UseRealTime();
