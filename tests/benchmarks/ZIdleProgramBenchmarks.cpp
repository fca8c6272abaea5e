#include "ZTestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr int settleSeconds = 10;
constexpr int measuredSeconds = 60;

/** What the kernel has counted for a running process: its processor time (all threads, ended ones
    included) and, per live thread, how often it was switched out (each switch is followed by a
    wake-up). */
struct ProcessSample
{
    double cpuSeconds = 0.0;
    std::map<std::string, long long> switchesByThread; // "name/tid"
};

std::string readWhole(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long long statusField(const std::string& status, const std::string& field)
{
    const auto at = status.find(field + ":");
    return at == std::string::npos ? 0 : std::atoll(status.c_str() + at + field.size() + 1);
}

ProcessSample sampleProcess(pid_t pid)
{
    ProcessSample sample;
    const auto stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
    {
        if (i == 12)
            utime = std::atoll(field.c_str());
        if (i == 13)
            stime = std::atoll(field.c_str());
    }
    sample.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));

    const auto tasks =
        juce::File("/proc/" + juce::String(pid) + "/task").findChildFiles(juce::File::findDirectories, false);
    for (const auto& task : tasks)
    {
        const auto status = readWhole(task.getChildFile("status").getFullPathName().toStdString());
        if (status.empty())
            continue; // ended meanwhile
        auto name = status.substr(6, status.find('\n') - 6); // "Name:\t..."
        const auto switches =
            statusField(status, "voluntary_ctxt_switches") + statusField(status, "nonvoluntary_ctxt_switches");
        sample.switchesByThread[name + "/" + task.getFileName().toStdString()] = switches;
    }
    return sample;
}

bool runsInsideTheTestNamespace()
{
    for (const auto& address : juce::IPAddress::getAllAddresses())
        if (address.toString() == "10.77.0.1")
            return true;
    return false;
}

/** The program as a user starts it, with a home folder of its own (a first run: no project, no
    device list) and its output thrown away. */
pid_t startProgram(const juce::File& program, const juce::File& home)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable(*entry);
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_CONFIG_HOME=", 0) != 0)
            variables.push_back(variable);
    }
    variables.push_back("HOME=" + home.getFullPathName().toStdString());
    variables.push_back("XDG_CONFIG_HOME=" + home.getChildFile(".config").getFullPathName().toStdString());
    std::vector<char*> envp;
    for (auto& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    auto path = program.getFullPathName().toStdString();
    char* argv[] = { path.data(), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/** Asks the program to quit as Ctrl+C does and waits for its shutdown (the network services take a
    few seconds); one that hangs is ended. */
void endProgram(pid_t pid)
{
    kill(pid, SIGINT);
    for (int waited = 0; waited < 600; ++waited)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "idleProgram: the program did not quit within 60 s of Ctrl+C\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double loadAverage()
{
    return std::atof(readWhole("/proc/loadavg").c_str());
}

/** The release program with no project and no device open: once it has come up, a person who
    leaves it alone should find it asleep. Counts its processor time (percent of one core) and
    its threads' wake-ups per second over a minute; prints the threads that woke most. Run it
    inside the test network namespace on a display of its own:
    scripts/netns-run.sh scripts/own-display.sh build/bench/tests/benchmarks/zanvor_benchmarks
        --benchmark_filter=idleProgram */
void idleProgram(benchmark::State& state)
{
    const auto program = ZgetBuildTreeFolder().getChildFile("ZanvorDesigner");
    if (! program.existsAsFile())
    {
        state.SkipWithError("the program is not built in this build folder");
        return;
    }
    if (! ZhasDisplay())
    {
        state.SkipWithError("needs a display: run it under scripts/own-display.sh");
        return;
    }
    if (! runsInsideTheTestNamespace())
    {
        state.SkipWithError("the program's services broadcast: run it under scripts/netns-run.sh");
        return;
    }

    const juce::TemporaryFile homeFolder;
    const auto home = homeFolder.getFile();
    home.createDirectory();

    ProcessSample before, after;
    for (auto _ : state)
    {
        const pid_t pid = startProgram(program, home);
        if (pid <= 0)
        {
            state.SkipWithError("the program could not be started");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(settleSeconds));
        before = sampleProcess(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(measuredSeconds));
        after = sampleProcess(pid);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        endProgram(pid);
        state.SetIterationTime(elapsed.count());

        long long wakeUps = 0;
        std::vector<std::pair<long long, std::string>> byThread;
        for (const auto& [thread, switches] : after.switchesByThread)
        {
            const auto found = before.switchesByThread.find(thread);
            const auto counted = switches - (found != before.switchesByThread.end() ? found->second : 0);
            wakeUps += counted;
            byThread.emplace_back(counted, thread);
        }
        std::sort(byThread.rbegin(), byThread.rend());
        for (size_t i = 0; i < std::min<size_t>(6, byThread.size()); ++i)
            std::fprintf(stderr, "idleProgram: %-24s %8.1f wake-ups/s\n", byThread[i].second.c_str(),
                         static_cast<double>(byThread[i].first) / elapsed.count());

        state.counters["cpu_percent"] = 100.0 * (after.cpuSeconds - before.cpuSeconds) / elapsed.count();
        state.counters["wakeups_per_s"] = static_cast<double>(wakeUps) / elapsed.count();
        state.counters["threads"] = static_cast<double>(after.switchesByThread.size());
        state.counters["load1"] = loadAverage();
    }
    home.deleteRecursively();
}
} // namespace

BENCHMARK(idleProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
