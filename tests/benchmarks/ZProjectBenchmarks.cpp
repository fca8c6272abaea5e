#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZXMLFile.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <sys/resource.h>

using namespace ZModelTest;

namespace
{
constexpr int modulesPerDevice = 20;
constexpr int blocksPerDevice = 20;
constexpr int linkedOutputs = 4;
constexpr int blocksPerModuleInTheLargeDevice = 4;

/** Modules with eight audio inputs and eight audio outputs, installed for the whole run. */
void ensureDefinitions()
{
    static ScopedDefinitions definitions;
    static const bool defined = [] {
        definitions.define(ZensureTestClasses().module).points(0, audioKind, ZIO::input, 8).points(0, audioKind, ZIO::output, 8);
        return true;
    }();
    juce::ignoreUnused(defined);
}

/** Adds a module and links outputs 0..3 of the previous module to its inputs 0..3. */
TestModule* addLinkedModule(TestPanel& device, TestModule* previous, const juce::String& name)
{
    auto* module = addModule(device, name);
    if (module != nullptr && previous != nullptr)
        for (int q = 0; q < linkedOutputs; ++q)
            if (auto* link = connect(*previous, q, *module, q))
                link->ZsetStartPoint({ q * 10, q * 20 });
    return module;
}

void addBlock(TestPanel& device, const juce::String& name)
{
    auto block = make<TestBlock>(ZensureTestClasses().block, &device);
    block->ZsetName(name);
    device.ZaddChild(block.release());
}

std::unique_ptr<TestPanel> newDevice(ZProjectContainer& project, const juce::String& name)
{
    auto device = make<TestPanel>(ZensureTestClasses().panel, &project);
    device->ZsetName(name);
    return device;
}

/** A project of about `megabytes` MB: all presets, a scheduler, many small devices (20 linked
    modules and 20 named blocks each) and one large device that holds a quarter of the bytes as
    linked modules and short blocks, so the number of children grows with the size both in the
    project and inside one container. Written once per size to a file in a temporary folder. */
const juce::File& syntheticProject(int megabytes)
{
    static ZTempFolder folder;
    static std::map<int, juce::File> files;
    auto& file = files[megabytes];
    if (file != juce::File())
        return file;

    ensureDefinitions();
    file = folder.ZgetChildFile("synthetic_" + juce::String(megabytes) + ".pjxml");
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    project->ZsetName("Synthetic & \"large\"");
    for (int preset = 0; preset < ZProjectPreset::presetCount; ++preset)
        project->ZgetPresetContainer()->ZaddProjectPresetData((juce::uint16) preset, "Preset " + juce::String(preset + 1), true);
    for (int event = 0; event < 100; ++event)
    {
        auto* schedule = project->ZgetScheduleContainer();
        schedule->ZadoptChild(ZBaseObject::ZcreateObject(ZProjectScheduleComponent::definitionId, schedule));
    }

    const juce::int64 target = (juce::int64) megabytes * 1024 * 1024;
    juce::int64 size = 0;

    auto large = newDevice(*project, "Large device");
    TestModule* previous = nullptr;
    for (int group = 0; size < target / 4; ++group)
    {
        previous = addLinkedModule(*large, previous, "Module " + juce::String(group) + " & co");
        for (int b = 0; b < blocksPerModuleInTheLargeDevice; ++b)
            addBlock(*large, "B" + juce::String(group) + "." + juce::String(b));
        if (group % 500 == 499 || group == 0)
            size = (juce::int64) written(*large).size();
    }
    project->ZaddChild(large.release());

    for (int d = 0; size < target; ++d)
    {
        auto device = newDevice(*project, "Device <" + juce::String(d) + ">");
        previous = nullptr;
        for (int m = 0; m < modulesPerDevice; ++m)
            previous = addLinkedModule(*device, previous, "Module " + juce::String(m));
        for (int b = 0; b < blocksPerDevice; ++b)
            addBlock(*device, "Block " + juce::String(b) + " of device " + juce::String(d) + " & friends");
        size += (juce::int64) written(*device).size();
        project->ZaddChild(device.release());
    }

    if (! project->ZsaveProjectXML(file))
        file = juce::File();
    return file;
}

/** Every load starts as the first load of a program does: on memory the process has not touched
    yet, as an outside program started for the comparison does. Otherwise a size that runs one
    iteration pays for its page faults and a size that runs many reuses the memory. */
void returnFreedMemory()
{
    malloc_trim(0);
}

/** A project of one device that holds `count` short named blocks, the case where the children of
    one container are many. */
const juce::File& shortComponentProject(int count)
{
    static ZTempFolder folder;
    static std::map<int, juce::File> files;
    auto& file = files[count];
    if (file != juce::File())
        return file;

    ensureDefinitions();
    file = folder.ZgetChildFile("short_" + juce::String(count) + ".pjxml");
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto device = newDevice(*project, "Device");
    for (int b = 0; b < count; ++b)
        addBlock(*device, "B" + juce::String(b));
    project->ZaddChild(device.release());
    if (! project->ZsaveProjectXML(file))
        file = juce::File();
    return file;
}

double megabytesOf(const juce::File& file)
{
    return (double) file.getSize() / (1024.0 * 1024.0);
}

/** Processor time of this process and of the programs it ran, and its page faults, so that
    in-process steps and outside programs are compared by the same measure on a busy machine. */
struct ResourceUse
{
    ResourceUse()
    {
        rusage self {}, children {};
        getrusage(RUSAGE_SELF, &self);
        getrusage(RUSAGE_CHILDREN, &children);
        const auto seconds = [](const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec / 1e6; };
        cpuSeconds = seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
        pageFaults = (double) (self.ru_minflt + self.ru_majflt);
    }

