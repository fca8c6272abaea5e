#pragma once

#include "net/ZTCPClientBase.h"
#include "net/ZTCPClientConnection.h"

/** Request and reply exchanges over TCP with one connection per address and port, opened on the
    first request and kept until the tick retires it (idle, or inactive after a failure). The
    connections have no thread: each exchange runs on its caller's thread. The Quarvine and 3rd-party
    services own one each. */
class ZTCPClient final : public ZTCPClientBase
{
public:
    ZTCPClient();
    ~ZTCPClient() override;

    /** Finds or opens the connection to host:port and runs ZTCPClientConnection's exchange on it
        (see there for the reply rules). -1, logged, when no connection could be had: the client
        is not running, the address failed to connect within the last 30 ticks, or the connect
        fails now. retireWhenIdle: the tick ends the connection once it has been idle past the idle
        limit. Any thread; blocks up to the connect time-out and the reply wait. */
    int ZsendMessageAndGetReply(const juce::String& host, int port, bool retireWhenIdle, const void* message,
                                int length, void* reply, int capacity, bool drainFirst, bool useEndByte,
                                juce::uint8 endByte);

    /** The same with a reply that announces its size (see ZTCPClientConnection). */
    int ZsendMessageAndGetSizedReply(const juce::String& host, int port, bool retireWhenIdle, const void* message,
                                     int length, void* reply, int capacity,
                                     const ZTCPClientConnection::ReplySize& replySize);

    /** Writes the message on the connection to host:port (found or opened as above) and waits for
        nothing. False, logged, when there is no connection or the write failed. */
    bool ZsendMessageNoReply(const juce::String& host, int port, bool retireWhenIdle, const void* message, int length);

private:
    ZTCPClientConnection* connectionTo(const juce::String& host, int port, bool retireWhenIdle);
};

/** True when a TCP connect to host:port succeeds within the connect time-out; the socket is closed
    again at once. Logs nothing. Any thread. */
bool ZcheckTCPConnection(const juce::String& host, int port);
