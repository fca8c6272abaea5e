#include "net/ZNetworkThreadCleanupManager.h"

#include "app/ZLog.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZProcessInstance.h"

#include <mutex>

namespace
{
constexpr std::int64_t slowStopMs = 200;

ZProcessInstance<ZNetworkThreadCleanupManager>& processCleanupManager()
{
    static ZProcessInstance<ZNetworkThreadCleanupManager> slot;
    return slot;
}

/** Asks the thread to exit, wakes it and waits up to limitMs; true when it has ended. */
bool askToEndAndWait(juce::Thread& thread, int limitMs)
{
    thread.signalThreadShouldExit();
    thread.notify();
    return thread.waitForThreadToExit(limitMs);
}

/** A thread that would not end: it is never deleted (that would block or kill it), so the last
    reference is kept for the rest of the process. */
void keepRunningThread(std::shared_ptr<juce::Thread> thread)
{
    new std::shared_ptr<juce::Thread>(std::move(thread));
}

/** Retirement without a manager (after shutdown): on the caller's thread, same limit, never a
    kill. */
void stopHere(std::shared_ptr<juce::Thread> thread, int limitMs)
{
    if (thread == nullptr || askToEndAndWait(*thread, limitMs))
        return;
    ZwriteLogString(ZLOG_ERROR,
                    "ZNetworkThreadCleanupManager::ZretireThread: **** Thread did not stop within "
                        + juce::String(limitMs) + "ms after shutdown, left running");
    keepRunningThread(std::move(thread));
}
} // namespace

ZNetworkThreadCleanupManager* ZNetworkThreadCleanupManager::ZgetInstance()
{
    return processCleanupManager().Zget([](ZNetworkThreadCleanupManager& made) { made.Zstart(); });
}

void ZNetworkThreadCleanupManager::ZretireThread(std::shared_ptr<juce::Thread> thread)
{
    if (auto* manager = ZgetInstance())
        manager->ZaddThread(std::move(thread));
    else
        stopHere(std::move(thread), ZgetNetworkTiming().threadStopLimitMs);
}

void ZNetworkThreadCleanupManager::ZshutdownInstance()
{
    // Outside the slot's lock: a thread being stopped may retire another one (ZretireThread).
    if (const auto ending = processCleanupManager().ZtakeForShutdown())
        ending->Zshutdown();
}

void ZNetworkThreadCleanupManager::ZallowRestart()
{
    processCleanupManager().ZallowRestart();
}

ZNetworkThreadCleanupManager::ZNetworkThreadCleanupManager() : juce::Thread(threadName), timing(ZgetNetworkTiming()) {}

ZNetworkThreadCleanupManager::~ZNetworkThreadCleanupManager()
{
    Zshutdown();
}

void ZNetworkThreadCleanupManager::Zstart()
{
    startThread();
}

void ZNetworkThreadCleanupManager::ZaddThread(std::shared_ptr<juce::Thread> thread)
{
    if (thread == nullptr)
        return;
    {
        const ZScopedLock sl(lock);
        if (! shutDown)
        {
            queue.push_back(std::move(thread));
            notify();
            return;
        }
    }
    stopHere(std::move(thread), timing.threadStopLimitMs);
}

int ZNetworkThreadCleanupManager::ZgetNumQueued() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(queue.size());
}

int ZNetworkThreadCleanupManager::ZgetNumWaitingToEnd() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(waitingToEnd.size());
}

void ZNetworkThreadCleanupManager::Zshutdown()
{
    {
        const ZScopedLock sl(lock);
        if (shutDown)
            return;
        shutDown = true;
    }

    // The manager's own thread waits at most one stop limit at a time, so this ends.
    signalThreadShouldExit();
    notify();
    waitForThreadToExit(-1);

    for (;;)
    {
        std::shared_ptr<juce::Thread> next;
        {
            const ZScopedLock sl(lock);
            if (queue.empty())
                break;
            next = std::move(queue.front());
            queue.pop_front();
        }
        retire(std::move(next));
    }

    std::vector<std::shared_ptr<juce::Thread>> last;
    {
        const ZScopedLock sl(lock);
        last.swap(waitingToEnd);
    }
    for (auto& thread : last)
    {
        if (thread->waitForThreadToExit(timing.threadStopLimitMs))
            continue;
        ZwriteLog(ZLOG_ERROR,
                  "ZNetworkThreadCleanupManager::Zshutdown: **** Thread still running at shutdown, "
                  "left running");
        keepRunningThread(std::move(thread));
    }
}

void ZNetworkThreadCleanupManager::run()
{
    while (! threadShouldExit())
    {
        bool idle = false;
        {
            const ZScopedLock sl(lock);
            idle = queue.empty();
        }
        if (idle)
            wait(timing.cleanupIdleWaitMs);

        deleteThoseThatEnded();

        std::shared_ptr<juce::Thread> next;
        {
            const ZScopedLock sl(lock);
            if (! queue.empty())
            {
                next = std::move(queue.front());
                queue.pop_front();
            }
        }
        if (next != nullptr)
            retire(std::move(next));
    }
}

void ZNetworkThreadCleanupManager::retire(std::shared_ptr<juce::Thread> thread)
{
    const auto start = ZmonotonicMilliseconds();
    const bool ended = askToEndAndWait(*thread, timing.threadStopLimitMs);
    const auto elapsed = ZmonotonicMilliseconds() - start;

    if (! ended)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZNetworkThreadCleanupManager::run: **** Thread did not stop within "
                            + juce::String(timing.threadStopLimitMs) + "ms, kept until it ends");
        const ZScopedLock sl(lock);
        waitingToEnd.push_back(std::move(thread));
        return;
    }

    if (elapsed > slowStopMs)
        ZwriteLogString(ZLOG_ERROR,
                        "ZNetworkThreadCleanupManager::run: **** Thread stopped using more than 200ms : "
                            + juce::String(elapsed));
    thread.reset();
}

void ZNetworkThreadCleanupManager::deleteThoseThatEnded()
{
    std::vector<std::shared_ptr<juce::Thread>> ended;
    {
        const ZScopedLock sl(lock);
        for (auto it = waitingToEnd.begin(); it != waitingToEnd.end();)
        {
            if ((*it)->isThreadRunning())
                ++it;
            else
            {
                ended.push_back(std::move(*it));
                it = waitingToEnd.erase(it);
            }
        }
    }
    // Deleted outside the lock: a thread's destructor may retire another thread.
}
