#include "../schematic/ZCompileDesigns.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "dialogs/ZConsolePresetDetailDialog.h"
#include "dialogs/ZConsolePresetDetailScreen.h"
#include "dialogs/ZConsolePresetManagerDialog.h"
#include "gui/ZScrollWindow.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "schematic/ZSchematicContainer.h"

#include <benchmark/benchmark.h>

#include <memory>

// build/bench/tests/benchmarks/zanvor_benchmarks --benchmark_filter=Preset
// CPU is the message thread's own time: nothing here runs on another thread.

namespace
{
/** A project of type 1 with every one of its 200 presets named. */
std::unique_ptr<ZProjectContainer> projectOf200Presets()
{
    ZModelTest::ZensureTestClasses();
    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetProjectType(1);
    for (int i = 0; i < ZProjectPreset::presetCount; ++i)
        project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) i, "Preset " + juce::String(i + 1),
                                                              i % 2 == 0);
    return project;
}

/** The manager opened on the project: the 200 rows refreshed, laid out and the window's first
    frame drawn. */
void BM_PresetManagerOpensOn200Presets(benchmark::State& state)
{
    auto project = projectOf200Presets();
    ZConsolePresetManagerDialog dialog;
    juce::Image frame(juce::Image::RGB, ZConsolePresetManagerDialog::dialogWidth,
                      ZConsolePresetManagerDialog::dialogHeight, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        dialog.ZsetProject(project.get(), project->ZgetPresetContainer());
        juce::Graphics g(frame);
        dialog.paintEntireComponent(g, false);
    }
}

/** The first opening of the run: the dialog with its 1,200 row components made as well. */
void BM_PresetManagerIsMadeAndOpensOn200Presets(benchmark::State& state)
{
    auto project = projectOf200Presets();
    juce::Image frame(juce::Image::RGB, ZConsolePresetManagerDialog::dialogWidth,
                      ZConsolePresetManagerDialog::dialogHeight, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        auto dialog = std::make_unique<ZConsolePresetManagerDialog>();
        dialog->ZsetProject(project.get(), project->ZgetPresetContainer());
        juce::Graphics g(frame);
        dialog->paintEntireComponent(g, false);
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

/** 50 DSP devices of 100 gain modules each, every module holding 20 values in preset 0 (ten
    channels of gain and mute): 100,000 rows of details. */
struct LargeDesign
{
    static constexpr int devices = 50, modulesPerDevice = 100, channels = 10;

    LargeDesign()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZModelTest::ZensureTestClasses();
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        for (int d = 0; d < devices; ++d)
        {
            auto device = ZModelTest::make<ZQuarvineDSPDevice>(700000, project.get());
            if (device == nullptr || ! device->ZreConstructIOPointsFromDefinition()
                || device->ZcreateDefaultChild() == nullptr)
                return;
            // Names out of order, so the collection has to sort across devices.
            device->ZsetName("DSP " + juce::String((d * 37) % devices).paddedLeft('0', 2));
            auto* schematic = dynamic_cast<ZSchematicContainer*>(device->ZgetChildAt(0));
            for (int m = 0; m < modulesPerDevice; ++m)
            {
                auto* module =
                    ZSchematicTest::addCatalogueModule(*schematic, 5, 2, "Gain " + juce::String(modulesPerDevice - m));
                if (module == nullptr)
                    return;
                for (int channel = channels - 1; channel >= 0; --channel)
                    for (int parameter = 0; parameter < 2; ++parameter)
                        module->ZsetPresetValue(0, 0, (juce::uint8) channel, 0, (juce::uint8) parameter,
                                                juce::var(parameter == 0 ? -100 * channel : channel % 2));
            }
            project->ZadoptChild(std::move(device));
        }
        complete = true;
    }

    ~LargeDesign()
    {
        project.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    std::unique_ptr<ZProjectContainer> project;
    bool complete = false;
};

/** The details of preset 0 filled: the values collected from every device, sorted, the table told. */
void BM_PresetDetailsFill50DevicesOf100ModulesOf20Values(benchmark::State& state)
{
    LargeDesign design;
    if (! design.complete)
    {
        state.SkipWithError("the design could not be made");
        return;
    }
    ZConsolePresetDetailScreen screen;
    for (auto _ : state)
        screen.ZsetPreset(design.project.get(), 0);
    state.counters["rows"] = screen.getNumRows();
    if (screen.getNumRows() != LargeDesign::devices * LargeDesign::modulesPerDevice * LargeDesign::channels * 2)
        state.SkipWithError("not every value was listed");
}

/** One frame per iteration of the details dialog scrolling its 100,000 rows by three rows (a
    wheel notch), the whole dialog drawn. */
void BM_PresetDetailsScrollAFrame(benchmark::State& state)
{
    LargeDesign design;
    if (! design.complete)
    {
        state.SkipWithError("the design could not be made");
        return;
    }
    ZConsolePresetDetailDialog dialog;
    dialog.ZsetPreset(design.project.get(), 0);
    auto& table = dialog.page().ZgetTable();
    juce::Image frame(juce::Image::RGB, ZConsolePresetDetailDialog::dialogWidth,
                      ZConsolePresetDetailDialog::dialogHeight, true, juce::SoftwareImageType());
    const int rowsPerStep = 3;
    int firstRow = 0;
    for (auto _ : state)
    {
        firstRow = firstRow + rowsPerStep >= table.getNumRows() - 30 ? 0 : firstRow + rowsPerStep;
        table.getViewport()->setViewPosition(0, firstRow * table.getRowHeight());
        juce::Graphics g(frame);
        dialog.paintEntireComponent(g, false);
    }
}
} // namespace

BENCHMARK(BM_PresetManagerOpensOn200Presets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetManagerIsMadeAndOpensOn200Presets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetDetailsFill50DevicesOf100ModulesOf20Values)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetDetailsScrollAFrame)->Unit(benchmark::kMillisecond);
