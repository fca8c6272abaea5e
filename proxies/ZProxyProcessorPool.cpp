#include "proxies/ZProxyProcessorPool.h"

#include "app/ZLog.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "proxies/ZBaseProxy.h"

#include <algorithm>

namespace
{
ZCriticalSection& instanceLock()
{
    static ZCriticalSection lock;
    return lock;
}

std::unique_ptr<ZProxyProcessorPool>& instanceSlot()
{
    static std::unique_ptr<ZProxyProcessorPool> pool;
    return pool;
}

bool& shutDown()
{
    static bool flag = false;
    return flag;
}
} // namespace

//==============================================================================
ZProxyProcessor::ZProxyProcessor() : juce::Thread(threadName) {}

ZProxyProcessor::~ZProxyProcessor()
{
    requestStop();
    // Deleted only once its thread ended (the pool and the network clean-up wait first), so this
    // returns at once; a thread is never killed.
    waitForThreadToExit(-1);
}

bool ZProxyProcessor::startThreadIfNeeded()
{
    if (isThreadRunning())
        return true;
    return startThread();
}

void ZProxyProcessor::requestStop()
{
    signalThreadShouldExit();
    notify();
}

void ZProxyProcessor::ZsetCommand(ZBaseProxy* proxyToUse, int commandToRun, const juce::Array<juce::var>& args)
{
    const ZScopedLock sl(lock);
    proxy = proxyToUse;
    command = commandToRun;
    arguments = args;
}

void ZProxyProcessor::ZstartCommand()
{
    {
        const ZScopedLock sl(lock);
        pending = true;
    }
    notify();
}

void ZProxyProcessor::run()
{
    while (! threadShouldExit())
    {
        wait(-1);

        ZBaseProxy* runProxy = nullptr;
        int runCommand = 0;
        juce::Array<juce::var> runArguments;
        {
            const ZScopedLock sl(lock);
            if (! pending)
                continue;
            pending = false;
            runProxy = std::exchange(proxy, nullptr);
            runCommand = command;
            runArguments.swapWith(arguments);
        }

        if (runProxy != nullptr)
        {
            runProxy->ZperformRemoteCommand(runCommand, runArguments);
            runArguments.clear();
            runProxy->endCommand();
        }
        busy = false;
    }

    // A command handed over while the pool stopped this thread is dropped, never left counted:
    // its proxy's owner would otherwise wait for it for ever.
    ZBaseProxy* dropped = nullptr;
    int droppedCommand = 0;
    {
        const ZScopedLock sl(lock);
        if (pending)
            dropped = std::exchange(proxy, nullptr);
        droppedCommand = command;
        pending = false;
        arguments.clear();
    }
    if (dropped != nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProxyProcessor::run: Command " + juce::String(droppedCommand)
                                        + " dropped: the processor pool is stopping");
        dropped->endCommand();
    }
}

//==============================================================================
ZProxyProcessorPool* ZProxyProcessorPool::ZgetInstance()
{
    ZProxyProcessorPool* made = nullptr;
    std::unique_lock<std::mutex> registration;
    {
        const ZScopedLock sl(instanceLock());
        if (shutDown())
            return nullptr;
        auto& slot = instanceSlot();
        if (slot != nullptr)
            return slot.get();
        slot.reset(new ZProxyProcessorPool());
        made = slot.get();
        registration = std::unique_lock<std::mutex>(made->registering);
    }
    // Outside the instance lock: joining waits for a tick in progress, and a tick may queue
    // commands (which asks for the instance).
    made->tick.Zregister();
    return made;
}

void ZProxyProcessorPool::ZdeleteInstance(int stopLimitMs)
{
    std::unique_ptr<ZProxyProcessorPool> pool;
    {
        const ZScopedLock sl(instanceLock());
        shutDown() = true;
        pool = std::move(instanceSlot());
    }
    if (pool == nullptr)
        return;

    {
        const std::lock_guard<std::mutex> madeCompletely(pool->registering);
    }
    pool->tick.Zunregister();
    pool->stopAll(stopLimitMs);
}

void ZProxyProcessorPool::ZallowRestart()
{
    const ZScopedLock sl(instanceLock());
    shutDown() = false;
}