    double cpuSeconds = 0, pageFaults = 0;
};

/** Reports the time per MB of the file, the figure that must not grow with the size, by the wall
    clock and by processor time (this process and the programs it ran) since `start`. */
void reportPerMegabyte(benchmark::State& state, const juce::File& file, const ResourceUse& start = {})
{
    const ResourceUse end;
    const auto megabytes = megabytesOf(file) * (double) state.iterations();
    state.counters["cpu_ms_per_MB"] = megabytes > 0 ? 1000.0 * (end.cpuSeconds - start.cpuSeconds) / megabytes : 0.0;
    state.counters["faults_per_MB"] = megabytes > 0 ? (end.pageFaults - start.pageFaults) / megabytes : 0.0;
    state.SetBytesProcessed(state.iterations() * file.getSize());
    state.counters["MB"] = megabytesOf(file);
    state.counters["time_per_MB"] = benchmark::Counter(megabytesOf(file) * (double) state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void loadFile(benchmark::State& state, const juce::File& file)
{
    if (! file.existsAsFile())
        state.SkipWithError("project was not written");

    const ResourceUse start;
    for (auto _ : state)
    {
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        juce::String error;
        if (! project->ZloadProjectXML(file, error))
            state.SkipWithError("project did not load");

        state.PauseTiming();
        project.reset();
        returnFreedMemory();
        state.ResumeTiming();
    }
    reportPerMegabyte(state, file, start);
}

void loadProject(benchmark::State& state)
{
    loadFile(state, syntheticProject((int) state.range(0)));
}

void loadShortComponents(benchmark::State& state)
{
    loadFile(state, shortComponentProject((int) state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void parseProjectOnly(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    const ResourceUse start;
    for (auto _ : state)
    {
        auto document = juce::XmlDocument::parse(file);
        state.PauseTiming();
        document.reset();
        returnFreedMemory();
        state.ResumeTiming();
    }
    reportPerMegabyte(state, file, start);
}

void modelLoadOnly(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    auto document = juce::XmlDocument::parse(file);
    const ResourceUse start;
    for (auto _ : state)
    {
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        project->ZloadXML(*document->getChildByName("PROJECT"));
        state.PauseTiming();
        project.reset();
        returnFreedMemory();
        state.ResumeTiming();
    }
    reportPerMegabyte(state, file, start);
}

/** Saving to a new file: the project as written, flushed to disk and renamed into place. */
void saveProject(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    if (! file.existsAsFile() || ! project->ZloadProjectXML(file, error))
        state.SkipWithError("project did not load");

    const auto copy = file.getSiblingFile("copy_" + file.getFileName());
    const ResourceUse start;
    for (auto _ : state)
    {
        state.PauseTiming();
        copy.deleteFile();
        state.ResumeTiming();
        if (! project->ZsaveProjectXML(copy))
            state.SkipWithError("project was not saved");
    }
    reportPerMegabyte(state, file, start);
    copy.deleteFile();
}

/** Saving over the previous save, which is first kept as a backup. */
void saveProjectOverItself(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    if (! file.existsAsFile() || ! project->ZloadProjectXML(file, error))
        state.SkipWithError("project did not load");

    const auto copy = file.getSiblingFile("again_" + file.getFileName());
    project->ZsaveProjectXML(copy);
    const ResourceUse start;
    for (auto _ : state)
        if (! project->ZsaveProjectXML(copy))
            state.SkipWithError("project was not saved");

    reportPerMegabyte(state, file, start);
    for (const auto& f : file.getParentDirectory().findChildFiles(juce::File::findFiles, false, "again_*"))
        f.deleteFile();
}

/** The yardsticks: an outside parser reading the same file, and copying its bytes to disk. */
void runCommand(benchmark::State& state, const juce::StringArray& command)
{
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool(command, exitCode);
    if (exitCode != 0)
        state.SkipWithError(("command failed: " + output).toRawUTF8());
}

void xmllintProject(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    const ResourceUse start;
    for (auto _ : state)
        runCommand(state, { "xmllint", "--noout", file.getFullPathName() });
    reportPerMegabyte(state, file, start);
}

void copyAndSyncProject(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    const auto copy = file.getSiblingFile("cp_" + file.getFileName());
    const ResourceUse start;
    for (auto _ : state)
    {
        state.PauseTiming();
        copy.deleteFile();
        state.ResumeTiming();
        runCommand(state, { "sh", "-c", "cp \"$0\" \"$1\" && sync \"$1\"", file.getFullPathName(), copy.getFullPathName() });
    }
    reportPerMegabyte(state, file, start);
    copy.deleteFile();
}

void projectSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int megabytes : { 2, 10, 20, 50 })
        benchmark->Arg(megabytes);
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}
} // namespace

// Each size runs the program's step and its yardstick next to each other.
BENCHMARK(loadProject)->Apply(projectSizes);
BENCHMARK(loadShortComponents)->Arg(15000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(parseProjectOnly)->Apply(projectSizes);
BENCHMARK(modelLoadOnly)->Apply(projectSizes);
BENCHMARK(xmllintProject)->Apply(projectSizes);
BENCHMARK(saveProject)->Apply(projectSizes);
BENCHMARK(saveProjectOverItself)->Apply(projectSizes);
BENCHMARK(copyAndSyncProject)->Apply(projectSizes);
