#include "ZBenchmarkFamilies.h"
#include "ZTestSupport.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTestUDPPeer.h"
#include "physical/devices/ZDeviceNetworkSequence.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyManagerTestSupport.h" // tests/proxies
#include "proxies/ZProxyProcessorPool.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZIP232Service.h"
#include "services/ZQuarvineServiceTestSupport.h" // tests/services
#include "services/ZTolvenServiceTestSupport.h" // tests/services

#include <benchmark/benchmark.h>

#include <functional>
#include <map>

// 100 simulated devices, half Tolven and half Quarvine, at the device's side of the test namespace;
// run inside it:
//   scripts/netns-run.sh build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=DeviceNetwork

namespace
{
constexpr int devicesPerFamily = 50;

/** What every run of simulated devices shares: the test interfaces, the log, the catalogue and
    the program's own identity at the program's address of the namespace. */
struct DeviceNetworkRig
{
    explicit DeviceNetworkRig(const char* ownMacText) : own(ZBenchmarkFamilies::ownIdentity(ownMacText))
    {
        ZsetLogThreshold(ZLOG_ERROR);
    }

    /** Stops the device network and then the services, deletes what the network made and lets the
        next run start it again (its devices are read on line again). */
    static void stopNetwork(const ZDeviceServices& services, const std::function<void()>& stopServices)
    {
        ZstopDeviceNetwork(services);
        stopServices();
        ZdeleteDeviceNetworkObjects();
        for (auto allow : { &ZIP232DeviceProxyManager::ZallowRestart, &ZDanteDeviceProxyManager::ZallowRestart,
                            &ZQuarvineDeviceProxyManager::ZallowRestart, &ZTolvenDeviceProxyManager::ZallowRestart })
            allow();
        ZProxyProcessorPool::ZallowRestart();
    }

    int refusedProcessors() const
    {
        int refused = 0;
        for (const auto& line : log.lines())
            refused += line.find("Cannot create processor") != std::string::npos ? 1 : 0;
        return refused;
    }

    ZScopedTestInterfaces interfaces;
    ZLogCapture log;
    ZTestDeviceCatalogue catalogue;
    ZQuarvineDeviceID::Ptr own;
};

/** Reports the worst and the mean of the delays; answers the worst. */
double reportDelays(benchmark::State& state, const std::vector<double>& delays)
{
    double worst = 0, sum = 0;
    for (const auto delay : delays)
    {
        worst = std::max(worst, delay);
        sum += delay;
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = delays.empty() ? 0.0 : sum / double(delays.size());
    return worst;
}

/** The program's CPU over 60 s of pumping messages (the network tick runs on this thread) as a
    share of one core; drain empties the simulators' output once a second. */
void reportIdleCPU(benchmark::State& state, const std::function<void()>& drain)
{
    const double before = ZprocessCPUMilliseconds();
    const double wallBefore = juce::Time::getMillisecondCounterHiRes();
    for (int second = 0; second < 60; ++second)
    {
        ZpumpMessagesAsleep(1000);
        drain();
    }
    const double used = ZprocessCPUMilliseconds() - before;
    const double wall = juce::Time::getMillisecondCounterHiRes() - wallBefore;
    state.counters["cpu_percent_of_one_core"] = 100.0 * used / wall;
}

/** When each physical device was announced, on the monotonic clock. */
struct AnnouncedAt : ZPhysicalDeviceListener
{
    void ZphysicalDeviceUpdated(ZPhysicalDevice*) override {}
    void ZphysicalDeviceRemoved(ZPhysicalDevice*) override {}
    void ZphysicalDeviceAdded(ZPhysicalDevice* device) override
    {
        at.emplace(device->ZgetDeviceID64(), ZmonotonicMilliseconds());
    }
    std::map<juce::int64, std::int64_t> at;
};

/** The two families' services, simulators and managers, with the program's real network tick. */
struct HundredDevices : DeviceNetworkRig
{
    HundredDevices()
        : DeviceNetworkRig("00-AA-BB-CC-DD-04"),
          families(devicesPerFamily, { "--quiet", "--heartbeat-ms", "1000" },
                   { "--quiet", "--heartbeat-ms", "1000", "--boot-ids", "0x0102,0x0105" })
    {
        catalogue.addNamedModel("ZT-4", { ZTolvenDSPDeviceProxy::definitionId, 400008, "", "" });
        catalogue.addNamedModel("ZT-5", { ZTolvenControlDeviceProxy::definitionId, 400009, "", "" });
        catalogue.addNamedModel("ZT-6", { ZZwallDeviceProxy::definitionId, 400013, "", "" });
        catalogue.addBootModel(0x0102, { ZQuarvineDSPDeviceProxy::definitionId, 400002, "", "" });
        catalogue.addBootModel(0x0105, { ZQuarvineMiniDeviceProxy::definitionId, 400003, "", "" });
    }

    ~HundredDevices()
    {
        stopNetwork(services(), [this] { families.stopServices(); });
    }

    ZDeviceServices services() { return { nullptr, &families.quarvine, &families.tolven, false }; }

    bool start()
    {
        if (! families.startServices(own.get()))
            return false;
        auto* physical = ZPhysicalDeviceManager::ZgetInstance();
        physical->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, &announced);
        ZstartDeviceNetwork(services());
        return true;
    }

    /** The delays from each device's first heartbeat the program heard to its physical device. */
    std::vector<double> delays() const
    {
        std::vector<double> found;
        for (const auto& [id, at] : announced.at)
        {
            auto times = ZTolvenDeviceProxyManager::ZgetInstance()->ZgetTimestamps(id);
            if (! times.heard)
                times = ZQuarvineDeviceProxyManager::ZgetInstance()->ZgetTimestamps(id);
            if (times.heard)
                found.push_back(double(at - times.firstHeartbeat));
        }
        return found;
    }

    /** Pumps messages until every device is a physical device; false after 30 s. */
    bool waitUntilAllPhysical()
    {
        return ZpumpMessagesUntil(
            [this]
            {
                families.drainSimulators();
                return announced.at.size() >= 2 * devicesPerFamily;
            },
            30000);
    }

    ZBenchmarkFamilies::TwoFamilies families;
    AnnouncedAt announced;
};
} // namespace

