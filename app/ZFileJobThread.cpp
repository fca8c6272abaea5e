#include "app/ZFileJobThread.h"

#include "app/ZLog.h"
#include "platform/ZProcessInstance.h"

namespace
{
ZProcessInstance<ZFileJobThread>& processFileJobThread()
{
    static ZProcessInstance<ZFileJobThread> slot;
    return slot;
}

// Long enough to notice a job that was queued between two looks at the queue; the thread is
// woken at once when one is added.
constexpr int idleWaitMs = 1000;
} // namespace

ZFileJobThread* ZFileJobThread::ZgetInstance()
{
    return processFileJobThread().Zget([](ZFileJobThread& made) { made.Zstart(); });
}

void ZFileJobThread::ZrunFileJob(std::function<void()> job)
{
    if (auto* thread = ZgetInstance(); thread != nullptr && thread->ZaddJob(job))
        return;
    ZwriteLog(ZLOG_WARNING, "ZFileJobThread::ZrunFileJob: No file job thread after shutdown, job run here");
    if (job)
        job();
}

void ZFileJobThread::ZshutdownInstance()
{
    // Outside the slot's lock: a job that runs may ask for the instance.
    if (const auto ending = processFileJobThread().ZtakeForShutdown())
        ending->Zshutdown();
}

void ZFileJobThread::ZallowRestart()
{
    processFileJobThread().ZallowRestart();
}

ZFileJobThread::ZFileJobThread() : juce::Thread(threadName) {}

ZFileJobThread::~ZFileJobThread()
{
    Zshutdown();
}

void ZFileJobThread::Zstart()
{
    startThread();
}

bool ZFileJobThread::ZaddJob(std::function<void()> job)
{
    {
        const ZScopedLock sl(lock);
        if (shutDown)
            return false;
        if (job)
            queue.push_back(std::move(job));
    }
    notify();
    return true;
}

int ZFileJobThread::ZgetNumQueued() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(queue.size());
}

void ZFileJobThread::Zshutdown()
{
    {
        const ZScopedLock sl(lock);
        if (shutDown)
            return;
        shutDown = true;
    }
    // Queued jobs are file work that ends by itself; the thread empties the queue before it
    // looks at the exit flag again, and a thread that was never started leaves it to this one.
    signalThreadShouldExit();
    notify();
    waitForThreadToExit(-1);
    while (auto job = takeNext())
        job();
}

std::function<void()> ZFileJobThread::takeNext()
{
    const ZScopedLock sl(lock);
    if (queue.empty())
        return {};
    auto next = std::move(queue.front());
    queue.pop_front();
    return next;
}

void ZFileJobThread::run()
{
    for (;;)
    {
        while (auto job = takeNext())
            job();
        if (threadShouldExit())
            return;
        wait(idleWaitMs);
    }
}
