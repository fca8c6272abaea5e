#include "ZSimulatorProcess.h"

#include "ZTestSupport.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace
{
long long simulatorNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

ZSimulatorProcess::ZSimulatorProcess(const juce::String& script, const juce::StringArray& arguments, int timeoutMs)
{
    const auto path = ZgetSourceTreeFolder().getChildFile("tests/sim").getChildFile(script).getFullPathName();
    // Debian's own interpreter, by path: a python3 found first on PATH may be a version manager's
    // shim that takes seconds to start on a loaded machine, longer than the READY wait.
    std::vector<std::string> words { "/usr/bin/python3", path.toStdString() };
    for (const auto& argument : arguments)
        words.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0)
        return;
    if (::pipe(fromChild) != 0)
    {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 2);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    pid_t child = -1;
    const bool spawned = posix_spawn(&child, words[0].c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input = toChild[1];
    output = fromChild[0];
    if (! spawned)
        return;
    pid = child;

    const auto end = simulatorNowMs() + timeoutMs;
    std::string line;
    while (simulatorNowMs() < end && readLine(line, int(end - simulatorNowMs())))
    {
        if (line.rfind("READY ", 0) == 0)
        {
            port = std::atoi(line.c_str() + 6);
            return;
        }
        startOutput += line + "\n";
    }
}

ZSimulatorProcess::~ZSimulatorProcess()
{
    if (input >= 0)
        ::close(input); // the simulator ends when its standard input closes
    if (pid > 0)
    {
        int status = 0;
        const auto end = simulatorNowMs() + 1000;
        while (::waitpid(pid, &status, WNOHANG) == 0)
        {
            if (simulatorNowMs() >= end)
            {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            ::usleep(5000);
        }
    }
    if (output >= 0)
        ::close(output);
}

bool ZSimulatorProcess::readLine(std::string& line, int timeoutMs)
{
    const auto end = simulatorNowMs() + timeoutMs;
    for (;;)
    {
        if (const auto newline = pending.find('\n'); newline != std::string::npos)
        {
            line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            return true;
        }
        // With no time left it still takes what has already arrived.
        const auto left = std::max<long long>(0, end - simulatorNowMs());
        if (output < 0)
            return false;
        pollfd entry { output, POLLIN, 0 };
        if (::poll(&entry, 1, int(left)) <= 0)
            return false;
        char buffer[4096];
        const auto got = ::read(output, buffer, sizeof(buffer));
        if (got <= 0)
            return false;
        pending.append(buffer, size_t(got));
    }
}

bool ZSimulatorProcess::ZwriteLine(const std::string& line)
{
    if (input < 0)
        return false;
    // A simulator that has died must fail the write, not kill the test binary with SIGPIPE: the
    // signal is blocked on this thread for the write and a pending one is taken back.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const auto text = line + "\n";
    size_t written = 0;
    bool ok = true;
    while (ok && written < text.size())
    {
        const auto got = ::write(input, text.data() + written, text.size() - written);
        ok = got > 0;
        written += ok ? size_t(got) : 0;
    }
    if (! ok)
    {
        const timespec noWait {};
        sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

std::vector<std::string> ZSimulatorProcess::ZreadLines(size_t minimum, int timeoutMs)
{
    const auto end = simulatorNowMs() + timeoutMs;
    std::string line;
    while (readLine(line, lines.size() >= minimum ? 0 : int(std::max<long long>(0, end - simulatorNowMs()))))
        lines.push_back(line);
    return lines;
}

std::string ZSimulatorProcess::ZwaitForLine(const std::string& prefix, int timeoutMs, size_t skip)
{
    const auto end = simulatorNowMs() + timeoutMs;
    size_t seen = 0;
    for (;;)
    {
        const auto all = ZreadLines(seen + 1, int(std::max<long long>(0, end - simulatorNowMs())));
        size_t matches = 0;
        for (const auto& line : all)
            if (line.rfind(prefix, 0) == 0 && matches++ == skip)
                return line;
        if (all.size() <= seen && simulatorNowMs() >= end)
            return {};
        seen = all.size();
    }
}

std::vector<std::string> ZSimulatorProcess::ZlinesStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& line : ZreadLines())
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}
