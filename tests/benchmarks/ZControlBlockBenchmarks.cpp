#include "controlblocks/ZCTLStoreComponent.h"
#include "dspdata/ZDSPTolvenNetlist.h"

#include "../controlblocks/ZControlBlockTestSupport.h"
#include "../controlblocks/ZTestControlRunner.h"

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

        // Every parameter of a store block is polled: the polled limit (2049) would stop the walk
        // after 128 blocks, so the polled count restarts per block; the segment limit holds.
        juce::uint32 parameters = 0;
        bool refused = false;
        for (auto& block : blocks)
        {
            juce::uint32 polled = 0;
            refused = refused || ! block->ZwriteNetlistParam(parameters, polled, netlist.get());
        }
        segments += parameters;
        if (refused)
        {
            state.SkipWithError("a block was refused");
            break;
        }

        state.PauseTiming();
        netlist = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(segments);
}
/** One runner pass over single-channel numeric store blocks wired in pairs of buffers, with one
    input in a hundred changed before each pass. */
void runStorePass(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    BlockFixture fixture;
    std::vector<std::unique_ptr<ZCTLNSTORE_CComponent>> owned;
    std::vector<ZCTLCompilableComponent*> blocks;
    for (int i = 0; i < count; ++i)
    {
        auto block = ZModelTest::make<ZCTLNSTORE_CComponent>(800604);
        block->ZsetCompID((juce::uint16) (i + 1));
        block->ZsetInputChannelCount(1);
        block->ZreConstructIOPointsFromDefinition();
        block->ZsetInputBuffer(0, 2 + 2 * i);
        block->ZsetOutputBuffer(0, 3 + 2 * i);
        block->ZsetModuleSequenceNumber((juce::uint16) i);
        blocks.push_back(block.get());
        owned.push_back(std::move(block));
    }
    TestControlRunner runner(blocks);
    runner.start();
    runner.pass();

    double next = 1;
    for (auto _ : state)
    {
        for (int i = 0; i < count; i += 100)
            runner.write(2 + 2 * i, next);
        next += 1;
        runner.pass();
    }
    runner.stop();
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(writeNetlistParameters)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(runStorePass)->Arg(10000)->Unit(benchmark::kMillisecond);
