#include "devices/ZTolvenDSPDevice.h"
#include "model/ZProjectContainer.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZSchematicContainer.h"

#include "../controlblocks/ZControlBlockTestSupport.h"
#include "../devices/ZPanelDeviceTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "ZTestSupport.h"

#include <benchmark/benchmark.h>

//   build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=compileTolvenDSPDevice

namespace
{
constexpr int td1616 = 700700;
constexpr juce::int64 processorId = 0x7100D;

/** The whole compile of a Tolven DSP device that is the project controller, as the project push
    runs it for a processor that is off line: the control blocks' parameters, the validation and
    compile of the schematic, its scratch-file round trip and the four images. Arguments: DSP
    modules (logic inverters in chains of 20), control blocks (two-channel logic stores). */
void compileTolvenDSPDevice(benchmark::State& state)
{
    const int modules = (int) state.range(0);
    const int controlBlocks = (int) state.range(1);
    ZControlBlockTest::BlockFixture blocks;
    ZScriptedAlerts alerts;
    ZTestAppDataFolder appData;
    ZPanelDeviceTest::TestFoundPanel<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy> processor(processorId, "Bench");

    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = project->ZadoptChild(ZModelTest::make<ZTolvenDSPDevice>(td1616, project.get()));
    if (device == nullptr || ! device->ZreConstructIOPointsFromDefinition() || device->ZcreateDefaultChild() == nullptr
        || ! device->ZmapToPhysicalDevice(processorId))
    {
        state.SkipWithError("the device could not be made");
        return;
    }
    device->ZsetControllerOption(true);

    auto* schematic = dynamic_cast<ZSchematicContainer*>(device->ZgetChildAt(0));
    ZDSPCompilableComponent* previous = nullptr;
    for (int i = 0; i < modules; ++i)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, ZSchematicTest::inverterType, 1,
                                                          "Not " + juce::String(i + 1));
        if (module == nullptr)
        {
            state.SkipWithError("the design could not be built");
            return;
        }
        module->ZsetPosition((i % 20) * 120, (i / 20) * 100);
        if (previous != nullptr && i % 20 != 0)
            ZModelTest::connect(*previous, 0, *module, 0);
        previous = module;
    }
    schematic->ZupdateDocumentSize();
    auto* controlSchematic = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic());
    for (int i = 0; i < controlBlocks; ++i)
        controlSchematic->ZadoptChild(blocks.control(ZControlBlockTest::lstoreDefinitionId, 2));

    ZPanelDeviceTest::PanelCompileOutcome outcome;
    for (auto _ : state)
        outcome = ZPanelDeviceTest::compilePanelDevice(*device);

    if (! outcome.result || device->ZgetNetlistImage() == nullptr)
    {
        state.SkipWithError(("the compile failed: " + outcome.errorText).toRawUTF8());
        return;
    }
    // What the images hold: the compiled modules and the bytes of the compiled schematic.
    int schematicBytes = 0;
    device->ZgetSchematicImage()->ZgetData(schematicBytes);
    state.counters["netlistModules"] = device->ZgetNetlistImage()->ZgetModuleIDCount();
    state.counters["schematicBytes"] = schematicBytes;
    state.counters["stringAreaBytes"] = device->ZgetNetlistImage()->ZgetStringAreaPosition();
}
} // namespace

BENCHMARK(compileTolvenDSPDevice)->Args({ 500, 200 })->Unit(benchmark::kMillisecond);
