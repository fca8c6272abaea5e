#pragma once

#include "net/ZTCPControllerClientConnection.h"
#include "net/ZTCPFramingClient.h"

/** The TCP client of the control logic's TCP output blocks: one ZTCPControllerClientConnection
    per address and port; every read a connection makes is one message, passed on unchanged to the
    client's listeners.

    Calling order: construct, ZaddListener, ZstartClient; zgetConnection or ZsendMessage per
    address; ZstopClient before deleting.
*/
class ZTCPControllerClient final : public ZTCPFramingClient
{
public:
    static constexpr const char* className = "ZTCPControllerClient";

    ZTCPControllerClient();
    ~ZTCPControllerClient() override;

    /** The connection to address and port (opened when create is set), held for the caller until
        ZreleaseConnection; opened tells whether this call made it. */
    ZTCPControllerClientConnection* zgetConnection(const juce::String& address, int port, bool idleTimeoutEnabled,
                                                   bool create, bool& opened);

    /** Sends on the (opened when needed) connection; false (logged) without a connection or when the
        send failed. */
    bool ZsendMessage(const juce::String& address, int port, bool idleTimeoutEnabled, const void* data, int size,
                      bool& opened);

    /** Whether a connection to address and port exists and is connected; opens nothing. */
    bool ZisConnected(const juce::String& address, int port, bool idleTimeoutEnabled);
};
