#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

/** What a piece of project file work shares with the thread that waits for it: how far it is, and
    the request to give up (a load then fails between two of the project's elements). */
struct ZProjectLoadControl
{
    /** 0 to 1: the share of the project's elements read; 0 while the work cannot tell. */
    std::atomic<float> progress { 0.0f };
    std::atomic<bool> abort { false };
    /** The loading thread's own count of the project's elements. */
    int elementsRead = 0;
    int elementsInAll = 0;
};

/** Runs a piece of project file work: reading or writing a project file. */
using ZProjectFileWorkRunner =
    std::function<void(const juce::File& file, const std::function<void(ZProjectLoadControl&)>& work)>;

/** Installs how project file work runs (empty: on the calling thread, the default). The program's
    window installs a runner that runs the work on a thread of its own while the window takes no
    input and shows how far it is, and returns once the work has ended. Message thread. */
inline ZProjectFileWorkRunner& ZgetProjectFileWorkRunner()
{
    static ZProjectFileWorkRunner runner;
    return runner;
}

/** Runs the work through the installed runner. The work may run on another thread: it touches
    only what the caller gave it, and the caller's model changes nowhere else meanwhile. */
inline void ZrunProjectFileWork(const juce::File& file, const std::function<void(ZProjectLoadControl&)>& work)
{
    // Copied: a runner may be replaced while the work it runs lets the message loop go on.
    const auto runner = ZgetProjectFileWorkRunner();
    if (runner)
    {
        runner(file, work);
        return;
    }
    ZProjectLoadControl control;
    work(control);
}

/** For its lifetime, a project loaded on this thread reports to the control and stops when it
    asks. */
class ZScopedProjectLoadControl
{
public:
    explicit ZScopedProjectLoadControl(ZProjectLoadControl& control) noexcept : previous(current())
    {
        current() = &control;
    }
    ~ZScopedProjectLoadControl() { current() = previous; }
    ZScopedProjectLoadControl(const ZScopedProjectLoadControl&) = delete;
    ZScopedProjectLoadControl& operator=(const ZScopedProjectLoadControl&) = delete;

    /** The control of this thread's load; null when none is reported. */
    static ZProjectLoadControl* ZgetCurrent() noexcept { return current(); }

private:
    static ZProjectLoadControl*& current() noexcept
    {
        thread_local ZProjectLoadControl* control = nullptr;
        return control;
    }

    ZProjectLoadControl* previous;
};
