#pragma once

#include "net/ZTCPClientConnectionBase.h"

#include <functional>

/** A TCP connection without a thread of its own: every exchange runs on the caller's thread under
    the socket lock, so a second request on the same connection waits for the first one's reply or
    time-out. Made by ZTCPClient. */
class ZTCPClientConnection final : public ZTCPClientConnectionBase
{
public:
    static constexpr const char* className = "ZTCPClientConnection";

    /** Connects at once (up to the connect time-out); inactive when that failed. */
    ZTCPClientConnection(const juce::String& host, int port);

    /** Sends the message and collects the reply into the caller's buffer, never past capacity.

        With drainFirst, bytes already waiting (left from an earlier exchange) are read and dropped
        first, each full chunk of 100 traced as ignored. The reply is collected in read steps until
        the buffer is full, until (useEndByte) the last byte received is endByte, until the peer
        closes, or until the reply wait has passed. Answers the number of reply bytes; a reply that
        did not complete is logged, inactivates the connection and still gives the bytes read.
        0 when the connection was already inactive, -1 when the send failed. */
    int ZsendMessageAndGetReply(const void* message, int length, void* reply, int capacity, bool drainFirst,
                                bool useEndByte, juce::uint8 endByte);

    /** The bytes a reply needs, told from its first received bytes: 0 while they do not tell yet. */
    using ReplySize = std::function<int(const juce::uint8* received, int count)>;

    /** The same exchange for replies that announce their own size: bytes left waiting (a reply to a
        request that expected none, or one that came after its time-out) are dropped first, and
        collecting ends as soon as the bytes the reply announces (at most capacity) are in, so a
        reply shorter than the buffer does not wait out the reply wait. */
    int ZsendMessageAndGetSizedReply(const void* message, int length, void* reply, int capacity,
                                     const ReplySize& replySize);

private:
    void drainWaitingBytes();
    int exchange(const void* message, int length, void* reply, int capacity, bool drainFirst, bool useEndByte,
                 juce::uint8 endByte, const ReplySize& replySize);
    int collectReply(char* reply, int capacity, bool useEndByte, juce::uint8 endByte, const ReplySize& replySize,
                     bool& sizedComplete);
};
