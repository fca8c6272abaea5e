#pragma once

#include <juce_core/juce_core.h>

#include "platform/ZPlatformTime.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

/** Points the user application data folder at a fresh temporary folder for its lifetime, then back
    at the folder it pointed to before (so these nest). */
class ZTestAppDataFolder
{
public:
    ZTestAppDataFolder();
    ~ZTestAppDataFolder();

    const juce::File& ZgetFolder() const noexcept { return folder; }

private:
    juce::File folder;
    juce::File previousFolder;
};

/** A fresh temporary folder, removed with everything in it when the object goes. */
class ZTempFolder
{
public:
    ZTempFolder();
    ~ZTempFolder();

    const juce::File& ZgetFolder() const noexcept { return folder; }
    juce::File ZgetChildFile(const juce::String& name) const { return folder.getChildFile(name); }

private:
    juce::File folder;
};

/** Sets the process's numeric locale to one with a decimal comma and a dot for thousands for its
    lifetime, then back. The locale is compiled into a temporary folder with localedef, so tests of
    locale independence never pass for want of a generated system locale. ZisActive() is false when
    it could not be made (the test should fail, not skip). */
class ZScopedCommaLocale
{
public:
    ZScopedCommaLocale();
    ~ZScopedCommaLocale();

    bool ZisActive() const noexcept { return active; }
    /** What localedef said, for the failure message when the locale could not be made. */
    const juce::String& ZgetOutput() const noexcept { return output; }

private:
    ZTempFolder folder;
    std::string previous;
    juce::String output;
    bool active = false;
};

/** The checkout the tests were built from, for tests that read its scripts, tables and corpora.
    Only tests/ZSourceTree.cpp knows the path, so the other test objects stay alike across checkouts
    and share the compiler cache. */
juce::File ZgetSourceTreeFolder();

/** The build folder of this test binary, for tests that read what the build made from the sources
    (the resources it generates). */
juce::File ZgetBuildTreeFolder();

// Time bounds in tests use ZthreadCPUMilliseconds (platform/ZPlatformTime.h) rather than the wall
// clock: a shared machine under load stretches the wall clock, not the work done.

/** The whole content of a file as bytes in a string (no text conversion). */
std::string ZreadFileBytes(const juce::File& file);

/** True when a display is available, so window tests can run; they skip otherwise. */
bool ZhasDisplay();

/** Every embedded XML file (resources named "..._xml"): its name and bytes. */
std::vector<std::pair<juce::String, std::string>> ZembeddedXMLFiles();

/** Runs the message loop for the given time, so timers and async messages are delivered. */
void ZpumpMessages(int milliseconds);

/** Runs the message loop for the given time the way the program's own loop runs: asleep until a
    message or event comes. `ZpumpMessages` looks every millisecond, which costs a few percent of a
    core by itself; benchmarks that measure the process's CPU use this one. */
void ZpumpMessagesAsleep(int milliseconds);

/** CPU time used by the whole process so far (user and system, all threads), in milliseconds:
    what the CPU figures of the network benchmarks count. */
double ZprocessCPUMilliseconds();

/** Runs the message loop until the condition holds or the time is up; returns the condition. */
bool ZpumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

/** Runs an outside program that checks the program's output, and waits for it. Gives its exit code
    and its standard output and error in `output`; -1 when it cannot be started or does not end
    within the time. */
int ZrunProcess(const juce::StringArray& arguments, juce::String& output, int timeoutMs = 60000);

/** The same, returning the output; exitCode is 255 when the program could not run to its end. */
juce::String ZrunTool(const juce::StringArray& arguments, juce::uint32& exitCode, int timeoutMs = 60000);

/** Runs Debian's python3 (which sees Debian's python modules) with a script; its output, trimmed. */
juce::String ZrunPython(const juce::String& script, juce::uint32& exitCode);

/** Runs an independent checker (a script of tests/sim) as "check FILE", the file holding the cases
    as JSON; its output, trimmed. */
juce::String ZrunSimChecker(const juce::File& script, const juce::var& cases, juce::uint32& exitCode);

