#pragma once

#include "net/ZListenerList.h"
#include "net/ZNetworkTimerListener.h"
#include "net/ZNetworkTiming.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>

/** The network tick: every registered ZNetworkTimerListener is called once per tick interval
    (1000 ms) on the message thread, from the last registered to the first.

    A watchdog thread ("ZNetworkTimerThrad") wakes once per interval and takes the interval off a
    budget that every tick refills (4000 ms); when the budget runs out while the manager is not
    stopping, the tick has stopped arriving: it logs "***** Detected failed timer, need to restart
    timer" and restarts the timer. The watchdog ends with shutdown, and from then on ZgetInstance
    answers null for good, so objects that register late run without ticks instead of bringing a
    manager back during shutdown.

    The process's manager comes from ZgetInstance and goes with ZshutdownInstance (the shutdown
    sequence). Tests construct managers of their own with a flag of their own in place of the
    process's "manager has exited" flag.

    Lock order: the manager's lock (held for a whole tick) before whatever listeners take.
*/
class ZNetworkTimerManager final : private juce::Timer, private juce::Thread
{
public:
    static constexpr const char* threadName = "ZNetworkTimerThrad";

    /** The process's manager, made and started on first use; null once its watchdog has ended
        (shutdown). Any thread; callers test for null and then skip their registration. */
    static ZNetworkTimerManager* ZgetInstance();

    /** The shutdown of the process's manager, on the message thread: stops the ticks, ends the
        watchdog (waiting up to the watchdog's stop limit) and deletes the manager. ZgetInstance
        answers null afterwards. */
    static void ZshutdownInstance();

    /** Lets ZgetInstance make a manager again after ZshutdownInstance: a program that starts its
        network again, and tests of the shutdown. */
    static void ZallowRestart();

    /** Builds a manager that neither ticks nor watches (Zstart does). exitedFlag is set when its
        watchdog ends; it must outlive the manager. */
    explicit ZNetworkTimerManager(std::atomic<bool>& exitedFlag);
    ~ZNetworkTimerManager() override;

    /** Starts the timer and the watchdog and fills the budget. Message thread. */
    void Zstart();

    /** Under the manager's lock; null and listeners already registered are ignored. Any thread;
        from another thread they wait until a tick in progress is over. */
    void ZaddListener(ZNetworkTimerListener* listener);
    void ZremoveListener(ZNetworkTimerListener* listener);

    /** One tick, as the timer delivers it: refills the budget and, unless the manager is stopped,
        calls every listener. Message thread. */
    void ZdeliverTick();

    /** The first step of shutdown: no listener is called any more and the watchdog ends at its
        next wake-up. Any thread. */
    void ZbeginShutdown() noexcept { stopped = true; }

    /** Asks the watchdog to end and waits up to limitMs; false when it is still running. Never
        kills it. */
    bool ZstopWatchdog(int limitMs);

    bool ZisStopped() const noexcept { return stopped.load(); }
    int ZgetTickBudget() const noexcept { return tickBudget.load(); }
    /** How often the watchdog restarted the timer. */
    int ZgetRestartCount() const noexcept { return restarts.load(); }
    int ZgetNumListeners() const { return listeners.Zsize(); }

private:
    void timerCallback() override;
    void run() override;

    const ZNetworkTiming timing;
    ZCriticalSection lock;
    ZListenerList<ZNetworkTimerListener> listeners { lock };
    // Written by the message thread and the watchdog without the lock.
    std::atomic<bool> stopped { true };
    std::atomic<int> tickBudget { 0 };
    std::atomic<int> restarts { 0 };
    std::atomic<bool>& exited;

    JUCE_DECLARE_NON_COPYABLE(ZNetworkTimerManager)
};
