#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <deque>
#include <functional>

/** Runs jobs that only read and write files (packing a project archive of tens of megabytes) one
    after another on a thread of its own ("File Job Thread"), so the message thread never waits for
    a big file and nobody ever waits for a job: a job hands its result back with
    MessageManager::callAsync, and whoever asked for it may be gone by then (it checks a
    SafePointer or the like on the message thread and drops the result).

    The jobs run in the order given, so two jobs that use one scratch file never meet. A job must
    end by itself; it is never interrupted.

    The process's thread comes from ZgetInstance (made and started on first use, thread-safely)
    and goes with ZshutdownInstance, which runs what is still queued and then ends the thread, at
    shutdown while the message manager still exists; tests call ZallowRestart.
*/
class ZFileJobThread final : private juce::Thread
{
public:
    static constexpr const char* threadName = "File Job Thread";

    /** The process's thread, made and started on first use; null after ZshutdownInstance. Any
        thread. */
    static ZFileJobThread* ZgetInstance();

    /** Queues the job on the process's thread; after the shutdown, when there is none, runs it on
        the calling thread (a log line says so). Any thread. */
    static void ZrunFileJob(std::function<void()> job);

    /** Runs the queued jobs, ends the thread and deletes it. */
    static void ZshutdownInstance();

    /** Lets ZgetInstance make a thread again after ZshutdownInstance (tests of the shutdown). */
    static void ZallowRestart();

    /** Builds a thread that is not started yet (Zstart). */
    ZFileJobThread();
    /** Runs Zshutdown when it has not run. */
    ~ZFileJobThread() override;

    void Zstart();

    /** Appends the job and wakes the thread; false (the job not taken) once shut down. A null job
        is taken and ignored. Any thread. */
    bool ZaddJob(std::function<void()> job);

    /** Lets the thread run what is queued, then ends it; jobs given afterwards are refused. */
    void Zshutdown();

    /** Jobs waiting, not counting one that runs. */
    int ZgetNumQueued() const;

private:
    void run() override;
    /** The next job, or none when the queue is empty. */
    std::function<void()> takeNext();

    mutable ZCriticalSection lock;
    std::deque<std::function<void()>> queue;
    bool shutDown = false;

    JUCE_DECLARE_NON_COPYABLE(ZFileJobThread)
};
