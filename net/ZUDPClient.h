#pragma once

#include "app/ZMessageCapture.h"
#include "net/ZNetworkTickRegistration.h"
#include "net/ZNetworkTimerListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>

class ZUDPClientConnection;

/** Sends datagrams that do not leave from a server's port (discovery and heartbeat broadcasts,
    requests to devices, the control logic's and the Lua drivers' datagrams) through one
    ZUDPClientConnection per destination host, local address, destination port and local port.

    Connections are made on first use, shared by every thread that sends the same way, closed and
    deleted by the network tick once idle more than 2000 ms (the third tick after the last send), or
    on the next tick after their bind or a send failed. The client only sends; replies arrive at the
    owners' UDP servers.

    Lock order: the client's lock, then a connection's socket lock. A sender holds only the socket
    lock during its send; the client's lock is held while a connection is looked up or made (its
    bind included), during the tick and during each step of ZstopClient.
*/
class ZUDPClient final : public ZNetworkTimerListener
{
public:
    /** defaultLocalPort: the local port of sends that name none (0: any free port). */
    explicit ZUDPClient(int defaultLocalPort = 0);
    /** Unregisters from the tick when ZstopClient has not, and deletes what connections are left
        (owners call ZstopClient first, which waits for sends in flight). */
    ~ZUDPClient() override;

    /** Registers with the network tick (when there is one) and lets sends through. */
    void ZstartClient();

    /** Refuses new sends, waits (polling) until no send is in flight, then closes and deletes every
        connection. Any thread but the message thread while sends may be in flight. */
    void ZstopClient();

    /** Sends through the connection bound to all local addresses. Any thread. */
    bool ZsendMessage(const juce::String& host, int port, int localPort, const void* data, int size);
    bool ZsendMessage(const juce::String& host, int port, const void* data, int size);

    /** Sends from the given local address, so that a broadcast leaves through that interface. */
    bool ZsendMessageToInterface(const juce::String& host, const juce::String& localAddress, int port, const void* data,
                                 int size);

    /** The connection for the four values, made (and filed, also when its bind failed) when there is
        none, with its users count raised; null when the client is not running (logged) or the
        connection is inactive. Hand it back with ZreleaseConnection. */
    ZUDPClientConnection* zgetConnection(const juce::String& host, const juce::String& localAddress, int port,
                                         int localPort);
    void ZreleaseConnection(ZUDPClientConnection* connection);
    /** Takes every entry that holds the connection out of the table and deletes it. */
    void ZremoveConnection(ZUDPClientConnection* connection);

    /** Closes and deletes idle connections and those whose bind or send failed. Message thread. */
    void ZnetworkTimerCallback() override;

    /** Host ":" local address ":" port ":" local port: a connection per distinct text. */
    static juce::String ZmakeKey(const juce::String& host, const juce::String& localAddress, int port, int localPort);

    /** Where the protocol sent through this client keeps secrets: masked in the capture. */
    void ZsetTraceMasker(ZTraceMasker masker) noexcept { traceMasker = masker; }

    bool ZisRunning() const;
    int ZgetNumConnections() const;

private:
    bool send(const char* operation, const juce::String& host, const juce::String& localAddress, int port,
              int localPort, const void* data, int size);

    const int defaultLocalPort;
    mutable ZCriticalSection lock;
    std::map<juce::String, std::unique_ptr<ZUDPClientConnection>> connections;
    bool running = false;
    std::atomic<ZTraceMasker> traceMasker { nullptr };
    ZNetworkTickRegistration tick { *this };

    JUCE_DECLARE_NON_COPYABLE(ZUDPClient)
};
