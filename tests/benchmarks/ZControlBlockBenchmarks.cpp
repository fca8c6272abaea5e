#include "dspdata/ZDSPTolvenNetlist.h"

#include "../controlblocks/ZControlBlockTestSupport.h"

#include <benchmark/benchmark.h>

using namespace ZControlBlockTest;

namespace
{
/** The control netlist segments of 1,000 store blocks of 8 channels (16,000 segments, just under
    the netlist's limit) into a fresh Tolven netlist. */
void writeNetlistParameters(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    BlockFixture fixture;
    std::vector<std::unique_ptr<TestControlBlock>> blocks;
    for (int i = 0; i < count; ++i)
    {
        blocks.push_back(fixture.control(lstoreDefinitionId, 8));
        blocks.back()->ZsetCompID((juce::uint16)(i + 1));
    }

    juce::int64 segments = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
        netlist->ZinitializeNetlistHeader(1, 3);
        state.ResumeTiming();

        juce::uint32 parameters = 0, polled = 0;
        for (auto& block : blocks)
            if (! block->ZwriteNetlistParam(parameters, polled, netlist.get()))
                state.SkipWithError("a block was refused");
        segments += parameters;

        state.PauseTiming();
        netlist = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(segments);
}
} // namespace

BENCHMARK(writeNetlistParameters)->Arg(1000)->Unit(benchmark::kMillisecond);