ZProxyProcessorPool::~ZProxyProcessorPool()
{
    tick.Zunregister();
    stopAll(defaultStopLimitMs);
}

void ZProxyProcessorPool::stopAll(int stopLimitMs)
{
    std::vector<std::unique_ptr<ZProxyProcessor>> stopping;
    {
        const ZScopedLock sl(lock);
        stopping.swap(processors);
    }

    for (auto& processor : stopping)
        processor->requestStop();

    const auto start = juce::Time::getMillisecondCounter();
    for (auto& processor : stopping)
    {
        const int spent = (int) (juce::Time::getMillisecondCounter() - start);
        if (processor->waitForThreadToExit(juce::jmax(0, stopLimitMs - spent)))
        {
            processor.reset();
            continue;
        }
        ZwriteLogString(ZLOG_ERROR,
                        "ZProxyProcessorPool::ZdeleteInstance: A processor thread has not ended within "
                            + juce::String(stopLimitMs) + " ms; it is left to end its command");
        // Its command still uses it: the clean-up deletes it once the thread has ended.
        ZNetworkThreadCleanupManager::ZretireThread(std::unique_ptr<juce::Thread>(processor.release()));
    }
}

void ZProxyProcessorPool::ZnetworkTimerCallback()
{
    std::vector<std::unique_ptr<ZProxyProcessor>> retiring;
    {
        const ZScopedLock sl(lock);
        std::vector<ZProxyProcessor*> idle;
        for (auto& processor : processors)
            if (! processor->busy.load())
            {
                ++processor->idleTicks;
                idle.push_back(processor.get());
            }

        if ((int) idle.size() <= keptIdleProcessors)
            return;

        // The most recently used stay: they are the ones the next burst finds warm.
        std::stable_sort(idle.begin(), idle.end(),
                         [](const ZProxyProcessor* a, const ZProxyProcessor* b)
                         { return a->idleTicks < b->idleTicks; });
        for (size_t i = keptIdleProcessors; i < idle.size(); ++i)
        {
            auto* processor = idle[i];
            bool wasIdle = false;
            // Claimed like a hand-out, so it cannot be given a command on its way out.
            if (processor->idleTicks < idleTicksBeforeRetiring
                || ! processor->busy.compare_exchange_strong(wasIdle, true))
                continue;
            const auto found = std::find_if(processors.begin(), processors.end(),
                                            [processor](const auto& held) { return held.get() == processor; });
            retiring.push_back(std::move(*found));
            processors.erase(found);
        }
    }

    for (auto& processor : retiring)
    {
        processor->requestStop();
        ZNetworkThreadCleanupManager::ZretireThread(std::unique_ptr<juce::Thread>(processor.release()));
    }
}

ZProxyProcessor* ZProxyProcessorPool::ZgetProcessor()
{
    const ZScopedLock sl(lock);
    for (auto& processor : processors)
    {
        bool idle = false;
        if (processor->busy.compare_exchange_strong(idle, true))
        {
            processor->idleTicks = 0;
            return processor.get();
        }
    }

    if ((int) processors.size() >= maximumProcessors)
        return nullptr;

    auto processor = std::make_unique<ZProxyProcessor>();
    if (! processor->startThreadIfNeeded())
    {
        ZwriteLog(ZLOG_ERROR, "ZProxyProcessorPool::ZgetProcessor: Cannot start a processor thread");
        return nullptr;
    }
    processors.push_back(std::move(processor));
    return processors.back().get();
}

void ZProxyProcessorPool::ZsetMaximumProcessors(int maximum)
{
    const ZScopedLock sl(lock);
    maximumProcessors = juce::jmax(1, maximum);
}

int ZProxyProcessorPool::ZgetMaximumProcessors() const
{
    const ZScopedLock sl(lock);
    return maximumProcessors;
}

int ZProxyProcessorPool::ZgetNumProcessors() const
{
    const ZScopedLock sl(lock);
    return (int) processors.size();
}

int ZProxyProcessorPool::ZgetNumIdleProcessors() const
{
    const ZScopedLock sl(lock);
    return (int) std::count_if(processors.begin(), processors.end(),
                               [](const auto& processor) { return ! processor->busy.load(); });
}
