#include "services/ZQuarvineServiceTestSupport.h" // tests/services

#include "platform/ZPlatformTime.h"
#include "services/ZQuarvineCPUDataLoadMessage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <vector>

// All talk to simulated devices at the device's side of the test namespace; run them inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=QuarvineService

using namespace ZQuarvineServiceTest;

namespace
{
constexpr int quarvineHundredDevices = 100;

/** Asks every device for its identity while heartbeats come from devices not yet identified, at
    most once per 250 ms, as the device-proxy manager asks for devices it does not know. */
void askWhileUnknown(QuarvineFixture& f)
{
    auto lastAsked = std::make_shared<std::atomic<std::int64_t>>(0);
    f.listener.onHeartbeat = [&f, lastAsked](juce::uint64 id)
    {
        if (f.listener.isIdentified(id))
            return;
        const auto now = ZmonotonicMilliseconds();
        auto last = lastAsked->load();
        if (now - last >= 250 && lastAsked->compare_exchange_strong(last, now))
            f.service.ZsendDeviceInfoRequest();
    };
}

bool identifyAll(QuarvineFixture& f, QuarvineSim& sim, int timeoutMs)
{
    return ZpumpMessagesUntil(
        [&]
        {
            sim.linesStartingWith("-"); // keeps the simulator's output pipe from filling up
            return f.listener.stamps().second.size() >= size_t(quarvineHundredDevices);
        },
        timeoutMs);
}
} // namespace

// 100 devices start heart-beating every second at the same moment; every device's identity must
// reach the listener within 2 s of its first heartbeat that the program heard (target). Reports the
// worst and the mean delay.
static void BM_NetworkQuarvineServiceHundredDevicesIdentified(benchmark::State& state)
{
    for (auto _ : state)
    {
        QuarvineFixture f(ZNetworkTiming {}, false);
        f.listener.record = false;
        askWhileUnknown(f);
        QuarvineSim sim(f.ports[0], quarvineHundredDevices, { "--quiet", "--heartbeat-ms", "1000" });
        if (! sim.ZisReady() || ! f.start(sim.tcpPort()))
            return state.SkipWithError("the service or the simulator did not start");
        if (! identifyAll(f, sim, 30000))
            return state.SkipWithError("not every device was identified within 30 s");
        const auto [heard, identified] = f.listener.stamps();
        double worst = 0, sum = 0;
        for (const auto& [id, at] : identified)
        {
            const auto first = heard.find(id);
            const double delay = first != heard.end() ? std::max(0.0, at - first->second) : 0.0;
            worst = std::max(worst, delay);
            sum += delay;
        }
        state.counters["worst_ms"] = worst;
        state.counters["mean_ms"] = sum / double(identified.size());
        if (worst > 2000)
            state.SkipWithError("a device was identified more than 2 s after its first heartbeat");
    }
}
BENCHMARK(BM_NetworkQuarvineServiceHundredDevicesIdentified)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 100 identified devices heart-beating every second: the program's CPU over 60 s, as a share of
// one core (target: under 2 %).
static void BM_NetworkQuarvineServiceHundredDevicesCPU(benchmark::State& state)
{
    for (auto _ : state)
    {
        QuarvineFixture f(ZNetworkTiming {}, false); // the real tick, as in the program
        f.listener.record = false;
        askWhileUnknown(f);
        QuarvineSim sim(f.ports[0], quarvineHundredDevices, { "--quiet", "--heartbeat-ms", "1000" });
        if (! sim.ZisReady() || ! f.start(sim.tcpPort()))
            return state.SkipWithError("the service or the simulator did not start");
        if (! identifyAll(f, sim, 30000))
            return state.SkipWithError("not every device was identified within 30 s");

        const double before = ZprocessCPUMilliseconds();
        const double wallBefore = juce::Time::getMillisecondCounterHiRes();
        for (int second = 0; second < 60; ++second)
        {
            ZpumpMessagesAsleep(1000); // the network tick runs on this thread
            sim.linesStartingWith("-");
        }
        const double used = ZprocessCPUMilliseconds() - before;
        const double wall = juce::Time::getMillisecondCounterHiRes() - wallBefore;
        state.counters["cpu_percent_of_one_core"] = 100.0 * used / wall;
    }
}
BENCHMARK(BM_NetworkQuarvineServiceHundredDevicesCPU)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1 MiB netlist loaded into a simulated device in 1024-byte segments (target: under 2 s).
static void BM_NetworkQuarvineServiceLoadOneMebibyte(benchmark::State& state)
{
    QuarvineFixture f(ZNetworkTiming {}, false);
    f.listener.record = false;
    QuarvineSim sim(f.ports[0], 1, { "--quiet" });
    if (! sim.ZisReady() || ! f.start(sim.tcpPort()))
        return state.SkipWithError("the service or the simulator did not start");
    const auto device = sim.identityFor(0);
    std::vector<std::uint8_t> data(1 << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i * 13);
    const auto& kind = ZQuarvineService::netlistLoad;
    for (auto _ : state)
    {
        ZQuarvineCPUNetlistLoadMessage message;
        std::uint16_t offset = 0;
        message.ZinitializeMessage(offset, nullptr, 0);
        message.ZloadCommand(kind.data, 0, 0);
        if (! f.service.ztcpSendCommandSequenceAndGetReply(device.get(), kind.type, kind.begin, kind.end,
                                                           kind.segmentBytes, message, data.data(),
                                                           std::uint32_t(data.size()), false, kind.progressTextId))
            return state.SkipWithError("the load failed");
        sim.linesStartingWith("-");
    }
}
BENCHMARK(BM_NetworkQuarvineServiceLoadOneMebibyte)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
