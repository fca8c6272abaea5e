#include "dante/ZDanteBrowseProcessor.h"
#include "dante/ZDanteConmonProcessor.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteRouteProcessor.h"
#include "dante/ZDanteTiming.h"
#include "dante/layer/ZDanteConmonBody.h"
#include "dante/layer/ZDanteSimulatedLayer.h"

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
