#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class ZBaseProxy;

/** One pooled thread that runs remote commands of proxies, one at a time: the pool hands it out
    busy, ZsetCommand gives it the proxy, the command and its arguments, ZstartCommand wakes it.
    After the command it drops the arguments (and with them its references to images) and
    returns to the pool idle. */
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
    void stop();
    void run() override;

    ZCriticalSection lock;
    ZBaseProxy* proxy = nullptr;
    int command = 0;
    juce::Array<juce::var> arguments;
    bool pending = false;
    std::atomic<bool> busy { true };
    juce::WaitableEvent wake;

    JUCE_DECLARE_NON_COPYABLE (ZProxyProcessor)
};

/** The process-wide pool of proxy processors.

    ZgetProcessor gives an idle processor marked busy, or starts a new one; none (null) when the
    pool holds its maximum of threads (64 unless set otherwise) or a thread cannot start. Once
    ZdeleteInstance ran at shutdown, ZgetInstance answers null, so a late caller (a timer tick of a
    proxy that is going away) fails with its log line instead of starting the pool again. Any
    thread may call it.
*/
class ZProxyProcessorPool
{
public:
    static constexpr int defaultMaximumProcessors = 64;

    /** The pool, made on first use; null after ZdeleteInstance. */
    static ZProxyProcessorPool* ZgetInstance();

    /** Stops every thread (each finishes its command first) and refuses new ones. */
    static void ZdeleteInstance();

    /** Lets ZgetInstance make a pool again after ZdeleteInstance (a program that starts its
        services again). */
    static void ZallowRestart();

    ~ZProxyProcessorPool();

    ZProxyProcessor* ZgetProcessor();

    void ZsetMaximumProcessors(int maximum);
    int ZgetMaximumProcessors() const;
    int ZgetNumProcessors() const;

private:
    ZProxyProcessorPool() = default;

    mutable ZCriticalSection lock;
    std::vector<std::unique_ptr<ZProxyProcessor>> processors;
    int maximumProcessors = defaultMaximumProcessors;

    JUCE_DECLARE_NON_COPYABLE (ZProxyProcessorPool)
};
