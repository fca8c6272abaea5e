#include "net/ZTCPTolvenPeriodicSender.h"

#include "app/ZLog.h"
#include "net/ZTCPTolvenClientConnection.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZProcessSetup.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
std::uint64_t senderTokenOf(const ZTCPTolvenClientConnection& connection)
{
    return reinterpret_cast<std::uintptr_t>(&connection);
}

/** The longest wait: a safety net only, since every change of a schedule that comes earlier and
    every stop wake the thread. */
constexpr std::int64_t longestSenderWaitMs = 60000;
constexpr int answersAtOnce = 64;
} // namespace

std::shared_ptr<ZTCPTolvenPeriodicSender> ZTCPTolvenPeriodicSender::ZgetShared()
{
    static std::mutex sharedLock;
    static std::weak_ptr<ZTCPTolvenPeriodicSender> shared;
    const std::lock_guard<std::mutex> guard(sharedLock);
    auto sender = shared.lock();
    if (sender == nullptr)
    {
        sender = std::make_shared<ZTCPTolvenPeriodicSender>();
        sender->startThread();
        shared = sender;
    }
    return sender;
}

ZTCPTolvenPeriodicSender::ZTCPTolvenPeriodicSender() : juce::Thread(threadName)
{
    addListener(this);
}

ZTCPTolvenPeriodicSender::~ZTCPTolvenPeriodicSender()
{
    stopThread(ZgetNetworkTiming().clientThreadStopLimitMs);
    removeListener(this);
}

std::int64_t ZTCPTolvenPeriodicSender::ZalignUp(std::int64_t time, int step) noexcept
{
    if (step <= 0)
        return time;
    const auto remainder = ((time % step) + step) % step;
    return remainder == 0 ? time : time + (step - remainder);
}

void ZTCPTolvenPeriodicSender::Zschedule(ZTCPTolvenClientConnection& connection, std::int64_t dueMs)
{
    bool earlier = false;
    {
        const std::lock_guard<std::mutex> guard(registryLock);
        auto& entry = entries[senderTokenOf(connection)];
        if (entry.connection == nullptr)
            entry.dueMs = dueMs;
        entry.connection = &connection;
        entry.dueMs = std::min(entry.dueMs, dueMs);
        // A turn that runs now stores the time it asks for when it ends; it must not lose this one.
        entry.requestedMs = std::min(entry.requestedMs, dueMs);
        earlier = dueMs < wakeAt;
        if (earlier)
            wakeAt = dueMs;
    }
    if (earlier)
    {
        poller.Zwake();
        notify();
    }
}

bool ZTCPTolvenPeriodicSender::ZwatchSocket(ZTCPTolvenClientConnection& connection, int socketHandle)
{
    const std::lock_guard<std::mutex> guard(registryLock);
    const auto found = entries.find(senderTokenOf(connection));
    if (found == entries.end() || socketHandle < 0)
        return false;
    if (found->second.watchedHandle == socketHandle)
        return true;
    unwatchLocked(found->second);
    if (! poller.Zwatch(socketHandle, senderTokenOf(connection)))
        return false;
    found->second.watchedHandle = socketHandle;
    return true;
}

void ZTCPTolvenPeriodicSender::ZunwatchSocket(ZTCPTolvenClientConnection& connection)
{
    const std::lock_guard<std::mutex> guard(registryLock);
    const auto found = entries.find(senderTokenOf(connection));
    if (found != entries.end())
        unwatchLocked(found->second);
}

void ZTCPTolvenPeriodicSender::unwatchLocked(Entry& entry)
{
    if (entry.watchedHandle >= 0)
        poller.Zunwatch(entry.watchedHandle);
    entry.watchedHandle = -1;
}

void ZTCPTolvenPeriodicSender::Zremove(ZTCPTolvenClientConnection& connection)
{
    const std::lock_guard<std::mutex> guard(registryLock);
    const auto found = entries.find(senderTokenOf(connection));
    if (found == entries.end())
        return;
    unwatchLocked(found->second);
    entries.erase(found);
}

