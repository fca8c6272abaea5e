#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZSystemSettings.h"
#include "dante/layer/ZDanteLayer.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewTestSupport.h" // tests/mainwindow
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZDeviceProxy.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/** A network view of `count` devices that no network reports. */
struct ZBenchNetworkView
{
    explicit ZBenchNetworkView(int count)
    {
        display = std::make_unique<ZNetworkViewDisplay>();
        for (int i = 0; i < count; ++i)
            devices.push_back(farm.add(0x001b2c000000 + i, "Rack " + juce::String(i), true, display.get()));
    }

    ~ZBenchNetworkView() { display.reset(); }

    ZNetworkViewTest::ScopedDevices farm;
    std::vector<ZPhysicalDevice*> devices;
    std::unique_ptr<ZNetworkViewDisplay> display;
};
} // namespace

// One layout of 1,000 tiles in rows, as a resize of the main window asks for it (goal: a frame,
// 16 ms).
static void BM_NetworkViewLayoutThousandTiles(benchmark::State& state)
{
    ZBenchNetworkView view(1000);
    if (view.display->ZgetNumTiles() != 1000)
        state.SkipWithError("not every device got its tile");
    int width = 1100;
    for (auto _ : state)
    {
        // Three tiles a row, then two: every pass moves most tiles.
        width = width == 1100 ? 780 : 1100;
        view.display->ZsetViewSize(width, 700);
        benchmark::DoNotOptimize(view.display->getHeight());
    }
}
BENCHMARK(BM_NetworkViewLayoutThousandTiles)->Unit(benchmark::kMillisecond);

// A second of 1,000 devices that each report new status words once: every device tells its
// listeners (the tile among them) on the message thread, the tiles take the words up, and the
// window's view of 1100 x 700 is drawn once (the tiles in it repaint; the others only ask). The
// CPU time per iteration (the message thread's) is the view's share of one second.
static void BM_NetworkViewThousandDevicesStatusChangeEachSecond(benchmark::State& state)
{
    ZBenchNetworkView view(1000);
    view.display->ZsetViewSize(1100, 700);
    juce::Image window(juce::Image::RGB, 1100, 700, true, juce::SoftwareImageType());
    std::uint32_t word = 0;
    for (auto _ : state)
    {
        ++word;
        for (auto* device : view.devices)
        {
            auto* identity = device->ZgetProxy()->ZgetDeviceIdentity();
            identity->ZsetStatusWord1(word & 0x3);
            identity->ZsetStatusWord2((word & 0x1) != 0 ? 0x40 : 0);
            for (auto* listener : device->ZgetStatusListeners())
                listener->ZdeviceStatusChanged(device);
        }
        // The repaints they asked for: what the window shows.
        ZpumpMessages(0);
        juce::Graphics g(window);
        view.display->paintEntireComponent(g, false);
    }
    if (view.display->ZgetTile(0)->ZgetStatusWord1() != (word & 0x3))
        state.SkipWithError("the tiles did not take the words up");
}
BENCHMARK(BM_NetworkViewThousandDevicesStatusChangeEachSecond)->Unit(benchmark::kMillisecond);

// The program started against 12, 16 and 100 simulated Tolven devices at 10.77.0.2 not yet
// heard: from their first heartbeat until the view shows a tile for each (goal for 100: 2 s). Needs the
// test namespace and a display (scripts/netns-run.sh scripts/own-display.sh).
static void BM_NetworkViewSimulatedDevicesShown(benchmark::State& state)
{
    const int count = (int) state.range(0);
    ZSystemSettings::Zget().ZinitDefaults();
    ZDanteLayer::ZinstallLayer(nullptr);
    ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    for (auto _ : state)
    {
        ZScopedConsoleNetwork network;
        // Quiet: nothing here reads the frames the simulator would print, and a full pipe would stop it.
        ZTolvenServiceTest::TolvenSim tolven(network.tolvenPort, count, { "--quiet" });
        if (! tolven.ZisReady())
        {
            state.SkipWithError("the simulator did not start");
            break;
        }
        auto console = ZstartedConsoleWindow();
        ZNetworkViewDisplay display;
        display.ZsetViewSize(1100, 700);

        const auto start = ZmonotonicMilliseconds();
        tolven.command(R"({"cmd": "heartbeat", "device": "all"})");
        std::int64_t next = start + 1000;
        const bool shown = ZpumpMessagesUntil(
            [&]
            {
                // Devices beat about once a second.
                if (ZmonotonicMilliseconds() >= next)
                {
                    next += 1000;
                    tolven.command(R"({"cmd": "heartbeat", "device": "all"})");
                }
                return display.ZgetNumTiles() >= count;
            },
            30000);
        state.SetIterationTime(double(ZmonotonicMilliseconds() - start) / 1000.0);
        const int tiles = display.ZgetNumTiles();
        const int devices = ZPhysicalDeviceManager::ZgetInstance()->ZgetNumPhysicalDevices();
        console->ZgetConsole()->ZbeginShutdown();
        console.reset();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        if (! shown)
        {
            const auto why = "not every device was shown: " + std::to_string(tiles) + " tiles of "
                + std::to_string(devices) + " devices";
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
BENCHMARK(BM_NetworkViewSimulatedDevicesShown)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Arg(12)
    ->Arg(16)
    ->Arg(100);
