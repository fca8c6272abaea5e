#include "net/ZTCPTolvenReadLoop.h"

#include "app/ZLog.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTCPTolvenClientConnection.h"
#include "platform/ZProcessSetup.h"

namespace
{
std::uint64_t tokenOf(const ZTCPTolvenClientConnection& connection)
{
    return reinterpret_cast<std::uintptr_t>(&connection);
}

/** The safety net of a wait: every stop wakes the poller. */
constexpr int longestWaitMs = 1000;
constexpr int readyAtOnce = 64;
} // namespace

ZTCPTolvenReadLoop::ZTCPTolvenReadLoop() : juce::Thread(threadName)
{
    addListener(this);
}

ZTCPTolvenReadLoop::~ZTCPTolvenReadLoop()
{
    stopThread(ZgetNetworkTiming().clientThreadStopLimitMs);
    removeListener(this);
}

bool ZTCPTolvenReadLoop::Zadd(ZTCPTolvenClientConnection& connection, int socketHandle)
{
    const std::lock_guard<std::mutex> guard(registryLock);
    if (! poller.Zwatch(socketHandle, tokenOf(connection)))
        return false;
    connections[tokenOf(connection)] = &connection;
    return true;
}

void ZTCPTolvenReadLoop::Zremove(ZTCPTolvenClientConnection& connection, int socketHandle)
{
    const std::lock_guard<std::mutex> guard(registryLock);
    poller.Zunwatch(socketHandle);
    connections.erase(tokenOf(connection));
}

void ZTCPTolvenReadLoop::ZremoveAndWait(ZTCPTolvenClientConnection& connection, int socketHandle)
{
    std::unique_lock<std::mutex> guard(registryLock);
    poller.Zunwatch(socketHandle);
    connections.erase(tokenOf(connection));
    readingDone.wait(guard, [&] { return reading != &connection; });
}

void ZTCPTolvenReadLoop::run()
{
    ZsetCurrentThreadSystemName(threadName);
    if (! poller.ZisUsable())
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPTolvenReadLoop->run: No socket poller. Connections read on their own threads");
        return;
    }

    std::uint64_t ready[readyAtOnce];
    while (! threadShouldExit())
    {
        bool woken = false;
        const int count = poller.Zwait(ready, readyAtOnce, longestWaitMs, woken);
        if (count < 0)
        {
            ZwriteLog(ZLOG_ERROR, "ZTCPTolvenReadLoop->run: Socket poller failed. Stopping the reader");
            return;
        }

        for (int i = 0; i < count && ! threadShouldExit(); ++i)
        {
            ZTCPTolvenClientConnection* connection = nullptr;
            {
                const std::lock_guard<std::mutex> guard(registryLock);
                const auto found = connections.find(ready[i]);
                if (found == connections.end())
                    continue; // left after the poller reported it
                connection = found->second;
                reading = connection;
            }
            connection->zreadArrivedFrames();
            {
                const std::lock_guard<std::mutex> guard(registryLock);
                reading = nullptr;
            }
            readingDone.notify_all();
        }

        const int rest = ZgetNetworkTiming().tolvenReadBatchMs;
        if (count > 0 && rest > 0)
            wait(rest);
    }
}
