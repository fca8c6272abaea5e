#pragma once

#include "net/ZListenerList.h"
#include "net/ZTCPClientBase.h"
#include "net/ZTolvenProtocolListener.h"

#include <juce_core/juce_core.h>

#include <memory>

class ZTCPTolvenClientConnection;
class ZTCPTolvenPeriodicSender;
class ZTCPTolvenReadLoop;

/** Carries Tolven frames over TCP: one ZTCPTolvenClientConnection (with a thread of its own) per
    device, address and port, keyed by the device id in decimal, ":", host, ":", port. In
    asynchronous mode one read loop (ZTCPTolvenReadLoop) reads what arrives on all of them; the
    process's periodic sender (ZTCPTolvenPeriodicSender) sends the periodic messages of all.

    The mode is fixed when the client starts: in request mode callers exchange a frame for the next
    frame that arrives; in asynchronous mode the connections read every arriving frame and hand it
    to the client, which passes it on to its own protocol listeners (the Tolven service), and
    callers only send. Every connection sends the periodic message given at the start every 5000 ms
    (request mode: waits for its answer and passes that on; no answer inactivates the connection).

    A device that answers a request with the busy reply (an Error frame whose first segment is
    /Int/Error with the value "10") gets the request once more after 5000 ms; the connection's
    socket lock is free during that wait, its busy count keeps it from retirement.

    Lock order: the client's lock, then a connection's busy count; a connection's socket lock, then
    the read loop's or the periodic sender's registry lock. The listener lists have locks of their
    own, taken inside a connection's socket lock and never while the client's lock is held.
*/
class ZTCPTolvenClient final : public ZTolvenProtocolListener, public ZTCPClientBase
{
public:
    static constexpr const char* className = "ZTCPTolvenClient";
    /** The value of /Int/Error in a device's busy reply. */
    static constexpr const char* busyErrorValue = "10";

    ZTCPTolvenClient();
    /** Stops the client when it still runs. */
    ~ZTCPTolvenClient() override;

    /** Fixes the mode and the periodic message (copied; empty for none), registers with the network
        tick and lets requests through. */
    void ZstartClient(bool asynchronous, const void* periodicMessage, int periodicLength);

    /** Finds or opens the connection and exchanges the frame for the next frame (wait: the reply
        wait, 55000 ms), with one resend after the busy reply. The reply is in reply (grown when
        smaller), its length in replyLength. Answers that length, or -1 (logged; replyLength 0)
        when no connection could be had or the exchange failed. Any thread but a connection's. */
    int ZsendMessageAndGetReply(juce::uint64 deviceId, const juce::String& host, int port, const void* frame,
                                int length, juce::MemoryBlock& reply, int& replyLength);

    /** Finds or opens the connection and writes the frame. retireWhenIdle: the tick ends the
        connection once it has been idle past the idle limit. */
    bool ZsendMessage(juce::uint64 deviceId, const juce::String& host, int port, bool retireWhenIdle, const void* frame,
                      int length);

    /** Opens the connection (kept when idle) and sends the frame on it; on a connection that
        already existed nothing is sent and the answer is true. */
    bool ZsendStartupMessage(juce::uint64 deviceId, const juce::String& host, int port, const void* frame, int length);

    /** True while running, when a connection to the device, address and port exists. */
    bool ZhasConnection(juce::uint64 deviceId, const juce::String& host, int port) const;

    /** Marks an existing connection inactive (never opens one); its socket stays open until the
        next tick retires it. */
    void ZinactivateConnection(juce::uint64 deviceId, const juce::String& host, int port);

    void ZaddListener(ZTolvenProtocolListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZTolvenProtocolListener* listener) { listeners.Zremove(listener); }

    /** Passes a frame from a connection on to the client's listeners, last registered first. */
    void ZtolvenMessageHandler(juce::uint64 deviceId, const juce::String& address, int port,
                               const juce::MemoryBlock& frame, int length) override;

    /** The connection's receive buffer size now, -1 when there is no such connection (tests). */
    int ZgetReceiveCapacity(juce::uint64 deviceId, const juce::String& host, int port);

    /** True when the frame is the busy reply (an Error frame whose first segment is /Int/Error with
        the value "10"). */
    static bool ZisBusyReply(const void* frame, int length);

protected:
    void zdisposeConnection(std::unique_ptr<ZTCPClientConnectionBase> connection) override;
    bool zstopConnectionWork(ZTCPClientConnectionBase& connection) override;

private:
    static juce::String keyOf(juce::uint64 deviceId, const juce::String& host, int port);
    ZTCPTolvenClientConnection* getConnection(juce::uint64 deviceId, const juce::String& host, int port,
                                              bool retireWhenIdle, bool create, bool* created = nullptr);

    std::atomic<bool> asynchronous { false };
    /** Reads the frames of every asynchronous connection; shared with them (a retired connection
        may end after the client). Made by ZstartClient; read when a connection is made. */
    std::shared_ptr<ZTCPTolvenReadLoop> readLoop;
    juce::MemoryBlock periodicMessage; // set before running, read when a connection is made
    /** Sends the periodic messages; shared like the read loop. Taken by ZstartClient when there is
        a periodic message. */
    std::shared_ptr<ZTCPTolvenPeriodicSender> periodicSender;

    ZCriticalSection listenerLock;
    ZListenerList<ZTolvenProtocolListener> listeners { listenerLock };
};
