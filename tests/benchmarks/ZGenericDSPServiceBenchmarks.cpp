#include "services/ZGenericDSPServiceLoad.h" // tests/services

#include <benchmark/benchmark.h>

// Talks to simulated devices at the device's side of the test namespace; run it inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=GenericDSPService

// 100 UDP devices, each queried every second and answering with a report: the service's threads'
// CPU over 60 s as a share of one core (target: under 2 %), with every answer reported.
static void BM_NetworkGenericDSPServiceHundredUDPDevicesCPU(benchmark::State& state)
{
    constexpr int devices = 100;
    for (auto _ : state)
    {
        const auto run = ZGenericDSPTest::ZrunUDPDevicesQueriedEverySecond(devices, 60);
        if (! run.error.empty())
            return state.SkipWithError(run.error.c_str());
        state.counters["cpu_percent_of_one_core"] = run.cpuPercentOfOneCore;
        state.counters["wake_ups_per_second"] = run.wakeUpsPerSecond;
        state.counters["answers"] = run.answered;
        state.counters["reports"] = run.reports;
        if (run.reports < run.answered)
            state.SkipWithError("an answer was not reported");
    }
}
BENCHMARK(BM_NetworkGenericDSPServiceHundredUDPDevicesCPU)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
