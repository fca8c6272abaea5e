#include "definitions/ZObjectFactory.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "model/ZDefinitionAccess.h"

#include "ZModelTestSupport.h"
#include "schematic/ZSchematicTestSupport.h"

#include <benchmark/benchmark.h>

using namespace ZModelTest;
using ZSchematicTest::TestCompilableBlock;

namespace
{
constexpr int benchBlockId = 9100021;

// A channel strip: module, channel, aux and channel-by-aux parameters, as a mixer's have.
const char* const benchDefinition = R"(<DEFINITION ID="9100021" NAME="BNCHMIX0" DESC="Bench block" IS_USE_AUX="TRUE">
  <IO G_1_T_0_IN="1" G_2_T_0_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
  <DSP_PARAMETER ID="0" NAME="Master" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="MODULE"></DSP_PARAMETER>
  <DSP_PARAMETER ID="1" NAME="Gain" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
  <DSP_PARAMETER ID="2" NAME="Mute" VT="1" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
  <DSP_PARAMETER ID="3" NAME="Out" VT="0" DEFAULT="0" MODTYPE="0" DUPLICATE_POLICY="AUX"></DSP_PARAMETER>
  <DSP_PARAMETER ID="4" NAME="Cross" VT="0" DEFAULT="-100" MODTYPE="0" DUPLICATE_POLICY="CHANNEL_AUX"></DSP_PARAMETER>
  <DSP_PARAMETER ID="5" NAME="Level" VT="0" DEFAULT="0" MODTYPE="1" DUPLICATE_POLICY="CHANNEL"></DSP_PARAMETER>
</DEFINITION>)";

/** The bench block definition next to the loaded libraries, and the test block class under its id. */
class BenchSchematic : public ZForwardingDefinitionAccess
{
public:
    BenchSchematic()
        : blockClass(ZObjectFactory::Zget(), "TestCompilableBlock", { benchBlockId },
                     [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestCompilableBlock(); })
    {
        definition = ZSchematicTest::makeModuleDefinition(benchDefinition);
        ZinstallAccess(this);
        document = make<TestDocument>(ZensureTestClasses().document);
    }
    ~BenchSchematic() override
    {
        document.reset();
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == benchBlockId ? definition.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    TestCompilableBlock* add(int inputs, int outputs)
    {
        auto block = make<TestCompilableBlock>(benchBlockId, document->ZasObject());
        block->ZsetInputChannelCount(inputs);
        block->ZsetOutputChannelCount(outputs);
        block->ZreConstructIOPointsFromDefinition();
        blocks.push_back(document->ZadoptChild(std::move(block)));
        return blocks.back();
    }

    /** A chain of two-channel blocks; every fourth block also feeds the one three further on, so
        blocks wait for a second input and outputs feed consumers at several levels. */
    void buildChain(int count)
    {
        add(2, 2)->source = true;
        for (int i = 1; i < count; ++i)
        {
            add(2, 2);
            connect(*blocks[(size_t) i - 1], 0, *blocks[(size_t) i], 0);
            if (i >= 3 && i % 4 == 0)
                connect(*blocks[(size_t) i - 3], 1, *blocks[(size_t) i], 1);
            else
                connect(*blocks[(size_t) i - 1], 1, *blocks[(size_t) i], 1);
        }
    }

    ZObjectFactory::ZScopedTestClass blockClass;
    std::unique_ptr<ZDSPModuleDefinition> definition;
    std::unique_ptr<TestDocument> document;
    std::vector<TestCompilableBlock*> blocks;
};

/** Regenerating the current values of a 16-channel block with 4 auxes: in place (counts unchanged)
    and rebuilt (the channel count alternates between 16 and 15, moving the values). */
void regenerateValueList(benchmark::State& state)
{
    const bool rebuild = state.range(0) != 0;
    BenchSchematic schematic;
    auto* block = schematic.add(16, 4);
    int channels = 16;
    for (auto _ : state)
    {
        if (rebuild)
        {
            channels = channels == 16 ? 15 : 16;
            block->ZsetInputChannelCount(channels);
        }
        block->zreGenerateCurrentValueList(false, false, 0);
    }
    state.SetItemsProcessed(state.iterations() * block->ZgetCurrentValues()->ZgetAddresses().size());
}

/** One compile's hop-count pass and level-by-level assignment over the chain. */
void hopAndAssignmentPass(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    BenchSchematic schematic;
    schematic.buildChain(count);
    for (auto _ : state)
    {
        for (auto* block : schematic.blocks)
            block->ZresetCompileState();
        for (auto* block : schematic.blocks)
            if (block->ZisSignalSourceModule() || block->ZhasNoConnectedInput())
                block->ZcompileHopCount();

        int deepest = 0;
        for (auto* block : schematic.blocks)
        {
            deepest = std::max(deepest, block->ZgetHopCount());
            block->ZsetReadyForAssignment(true);
        }

        ZUniqueTolvenAudioIOBufferID audio(4096);
        ZUniqueTolvenLogicIOBufferID logic(0);
        ZScopedIOBufferAllocators scope(audio, logic);
        juce::uint16 highestAudio = 0, highestLogic = 0;
        for (int level = 1; level <= deepest; ++level)
            for (auto* block : schematic.blocks)
                block->ZassignIOBuffer(level, highestAudio, highestLogic);
        benchmark::DoNotOptimize(highestAudio);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(regenerateValueList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(hopAndAssignmentPass)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
