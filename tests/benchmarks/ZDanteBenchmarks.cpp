#include "dante/ZDanteBase.h"
#include "dante/ZDanteBrowseProcessor.h"
#include "dante/ZDanteConmonProcessor.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteRouteProcessor.h"
#include "dante/ZDanteTiming.h"
#include "dante/layer/ZDanteConmonBody.h"
#include "dante/layer/ZDanteSimulatedLayer.h"
#include "platform/ZPlatformTime.h"

#include <benchmark/benchmark.h>

namespace
{
/** Fifty devices of sixteen channels each way, as a mid-sized installation has. */
ZDanteSimulatedNetwork fiftyDanteDevices()
{
    ZDanteSimulatedNetwork network;
    for (int i = 0; i < 50; ++i)
    {
        ZDanteSimulatedNetwork::Device device;
        device.name = "Stage-Box-" + juce::String(i + 1);
        device.interfaces[0].entry.address = 0x0A4D0100u + (std::uint32_t) i;
        device.transmit.resize(16);
        device.receive.resize(16);
        for (int c = 0; c < 16; ++c)
        {
            device.transmit[(std::size_t) c].name = juce::String(c + 1).paddedLeft('0', 2);
            device.receive[(std::size_t) c].name = juce::String(c + 1).paddedLeft('0', 2);
        }
        network.devices.push_back(device);
    }
    return network;
}
} // namespace

// One pass of the processing loop (socket pass and one queued job) with fifty simulated devices
// opened: the job sends a ConMon query, whose result the next pass takes. Waits and request pacing
// are off, so the figure is the loop's own work.
static void BM_DantePassWithFiftyDevicesAndOneQueuedJob(benchmark::State& state)
{
    auto owned = std::make_unique<ZDanteSimulatedLayer>(fiftyDanteDevices());
    auto* layer = owned.get();
    ZDanteLayer::ZinstallLayer(std::move(owned));
    ZDanteTiming timing;
    timing.pacingMilliseconds = 0;
    timing.socketWaitMilliseconds = 0;
    ZsetDanteTiming(timing);

    ZDanteEnvironment* environment = nullptr;
    layer->ZcreateEnvironment(environment);
    auto* runtime = layer->ZgetRuntime(environment);
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    auto& conmon = ZDanteConmonProcessor::ZgetInstance();
    auto& browse = ZDanteBrowseProcessor::ZgetInstance();
    route.ZinitializeRoutingDevices(environment);
    conmon.ZinitConmonClients(environment);
    ZDanteSocketSet sockets;
    std::vector<ZDanteProcessDevice::Ptr> devices;
    for (int i = 0; i < 50; ++i)
    {
        devices.push_back(
            ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box-" + juce::String(i + 1)));
        route.ZopenDevice(devices.back().get());
    }
    for (int i = 0; i < 20; ++i)
        ZDanteBrowseProcessor::ZprocessSocketPass(runtime, sockets);

    std::size_t next = 0;
    for (auto _ : state)
    {
        browse.ZqueueConmonQuery(devices[next++ % devices.size()].get(), ZDANTE_MSG_VERSIONS_QUERY);
        ZDanteBrowseProcessor::ZprocessSocketPass(runtime, sockets);
        benchmark::DoNotOptimize(browse.ZprocessNextQueuedJob());
    }
    state.SetItemsProcessed(state.iterations());

    devices.clear();
    ZDanteBrowseProcessor::ZdeleteInstance();
    ZDanteConmonProcessor::ZdeleteInstance();
    ZDanteRouteProcessor::ZdeleteInstance();
    ZDanteProcessDeviceList::ZdeleteInstance();
    ZDanteLayer::ZinstallLayer(nullptr);
    ZsetDanteTiming({});
}
BENCHMARK(BM_DantePassWithFiftyDevicesAndOneQueuedJob)->Unit(benchmark::kMicrosecond);

namespace
{
/** Twenty devices of one interface each, with their own MAC, as the browse finds them. */
ZDanteSimulatedNetwork twentyDanteDevices()
{
    ZDanteSimulatedNetwork network;
    for (int i = 0; i < 20; ++i)
    {
        ZDanteSimulatedNetwork::Device device;
        device.name = "Amp-" + juce::String(i + 1);
        auto& entry = device.interfaces[0].entry;
        entry.flags = 0x1;
        entry.mac = { 0x00, 0x1D, 0xC1, 0x00, 0x01, (std::uint8_t) i };
        entry.address = 0x0A4D0100u + (std::uint32_t) i;
        entry.linkSpeed = 1000;
        device.transmit.resize(8);
        device.receive.resize(8);
        network.devices.push_back(device);
    }
    return network;
}

int countDanteDevicesOnline()
{
    int online = 0;
    for (auto* device : ZDanteProcessDeviceList::ZgetInstance().ZgetAllProcessDevices())
        online += device->ZisOnline() ? 1 : 0;
    return online;
}
} // namespace

// From the start of Dante processing until twenty simulated devices are on line, with the program's
// own intervals: requests paced 50 ms apart, delayed actions after 100 ms, housekeeping about once
// a second. Wall time: the figure is the waiting the intervals impose, not work.
static void BM_DanteTwentyDevicesComeOnLine(benchmark::State& state)
{
    for (auto _ : state)
    {
        ZDanteLayer::ZinstallLayer(std::make_unique<ZDanteSimulatedLayer>(twentyDanteDevices()));
        ZsetDanteTiming({});
        auto* base = ZDanteBase::ZgetInstance();
        const auto start = ZmonotonicMilliseconds();
        base->ZstartDanteProcessing();
        while (countDanteDevicesOnline() < 20 && ZmonotonicMilliseconds() - start < 120000)
            juce::Thread::sleep(5);
        state.SetIterationTime((double) (ZmonotonicMilliseconds() - start) / 1000.0);
        state.counters["online"] = countDanteDevicesOnline();
        base->ZstopDanteProcessing();
        ZDanteBase::ZdeleteInstance();
        ZDanteProcessDeviceList::ZdeleteInstance();
        ZDanteLayer::ZinstallLayer(nullptr);
    }
}
BENCHMARK(BM_DanteTwentyDevicesComeOnLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
