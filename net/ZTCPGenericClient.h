#pragma once

#include "net/ZTCPFramingClient.h"
#include "net/ZTCPGenericClientConnection.h"

#include <vector>

/** Carries a described protocol's messages over TCP: one ZTCPGenericClientConnection per address
    and port, framing by the description given when it is opened. Callers send, send and wait for
    one framed reply, or send a protocol's start messages once when a connection is opened; what the
    device sends on its own reaches the client's listeners (the generic service) from the
    connections' threads.

    A connection is used by one protocol only: asked for with another description, it is refused.
    Idle connections (whose caller enabled the idle time-out) go after 2000 ms without a send; an
    address whose connect failed is not tried again for 30 ticks.

    Calling order: construct, ZstartClient, ZaddListener; sends from any thread but a connection's;
    ZinactivateAllConnections and ZstopClient before deleting.
*/
class ZTCPGenericClient final : public ZTCPFramingClient
{
public:
    static constexpr const char* className = "ZTCPGenericClient";

    ZTCPGenericClient();
    ~ZTCPGenericClient() override;

    /** The connection to address and port for the description (opened when create is set),
        held for the caller until ZreleaseConnection; opened tells whether this call made it. Null
        when refused: not running (logged), another description's connection (logged), the connect
        failed lately, or the connection is inactive. */
    ZTCPGenericClientConnection* zgetConnection(const juce::String& address, int port,
                                                const ZGenericProtocolDescription* description, bool idleTimeoutEnabled,
                                                bool create, bool& opened);

    /** Sends on the (opened when needed) connection; false (logged) without a connection or when the
        send failed. */
    bool ZsendMessage(const juce::String& address, int port, const ZGenericProtocolDescription* description,
                      bool idleTimeoutEnabled, const void* data, int size);

    /** Sends and reads one framed reply into reply (grown to 1024 bytes): its length, or -1
        (logged). */
    int ZsendMessageAndGetReply(const juce::String& address, int port, const ZGenericProtocolDescription* description,
                                bool idleTimeoutEnabled, const void* data, int size, juce::MemoryBlock& reply);

    /** Opens the connection and, only when this call opened it, sends the messages in order,
        resting gapsMs[i] (when above 0) after message i, never after the last. True when every send
        worked (also when nothing had to be sent); false (logged) without a connection. A gap
        missing from gapsMs is 0. */
    bool ZsendStartupMessage(const juce::String& address, int port, const ZGenericProtocolDescription* description,
                             bool idleTimeoutEnabled, const std::vector<juce::MemoryBlock>& messages,
                             const std::vector<int>& gapsMs);

    /** Marks an existing connection inactive (never opens one); the next tick retires it. */
    void ZcloseConnection(const juce::String& address, int port, const ZGenericProtocolDescription* description);

private:
    ZTCPGenericClientConnection* getConnection(const juce::String& address, int port,
                                               const ZGenericProtocolDescription* description, bool idleTimeoutEnabled,
                                               bool create, bool& opened);
};
