#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

// Both talk to 100 simulated devices at the device's side of the test namespace; run them inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=TolvenService

using namespace ZTolvenServiceTest;

namespace
{
constexpr int hundredDevices = 100;

/** Asks a device for its identity until one arrived, as the device-proxy manager does for a
    device it does not know, and takes later heartbeats of a known device as status only. */
void askUntilIdentified(RecordingTolvenListener& listener)
{
    listener.decide = [&listener](juce::uint64 id, bool& ignore, bool& unknown, bool& request)
    {
        ignore = false;
        unknown = request = ! listener.isIdentified(id);
    };
}
} // namespace

// 100 devices start heart-beating every second at the same moment; every device's identity must
// reach the listener within 2 s of its first heartbeat that the program heard (target). Reports the
// worst and the mean delay.
static void BM_NetworkTolvenServiceHundredDevicesIdentified(benchmark::State& state)
{
    for (auto _ : state)
    {
        ServiceFixture f(ZNetworkTiming {});
        f.listener.record = false;
        askUntilIdentified(f.listener);
        if (! f.start())
            return state.SkipWithError("the service did not start");
        TolvenSim sim(f.port, hundredDevices, { "--quiet", "--heartbeat-ms", "1000" });
        if (! sim.ZisReady())
            return state.SkipWithError("the simulator did not start");
        // Reading the simulator's output as it comes keeps its pipe, and so the simulator, flowing.
        if (! ZwaitFor(
                [&]
                { return sim.linesStartingWith("-").empty() && f.listener.stamps().second.size() >= hundredDevices; },
                30000))
        {
            const auto [heard, identified] = f.listener.stamps();
            const auto text = "identified " + std::to_string(identified.size()) + " of " + std::to_string(heard.size())
                + " heard devices within 30 s";
            return state.SkipWithError(text.c_str());
        }
        const auto [heard, identified] = f.listener.stamps();
        double worst = 0, sum = 0;
        for (const auto& [id, at] : identified)
        {
            const double delay = at - heard.at(id);
            worst = std::max(worst, delay);
            sum += delay;
        }
        state.counters["worst_ms"] = worst;
        state.counters["mean_ms"] = sum / double(identified.size());
        if (worst > 2000)
            state.SkipWithError("a device was identified more than 2 s after its first heartbeat");
    }
}
BENCHMARK(BM_NetworkTolvenServiceHundredDevicesIdentified)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 devices heart-beating every second, subscribed, each pushing its two values every second:
// the program's CPU over 60 s, as a share of one core (target: under 2 %).
static void BM_NetworkTolvenServiceHundredDevicesCPU(benchmark::State& state)
{
    for (auto _ : state)
    {
        ServiceFixture f(ZNetworkTiming {}, false); // the real tick, as in the program
        f.listener.record = false;
        f.listener.subscriptions = { "/Dev/Mute", "/CPU/Input/SP/1" };
        askUntilIdentified(f.listener);
        if (! f.start())
            return state.SkipWithError("the service did not start");
        TolvenSim sim(f.port, hundredDevices, { "--quiet", "--heartbeat-ms", "1000", "--push-ms", "1000" });
        if (! sim.ZisReady())
            return state.SkipWithError("the simulator did not start");
        const auto subscribed = [&]
        {
            size_t count = 0;
            for (const auto& line : sim.linesStartingWith("FRAME "))
                count += line.find(" update Subscribe") != std::string::npos ? 1 : 0;
            return count;
        };
        if (! ZpumpMessagesUntil(
                [&] { return subscribed() >= hundredDevices && f.listener.stamps().second.size() >= hundredDevices; },
                30000))
            return state.SkipWithError("not every device was identified and subscribed within 30 s");

        const double before = ZprocessCPUMilliseconds();
        const double wallBefore = juce::Time::getMillisecondCounterHiRes();
        for (int second = 0; second < 60; ++second)
        {
            ZpumpMessagesAsleep(1000); // the network tick runs on this thread
            sim.linesStartingWith("-"); // keeps the simulator's output pipe from filling up
        }
        const double used = ZprocessCPUMilliseconds() - before;
        const double wall = juce::Time::getMillisecondCounterHiRes() - wallBefore;
        state.counters["cpu_percent_of_one_core"] = 100.0 * used / wall;
        state.counters["values_received"] = double(f.listener.valueCount());
    }
}
BENCHMARK(BM_NetworkTolvenServiceHundredDevicesCPU)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
