#pragma once

#include "net/ZGenericFrameReader.h"
#include "net/ZGenericProtocolListener.h"
#include "net/ZListenerList.h"
#include "net/ZTCPClientConnectionBase.h"

#include <juce_core/juce_core.h>

#include <atomic>

/** A TCP client connection with a reader thread of its own that cuts what the peer sends into
    messages (ZGenericFrameReader's stream rules) and hands each to its ZGenericProtocolListener
    listeners (its client) as (TCP, host, port, bytes, length): the generic connection frames by a
    protocol description, the controller connection takes every read as one message.

    The thread reads with a budget of 10 ms under the socket lock, hands a message on outside it (a
    listener may send on this connection or call into the client), and rests 50 ms after a read that
    brought none, so that callers get the socket between reads. Its reads do not count as a use:
    the tick ages and retires an idle connection on time whether or not the thread is inside a read
    (a retirement waits for that read on the socket lock, and the thread clean-up stops the thread
    before the connection goes). A peer that closes the stream inactivates the connection. The thread ends once the connection is inactivated or asked to exit; the client
    hands a retired connection to the thread clean-up, which stops and deletes it.
*/
class ZTCPFramingClientConnection : public ZTCPClientConnectionBase, public juce::Thread
{
public:
    /** Stops the thread (up to the client stop limit) before anything goes. */
    ~ZTCPFramingClientConnection() override;

    /** The next framed message into message (room for 1024 bytes) under the socket lock, waiting
        up to budgetMs of silence: its length, or -1. An exception is logged with the reader's name;
        a peer that closed inactivates the connection (logged). */
    int zreadNextMessage(char* message, int budgetMs);

    /** Inactivates (socket closed and deleted) and lets the thread end. */
    void zinactivate() override;
    void ZinactivateConnection() { zinactivate(); }

    /** Whether the socket exists and is connected. */
    bool ZisConnected() const;
    int ZgetFrameType() const noexcept { return reader.ZgetFrameType(); }

    /** The family's flags and counts under the names the generic protocol's callers use. */
    void ZsetIdleTimeoutEnabled(bool enabled) noexcept { ZsetRetireWhenIdle(enabled); }
    void ZacquireUse() noexcept { ZincrementBusy(); }
    void ZreleaseUse() noexcept { ZdecrementBusy(); }
    /** The tick's retirement test with one tick's idle time. */
    bool ZcheckIdleTimeout(int idleTimeoutMs) { return zisRetirable(idleTimeoutMs, timing.tickIntervalMs); }

    void ZaddListener(ZGenericProtocolListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZGenericProtocolListener* listener) { listeners.Zremove(listener); }

protected:
    /** Connects at once (up to the connect time-out); a failure leaves it inactive and stopped.
        The framing comes from the description (null: IP framing, every read one message). The
        thread is not started. */
    ZTCPFramingClientConnection(const char* className, const juce::String& threadName, const juce::String& host,
                                int port, const ZGenericProtocolDescription* framing);

    /** zreadNextMessage's read; threw tells whether the reader raised an exception. */
    int zreadFramed(char* message, int budgetMs, bool& threw);

    void run() override;

    std::atomic<bool> stopRequested { false };

private:
    class SocketSource;

    ZGenericFrameReader reader; // under socketLock

    ZCriticalSection listenerLock;
    ZListenerList<ZGenericProtocolListener> listeners { listenerLock };

    JUCE_DECLARE_NON_COPYABLE(ZTCPFramingClientConnection)
};