void ZTCPTolvenPeriodicSender::ZremoveAndWait(ZTCPTolvenClientConnection& connection)
{
    std::unique_lock<std::mutex> guard(registryLock);
    const auto found = entries.find(senderTokenOf(connection));
    if (found != entries.end())
    {
        unwatchLocked(found->second);
        entries.erase(found);
    }
    if (juce::Thread::getCurrentThread() != this)
        workDone.wait(guard, [&] { return working != &connection; });
}

int ZTCPTolvenPeriodicSender::ZgetNumScheduled()
{
    const std::lock_guard<std::mutex> guard(registryLock);
    return int(entries.size());
}

void ZTCPTolvenPeriodicSender::runTurn(std::uint64_t token, bool socketReady)
{
    ZTCPTolvenClientConnection* connection = nullptr;
    {
        const std::lock_guard<std::mutex> guard(registryLock);
        const auto found = entries.find(token);
        if (found == entries.end())
            return; // left after it was found due or ready
        connection = found->second.connection;
        found->second.requestedMs = std::numeric_limits<std::int64_t>::max();
        working = connection;
    }

    const auto turn = connection->zrunPeriodicTurn(ZmonotonicMilliseconds());

    {
        const std::lock_guard<std::mutex> guard(registryLock);
        working = nullptr;
        const auto found = entries.find(token);
        if (found != entries.end() && found->second.connection == connection)
        {
            auto& entry = found->second;
            if (turn.nextMs < 0)
            {
                unwatchLocked(entry);
                entries.erase(found);
            }
            else
            {
                entry.dueMs = std::min(turn.nextMs, entry.requestedMs);
                // A connection that a caller holds takes the waiting bytes itself; watched, the
                // socket would report them again on every wait until then.
                if (! turn.locked && socketReady)
                    unwatchLocked(entry);
            }
        }
    }
    workDone.notify_all();
}

void ZTCPTolvenPeriodicSender::run()
{
    ZsetCurrentThreadSystemName(threadName);
    bool polling = poller.ZisUsable();
    if (! polling)
        ZwriteLog(ZLOG_ERROR, "ZTCPTolvenPeriodicSender->run: No socket poller. Answers are looked for by time only");

    std::uint64_t ready[answersAtOnce];
    std::vector<std::uint64_t> due;
    while (! threadShouldExit())
    {
        auto now = ZmonotonicMilliseconds();
        std::int64_t next = now + longestSenderWaitMs;
        {
            const std::lock_guard<std::mutex> guard(registryLock);
            for (const auto& [token, entry] : entries)
                next = std::min(next, entry.dueMs);
            wakeAt = next;
        }

        const int waitMs = int(std::clamp<std::int64_t>(next - now, 0, longestSenderWaitMs));
        int count = 0;
        if (polling)
        {
            bool woken = false;
            count = poller.Zwait(ready, answersAtOnce, waitMs, woken);
            if (count < 0)
            {
                ZwriteLog(ZLOG_ERROR,
                          "ZTCPTolvenPeriodicSender->run: Socket poller failed. Answers are looked for by time only");
                polling = false;
                count = 0;
            }
        }
        else if (waitMs > 0)
            wait(waitMs);

        now = ZmonotonicMilliseconds();
        {
            const std::lock_guard<std::mutex> guard(registryLock);
            wakeAt = std::numeric_limits<std::int64_t>::min(); // a change of schedule now needs no wake
        }
        for (int i = 0; i < count && ! threadShouldExit(); ++i)
            runTurn(ready[i], true);

        due.clear();
        {
            const std::lock_guard<std::mutex> guard(registryLock);
            for (const auto& [token, entry] : entries)
                if (entry.dueMs <= now)
                    due.push_back(token);
        }
        for (const auto token : due)
        {
            if (threadShouldExit())
                break;
            runTurn(token, false);
        }
    }
}
