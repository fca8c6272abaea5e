#pragma once

#include "net/ZServerListener.h"
#include "net/ZTCPProcessor.h"
#include "net/ZTCPServer.h"

#include "ZNetworkTestSupport.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/** What the TCP server tests share: timings with short retries and stop bounds, and a listener
    that numbers the connections it hears of and records every message. */
namespace ZTCPServerTest
{
/** Short waits; the processors' idle wait stays long, since every stop wakes them at once. */
ZNetworkTiming ZserverTiming();

/** A started server of the kind on a free port, with the listener (may be null) and idle
    time-out; null (with a test failure) when it could not listen. */
std::unique_ptr<ZTCPServer> ZstartServer(int kind, ZServerListener* listener, int idleTimeoutMs = 10000);

/** Waits until the processor's thread has begun reading. */
bool ZwaitUntilRunning(const ZTCPProcessor& processor);
} // namespace ZTCPServerTest

/** Numbers the connections 1, 2, 3... as they are created, records messages and removals, and
    answers each message through `answer` when set (which may also throw). */
class ZTCPRecordingListener final : public ZServerListener
{
public:
    struct Message
    {
        int connectionId = 0;
        std::string bytes; // the `length` bytes at the start of the message block
        int length = 0;
    };

    /** Fills the reply and its length; the reply length comes preset as the processor set it. */
    std::function<void(const Message&, juce::MemoryBlock& reply, int& replyLength)> answer;

    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length, juce::MemoryBlock& reply,
                            int& replyLength, bool& flag) override;
    void ZudpMessageHandler(const juce::MemoryBlock&, int, bool&, const juce::String&, int) override {}

    std::vector<Message> messages() const;
    /** The processors created so far (valid until removed). */
    std::vector<ZTCPProcessor*> created() const;
    int numRemoved() const;
    std::vector<int> removedIds() const;

    /** Waits until so many messages or connections were seen. */
    bool waitForMessages(size_t count, int timeoutMs = 10000) const;
    bool waitForConnections(size_t count, int timeoutMs = 10000) const;

private:
    mutable std::mutex lock;
    std::vector<Message> received;
    std::vector<ZTCPProcessor*> processors;
    std::vector<int> removed;
    int nextId = 1;
};