// 100 devices (50 Tolven, 50 Quarvine) heart-beating every second: each must be a physical device
// within 2 s of the first heartbeat the program heard from it (target). Reports the worst and the
// mean delay.
static void BM_DeviceNetworkHundredDevicesBecomePhysical(benchmark::State& state)
{
    for (auto _ : state)
    {
        HundredDevices net;
        if (! net.start())
            return state.SkipWithError("the services or simulators did not start");
        if (! net.waitUntilAllPhysical())
        {
            const auto text = std::to_string(net.announced.at.size()) + " physical devices within 30 s";
            return state.SkipWithError(text.c_str());
        }
        if (reportDelays(state, net.delays()) > 2000)
            state.SkipWithError("a device became a physical device more than 2 s after its first heartbeat");
    }
}
BENCHMARK(BM_DeviceNetworkHundredDevicesBecomePhysical)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 100 devices on line and heart-beating every second: the program's CPU over 60 s, as a
// share of one core (target: under 2 %).
static void BM_DeviceNetworkHundredDevicesIdleCPU(benchmark::State& state)
{
    for (auto _ : state)
    {
        HundredDevices net;
        if (! net.start())
            return state.SkipWithError("the services or simulators did not start");
        if (! net.waitUntilAllPhysical())
            return state.SkipWithError("not every device became a physical device within 30 s");

        reportIdleCPU(state, [&net] { net.families.drainSimulators(); });
        int online = 0;
        ZPhysicalDeviceManager::ZgetInstance()->ZforEachPhysicalDevice(
            [&online](ZPhysicalDevice& device)
            { online += device.ZgetProxy() != nullptr && device.ZgetProxy()->ZisOnline() ? 1 : 0; });
        state.counters["devices_on_line"] = online;
    }
}
BENCHMARK(BM_DeviceNetworkHundredDevicesIdleCPU)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

