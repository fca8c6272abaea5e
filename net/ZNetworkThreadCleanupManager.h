#pragma once

#include "net/ZNetworkTiming.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <deque>
#include <memory>
#include <vector>

/** Stops and deletes threads that transport objects retire (a TCP client connection, a TCP or UDP
    processor), on a thread of its own ("ZNetworkCleanupThrad"), so that the one retiring them
    (often the message thread inside a network tick, or a server thread) never waits for a thread
    to end.

    Threads are taken first in, first out. Each is asked to exit and woken, then given the stop
    limit (10000 ms) to end; one that needs more than 200 ms is logged. A thread is never killed
    and never deleted while it runs: one that has not ended within the limit is logged, kept aside
    and deleted once it has ended. The threads' own stop paths must therefore end their waits when
    asked (close their sockets or look at threadShouldExit within a read step).

    The process's manager comes from ZgetInstance (made and started on first use, thread-safely)
    and goes with ZshutdownInstance, after the network timer manager's; tests construct their own.
*/
class ZNetworkThreadCleanupManager final : private juce::Thread
{
public:
    static constexpr const char* threadName = "ZNetworkCleanupThrad";

    /** The process's manager, made and started on first use; null after ZshutdownInstance. Any
        thread. */
    static ZNetworkThreadCleanupManager* ZgetInstance();

    /** Hands a thread to the process's manager; after shutdown, when there is none, stops it here
        with the same limit and rules. For every transport object that retires a thread. A thread
        whose owner shares it (a TCP processor that a send still holds) is deleted by whoever
        lets it go last, always after it has ended. */
    static void ZretireThread(std::shared_ptr<juce::Thread> thread);

    /** The shutdown of the process's manager: ends its thread, then stops and deletes every thread
        still queued, in queue order, and deletes the manager. */
    static void ZshutdownInstance();

    /** Lets ZgetInstance make a manager again after ZshutdownInstance (tests of the shutdown). */
    static void ZallowRestart();

    /** Builds a manager whose thread is not started yet (Zstart). */
    ZNetworkThreadCleanupManager();
    /** Runs Zshutdown when it has not run. */
    ~ZNetworkThreadCleanupManager() override;

    void Zstart();

    /** Appends the thread to the queue and wakes the manager. The thread may still be running; the
        caller has already taken it out of its own tables and lists and does not touch it again.
        Any thread. */
    void ZaddThread(std::shared_ptr<juce::Thread> thread);

    /** Ends the manager's thread, then stops and deletes what is still queued, in order. */
    void Zshutdown();

    /** Threads waiting in the queue. */
    int ZgetNumQueued() const;
    /** Threads that did not end within the stop limit and are waiting to end. */
    int ZgetNumWaitingToEnd() const;

private:
    void run() override;
    void retire(std::shared_ptr<juce::Thread> thread);
    void deleteThoseThatEnded();

    const ZNetworkTiming timing;
    mutable ZCriticalSection lock;
    std::deque<std::shared_ptr<juce::Thread>> queue;
    std::vector<std::shared_ptr<juce::Thread>> waitingToEnd;
    bool shutDown = false;

    JUCE_DECLARE_NON_COPYABLE(ZNetworkThreadCleanupManager)
};
