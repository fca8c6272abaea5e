#include "ZTestSupport.h"
#include "net/ZNetworkTestSupport.h"
#include "platform/ZPlatformTime.h"
#include "services/ZKelbrandorTestSupport.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The Kelbrandor service against the device simulator at the device's side of the test namespace:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter='Kelbrandor'

using namespace ZKelbrandorTest;

namespace
{
/** The CPU time of the whole process (every thread of the service and its connections). */
double processCPUSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string kelbrandorMacOf(int index)
{
    char text[32];
    const auto value = 0x001122334455LL + index;
    std::snprintf(text, sizeof(text), "%02X-%02X-%02X-%02X-%02X-%02X", int(value >> 40) & 0xFF, int(value >> 32) & 0xFF,
                  int(value >> 24) & 0xFF, int(value >> 16) & 0xFF, int(value >> 8) & 0xFF, int(value) & 0xFF);
    return text;
}
} // namespace

// 100 devices advertise once a second and push one status event a second each: the CPU the service
// spends on them over 60 s, as a share of one core (target below 2 %).
static void BM_KelbrandorHundredDevicesStreaming(benchmark::State& state)
{
    constexpr int devices = 100;
    const int seconds = int(state.range(0));
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    if (! simulator.ZisReady())
    {
        state.SkipWithError(simulator.ZgetStartOutput().c_str());
        return;
    }
    ServiceUnderTest under(simulator.ZgetPort());
    const int port = under.service.ZgetBoundAdvertisementPort();
    std::string descriptions;
    for (int i = 0; i < devices; ++i)
        descriptions += (i > 0 ? "|KDSP-" : "KDSP-") + kelbrandorMacOf(i) + " 10.77.0.2";
    simulator.Zcommand("DEVICES " + std::to_string(devices));
    simulator.Zcommand("ADVERTISE_EVERY 1000 " + std::to_string(port) + " " + descriptions);
    under.service.startThread();

    // Every device streaming first: the log-ons and handshakes are not what is measured.
    const auto ready = ZmonotonicMilliseconds() + 60000;
    while (simulator.ZlinesStartingWith("STREAM OPEN").size() < size_t(devices) && ZmonotonicMilliseconds() < ready)
        juce::Thread::sleep(100);
    simulator.Zcommand("STATUS_EVERY 1000");
    juce::Thread::sleep(2000);

    for (auto _ : state)
    {
        const auto before = processCPUSeconds();
        const auto heartbeatsBefore = under.recorder.count("heartbeat");
        const auto statusBefore = under.recorder.count("status");
        juce::Thread::sleep(seconds * 1000);
        const auto used = processCPUSeconds() - before;
        state.counters["cpu_percent_of_one_core"] = 100.0 * used / seconds;
        state.counters["heartbeats_per_s"] = double(under.recorder.count("heartbeat") - heartbeatsBefore) / seconds;
        state.counters["status_events_per_s"] = double(under.recorder.count("status") - statusBefore) / seconds;
    }
    state.counters["streams"] = double(simulator.ZlinesStartingWith("STREAM OPEN").size());
    simulator.Zcommand("STOP_ADVERTISING");
}
BENCHMARK(BM_KelbrandorHundredDevicesStreaming)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 10,000 value events sent in one burst on one stream: the time until the listener has them all
// (target below 1 s).
static void BM_KelbrandorTenThousandValueEvents(benchmark::State& state)
{
    constexpr size_t events = 10000;
    const ZScopedDeviceCAFile authority(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
    Simulator simulator;
    if (! simulator.ZisReady())
    {
        state.SkipWithError(simulator.ZgetStartOutput().c_str());
        return;
    }
    ServiceUnderTest under(simulator.ZgetPort());
    bool started = false;
    under.service.zcheckSSEClientConnection(deviceIdOf(simulatorMac), ZNetworkTest::deviceAddress, started);
    simulator.ZwaitForLine("STREAM OPEN");
    std::string burst;
    for (size_t i = 0; i < events; ++i)
        burst += event("{\"/rovoz/level" + std::to_string(i % 50) + "\":" + std::to_string(i) + "}");

    for (auto _ : state)
    {
        under.recorder.clear();
        const auto start = ZmonotonicMilliseconds();
        simulator.ZsendEvents({ burst });
        under.recorder.waitFor("value", events, 30000);
        const auto elapsed = ZmonotonicMilliseconds() - start;
        state.SetIterationTime(double(elapsed) / 1000.0);
        state.counters["delivered"] = double(under.recorder.count("value"));
        state.counters["burst_bytes"] = double(burst.size());
    }
}
BENCHMARK(BM_KelbrandorTenThousandValueEvents)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
