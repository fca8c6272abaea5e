#pragma once

#include "net/ZNetworkTickRegistration.h"
#include "net/ZNetworkTimerListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class ZBaseProxy;

/** The commands that wait for a processor while every thread the pool may hold is busy, oldest
    first. Shared by the pool and its processors, so a processor handed to the network clean-up
    after the pool went still finds it (closed and empty). */
struct ZProxyCommandBacklog
{
    struct Entry
    {
        ZBaseProxy* proxy = nullptr;
        int command = 0;
        juce::Array<juce::var> arguments;
    };

    std::mutex lock;
    std::deque<Entry> entries;
    bool closed = false;
};

/** One pooled thread that runs remote commands of proxies, one at a time: the pool hands it out
    busy, ZsetCommand gives it the proxy, the command and its arguments, ZstartCommand wakes it.
    After the command it drops the arguments (and with them its references to images) and
    returns to the pool idle. It sleeps on the thread's own notify event, so whoever stops it
    (the pool, or the network clean-up for a retired one) wakes it the usual way. */
class ZProxyProcessor final : private juce::Thread
{
public:
    static constexpr const char* threadName = "Proxy_Processor";

    /** `backlog` is where the processor looks for the next command before it goes idle. */
    explicit ZProxyProcessor(std::shared_ptr<ZProxyCommandBacklog> backlog);
    ~ZProxyProcessor() override;

    /** Prepares one run; the proxy has counted the command already. */
    void ZsetCommand(ZBaseProxy* proxy, int command, const juce::Array<juce::var>& arguments);
    void ZstartCommand();

    bool ZisBusy() const noexcept { return busy.load(); }

private:
    friend class ZProxyProcessorPool;

    bool startThreadIfNeeded();
    void requestStop();
    void run() override;

    const std::shared_ptr<ZProxyCommandBacklog> backlog;
    ZCriticalSection lock;
    ZBaseProxy* proxy = nullptr;
    int command = 0;
    juce::Array<juce::var> arguments;
    bool pending = false;
    std::atomic<bool> busy { true };
    // Guarded by the pool's lock: reset when handed out, counted up by the network tick.
    int idleTicks = 0;

    JUCE_DECLARE_NON_COPYABLE (ZProxyProcessor)
};

/** The process-wide pool of proxy processors.

    ZgetProcessor gives an idle processor marked busy, or starts a new one; none (null) when the
    pool holds its maximum of threads (64 unless set otherwise) or a thread cannot start.
    ZrunCommand does the same for one command but, with every thread busy at the maximum, queues
    the command (up to 4096 waiting) for the first processor that finishes: a push to more devices
    than the pool has threads loads them all, a few at a time. Once
    ZdeleteInstance ran at shutdown, ZgetInstance answers null, so a late caller (a timer tick of a
    proxy that is going away) fails with its log line instead of starting the pool again. Any
    thread may call it.

    A burst of commands leaves many idle threads behind. While the pool exists it is on the
    network tick, which keeps the eight most recently used idle processors and retires every other
    one that has been idle for 60 ticks (60 s); the network clean-up thread stops and deletes what
    is retired, so the tick never waits for a thread.

    Lock order: the network timer's lock (a tick), then the pool's lock, then the backlog's lock.
    A processor takes only the backlog's lock, and decides under it whether it takes the next
    waiting command or goes idle, so a command is never left waiting while a processor idles. The
    instance lock is never held while the pool joins or leaves the tick.
*/
class ZProxyProcessorPool : public ZNetworkTimerListener
{
public:
    static constexpr int defaultMaximumProcessors = 64;
    /** Idle processors kept however long they idle. */
    static constexpr int keptIdleProcessors = 8;
    /** Ticks an idle processor beyond those kept waits before it retires. */
    static constexpr int idleTicksBeforeRetiring = 60;
    /** How long ZdeleteInstance waits for all threads together to end. */
    static constexpr int defaultStopLimitMs = 10000;
    static constexpr int defaultMaximumBacklog = 4096;

    /** The pool, made on first use; null after ZdeleteInstance. */
    static ZProxyProcessorPool* ZgetInstance();

    /** Leaves the network tick, stops every thread and refuses new ones. Running commands finish
        first, all within stopLimitMs together; a thread still running then is logged and handed
        to the network clean-up, which deletes it once it ends. A thread is never killed. */
    static void ZdeleteInstance(int stopLimitMs = defaultStopLimitMs);

    /** Lets ZgetInstance make a pool again after ZdeleteInstance (a program that starts its
        services again). */
    static void ZallowRestart();

    ~ZProxyProcessorPool() override;

    ZProxyProcessor* ZgetProcessor();

    /** Runs the command (which the proxy has counted) on an idle or new processor, or queues it
        while every thread is busy. False, with nothing run or queued, when the backlog is full, the
        pool is stopping or a thread cannot start. A command still queued when the pool stops is
        dropped: its count is ended and the drop logged. */
    bool ZrunCommand(ZBaseProxy* proxy, int command, const juce::Array<juce::var>& arguments);

    void ZsetMaximumBacklog(int maximum);
    int ZgetNumWaitingCommands() const;

    void ZsetMaximumProcessors(int maximum);
    int ZgetMaximumProcessors() const;
    int ZgetNumProcessors() const;
    int ZgetNumIdleProcessors() const;

    /** One network tick: counts idle time and retires what idled too long. */
    void ZnetworkTimerCallback() override;

private:
    ZProxyProcessorPool() = default;

    /** Asks every thread to end and waits up to the limit; logs and hands over those still running. */
    void stopAll(int stopLimitMs);
    /** Under the pool's lock: an idle processor claimed busy, or a new one; null at the maximum or
        when a thread cannot start. */
    ZProxyProcessor* claimProcessor();

    mutable ZCriticalSection lock;
    std::vector<std::unique_ptr<ZProxyProcessor>> processors;
    int maximumProcessors = defaultMaximumProcessors;
    int maximumBacklog = defaultMaximumBacklog;
    const std::shared_ptr<ZProxyCommandBacklog> backlog = std::make_shared<ZProxyCommandBacklog>();

    ZNetworkTickRegistration tick { *this };
    // Held by the creator until the pool is on the tick, so ZdeleteInstance never takes it off
    // (and deletes it) half-way.
    std::mutex registering;

    JUCE_DECLARE_NON_COPYABLE (ZProxyProcessorPool)
};
