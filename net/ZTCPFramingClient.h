#pragma once

#include "net/ZGenericProtocolListener.h"
#include "net/ZListenerList.h"
#include "net/ZTCPClientBase.h"
#include "net/ZTCPFramingClientConnection.h"

#include <functional>
#include <memory>

/** What the generic, controller and Lua TCP clients add to the client family: connections with a
    reader thread of their own (ZTCPFramingClientConnection), one per address and port, keyed by
    "address:port"; the thread started whenever a connection is handed out; retired connections
    handed to the thread clean-up; and the messages of every connection passed on to the client's
    own ZGenericProtocolListener listeners, unchanged, last added first (the Lua client passes
    them to its Lua listeners instead).

    Lock order: the client's lock, then a connection's busy count; a connection's socket lock
    alone. The listener lists have their own locks, taken on a connection's thread outside its
    socket lock, and never while the client's lock is held.
*/
class ZTCPFramingClient : public ZTCPClientBase, public ZGenericProtocolListener
{
public:
    /** Stops the client when it still runs (subclasses stop first, in their own destructor). */
    ~ZTCPFramingClient() override;

    void ZaddListener(ZGenericProtocolListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZGenericProtocolListener* listener) { listeners.Zremove(listener); }

    /** Passes a connection's message on to the client's listeners, last added first. */
    void ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                int length) override;

    /** Hands back a connection that zgetConnection gave. */
    void ZreleaseConnection(ZTCPFramingClientConnection* connection) { zreleaseConnection(connection); }
    /** Takes the connection out of the table and hands it to the thread clean-up. */
    void ZremoveConnection(ZTCPFramingClientConnection* connection) { zremoveConnection(connection); }

    static juce::String ZkeyOf(const juce::String& address, int port);

protected:
    explicit ZTCPFramingClient(const char* className);

    using MakeConnection = std::function<std::unique_ptr<ZTCPFramingClientConnection>()>;
    using AcceptConnection = std::function<bool(ZTCPFramingClientConnection&)>;

    /** The connection to address and port, opened with make when there is none and make is given;
        held for the caller (ZreleaseConnection), its idle time-out flag set, its thread running.
        opened tells whether this call made it. Null when refused (see ZTCPClientBase). */
    ZTCPFramingClientConnection* zgetFramingConnection(const juce::String& address, int port, bool idleTimeoutEnabled,
                                                       const MakeConnection& make, bool& opened,
                                                       const AcceptConnection& accept = {});

    /** The send of the controller and Lua clients: a connection (opened when needed), its send,
        released. Without a connection: the "Failed to get connection! Aborted!" line of the
        class's ZsendMessage, and false. */
    bool zsendControllerMessage(const juce::String& address, int port, bool idleTimeoutEnabled, const void* data,
                                int size, bool& opened);
    /** Whether an existing connection's socket is connected; opens nothing. */
    bool zisControllerConnected(const juce::String& address, int port, bool idleTimeoutEnabled);
    /** A maker of controller connections to address and port. */
    static MakeConnection zcontrollerMaker(const juce::String& address, int port);

    void zdisposeConnection(std::unique_ptr<ZTCPClientConnectionBase> connection) override;
    bool zstopConnectionWork(ZTCPClientConnectionBase& connection) override;

    /** For destructors: stops the client when it runs or holds connections. */
    void zstopIfRunning();

private:
    ZCriticalSection listenerLock;
    ZListenerList<ZGenericProtocolListener> listeners { listenerLock };
};
