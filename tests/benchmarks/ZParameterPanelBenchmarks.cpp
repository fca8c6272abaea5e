#include "../schematic/ZCompileDesigns.h"

#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZSharedGUIResources.h"
#include "gui/controls/ZControlDisplay.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "mainwindow/ZControlPanel.h"
#include "mainwindow/ZEditorPanel.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include <benchmark/benchmark.h>

#include <memory>

// build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=ParameterPanel
// (on a display: scripts/own-display.sh)

namespace
{
constexpr int mixerType = 7, graphicEqualiserType = 11;

/** A type-0 DSP schematic holding one catalogue module, shown by a schematic editor in an editor
    panel of 1280 x 1000, as a double click on the module finds it. */
struct ModuleInEditor
{
    ModuleInEditor(int type, int channels, int bands)
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZloadSharedGUIResources();
        schematic = ZSchematicTest::makeEmptySchematic(0, 1);
        if (schematic == nullptr)
            return;
        module = ZSchematicTest::addCatalogueModule(*schematic, type, channels, "Module");
        if (module == nullptr)
            return;
        if (bands > 0)
            module->ZsetFrequencyCount(bands);
        module->ZsetPosition(100, 80);
        schematic->ZupdateDocumentSize();
        host.setSize(1280, 1000);
        panel = std::make_unique<ZEditorPanel>(nullptr);
        host.addAndMakeVisible(*panel);
        panel->ZsetBoundsInsideParent(0, 0, 1280, 1000);
        panel->ZsetEditor(std::make_unique<ZSchematicEditor>(schematic.get()));
    }

    ~ModuleInEditor()
    {
        panel.reset();
        schematic.reset();
        // Controls bound to modules reach the process's proxy manager and driver manager.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZLuaDeviceDriverManager::ZdeleteInstance();
        ZreleaseSharedGUIResources();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    std::unique_ptr<ZSchematicContainer> schematic;
    ZDSPCompilableComponent* module = nullptr;
    juce::Component host;
    std::unique_ptr<ZEditorPanel> panel;
};

/** From the module's open request to the parameter panel's first frame: the template loaded and
    expanded to the module's channels or bands, its controls made and bound, the panel shown and
    painted whole. Each iteration opens a panel afresh (the previous one closed untimed). CPU is
    the message thread's. */
void openParameterPanel(benchmark::State& state, int type, int channels, int bands)
{
    ModuleInEditor site(type, channels, bands);
    if (site.module == nullptr)
        return state.SkipWithError("the catalogue module could not be placed");
    const auto id = site.module->ZgetCompID();
    int controls = 0;
    for (auto _ : state)
    {
        site.panel->ZeditDSPParameterRequest(id, site.module);
        auto* opened = site.panel->ZgetParameterPanel(id);
        if (opened == nullptr || opened->getWidth() <= 0 || opened->getHeight() <= 0)
            return state.SkipWithError("no parameter panel opened");
        juce::Image frame(juce::Image::ARGB, opened->getWidth(), opened->getHeight(), true,
                          juce::SoftwareImageType());
        juce::Graphics g(frame);
        opened->paintEntireComponent(g, false);
        state.PauseTiming();
        controls = opened->ZgetControlDisplay()->getNumChildComponents();
        state.counters["width"] = opened->getWidth();
        state.counters["height"] = opened->getHeight();
        site.panel->ZeditComponentRemoveRequest(id);
        ZpumpMessages(0);
        state.ResumeTiming();
    }
    state.counters["controls"] = controls;
}

void BM_ParameterPanelOfA32ChannelMixerFirstPaint(benchmark::State& state)
{
    openParameterPanel(state, mixerType, 32, 0);
}

void BM_ParameterPanelOfA31BandGraphicEqualiserFirstPaint(benchmark::State& state)
{
    openParameterPanel(state, graphicEqualiserType, 1, 31);
}
} // namespace

BENCHMARK(BM_ParameterPanelOfA32ChannelMixerFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParameterPanelOfA31BandGraphicEqualiserFirstPaint)->Unit(benchmark::kMillisecond);
