#pragma once

#include "app/ZMessageCapture.h"
#include "net/ZNetworkTiming.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

/** What every TCP client connection shares (the plain one, and the Tolven, generic, controller
    and Lua ones with a thread of their own): one socket to one peer, connected when the connection
    is made, the send with its three attempts, the flags the client's tick reads, and the
    retirement rules.

    The class name a subclass gives heads its log texts ("ZTCPClientConnection->ZsendMessage: ...");
    the peer text names the peer in them (the host, or the Tolven device id and "@" before it).

    A connection is active from a successful connect until a failure or an inactivation; it never
    becomes active again. Every socket operation and the active flag change happen under the socket
    lock, held alone (never while taking the client's lock). busyCount is changed only under the
    owning client's lock, which the client's tick holds too, so the tick never retires a connection
    a caller holds.
*/
class ZTCPClientConnectionBase
{
public:
    /** What a connected socket may queue in each direction. The socket layer leaves it 64 KiB, so
        a 1 MiB file piece went out in sixteen writes, each waiting for the device to take the one
        before; a piece and its stuffing now fit in one. */
    static constexpr int socketBufferBytes = 2 * 1024 * 1024;

    virtual ~ZTCPClientConnectionBase();

    /** Writes every byte, in up to three attempts, each chunk after waiting up to the write wait for
        the socket to take more; a socket that broke is connected again between attempts. Traces
        the message "Send" (first attempt) or "Re-S". False, with the connection inactivated, when
        every attempt failed. Any thread (under the socket lock). */
    bool ZsendMessage(const void* data, int length);

    /** Ends the connection: active cleared, socket closed and deleted. Connections with a thread
        also ask it to end. */
    virtual void zinactivate();

    /** The tick's retirement test (under the client's lock): never while busy; at once when
        inactive or when idleLimitMs is -1; else, for a connection that retires when idle, once its
        idle time (grown by tickMs here) passes the limit, when it is inactivated too. */
    bool zisRetirable(int idleLimitMs, int tickMs);

    bool ZisActive() const noexcept { return active.load(); }
    /** Marks the connection inactive without closing its socket (the next tick retires it). */
    void ZclearActive() noexcept { active = false; }
    void ZsetRetireWhenIdle(bool retire) noexcept { retireWhenIdle = retire; }
    /** Where the protocol on this connection keeps secrets: masked in the capture. */
    void ZsetTraceMasker(ZTraceMasker masker) noexcept { traceMasker = masker; }

    void ZincrementBusy() noexcept { ++busyCount; }
    void ZdecrementBusy() noexcept { --busyCount; }
    int ZgetBusyCount() const noexcept { return busyCount.load(); }

    const juce::String& ZgetHost() const noexcept { return host; }
    int ZgetPort() const noexcept { return port; }

protected:
    /** Connects at once (on the caller's thread, up to the connect time-out); a failure is logged
        and leaves the connection inactive. peerPrefix goes before the host in log texts; the
        failure's line names connectOperation after the class (the class name when null). */
    ZTCPClientConnectionBase(const char* className, const juce::String& host, int port,
                             const juce::String& peerPrefix = {}, const char* connectOperation = nullptr);

    /** Waits up to waitMs for bytes from the peer and reads what is there, at most capacity: the
        count read, 0 when none came, -1 when the socket is gone, broken or closed by the peer.
        Under the socket lock. */
    int zreceiveSome(char* into, int capacity, int waitMs);

    /** Called under the socket lock when a send connected a broken socket again (its handle
        changed). */
    virtual void zsocketReconnected() {}

    /** Traces a message to or from the peer when the capture is on. */
    void ztrace(int kind, const void* data, int length) const;

    const char* const className;
    const juce::String host;
    const int port;
    const juce::String peerText; // how log texts name the peer
    const ZNetworkTiming timing;

    ZCriticalSection socketLock;
    std::unique_ptr<juce::StreamingSocket> socket; // null once inactivated; under socketLock
    std::atomic<int> idleTime { 0 }; // milliseconds since the last send or received chunk
    std::atomic<ZTraceMasker> traceMasker { nullptr };

private:
    /** One attempt; false when it failed. lastResult gets the last value the send call gave. */
    bool writeAll(const char* data, int length, int& lastResult);
    juce::String logHead(const char* operation) const;

    std::atomic<bool> active { false };
    std::atomic<bool> retireWhenIdle { true };
    std::atomic<int> busyCount { 0 };

    JUCE_DECLARE_NON_COPYABLE(ZTCPClientConnectionBase)
};