//==============================================================================
namespace
{
constexpr int tolvenDevices = 100;

/** 100 simulated Tolven DSP devices in one simulator process, the Tolven service and the device
    network with the program's real tick: each device that comes on line gets its full read. */
struct HundredTolvenDSPDevices : DeviceNetworkRig
{
    HundredTolvenDSPDevices()
        : DeviceNetworkRig("00-AA-BB-CC-DD-05"), tolvenPort(ZTolvenServiceTest::freeUDPPort()),
          tolvenSim(tolvenPort, tolvenDevices, { "--quiet", "--heartbeat-ms", "1000" })
    {
        // The simulator's devices take these models in turn: all of them DSP devices here.
        for (const char* model : { "ZT-4", "ZT-5", "ZT-6" })
            catalogue.addNamedModel(model, { ZTolvenDSPDeviceProxy::definitionId, 400008, "", "" });
        tolven.ZsetUDPPort(tolvenPort);
    }

    ~HundredTolvenDSPDevices()
    {
        stopNetwork(services(),
                    [this]
                    {
                        tolven.ZstopService();
                        tolven.ZstopTCPClients();
                    });
    }

    ZDeviceServices services() { return { nullptr, nullptr, &tolven, false }; }

    bool start()
    {
        if (! tolvenSim.ZisReady())
            return false;
        juce::Array<int> failed;
        tolven.ZstartTCPClients();
        const bool ok = tolven.ZstartService(own.get(), failed);
        ZstartDeviceNetwork(services());
        return ok;
    }

    /** Per device: the time from its first heartbeat to the end of its full read (ms); devices
        not read yet are left out. */
    std::vector<double> readDelays() const
    {
        std::vector<double> found;
        auto* manager = ZTolvenDeviceProxyManager::ZgetInstance();
        for (const auto id : manager->ZgetDeviceIds())
        {
            const auto* proxy = dynamic_cast<const ZTolvenDSPDeviceProxy*>(manager->ZgetDeviceProxy(id));
            const auto times = manager->ZgetTimestamps(id);
            if (proxy != nullptr && times.heard && proxy->ZgetDeviceDataReadAt() != 0)
                found.push_back(double(proxy->ZgetDeviceDataReadAt() - times.firstHeartbeat));
        }
        return found;
    }

    bool waitUntilAllRead(int timeoutMs)
    {
        return ZpumpMessagesUntil(
            [this]
            {
                tolvenSim.linesStartingWith("-");
                return (int) readDelays().size() >= tolvenDevices;
            },
            timeoutMs);
    }

    int tolvenPort = 0;
    ZTolvenServiceTest::TolvenSim tolvenSim;
    ZTolvenService tolven;
};
} // namespace

// 100 Tolven DSP devices come on line together: every full read of a device coming on line must end
// within 30 s of its first heartbeat (target), with no command refused for want of a processor.
// Reports the worst and the mean time to the end of the read.
static void BM_DeviceNetworkHundredTolvenDevicesReadOnComingOnLine(benchmark::State& state)
{
    for (auto _ : state)
    {
        HundredTolvenDSPDevices net;
        if (! net.start())
            return state.SkipWithError("the service or the simulator did not start");
        const bool all = net.waitUntilAllRead(60000);
        const auto delays = net.readDelays();
        const double worst = reportDelays(state, delays);
        state.counters["devices_read"] = (double) delays.size();
        state.counters["processors_refused"] = net.refusedProcessors();
        if (! all || worst > 30000)
        {
            const auto text = std::to_string(delays.size()) + " devices read, the slowest "
                + std::to_string((int) worst) + " ms after its first heartbeat (goal: 100 within 30 s)";
            return state.SkipWithError(text.c_str());
        }
    }
}
BENCHMARK(BM_DeviceNetworkHundredTolvenDevicesReadOnComingOnLine)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same 100 devices, all read and on line, the UDP statistic off: the program's CPU over 60 s
// as a share of one core (target: under 2 %).
static void BM_DeviceNetworkHundredTolvenDevicesIdleAfterReadCPU(benchmark::State& state)
{
    for (auto _ : state)
    {
        HundredTolvenDSPDevices net;
        if (! net.start())
            return state.SkipWithError("the service or the simulator did not start");
        if (! net.waitUntilAllRead(60000))
            return state.SkipWithError("not every device was read within 60 s");

        reportIdleCPU(state, [&net] { net.tolvenSim.linesStartingWith("-"); });
        state.counters["processors_refused"] = net.refusedProcessors();
    }
}
BENCHMARK(BM_DeviceNetworkHundredTolvenDevicesIdleAfterReadCPU)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
