#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "schematic/ZSchematicContainer.h"

#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
/** The design of the benchmark's arguments (modules per core, chain length); null, with the
    benchmark skipped, when it cannot be built. */
std::unique_ptr<ZSchematicContainer> designOf(benchmark::State& state)
{
    auto schematic = ZSchematicTest::makeInverterChainDesign(3 * (int) state.range(0), (int) state.range(1));
    if (schematic == nullptr)
        state.SkipWithError("the design could not be built");
    return schematic;
}

/** The whole compile of a three-core design, images made fresh each time as a device compile makes
    them. Arguments: modules per core, chain length. The counters tell how the compile ended (a
    design this large outgrows a core's netlist region, so it ends in the netlist step after the
    whole pre-compile). */
void compileThreeCoreDesign(benchmark::State& state)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZScriptedAlerts alerts;
    const int modules = 3 * (int) state.range(0);
    auto schematic = designOf(state);
    if (schematic == nullptr)
        return;
    auto device = ZSchematicTest::catalogueCompileDevice("TOLVEN_DSP_3C");
    bool compiled = false;
    int status = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ZDSPZanvorNetlist::Ptr netlist = new ZDSPTolvenNetlist();
        netlist->ZinitializeNetlistHeader(1, 3);
        ZDSPZanvorPreset::Ptr presets = new ZDSPTolvenPreset();
        presets->ZinitializePresets(1);
        ZDSPTolven3rdPartyControlConfig thirdParty;
        thirdParty.ZallocateConfigData();
        juce::String errorText;
        status = 0;
        state.ResumeTiming();

        compiled = schematic->ZcompileSchematic(&device, netlist.get(), presets.get(), &thirdParty, status, errorText);

        state.PauseTiming();
        if (ZUniqueAudioIOBufferID::ZgetCurrent() != nullptr || ZUniqueLogicIOBufferID::ZgetCurrent() != nullptr)
        {
            state.SkipWithError("a current allocator was left set");
            break;
        }
        netlist = nullptr;
        presets = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * modules);
    state.counters["compiled"] = compiled ? 1 : 0;
    state.counters["status"] = status;
}

/** The schematic precheck of the same design: the whole pre-compile without images. */
void precheckThreeCoreDesign(benchmark::State& state)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    const int modules = 3 * (int) state.range(0);
    auto schematic = designOf(state);
    if (schematic == nullptr)
        return;
    auto device = ZSchematicTest::catalogueCompileDevice("TOLVEN_DSP_3C");
    bool passed = false;
    for (auto _ : state)
    {
        int status = 0;
        juce::String errorText;
        passed = schematic->ZcalculateIOBufferUsage(&device, status, errorText);
    }
    state.SetItemsProcessed(state.iterations() * modules);
    state.counters["passed"] = passed ? 1 : 0;
}
} // namespace

// 3 x 1024 modules: one chain per core, and short chains (many sources, few hop levels); and 3 x 500,
// about the most linked modules whose records and pins fit a core's netlist region, which compiles.
BENCHMARK(compileThreeCoreDesign)
    ->Args({ 1024, 1024 })
    ->Args({ 1024, 16 })
    ->Args({ 500, 500 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(precheckThreeCoreDesign)->Args({ 1024, 1024 })->Unit(benchmark::kMillisecond);
