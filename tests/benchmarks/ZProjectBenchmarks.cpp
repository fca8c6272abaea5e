#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZXMLFile.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace ZModelTest;

namespace
{
constexpr int blocksPerDevice = 40;

/** A project of about `megabytes` MB: devices (containers of 40 named blocks each), all 200
    presets and a scheduler, written once per size to a file in a temporary folder. */
const juce::File& syntheticProject(int megabytes)
{
    static ZTempFolder folder;
    static std::map<int, juce::File> files;
    auto& file = files[megabytes];
    if (file != juce::File())
        return file;

    file = folder.ZgetChildFile("synthetic_" + juce::String(megabytes) + ".pjxml");
    const auto& ids = ZensureTestClasses();
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetName("Synthetic & \"large\"");
    for (int preset = 0; preset < ZProjectPreset::presetCount; ++preset)
        project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) preset, "Preset " + juce::String(preset + 1), true);
    for (int event = 0; event < 100; ++event)
    {
        auto* schedule = project->ZgetScheduleContainer();
        auto* item = ZBaseObject::ZcreateObject(ZProjectScheduleComponent::definitionId, schedule);
        schedule->ZaddChild(item);
    }

    const juce::int64 target = (juce::int64) megabytes * 1024 * 1024;
    juce::int64 size = 0;
    for (int device = 0; size < target; ++device)
    {
        auto panel = make<TestPanel>(ids.panel, project.get());
        panel->ZsetName("Device <" + juce::String(device) + ">");
        for (int block = 0; block < blocksPerDevice; ++block)
        {
            auto child = make<TestBlock>(ids.block, panel.get());
            child->ZsetName("Block " + juce::String(block) + " of device " + juce::String(device) + " & friends");
            panel->ZaddChild(child.release());
        }
        size += (juce::int64) written(*panel).size();
        project->ZaddChild(panel.release());
    }

    if (! project->ZsaveProjectXML(file))
        file = juce::File();
    return file;
}

void loadProject(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    if (! file.existsAsFile())
        state.SkipWithError("project was not written");

    for (auto _ : state)
    {
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        juce::String error;
        if (! project->ZloadProjectXML(file, error))
            state.SkipWithError("project did not load");

        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.SetComplexityN(state.range(0));
}

void saveProject(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    if (! file.existsAsFile() || ! project->ZloadProjectXML(file, error))
        state.SkipWithError("project did not load");

    const auto copy = file.getSiblingFile("copy_" + file.getFileName());
    for (auto _ : state)
        if (! project->ZsaveProjectXML(copy))
            state.SkipWithError("project was not saved");

    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.SetComplexityN(state.range(0));
    copy.deleteFile();
}
} // namespace

BENCHMARK(loadProject)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(saveProject)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Complexity();
