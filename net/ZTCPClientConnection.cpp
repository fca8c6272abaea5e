#include "net/ZTCPClientConnection.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZSocketCalls.h"

#include <cstring>

namespace
{
constexpr int drainChunk = 100;
}

ZTCPClientConnection::ZTCPClientConnection(const juce::String& hostText, int portNumber)
    : ZTCPClientConnectionBase(className, hostText, portNumber)
{
}

void ZTCPClientConnection::drainWaitingBytes()
{
    if (socket == nullptr || ! socket->isConnected())
        return;

    const int handle = socket->getRawSocketHandle();
    char chunk[drainChunk];
    // A peer that keeps streaming must not hold the request back for ever.
    for (std::int64_t drained = 0; drained < timing.maxFrameBytes; drained += drainChunk)
    {
        if (ZsocketWaitReady(handle, true, 0) != 1)
            return;
        const int received = ZsocketReceiveNow(handle, chunk, drainChunk);
        if (received < drainChunk)
            return;
        ztrace(ZTRACE_IGNORE, chunk, received);
    }
}

int ZTCPClientConnection::collectReply(char* reply, int capacity, bool useEndByte, juce::uint8 endByte,
                                       const ReplySize& replySize, bool& sizedComplete)
{
    const auto deadline = ZmonotonicMilliseconds() + timing.replyWaitMs;
    int received = 0;
    sizedComplete = false;
    for (;;)
    {
        if (useEndByte && received > 0 && static_cast<juce::uint8>(reply[received - 1]) == endByte)
            break;
        if (received >= capacity)
            break;
        if (replySize != nullptr && received > 0)
        {
            const int needed = replySize(reinterpret_cast<const juce::uint8*>(reply), received);
            if (needed > 0 && received >= std::min(needed, capacity))
            {
                sizedComplete = true;
                break;
            }
        }
        // An inactivation (a stopping owner) ends the wait at the next read step.
        const auto left = deadline - ZmonotonicMilliseconds();
        if (left <= 0 || socket == nullptr || ! ZisActive())
            break;

        const int handle = socket->getRawSocketHandle();
        const int ready =
            ZsocketWaitReady(handle, true, static_cast<int>(std::min<std::int64_t>(left, timing.readStepMs)));
        if (ready < 0)
            break;
        if (ready == 0)
            continue;

        // A sized reply is read no further than its announced end, so that nothing of a later reply
        // is taken with it.
        int room = capacity - received;
        if (replySize != nullptr && received > 0)
        {
            const int needed = replySize(reinterpret_cast<const juce::uint8*>(reply), received);
            if (needed > received)
                room = std::min(room, needed - received);
        }
        // A reply that ends with a marker byte is taken up to that byte and no further, also when
        // the peer's next bytes came in the same segment: they stay in the socket for whoever reads
        // next, instead of making this reply look unfinished.
        if (useEndByte)
        {
            const int seen = ZsocketPeekNow(handle, reply + received, room);
            if (seen > 0)
                if (const auto* end = std::memchr(reply + received, endByte, size_t(seen)))
                    room = int(static_cast<const char*>(end) - (reply + received)) + 1;
        }
        const int got = ZsocketReceiveNow(handle, reply + received, room);
        if (got == ZSOCKET_NOTHING_WAITING)
            continue;
        if (got <= 0)
            break; // the peer closed or reset the connection
        received += got;
        idleTime = 0;
    }
    return received;
}

int ZTCPClientConnection::ZsendMessageAndGetReply(const void* message, int length, void* reply, int capacity,
                                                  bool drainFirst, bool useEndByte, juce::uint8 endByte)
{
    return exchange(message, length, reply, capacity, drainFirst, useEndByte, endByte, nullptr);
}

int ZTCPClientConnection::ZsendMessageAndGetSizedReply(const void* message, int length, void* reply, int capacity,
                                                       const ReplySize& replySize)
{
    return exchange(message, length, reply, capacity, true, false, 0, replySize);
}

int ZTCPClientConnection::exchange(const void* message, int length, void* reply, int capacity, bool drainFirst,
                                   bool useEndByte, juce::uint8 endByte, const ReplySize& replySize)
{
    const ZScopedLock sl(socketLock);
    if (! ZisActive())
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTCPClientConnection->ZsendMessageAndGetReply: Connective already inactive. Waiting "
                  "for cleanup");
        return 0;
    }

    if (drainFirst)
        drainWaitingBytes();

    if (! ZsendMessage(message, length))
    {
        zinactivate();
        ZwriteLog(ZLOG_ERROR, "ZTCPClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!");
        return -1;
    }

    auto* bytes = static_cast<char*>(reply);
    capacity = std::max(capacity, 0);
    int received = 0;
    bool sizedComplete = false;
    try
    {
        received = collectReply(bytes, capacity, useEndByte, endByte, replySize, sizedComplete);
    }
    catch (...)
    {
        zinactivate();
        ZwriteLog(ZLOG_ERROR, "ZTCPClientConnection->ZsendMessageAndGetReply: Read Exception: Abort Read!");
        return -1;
    }

    const bool complete = received == capacity || sizedComplete
        || (useEndByte && received > 0 && static_cast<juce::uint8>(bytes[received - 1]) == endByte);
    if (complete)
    {
        ztrace(ZTRACE_RECEIVE, bytes, received);
        return received;
    }

    ZwriteLogString(ZLOG_ERROR,
                    "ZTCPClientConnection->ZsendMessageAndGetReply: Timeout on waiting for remote reply. "
                    "Only "
                        + juce::String(received) + " bytes read");
    zinactivate();
    return received;
}
