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
ZProxyProcessor::ZProxyProcessor(std::shared_ptr<ZProxyCommandBacklog> commandBacklog)
    : juce::Thread(threadName), backlog(std::move(commandBacklog))
{
}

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

        for (;;)
        {
            if (runProxy != nullptr)
            {
                runProxy->ZperformRemoteCommand(runCommand, runArguments);
                runArguments.clear();
                runProxy->endCommand();
            }
            // The next waiting command, or idle: one decision under the backlog's lock, under which
            // a requester that found no idle processor queued its command.
            const std::lock_guard<std::mutex> waiting(backlog->lock);
            if (backlog->entries.empty())
            {
                busy = false;
                break;
            }
            auto& next = backlog->entries.front();
            runProxy = next.proxy;
            runCommand = next.command;
            runArguments.swapWith(next.arguments);
            backlog->entries.pop_front();
        }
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
    // Commands still waiting are dropped, never left counted: their proxies' owners would wait for
    // them for ever.
    std::deque<ZProxyCommandBacklog::Entry> dropped;
    {
        const std::lock_guard<std::mutex> waiting(backlog->lock);
        backlog->closed = true;
        dropped.swap(backlog->entries);
    }
    for (auto& entry : dropped)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProxyProcessorPool::ZdeleteInstance: Command " + juce::String(entry.command)
                                        + " dropped: the processor pool is stopping");
        entry.proxy->endCommand();
    }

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
    return claimProcessor();
}

ZProxyProcessor* ZProxyProcessorPool::claimProcessor()
{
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

    auto processor = std::make_unique<ZProxyProcessor>(backlog);
    if (! processor->startThreadIfNeeded())
    {
        ZwriteLog(ZLOG_ERROR, "ZProxyProcessorPool::ZgetProcessor: Cannot start a processor thread");
        return nullptr;
    }
    processors.push_back(std::move(processor));
    return processors.back().get();
}

bool ZProxyProcessorPool::ZrunCommand(ZBaseProxy* proxy, int command, const juce::Array<juce::var>& arguments)
{
    ZProxyProcessor* processor = nullptr;
    {
        const ZScopedLock sl(lock);
        {
            // An idle processor is claimed under the backlog's lock: a processor goes idle only
            // under it, once it found nothing waiting.
            const std::lock_guard<std::mutex> waiting(backlog->lock);
            if (backlog->closed)
                return false;
            if ((int) processors.size() >= maximumProcessors)
            {
                processor = claimProcessor();
                if (processor == nullptr)
                {
                    if ((int) backlog->entries.size() >= maximumBacklog)
                        return false;
                    backlog->entries.push_back({ proxy, command, arguments });
                    return true;
                }
            }
        }
        // Below the maximum nothing waits: an idle processor or a new one takes the command.
        if (processor == nullptr)
            processor = claimProcessor();
    }
    if (processor == nullptr)
        return false;
    processor->ZsetCommand(proxy, command, arguments);
    processor->ZstartCommand();
    return true;
}

void ZProxyProcessorPool::ZsetMaximumBacklog(int maximum)
{
    const ZScopedLock sl(lock);
    maximumBacklog = juce::jmax(0, maximum);
}

int ZProxyProcessorPool::ZgetNumWaitingCommands() const
{
    const std::lock_guard<std::mutex> waiting(backlog->lock);
    return (int) backlog->entries.size();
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
