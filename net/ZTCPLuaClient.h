#pragma once

#include "net/ZLuaNetworkListener.h"
#include "net/ZTCPControllerClientConnection.h"
#include "net/ZTCPFramingClient.h"

#include <atomic>

/** The TCP client a Lua driver opens for one fixed address and port: controller connections
    (every read one message), whose messages go to its ZLuaNetworkListener listeners, last added
    first, with the client id the driver gave.

    ZsetIdleTimeout(0) (or any value not above 0) keeps a connection for as long as it is active;
    a value above 0 retires it after that long without a send.

    Calling order: construct, ZsetClientId, optionally ZsetIdleTimeout, ZaddListener, ZstartClient;
    ZsendMessage and ZisConnected as the script asks; on close ZinactivateAllConnections, then
    ZstopClient, then delete. Listener calls come on the connection's thread.
*/
class ZTCPLuaClient final : public ZTCPFramingClient
{
public:
    static constexpr const char* className = "ZTCPLuaClient";

    /** Idle time-out 2000 ms, enabled; not running. */
    ZTCPLuaClient(const juce::String& address, int port);
    ~ZTCPLuaClient() override;

    void ZsetClientId(int id) noexcept { clientId = id; }
    int ZgetClientId() const noexcept { return clientId.load(); }

    /** Sets the idle time-out and enables it exactly when it is above 0; answers whether it is. */
    bool ZsetIdleTimeout(int milliseconds);
    bool ZisIdleTimeoutEnabled() const noexcept { return idleTimeoutEnabled.load(); }

    /** Sends on the client's (opened when needed) connection; false (logged) without one or when
        the send failed. */
    bool ZsendMessage(const void* data, int size, bool& opened);

    /** Whether the client's connection exists and is connected; opens nothing. */
    bool ZisConnected();

    /** The connection to address and port (opened when create is set), held for the caller until
        ZreleaseConnection. */
    ZTCPControllerClientConnection* zgetConnection(const juce::String& address, int port, bool idleTimeoutEnabled,
                                                   bool create, bool& opened);

    void ZaddListener(ZLuaNetworkListener* listener) { luaListeners.Zadd(listener); }
    void ZremoveListener(ZLuaNetworkListener* listener) { luaListeners.Zremove(listener); }

    /** Passes a connection's message to the Lua listeners with the client id. */
    void ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                int length) override;

    const juce::String& ZgetAddress() const noexcept { return address; }
    int ZgetPort() const noexcept { return port; }

private:
    const juce::String address;
    const int port;
    std::atomic<int> clientId { 0 };
    std::atomic<bool> idleTimeoutEnabled { true };

    ZCriticalSection luaListenerLock;
    ZListenerList<ZLuaNetworkListener> luaListeners { luaListenerLock };
};
