#include "net/ZNetworkTimerManager.h"

#include "app/ZLog.h"
#include "net/ZNetworkNames.h"

#include <cstdio>
#include <memory>

namespace
{
constexpr const char* failedTimerText = "***** Detected failed timer, need to restart timer";
constexpr const char* exitedText = "****  ZNetworkTimerManager exited";

/** The process's manager and its "watchdog has ended" flag, guarded by ZNetworkTimerManagerLock. */
struct ProcessTimerManager
{
    std::unique_ptr<ZNetworkTimerManager> instance;
    std::atomic<bool> exited { false };
};

ProcessTimerManager& processTimerManager()
{
    static ProcessTimerManager manager;
    return manager;
}

void writeToStandardOutput(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

ZNetworkTimerManager* ZNetworkTimerManager::ZgetInstance()
{
    const ZScopedLock sl(ZNetworkTimerManagerLock());
    auto& process = processTimerManager();
    if (process.exited)
        return nullptr;

    if (process.instance == nullptr)
    {
        process.instance = std::make_unique<ZNetworkTimerManager>(process.exited);
        process.instance->Zstart();
    }
    return process.instance.get();
}

void ZNetworkTimerManager::ZshutdownInstance()
{
    ZNetworkTimerManager* manager = nullptr;
    {
        const ZScopedLock sl(ZNetworkTimerManagerLock());
        manager = processTimerManager().instance.get();
    }

    if (manager != nullptr)
    {
        manager->ZbeginShutdown();
        manager->ZstopWatchdog(manager->timing.watchdogStopLimitMs);
    }

    std::unique_ptr<ZNetworkTimerManager> ending;
    {
        const ZScopedLock sl(ZNetworkTimerManagerLock());
        auto& process = processTimerManager();
        // Also when the watchdog did not end in time: no manager is made again after shutdown.
        process.exited = true;
        ending = std::move(process.instance);
    }
}

void ZNetworkTimerManager::ZallowRestart()
{
    const ZScopedLock sl(ZNetworkTimerManagerLock());
    auto& process = processTimerManager();
    if (process.instance == nullptr)
        process.exited = false;
}

ZNetworkTimerManager::ZNetworkTimerManager(std::atomic<bool>& exitedFlag)
    : juce::Thread(threadName), timing(ZgetNetworkTiming()), exited(exitedFlag)
{
}

ZNetworkTimerManager::~ZNetworkTimerManager()
{
    stopped = true;
    // The watchdog wakes at least once per wake interval, so this wait is short.
    signalThreadShouldExit();
    notify();
    waitForThreadToExit(-1);
    stopTimer();
}

void ZNetworkTimerManager::Zstart()
{
    startTimer(timing.tickIntervalMs);
    startThread();
    tickBudget = timing.watchdogBudgetMs;
}

void ZNetworkTimerManager::ZaddListener(ZNetworkTimerListener* listener)
{
    listeners.Zadd(listener);
}

void ZNetworkTimerManager::ZremoveListener(ZNetworkTimerListener* listener)
{
    listeners.Zremove(listener);
}

void ZNetworkTimerManager::ZdeliverTick()
{
    const ZScopedLock sl(lock);
    tickBudget = timing.watchdogBudgetMs;
    if (stopped)
        return;
    listeners.ZcallLastToFirst([](ZNetworkTimerListener& listener) { listener.ZnetworkTimerCallback(); });
}

bool ZNetworkTimerManager::ZstopWatchdog(int limitMs)
{
    signalThreadShouldExit();
    notify();
    return waitForThreadToExit(limitMs);
}

void ZNetworkTimerManager::timerCallback()
{
    ZdeliverTick();
}

void ZNetworkTimerManager::run()
{
    stopped = false;
    while (! threadShouldExit())
    {
        wait(timing.watchdogWakeMs);
        const int left = tickBudget.fetch_sub(timing.watchdogWakeMs) - timing.watchdogWakeMs;
        if (left < 0)
        {
            if (stopped)
                break;

            ZwriteLog(ZLOG_ERROR, failedTimerText);
            writeToStandardOutput(failedTimerText);
            stopTimer();
            startTimer(timing.tickIntervalMs);
            tickBudget = timing.watchdogBudgetMs;
            ++restarts;
        }
        if (stopped)
            break;
    }

    stopTimer();
    writeToStandardOutput(exitedText);
    stopped = true;
    exited = true;
}
