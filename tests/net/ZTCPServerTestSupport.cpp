#include "ZTCPServerTestSupport.h"

#include <gtest/gtest.h>

ZNetworkTiming ZTCPServerTest::ZserverTiming()
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.listenRetryMs = 100;
    timing.serverProcessorStopLimitMs = 5000;
    return timing;
}

std::unique_ptr<ZTCPServer> ZTCPServerTest::ZstartServer(int kind, ZServerListener* listener, int idleTimeoutMs)
{
    bool ok = false;
    auto server = std::make_unique<ZTCPServer>(0, kind, ok);
    EXPECT_TRUE(ok);
    if (! ok)
        return nullptr;
    server->ZsetIdleTimeout(idleTimeoutMs);
    server->ZaddListener(listener);
    server->startThread();
    return server;
}

bool ZTCPServerTest::ZwaitUntilRunning(const ZTCPProcessor& processor)
{
    return ZwaitFor([&] { return ! processor.ZisInactive(); });
}

void ZTCPRecordingListener::ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int)
{
    const std::lock_guard<std::mutex> guard(lock);
    processor->ZsetConnectionID(nextId++);
    processors.push_back(processor);
}

void ZTCPRecordingListener::ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int)
{
    const std::lock_guard<std::mutex> guard(lock);
    removed.push_back(processor->ZgetConnectionID());
    processors.erase(std::remove(processors.begin(), processors.end(), processor), processors.end());
}

void ZTCPRecordingListener::ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                               juce::MemoryBlock& reply, int& replyLength, bool&)
{
    Message seen { connectionId,
                   std::string(static_cast<const char*>(message.getData()),
                               std::min(size_t(std::max(length, 0)), message.getSize())),
                   length };
    {
        const std::lock_guard<std::mutex> guard(lock);
        received.push_back(seen);
    }
    if (answer)
        answer(seen, reply, replyLength);
    else
        replyLength = 0;
}

std::vector<ZTCPRecordingListener::Message> ZTCPRecordingListener::messages() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return received;
}

std::vector<ZTCPProcessor*> ZTCPRecordingListener::created() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return processors;
}

int ZTCPRecordingListener::numRemoved() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return int(removed.size());
}

std::vector<int> ZTCPRecordingListener::removedIds() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return removed;
}

bool ZTCPRecordingListener::waitForMessages(size_t count, int timeoutMs) const
{
    return ZwaitFor([&] { return messages().size() >= count; }, timeoutMs);
}

bool ZTCPRecordingListener::waitForConnections(size_t count, int timeoutMs) const
{
    return ZwaitFor(
        [&]
        {
            const std::lock_guard<std::mutex> guard(lock);
            return size_t(nextId - 1) >= count;
        },
        timeoutMs);
}
