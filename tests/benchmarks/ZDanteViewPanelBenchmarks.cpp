#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "editors/ZDanteEditorTestSupport.h"
#include "editors/ZDanteRoutingGridEditors.h"
#include "gui/ZSharedGUIResources.h"
#include "mainwindow/ZDanteConnectionViewPanel.h"
#include "physical/devices/ZPhysicalDeviceManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using ZDanteEditorTest::TestNode;

/** The Dante view at 1920 x 1080 over 50 devices of 64 transmit and 64 receive channels, every
    device's first receive channel subscribed to the next device's first transmit channel. */
struct DanteViewOfFiftyDevices
{
    static constexpr int devices = 50;
    static constexpr int channels = 64;

    DanteViewOfFiftyDevices()
    {
        ZloadSharedGUIResources();
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        panel = std::make_unique<ZDanteConnectionViewPanel>();
        panel->setSize(1920, 1080);
        for (int i = 0; i < devices; ++i)
            nodes.push_back(std::make_unique<TestNode>(0x1000 + i, "Dev" + juce::String(i), channels, channels));
        for (int i = 0; i < devices; ++i)
            nodes[(size_t) i]->physical->subscriptions.add("T0@Dev" + juce::String((i + 1) % devices));
        for (auto& node : nodes)
        {
            auto detail = std::make_unique<ZDanteConnectionDetailDevice>(node->physical.get());
            detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
            detail->ZobjectInitialize();
            detail->ZreConstructIOPointsFromDefinition();
            detail->ZsetCustomMasterCardConfig(0, channels, channels);
            panel->ZgetDeviceContainer().ZadoptChild(std::move(detail));
        }
        panel->ZdanteLayoutChanged();
    }

    ~DanteViewOfFiftyDevices()
    {
        panel.reset();
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
        ZreleaseSharedGUIResources();
    }

    std::vector<std::unique_ptr<TestNode>> nodes; // after the panel
    std::unique_ptr<ZDanteConnectionViewPanel> panel;
};

/** What a change of the devices or of the window size costs: the panel's layout and the layout of
    the strips and the grid. */
void layOutDanteView(benchmark::State& state)
{
    DanteViewOfFiftyDevices view;
    for (auto _ : state)
    {
        view.panel->resized();
        view.panel->ZdanteLayoutChanged();
    }
    state.counters["gridWidth"] = view.panel->ZgetGridEditor().getWidth();
}

/** A full repaint of the whole view: tiles, strips, the routing grid and the panel's own parts. */
void repaintDanteView(benchmark::State& state)
{
    DanteViewOfFiftyDevices view;
    juce::Image window(juce::Image::RGB, 1920, 1080, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g(window);
        g.fillAll(juce::Colours::white);
        view.panel->paintEntireComponent(g, false);
    }
}
} // namespace

BENCHMARK(layOutDanteView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(repaintDanteView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
