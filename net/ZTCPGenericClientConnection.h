#pragma once

#include "net/ZTCPFramingClientConnection.h"

class ZGenericProtocolDescription;

/** One TCP connection of ZTCPGenericClient to a described protocol's device, with its reader
    thread ("TCP_Generic_" + port) framing by the description's frame type and start and stop
    bytes (copied when the connection is made; the description itself is only compared).

    A request (ZsendMessageAndGetReply) holds the socket lock from its first byte written to its
    reply, so the reader thread waits meanwhile; a reply that arrives while the reader holds the
    lock goes to the listeners instead, and the request then waits out its budget.
*/
class ZTCPGenericClientConnection final : public ZTCPFramingClientConnection
{
public:
    static constexpr const char* className = "ZTCPGenericClientConnection";
    static constexpr const char* threadNamePrefix = "TCP_Generic_";

    /** Connects at once (up to the connect time-out); without a description the connection is
        closed again (logged). The thread is not started. */
    ZTCPGenericClientConnection(const juce::String& address, int port, const ZGenericProtocolDescription* description);

    /** Sends and reads one framed reply into reply (grown to 1024 bytes) within 10000 ms of
        silence: its length, or -1 (logged) when the connection is inactive, the send failed or no
        reply came; the last two inactivate the connection. Any thread but the connection's. */
    int ZsendMessageAndGetReply(const void* data, int size, juce::MemoryBlock& reply);

    const ZGenericProtocolDescription* ZgetDescription() const noexcept { return description; }

private:
    const ZGenericProtocolDescription* const description;

    JUCE_DECLARE_NON_COPYABLE(ZTCPGenericClientConnection)
};
