#pragma once

#include "net/ZGenericFrameReader.h"
#include "net/ZGenericProtocolListener.h"
#include "net/ZListenerList.h"
#include "net/ZRateLimitedLog.h"
#include "net/ZUDPServer.h"

class ZGenericProtocolDescription;

/** Receives a described protocol's datagrams on a UDP port, cuts them into messages by the
    description's framing (ZGenericFrameReader's datagram rules: each read waits up to 20 ms) and
    hands each, on its own thread, to its ZGenericProtocolListener listeners, last added first, as
    (UDP, the configured address, the server's port, bytes, length). It has no processors: the
    listeners run on the receive thread, one message at a time. Between messages the thread sleeps
    until a datagram or a stop comes (a second at most), so an idle server costs next to nothing.

    Only the configured device may speak: a datagram from any other sender is traced "Igno" and
    dropped (the listeners are told the configured address, so a stranger could otherwise pose as
    the device). A configured broadcast address (x.x.x.255, 255.255.255.255) or 0.0.0.0 names no
    one sender, and then every sender is taken.

    A frame type that reads nothing (0, 3, 5, 6) delivers nothing: the loop then only takes
    datagrams off the socket and traces them "Igno", sleeping until one comes or the server stops.
*/
class ZUDPGenericServer final : public ZUDPServer
{
public:
    static constexpr const char* className = "ZUDPGenericServer";

    /** Binds the port (0: a free one); ok tells whether it worked. The description gives the
        framing (read here, so it may change or go afterwards) and, when it is null, no message is
        read. The thread is not started. */
    ZUDPGenericServer(const juce::String& address, int port, const ZGenericProtocolDescription* description, bool& ok);
    ~ZUDPGenericServer() override;

    /** The port the socket is bound to: 0 without a socket, -1 when it is not bound. */
    int ZgetBoundPort() const;

    /** Null and listeners already present are ignored. Any thread. */
    void ZaddListener(ZGenericProtocolListener* listener) { genericListeners.Zadd(listener); }
    void ZremoveListener(ZGenericProtocolListener* listener) { genericListeners.Zremove(listener); }

    const juce::String& ZgetAddress() const noexcept { return address; }
    /** Datagrams dropped because they came from another sender than the configured one. */
    int ZgetNumForeignDropped() const noexcept { return foreignDropped.load(); }

    /** Whether datagrams from every sender are taken for this configured address. */
    static bool ZacceptsAnySender(const juce::String& address);

protected:
    void zreceiveCycle() override;

private:
    class SocketSource;

    /** The reader of the frame type: the next message's length, or -1 (an exception in the reader
        is logged with its name). */
    int zreadNextMessage(char* message);
    void dropUnreadable();

    const juce::String address;
    const bool anySender;
    ZGenericFrameReader reader; // receive thread only

    ZCriticalSection listenerLock;
    ZListenerList<ZGenericProtocolListener> genericListeners { listenerLock };

    std::atomic<int> foreignDropped { 0 };
    ZRateLimitedLog foreignLog;

    JUCE_DECLARE_NON_COPYABLE(ZUDPGenericServer)
};
