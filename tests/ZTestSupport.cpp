#include "ZTestSupport.h"

#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "platform/ZUserFolders.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <sys/resource.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace
{
// Test processes run side by side, so the name carries the process id: two processes must never
// pick the same "non-existent" folder between checking and creating it.
juce::File makeTempFolder(const char* prefix)
{
    static std::atomic<int> counter { 0 };
    const auto base = juce::File::getSpecialLocation(juce::File::tempDirectory);
    for (;;)
    {
        auto folder = base.getChildFile(juce::String(prefix) + juce::String(static_cast<int>(::getpid())) + "-"
                                        + juce::String(++counter));
        if (! folder.exists() && folder.createDirectory())
            return folder;
    }
}
} // namespace

std::vector<std::pair<juce::String, std::string>> ZembeddedXMLFiles()
{
    std::vector<std::pair<juce::String, std::string>> files;
    for (int i = 0; i < ZgetNamedResourceCount(); ++i)
    {
        const juce::String name = ZgetNamedResourceName(i);
        int size = 0;
        const char* data = name.endsWith("_xml") ? ZgetNamedResource(name.toRawUTF8(), size) : nullptr;
        if (data != nullptr)
            files.emplace_back(name, std::string(data, (std::size_t) size));
    }
    return files;
}

ZTestAppDataFolder::ZTestAppDataFolder()
    : folder(makeTempFolder("zanvor-appdata-")), previousFolder(ZgetUserAppDataFolder())
{
    ZsetUserAppDataFolderOverride(folder);
}

ZTestAppDataFolder::~ZTestAppDataFolder()
{
    // Back to the enclosing one (the run's own folder), never to the real user's folder.
    ZsetUserAppDataFolderOverride(previousFolder);
    folder.deleteRecursively();
}

ZTempFolder::ZTempFolder() : folder(makeTempFolder("zanvor-test-")) {}

ZTempFolder::~ZTempFolder()
{
    folder.deleteRecursively();
}

ZScopedCommaLocale::ZScopedCommaLocale() : previous(std::setlocale(LC_NUMERIC, nullptr))
{
    const auto source = folder.ZgetChildFile("comma.src");
    if (! source.replaceWithText("LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
                                 "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
                                 "grouping 3;3\nEND LC_NUMERIC\n"))
        return;

    juce::StringArray command;
    command.add("localedef");
    command.add("-i");
    command.add(source.getFullPathName());
    command.add("-f");
    command.add("ANSI_X3.4-1968");
    command.add(folder.ZgetChildFile("comma").getFullPathName());
    ZrunProcess(command, output);
    if (! folder.ZgetChildFile("comma").isDirectory())
        return;

    ::setenv("LOCPATH", folder.ZgetFolder().getFullPathName().toRawUTF8(), 1);
    active = std::setlocale(LC_NUMERIC, "comma") != nullptr && std::string(std::localeconv()->decimal_point) == ",";
    ::unsetenv("LOCPATH");
}

ZScopedCommaLocale::~ZScopedCommaLocale()
{
    std::setlocale(LC_NUMERIC, previous.c_str());
}

std::string ZreadFileBytes(const juce::File& file)
{
    // Not File::loadFileAsData: it fails when the size it reads differs from the size it asks for
    // afterwards, so a log another thread appends to would read as empty now and then.
    if (! file.existsAsFile())
        return {};
    juce::FileInputStream in(file);
    if (! in.openedOk())
        return {};
    juce::MemoryBlock block;
    in.readIntoMemoryBlock(block);
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

bool ZhasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != 0;
}

void ZpumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// The framework's own blocking wait for the next message, which its run loop uses; the timed form
// it offers polls instead.
namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

void ZpumpMessagesAsleep(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    // Wakes the wait when the time is up, in case nothing else does.
    struct Alarm final : juce::Timer
    {
        explicit Alarm(double endTime) : end(endTime) { rearm(); }
        ~Alarm() override { stopTimer(); }
        void rearm() { startTimer(juce::jmax(1, (int) (end - juce::Time::getMillisecondCounterHiRes()) + 1)); }
        void timerCallback() override
        {
            if (juce::Time::getMillisecondCounterHiRes() >= end)
                stopTimer();
            else
                rearm();
        }
        double end;
    } alarm(end);

    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue(false);
}

double ZprocessCPUMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

bool ZpumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    return true;
}

int ZrunProcess(const juce::StringArray& arguments, juce::String& output, int timeoutMs)
{
    output.clear();
    juce::ChildProcess process;
    if (! process.start(arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        output = "cannot start " + arguments[0];
        return -1;
    }

    output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish(timeoutMs))
    {
        process.kill();
        output << "\n(timed out)";
        return -1;
    }
    return static_cast<int>(process.getExitCode());
}

juce::String ZrunTool(const juce::StringArray& arguments, juce::uint32& exitCode, int timeoutMs)
{
    juce::String output;
    const int result = ZrunProcess(arguments, output, timeoutMs);
    exitCode = result < 0 ? 255u : static_cast<juce::uint32>(result);
    return output;
}

juce::String ZrunPython(const juce::String& script, juce::uint32& exitCode)
{
    return ZrunTool({ "/usr/bin/python3", "-c", script }, exitCode).trim();
}

juce::String ZrunSimChecker(const juce::File& script, const juce::var& cases, juce::uint32& exitCode)
{
    ZTempFolder folder;
    const auto file = folder.ZgetFolder().getChildFile("cases.json");
    file.replaceWithText(juce::JSON::toString(cases));
    return ZrunTool({ "/usr/bin/python3", script.getFullPathName(), "check", file.getFullPathName() }, exitCode).trim();
}

namespace
{
std::vector<std::function<void()>>& testEndActions()
{
    static std::vector<std::function<void()>> actions;
    return actions;
}
} // namespace

void ZatTestEnd(std::function<void()> action)
{
    testEndActions().push_back(std::move(action));
}

void ZendTestScope()
{
    auto& actions = testEndActions();
    while (! actions.empty())
    {
        const auto action = std::move(actions.back());
        actions.pop_back();
        action();
    }
}

void ZThreadCheckFailsTest::fail(const ZThreadCheckFailure& failure)
{
    ADD_FAILURE_AT(failure.file, failure.line) << "Model changed off the message thread in " << failure.function;
}

//==============================================================================
ZScopedSuperUser::ZScopedSuperUser(bool superUser)
{
    juce::MemoryOutputStream written;
    ZSystemSettings::Zget().ZwriteSettings(written);
    saved = "<SYSTEM_SETTINGS" + written.toString() + "/>";
    auto element = juce::parseXML(saved);
    element->setAttribute("SUPER_USER", superUser ? "TRUE" : "FALSE");
    ZSystemSettings::Zget().ZreadSettings(*element);
}

ZScopedSuperUser::~ZScopedSuperUser()
{
    if (auto element = juce::parseXML(saved))
        ZSystemSettings::Zget().ZreadSettings(*element);
}
