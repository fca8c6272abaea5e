#include "ZBenchmarkFamilies.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZDSPZanvorTestSupport.h" // tests/proxies
#include "services/ZQuarvineServiceTestSupport.h" // tests/services
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

// 100 simulated devices (50 Tolven, 50 Quarvine) with 20 DSP proxies each, at the device's side of
// the test namespace; run inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=DSPZanvor

namespace
{
constexpr int devicesPerFamily = 50;
constexpr int proxiesPerDevice = 20;

/** The two services with their simulators, one device proxy per simulated device, and the DSP
    proxy manager with the program's real network tick. */
struct ZanvorDeviceRig
{
    ZanvorDeviceRig() { ZsetLogThreshold(ZLOG_NONE); }

    ~ZanvorDeviceRig()
    {
        manager.reset();
        families.stopServices();
        ZsetLogThreshold(ZLOG_ERROR);
    }

    /** No discovery is needed: the device proxies are made from the simulators' devices. */
    bool start()
    {
        if (! families.startServices(own.get()))
            return false;
        manager = std::make_unique<ZTestZanvorManager>(&families.tolven, &families.quarvine);
        for (int i = 0; i < devicesPerFamily; ++i)
        {
            tolvenIds.push_back(families.tolvenSim.identityFor(i));
            quarvineIds.push_back(families.quarvineSim.identityFor(i));
            deviceProxies.push_back(manager->tolvenDevices.add(tolvenIds.back().get()));
            deviceProxies.push_back(manager->quarvineDevices.add(quarvineIds.back().get()));
        }
        for (juce::uint8 p = 1; p <= proxiesPerDevice; ++p)
        {
            tolvenParameters.push_back(ZtestTolvenParameter(1, 0, p));
            quarvineParameters.push_back(ZtestQuarvineParameter(p));
        }
        for (int i = 0; i < devicesPerFamily; ++i)
            for (int p = 0; p < proxiesPerDevice; ++p)
            {
                tolvenProxies.push_back(
                    manager->proxy(tolvenIds[size_t(i)]->ZgetDeviceID64(), *tolvenParameters[size_t(p)]));
                quarvineProxies.push_back(
                    manager->proxy(quarvineIds[size_t(i)]->ZgetDeviceID64(), *quarvineParameters[size_t(p)]));
            }
        return true;
    }

    /** Pumps messages for the time, keeping the devices on line once a second as their heartbeats
        would, and reading what the simulators print (a full pipe would stop them answering). */
    void run(int milliseconds)
    {
        for (int left = milliseconds; left > 0; left -= 1000)
        {
            for (auto* device : deviceProxies)
                device->ZrefreshOnline();
            ZpumpMessagesAsleep(std::min(left, 1000));
            families.drainSimulators();
        }
    }

    /** Reads of each device the simulators counted: Tolven Get requests, Quarvine multi-reads. */
    std::vector<int> readsPerDevice()
    {
        std::map<std::string, int> counted;
        for (const auto& line : families.tolvenSim.linesStartingWith("FRAME "))
            if (line.find(" ctrl Get") != std::string::npos)
                ++counted["t" + line.substr(6, line.find(' ', 6) - 6)];
        for (const auto& line : families.quarvineSim.linesStartingWith("DSP "))
            if (line.find(" 2 20 ") != std::string::npos)
                ++counted["q" + line.substr(4, line.find(' ', 4) - 4)];
        std::vector<int> reads;
        for (const auto& [device, count] : counted)
            reads.push_back(count);
        reads.resize(size_t(2 * devicesPerFamily), 0); // devices never read count 0
        return reads;
    }

