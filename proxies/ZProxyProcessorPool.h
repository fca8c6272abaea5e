#pragma once

#include "net/ZNetworkTickRegistration.h"
#include "net/ZNetworkTimerListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>
#include <vector>

class ZBaseProxy;

/** One pooled thread that runs remote commands of proxies, one at a time: the pool hands it out
    busy, ZsetCommand gives it the proxy, the command and its arguments, ZstartCommand wakes it.
    After the command it drops the arguments (and with them its references to images) and
    returns to the pool idle. It sleeps on the thread's own notify event, so whoever stops it
    (the pool, or the network clean-up for a retired one) wakes it the usual way. */
class ZProxyProcessor final : private juce::Thread
{
public:
    static constexpr const char* threadName = "Proxy_Processor";

    ZProxyProcessor();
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
    pool holds its maximum of threads (64 unless set otherwise) or a thread cannot start. Once
    ZdeleteInstance ran at shutdown, ZgetInstance answers null, so a late caller (a timer tick of a
    proxy that is going away) fails with its log line instead of starting the pool again. Any
    thread may call it.

    A burst of commands leaves many idle threads behind. While the pool exists it is on the
    network tick, which keeps the eight most recently used idle processors and retires every other
    one that has been idle for 60 ticks (60 s); the network clean-up thread stops and deletes what
    is retired, so the tick never waits for a thread.

    Lock order: the network timer's lock (a tick), then the pool's lock. The instance lock is never
    held while the pool joins or leaves the tick.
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

    mutable ZCriticalSection lock;
    std::vector<std::unique_ptr<ZProxyProcessor>> processors;
    int maximumProcessors = defaultMaximumProcessors;

    ZNetworkTickRegistration tick { *this };
    // Held by the creator until the pool is on the tick, so ZdeleteInstance never takes it off
    // (and deletes it) half-way.
    std::mutex registering;

    JUCE_DECLARE_NON_COPYABLE (ZProxyProcessorPool)
};
