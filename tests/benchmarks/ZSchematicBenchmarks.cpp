#include "app/ZXMLFile.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZLinkedChainSchematic.h"
#include "../schematic/ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <benchmark/benchmark.h>

namespace
{
/** Saving a linked chain of modules (values, a preset, Tolven capacities) to its file. */
void saveLinkedSchematic(benchmark::State& state)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTempFolder folder;
    auto schematic = ZSchematicTest::makeLinkedChainSchematic((int) state.range(0));
    if (schematic == nullptr)
    {
        state.SkipWithError("the chain could not be built");
        return;
    }
    const auto file = folder.ZgetChildFile("Chain_Schematic.xml");
    for (auto _ : state)
    {
        if (! schematic->ZsaveSchematicXML(file, true))
        {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = (double) file.getSize();
}

/** Loading that file into a fresh schematic, as opening a design does. */
void loadLinkedSchematic(benchmark::State& state)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("Chain_Schematic.xml");
    {
        auto schematic = ZSchematicTest::makeLinkedChainSchematic((int) state.range(0));
        if (schematic == nullptr || ! schematic->ZsaveSchematicXML(file, true))
        {
            state.SkipWithError("the chain could not be built and saved");
            return;
        }
    }
    for (auto _ : state)
    {
        auto loaded = ZModelTest::make<ZSchematicContainer>(ZSchematicContainer::definitionId);
        if (! loaded->ZloadSchematicXML(file) || loaded->ZgetNumChildren() != (int) state.range(0))
        {
            state.SkipWithError("the load failed");
            break;
        }
        // The document's teardown is not part of a load.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

BENCHMARK(saveLinkedSchematic)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(loadLinkedSchematic)->Arg(2000)->Unit(benchmark::kMillisecond);