/** Runs an action when the running test ends: test doubles installed for one test are removed
    this way. The test main ends the scope after every test (ZendTestScope); the actions run
    newest first. */
void ZatTestEnd(std::function<void()> action);
void ZendTestScope();

/** Makes the running program a super user (or not) for its lifetime; the settings as they were
    come back afterwards. */
class ZScopedSuperUser final
{
public:
    explicit ZScopedSuperUser(bool superUser);
    ~ZScopedSuperUser();

private:
    juce::String saved;
};

#include "app/ZAlerts.h"
#include "platform/ZThreadCheck.h"

#include <deque>
#include <optional>

/** Answers the program's alert boxes from a queue and records what was asked, so tests never
    block on a window. Installed for its lifetime (the one it replaces comes back afterwards); an
    unexpected box gets 0 (Cancel/No). The test main installs one for the whole run, so no test
    ever opens a modal box. */
class ZScriptedAlerts final : public ZAlertHandler
{
public:
    struct Shown
    {
        Kind kind;
        juce::String title, text;
        Icon icon = Icon::none;
        juce::StringArray buttons;
        /** A prompt's text on entry; empty for a masked prompt, whose length only is kept. */
        juce::String input;
        int inputLength = 0;
        bool masked = false;
    };

    ZScriptedAlerts() : previous(ZsetAlertHandler(this)) {}
    ~ZScriptedAlerts() override { ZsetAlertHandler(previous); }

    void ZqueueAnswer(int answer) { answers.push_back(answer); }

    /** The text a confirmed prompt gives back (the next one in order); without one, a confirmed
        prompt keeps the caller's text, as if Ok was pressed at once. */
    void ZqueueInput(const juce::String& text) { inputs.push_back(text); }

    int ZshowAlert(const Box& box) override
    {
        shown.push_back({ box.kind, box.title, box.message, box.icon, box.buttons, {}, 0, false });
        return nextAnswer();
    }

    bool ZshowUserInput(const Box& box, juce::String& text, bool masked) override
    {
        shown.push_back({ box.kind, box.title, box.message, box.icon, box.buttons, masked ? juce::String() : text,
                          text.length(), masked });
        if (nextAnswer() == 0)
            return false;
        if (! inputs.empty())
        {
            text = inputs.front();
            inputs.pop_front();
        }
        return true;
    }

    /** The next chooser confirms this file, or for a folder chooser this folder (in order);
        without a queued answer a chooser is cancelled. */
    void ZqueueFile(const juce::File& file) { files.emplace_back(file); }
    /** The next chooser is cancelled. */
    void ZqueueFileCancel() { files.emplace_back(std::nullopt); }

    bool ZchooseFile(const FileRequest& request, juce::File& chosen) override
    {
        chooserRequests.push_back(request);
        if (files.empty())
            return false;
        const auto answer = files.front();
        files.pop_front();
        if (! answer.has_value())
            return false;
        chosen = *answer;
        return true;
    }

    std::vector<Shown> shown;
    /** Every chooser asked, in order. */
    std::vector<FileRequest> chooserRequests;

    /** Runs while a box is up, before it is answered: what the program does meanwhile. */
    std::function<void(const Shown&)> whileShown;

private:
    int nextAnswer()
    {
        // Every kind of box, prompts too, lets the program run while it is up.
        if (whileShown)
            whileShown(shown.back());
        if (answers.empty())
            return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    ZAlertHandler* previous = nullptr;
    std::deque<int> answers;
    std::deque<juce::String> inputs;
    std::deque<std::optional<juce::File>> files;
};

/** Makes a failed message-thread check fail the running test, whichever thread it fires on (the
    default handler only logs). Installed for its lifetime; the test main installs one for the whole
    run. */
class ZThreadCheckFailsTest final
{
public:
    ZThreadCheckFailsTest() : previous(ZsetThreadCheckHandler(&fail)) {}
    ~ZThreadCheckFailsTest() { ZsetThreadCheckHandler(previous); }

private:
    static void fail(const ZThreadCheckFailure& failure);

    ZThreadCheckHandler previous = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ZThreadCheckFailsTest)
};
