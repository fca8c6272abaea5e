#include "definitions/ZDefinitionLibraryManager.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZCompilableComponent.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int matrixDefinitionId = 9; // MATRIX_0 of the seed catalogue

/** The seed catalogue and a matrix module for the panels to bind to. */
struct MatrixFixture
{
    MatrixFixture()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        matrix = ZBaseObject::ZcreateObjectAs<ZCompilableComponent>(matrixDefinitionId, nullptr);
        matrix->ZsetCompID(3);
    }
    ~MatrixFixture()
    {
        matrix.reset();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    std::unique_ptr<ZExpandableControlPanelContainer> loadedPanel() const
    {
        auto panel = ZBaseObject::ZcreateObjectAs<ZExpandableControlPanelContainer>(130021, nullptr);
        panel->ZloadContainerXMLFromResource("Zanvor_MATRIX_0_xml");
        return panel;
    }

    bool expand(ZExpandableControlPanelContainer& panel, int channels) const
    {
        return panel.ZexpandMultiChannelControlElements(channels, channels, 0, 0, nullptr, nullptr, 0, 0,
                                                        { matrix.get() });
    }

    std::unique_ptr<ZCompilableComponent> matrix;
};

/** The matrix-mixer template opened for a module of n inputs and n outputs: 2 n^2 crosspoint
    controls, 2 n output controls and 2 n labels made, addressed, bound and recorded for undo. */
void expandMatrixPanel(benchmark::State& state)
{
    const auto channels = (int) state.range(0);
    MatrixFixture fixture;
    int children = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto panel = fixture.loadedPanel();
        state.ResumeTiming();
        benchmark::DoNotOptimize(fixture.expand(*panel, channels));
        state.PauseTiming();
        children = panel->ZgetNumChildren();
        panel.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = children;
}

/** The same panel opened again with the same counts and names: nothing is rebuilt. */
void expandMatrixPanelAgainUnchanged(benchmark::State& state)
{
    const auto channels = (int) state.range(0);
    MatrixFixture fixture;
    auto panel = fixture.loadedPanel();
    fixture.expand(*panel, channels);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.expand(*panel, channels));
    state.counters["widgets"] = panel->ZgetNumChildren();
}
} // namespace

BENCHMARK(expandMatrixPanel)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(expandMatrixPanelAgainUnchanged)->Arg(64)->Unit(benchmark::kNanosecond);
