#include "dialogs/devicesetup/ZDanteDeviceSetupChannelScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
/** The simulated network's devices once their channel lists are known: 128 x 128 and 2 x 8. */
struct DanteChannelPageDevices
{
    DanteChannelPageDevices()
    {
        large = network.device("Wall-Plate");
        small = network.device("Stage-Box");
        ready = large != nullptr && small != nullptr
            && ZpumpMessagesUntil(
                    [&]
                    {
                        return large->ZgetDanteReceiveChannelName(127).isNotEmpty()
                            && large->ZgetDanteTransmitChannelMuteStates().size() >= 128
                            && small->ZgetDanteTransmitChannelMuteStates().size() >= 8;
                    },
                    20000);
        if (ready)
        {
            largeDetail = network.detail(*large);
            smallDetail = network.detail(*small);
        }
    }

    ZDanteSetupTest::DanteNetwork network;
    ZDantePhysicalDevice* large = nullptr;
    ZDantePhysicalDevice* small = nullptr;
    ZDanteConnectionDetailDevice* largeDetail = nullptr;
    ZDanteConnectionDetailDevice* smallDetail = nullptr;
    bool ready = false;
};
} // namespace

// A fresh channel page attached to a device of 128 channels each way: 512 rows shown and filled
// from the device's lists. Goal: 16 ms.
static void BM_DanteChannelPageAttachesToA128By128Device(benchmark::State& state)
{
    DanteChannelPageDevices devices;
    if (! devices.ready)
    {
        state.SkipWithError("the simulated devices did not come");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<ZDanteDeviceSetupChannelScreen>();
        page->setSize(700, 10);
        state.ResumeTiming();
        page->ZsetDanteDevice(devices.largeDetail, true);
        benchmark::DoNotOptimize(page->getHeight());
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DanteChannelPageAttachesToA128By128Device)->Unit(benchmark::kMillisecond);

// One page moved between the small and the large device: every attach changes both counts, so
// rows are shown or hidden and refilled. Goal: 16 ms per attach.
static void BM_DanteChannelPageRefillsAfterACountChange(benchmark::State& state)
{
    DanteChannelPageDevices devices;
    if (! devices.ready)
    {
        state.SkipWithError("the simulated devices did not come");
        return;
    }
    ZDanteDeviceSetupChannelScreen page;
    page.setSize(700, 10);
    bool large = false;
    for (auto _ : state)
    {
        large = ! large;
        page.ZsetDanteDevice(large ? devices.largeDetail : devices.smallDetail, true);
        benchmark::DoNotOptimize(page.getHeight());
    }
    page.ZdetachDevice();
}
BENCHMARK(BM_DanteChannelPageRefillsAfterACountChange)->Unit(benchmark::kMillisecond);