    ZScopedTestInterfaces interfaces;
    ZBenchmarkFamilies::TwoFamilies families { devicesPerFamily, { "--quiet" }, { "--quiet" } };
    ZQuarvineDeviceID::Ptr own = ZBenchmarkFamilies::ownIdentity("00-AA-BB-CC-DD-07");
    std::vector<ZTolvenDeviceID::Ptr> tolvenIds;
    std::vector<ZQuarvineDeviceID::Ptr> quarvineIds;
    std::vector<std::unique_ptr<ZDSPZanvorParameterID>> tolvenParameters, quarvineParameters;
    std::unique_ptr<ZTestZanvorManager> manager;
    std::vector<ZDeviceProxy*> deviceProxies;
    std::vector<ZDSPProxy*> tolvenProxies, quarvineProxies;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

// DSP_PERIODIC_READ on: every one of the 2,000 proxies is read once an interval (5 s) by its
// device's multi-read, each device at its own place in the interval. Target: the program's CPU over
// 60 s under 2 % of one core. Reports the CPU and the fewest and most reads of a device.
static void BM_DSPZanvorPeriodicReadsOfAHundredDevices(benchmark::State& state)
{
    auto& settings = ZSystemSettings::Zget();
    const int previous = settings.ZgetDSPPeriodicRead();
    for (auto _ : state)
    {
        ZanvorDeviceRig rig;
        if (! rig.start())
            return state.SkipWithError("the simulators did not start");
        settings.ZsetDSPPeriodicRead(1);

        // The first interval places the devices; the measure starts after it.
        rig.run(rig.manager->manager->ZgetPeriodicReadInterval() + 1000);
        const auto readsBefore = rig.readsPerDevice();
        const int multiReadsBefore = rig.manager->manager->ZgetZanvorMultiReadCount();
        const double before = ZprocessCPUMilliseconds();
        const double wallBefore = juce::Time::getMillisecondCounterHiRes();
        rig.run(60000);
        const double used = ZprocessCPUMilliseconds() - before;
        const double wall = juce::Time::getMillisecondCounterHiRes() - wallBefore;
        settings.ZsetDSPPeriodicRead(previous);

        auto reads = rig.readsPerDevice();
        for (size_t i = 0; i < reads.size(); ++i)
            reads[i] -= readsBefore[i];
        int valued = 0;
        for (auto* proxy : rig.tolvenProxies)
            valued += proxy->ZhasValue() ? 1 : 0;
        for (auto* proxy : rig.quarvineProxies)
            valued += proxy->ZhasValue() ? 1 : 0;
        state.counters["cpu_percent_of_one_core"] = 100.0 * used / wall;
        state.counters["reads_per_device_min"] = *std::min_element(reads.begin(), reads.end());
        state.counters["reads_per_device_max"] = *std::max_element(reads.begin(), reads.end());
        state.counters["interval_ms"] = rig.manager->manager->ZgetPeriodicReadInterval();
        state.counters["reads_per_device_expected"] = 60000 / rig.manager->manager->ZgetPeriodicReadInterval();
        state.counters["proxies_with_value"] = valued;
        state.counters["multi_reads"] = rig.manager->manager->ZgetZanvorMultiReadCount() - multiReadsBefore;
        if (100.0 * used / wall >= 2.0)
        {
            const auto text = "the periodic reads cost " + std::to_string(100.0 * used / wall) + " % of a core";
            state.SkipWithError(text.c_str());
        }
    }
    settings.ZsetDSPPeriodicRead(previous);
}
BENCHMARK(BM_DSPZanvorPeriodicReadsOfAHundredDevices)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 pushed Tolven values a second (20 subscribed parameters on each of 50 devices, one device's
// 20 every 20 ms) for 10 s. Each value is the monotonic millisecond it was handed to the simulator;
// the delay is counted when the proxy's change message reaches its listener on the message thread.
// Target: median under 50 ms.
static void BM_DSPZanvorPushedTolvenValuesReachTheirProxies(benchmark::State& state)
{
    for (auto _ : state)
    {
        ZanvorDeviceRig rig;
        if (! rig.start())
            return state.SkipWithError("the simulators did not start");

        struct Delays : juce::ChangeListener
        {
            void changeListenerCallback(juce::ChangeBroadcaster* source) override
            {
                const auto value = (int) static_cast<ZDSPProxy*>(source)->ZgetCurrentValue();
                if (value > 0)
                    delays.push_back(double(ZmonotonicMilliseconds() % 1000000000 - value));
            }
            std::vector<double> delays;
        } listener;
        for (auto* proxy : rig.tolvenProxies)
        {
            proxy->addChangeListener(&listener);
            proxy->ZsubscribeValueUpdates();
        }
        // Every device's update connection is open and subscribed before the measure.
        if (! ZpumpMessagesUntil(
                [&]
                {
                    int subscribed = 0;
                    for (const auto& line : rig.families.tolvenSim.linesStartingWith("FRAME "))
                        subscribed += line.find(" update Subscribe") != std::string::npos ? 1 : 0;
                    return subscribed >= devicesPerFamily;
                },
                30000))
            return state.SkipWithError("not every device was subscribed within 30 s");
        ZpumpMessagesAsleep(500);

        std::vector<std::string> paths;
        for (const auto& parameter : rig.tolvenParameters)
            paths.push_back(parameter->ZgetParameterPath().toStdString());
        const auto start = ZmonotonicMilliseconds();
        int pushed = 0;
        for (int slot = 0; slot < 500; ++slot)
        {
            const auto due = start + slot * 20;
            ZpumpMessagesUntil([&] { return ZmonotonicMilliseconds() >= due; }, 100);
            const auto stamp = std::to_string(ZmonotonicMilliseconds() % 1000000000);
            std::string segments;
            for (const auto& path : paths)
                segments += (segments.empty() ? "" : ", ") + std::string("[\"") + path + "\", \"" + stamp + "\"]";
            rig.families.tolvenSim.command(R"({"cmd": "push", "device": )" + std::to_string(slot % devicesPerFamily)
                                           + R"(, "segments": [)" + segments + "]}");
            pushed += proxiesPerDevice;
        }
        ZpumpMessagesAsleep(500);
        for (auto* proxy : rig.tolvenProxies)
        {
            proxy->ZunsubscribeValueUpdates();
            proxy->removeChangeListener(&listener);
        }
        state.counters["values_pushed"] = pushed;
        state.counters["change_messages"] = (double) listener.delays.size();
        state.counters["median_delay_ms"] = median(listener.delays);
        if (median(listener.delays) >= 50.0)
        {
            const auto text = "the median delay is " + std::to_string(median(listener.delays)) + " ms";
            state.SkipWithError(text.c_str());
        }
    }
}
BENCHMARK(BM_DSPZanvorPushedTolvenValuesReachTheirProxies)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
