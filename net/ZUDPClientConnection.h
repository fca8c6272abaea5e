#pragma once

#include "app/ZMessageCapture.h"
#include "net/ZNetworkTiming.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

/** One socket of a ZUDPClient: may broadcast, bound to one local address (or all of them) and
    local port (0: a free one), sending to one destination host and port.

    Active from a successful bind until a failed send, an idle close or the client's stop; it never
    becomes active again. The socket lock is held for a whole send (sends through one connection are
    serialised) and by the tick's close; users is changed under the owning client's lock, which the
    tick holds too, so a connection in use is never closed under its sender.
*/
class ZUDPClientConnection final
{
public:
    /** Makes and binds the socket; a failed bind is logged and leaves the connection inactive. */
    ZUDPClientConnection(const juce::String& host, const juce::String& localAddress, int port, int localPort);
    ~ZUDPClientConnection();

    /** Sends one datagram of at most 2048 bytes, after waiting up to 3000 ms for the socket; traced
        "Send". A failure closes the connection. Any thread. */
    bool ZsendMessage(const void* data, int size, ZTraceMasker masker = nullptr);

    /** The tick's test (under the client's lock): false while in use; an active connection ages by
        one tick and is closed once its idle time passes limitMs; true when it is closed and may go. */
    bool ZcheckIdle(int limitMs);

    /** Closes the socket and clears active. */
    void ZcloseConnection();
    /** Closes the socket and leaves active as it is. */
    void ZcloseSocket();

    bool ZisActive() const noexcept { return active.load(); }
    void ZaddUser() noexcept { ++users; }
    void ZremoveUser() noexcept { --users; }
    int ZgetUsers() const noexcept { return users.load(); }

    /** The local port the socket is bound to; -1 without a bound socket. */
    int ZgetBoundPort() const;

private:
    juce::String logHead(const char* operation) const;

    const juce::String host;
    const juce::String localAddress;
    const int port;
    const ZNetworkTiming timing;

    mutable ZCriticalSection socketLock; // the socket, active and idle time
    std::unique_ptr<juce::DatagramSocket> socket;
    int idleTime = 0;
    std::atomic<bool> active { false };
    std::atomic<int> users { 0 };

    JUCE_DECLARE_NON_COPYABLE(ZUDPClientConnection)
};
