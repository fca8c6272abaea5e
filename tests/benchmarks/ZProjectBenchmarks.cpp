#include "ZModelTestSupport.h"
#include "ZSyntheticProject.h"
#include "ZTestSupport.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "model/ZProjectContainer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace ZModelTest;

namespace
{
/** The file `write` makes for `size`, written once per name and size to a temporary folder; an
    empty File when the save failed. */
template <typename Writer>
const juce::File& writtenOnce(const juce::String& name, int size, Writer write)
{
    static ZTempFolder folder;
    static std::map<juce::String, juce::File> files;
    auto& file = files[name + juce::String(size)];
    if (file == juce::File())
    {
        file = folder.ZgetChildFile(name + "_" + juce::String(size) + ".pjxml");
        if (! write(file, size))
            file = juce::File();
    }
    return file;
}

const juce::File& syntheticProject(int megabytes)
{
    return writtenOnce("synthetic", megabytes, ZSyntheticProject::ZwriteSyntheticProject);
}

const juce::File& shortComponentProject(int count)
{
    return writtenOnce("short", count, ZSyntheticProject::ZwriteShortComponentProject);
}

/** Every load starts as the first load of a program does: on memory the process has not touched
    yet, as an outside program started for the comparison does. Otherwise a size that runs one
    iteration pays for its page faults and a size that runs many reuses the memory. */
void returnFreedMemory()
{
    malloc_trim(0);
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
        auto document = ZXMLReader::ZparseFile(file).document;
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
    auto document = ZXMLReader::ZparseFile(file).document;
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

/** Runs the command as a process of its own and reports its wall time and its peak resident
    memory: what a user waits for and what the machine must hold, as scripts/project-speed.sh
    compares them. The peak comes from /usr/bin/time, which forks the command: a process started
    straight from this one would count this process's memory too, since the kernel keeps the peak of
    the memory a process had before it started the new program. */
void runWholeProcess(benchmark::State& state, const juce::File& file, const std::vector<std::string>& command)
{
    ZTempFolder folder;
    const auto peakFile = folder.ZgetChildFile("peak").getFullPathName().toStdString();
    std::vector<std::string> timed { "/usr/bin/time", "-f", "%M", "-o", peakFile };
    timed.insert(timed.end(), command.begin(), command.end());
    std::vector<char*> arguments;
    for (auto& argument : timed)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    double peakKilobytes = 0;
    for (auto _ : state)
    {
        pid_t child = 0;
        if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        {
            state.SkipWithError("the command did not start");
            break;
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || ! WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the command failed");
            break;
        }
        juce::int64 kilobytes = 0;
        ZparseInteger(juce::File(peakFile).loadFileAsString().trim().toStdString(), kilobytes);
        peakKilobytes = std::max(peakKilobytes, (double) kilobytes);
    }
    state.counters["peak_MB"] = peakKilobytes / 1024.0;
    if (file == juce::File())
        return;
    state.counters["peak_per_file"] = peakKilobytes * 1024.0 / (double) juce::jmax<juce::int64>(1, file.getSize());
    state.counters["MB"] = megabytesOf(file);
}

/** The project tool built next to this program: one load per process. */
std::string projectTool()
{
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getSiblingFile("zanvor_project_tool")
        .getFullPathName()
        .toStdString();
}

void loadProjectProcess(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    runWholeProcess(state, file, { projectTool(), "load", file.getFullPathName().toStdString() });
}

void xmllintProcess(benchmark::State& state)
{
    const auto& file = syntheticProject((int) state.range(0));
    runWholeProcess(state, file, { "xmllint", "--noout", file.getFullPathName().toStdString() });
}

/** A web panel of 20 pages with 200 drawing elements each, generated by a process of its own:
    start-up, the pages and their files, as a push waits for them. */
void generateWebPanelProcess(benchmark::State& state)
{
    runWholeProcess(state, juce::File(), { projectTool(), "webpages", "20", "200" });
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
// Whole processes, peak memory included: the program's load against the outside parser.
BENCHMARK(loadProjectProcess)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(xmllintProcess)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(generateWebPanelProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
