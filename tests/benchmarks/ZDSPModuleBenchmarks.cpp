#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "model/ZDefinitionAccess.h"
#include "schematic/ZDSPCompilableComponent.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace ZModelTest;

namespace
{
constexpr int moduleId = 9100201;

/** A module of 16 per-channel parameters: 12 integers (numeric segments) and 4 switches (string
    segments). */
juce::String sixteenParameterDefinition()
{
    juce::String xml = R"(<DEFINITION ID="9100201" NAME="TSTB16_0"><IO G_1_T_0_IN="1" G_1_T_0_OUT="1" IN_1_TO_64="TRUE"></IO>)";
    for (int i = 0; i < 16; ++i)
        xml << "<DSP_PARAMETER ID=\"" << i << "\" NAME=\"P" << i << "\" VT=\"" << (i % 4 == 3 ? 1 : 0)
            << "\" D_MIN=\"-1000\" D_MAX=\"1000\" DEFAULT=\"" << i * 10 << "\" MODTYPE=\"0\" DUPLICATE_POLICY=\"CHANNEL\"></DSP_PARAMETER>";
    return xml + "</DEFINITION>";
}

class ModuleFixture : public ZForwardingDefinitionAccess
{
public:
    ModuleFixture()
        : moduleClass(ZObjectFactory::Zget(), "TestBenchmarkDSPModule", { moduleId },
                      [](const ZFactoryArgument&) -> ZFactoryObject* { return new ZDSPCompilableComponent(); })
    {
        ZensureTestClasses();
        definition = ZSchematicTest::makeModuleDefinition(sixteenParameterDefinition().toRawUTF8());
        ZinstallAccess(this);
    }
    ~ModuleFixture() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        return id == moduleId ? definition.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

private:
    ZObjectFactory::ZScopedTestClass moduleClass;
    std::unique_ptr<ZDSPModuleDefinition> definition;
};

/** The parameter segments of 1,024 one-channel modules of 16 parameters (16,384 segments, the
    Tolven parameter limit) into a fresh three-core Tolven netlist. */
void writeDSPNetlistParameters(benchmark::State& state)
{
    const auto count = (int) state.range(0);
    ModuleFixture fixture;
    std::vector<std::unique_ptr<ZDSPCompilableComponent>> modules;
    for (int i = 0; i < count; ++i)
    {
        auto module = make<ZDSPCompilableComponent>(moduleId);
        module->ZsetCompID((juce::uint16) (i + 1));
        module->ZsetModuleSequenceNumber((juce::uint16) (i % 1024));
        module->ZsetDSPType(1);
        module->ZsetCore(i % 3);
        module->ZsetInputChannelCount(1);
        module->ZreConstructIOPointsFromDefinition();
        modules.push_back(std::move(module));
    }

    juce::int64 segments = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ZDSPTolvenNetlist::Ptr netlist = new ZDSPTolvenNetlist();
        netlist->ZinitializeNetlistHeader(1, 3);
        state.ResumeTiming();

        juce::uint32 parameters = 0, meters = 0;
        bool refused = false;
        for (auto& module : modules)
            refused = refused || ! module->ZwriteNetlistParam(parameters, meters, netlist.get());
        segments += parameters;
        if (refused)
        {
            state.SkipWithError("a module was refused");
            break;
        }

        state.PauseTiming();
        netlist = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(segments);
}
} // namespace

BENCHMARK(writeDSPNetlistParameters)->Arg(1024)->Unit(benchmark::kMillisecond);
