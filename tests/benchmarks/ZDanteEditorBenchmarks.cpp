#include "editors/ZDanteEditorTestSupport.h"
#include "editors/ZDanteOverviewEditor.h"
#include "editors/ZDanteRoutingGridEditors.h"
#include "gui/ZSharedGUIResources.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace ZDanteEditorTest;

/** The four Dante editors over one document of 50 devices of 64 transmit and 64 receive channels,
    every device's first receive channel subscribed to the next device's first transmit channel. */
struct DanteNetwork
{
    static constexpr int devices = 50;
    static constexpr int channels = 64;

    DanteNetwork()
    {
        ZloadSharedGUIResources();
        for (int i = 0; i < devices; ++i)
            nodes.push_back(std::make_unique<TestNode>(0x1000 + i, "Dev" + juce::String(i), channels, channels));
        for (int i = 0; i < devices; ++i)
            nodes[(size_t) i]->physical->subscriptions.add("T0@Dev" + juce::String((i + 1) % devices));
        for (auto& node : nodes)
            document.place(node.get());
        overview.ZselectComponent(overview.ZfindDeviceView("Dev0"));
    }

    ~DanteNetwork() { ZreleaseSharedGUIResources(); }

    std::vector<std::unique_ptr<TestNode>> nodes;
    TestDocument document;
    ZDanteOverviewEditor overview { document.container.get() };
    ZDanteHorTransmitterEditor transmitters { document.container.get() };
    ZDanteVerReceiverEditor receivers { document.container.get() };
    ZDanteDetailConnectionEditor grid { document.container.get() };
};

/** What the panel does after the overview reports a change: all four editors lay out again. */
void layOutDanteEditors(benchmark::State& state)
{
    DanteNetwork network;
    for (auto _ : state)
    {
        network.overview.ZlayoutDevices();
        network.transmitters.ZlayoutColumns();
        network.receivers.ZlayoutRows();
        network.grid.ZlayoutGrid();
    }
    state.counters["gridWidth"] = network.grid.getWidth();
}

/** A full repaint of a 1920 x 1080 window over the routing grid's top-left corner. */
void repaintDanteGridWindow(benchmark::State& state)
{
    DanteNetwork network;
    juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(window);
        g.fillAll(juce::Colours::white);
        g.reduceClipRegion(0, 0, 1920, 1080);
        network.grid.paintEntireComponent(g, false);
    }
}
} // namespace

BENCHMARK(layOutDanteEditors)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(repaintDanteGridWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
