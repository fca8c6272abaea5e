#pragma once

#include <cstdint>

/** The few socket calls the network transport makes on a socket's raw handle beside the
    framework's socket classes, which have no form of them: writes that never raise SIGPIPE, reads
    that never block, readiness waits that tell a closed peer from a quiet one, and address reuse
    before a bind. Handles are those of juce::StreamingSocket / juce::DatagramSocket
    (getRawSocketHandle). Any thread; none of them takes a lock.
*/

/** What ZsocketReceiveNow found when it read no bytes. */
enum ZSocketReadState
{
    ZSOCKET_PEER_CLOSED = 0, // the peer ended the stream (orderly close)
    ZSOCKET_NOTHING_WAITING = -1, // no byte is waiting now
    ZSOCKET_FAILED = -2 // reset by the peer, or the handle is not a usable socket
};

/** Writes up to length bytes without blocking and without SIGPIPE when the peer has gone.
    Answers the number of bytes the system took (0 when its buffer is full), or -1 on an error
    (errno tells which). */
int ZsocketSend(int handle, const void* data, int length) noexcept;

/** Reads what is waiting, at most capacity bytes, without blocking. Answers the number of bytes
    read (above 0) or one of ZSocketReadState. */
int ZsocketReceiveNow(int handle, void* buffer, int capacity) noexcept;

/** Copies what is waiting, at most capacity bytes, without taking it from the socket and without
    blocking: a reader that must stop at a marker looks first and then takes no more than its own
    bytes. Answers as ZsocketReceiveNow. */
int ZsocketPeekNow(int handle, void* buffer, int capacity) noexcept;

/** Waits up to timeoutMs (0: just looks) until the socket can be read (bytes waiting, or the peer
    closed: the next read tells) or written. Answers 1 when ready, 0 when the time ran out, -1 for a
    handle that is not open or a socket in error. */
int ZsocketWaitReady(int handle, bool forReading, int timeoutMs) noexcept;

/** Something another thread raises to end a socket wait early (ZsocketWaitReadableOrWoken): a
    stop request, for a thread that otherwise sleeps on its socket until bytes come. Raising it
    while no one waits is kept until the next wait sees it or Zclear drops it. Any thread. */
class ZSocketWakeEvent
{
public:
    ZSocketWakeEvent() noexcept;
    ~ZSocketWakeEvent();

    void Zraise() noexcept;
    void Zclear() noexcept;
    /** False when the system gave no handle: waits then end at their time limit only. */
    bool ZisUsable() const noexcept { return handle >= 0; }
    int ZgetHandle() const noexcept { return handle; }

private:
    int handle = -1;

    ZSocketWakeEvent(const ZSocketWakeEvent&) = delete;
    ZSocketWakeEvent& operator=(const ZSocketWakeEvent&) = delete;
};

/** What ZsocketWaitReadableOrWoken answers besides ZsocketWaitReady's 1, 0 and -1. */
constexpr int ZSOCKET_WOKEN = 2;

/** ZsocketWaitReady for reading that also ends when the wake event is raised (ZSOCKET_WOKEN; the
    event stays raised until cleared). Bytes waiting take precedence over the event. */
int ZsocketWaitReadableOrWoken(int handle, const ZSocketWakeEvent& wake, int timeoutMs) noexcept;

/** Waits on many sockets at once for bytes to read, so that one thread serves connections that
    are mostly quiet instead of one sleeping thread each. Each watched handle is reported by the
    token given with it; a closed handle leaves the watch by itself. Watch and unwatch from any
    thread, also while another waits. */
class ZSocketPoller
{
public:
    ZSocketPoller() noexcept;
    ~ZSocketPoller();

    /** False when the system gave no poller: nothing can be watched then. */
    bool ZisUsable() const noexcept { return handle >= 0; }

    /** Watches the handle for reading (bytes waiting, a closed peer or an error) under the token;
        watching it again changes its token. False when the system refused. */
    bool Zwatch(int socketHandle, std::uint64_t token) noexcept;
    /** Stops watching the handle (before it is closed, when it is still open). */
    void Zunwatch(int socketHandle) noexcept;

    /** Waits up to timeoutMs until watched handles are ready or the poller is woken: the tokens of
        the ready ones (at most capacity) and their count; 0 when the time ran out or it was woken
        (woken then true, and cleared), -1 when the poller is unusable. */
    int Zwait(std::uint64_t* tokens, int capacity, int timeoutMs, bool& woken) noexcept;
    /** Ends the current or the next Zwait early. Any thread. */
    void Zwake() noexcept { wake.Zraise(); }

private:
    int handle = -1;
    ZSocketWakeEvent wake;

    ZSocketPoller(const ZSocketPoller&) = delete;
    ZSocketPoller& operator=(const ZSocketPoller&) = delete;
};

/** Lets a socket bind a port that another socket already holds (SO_REUSEADDR); before the bind.
    False when the option could not be set. */
bool ZsetSocketReuseAddress(int handle) noexcept;

/** Lets the system queue up to bytes in each direction of a socket (SO_SNDBUF and SO_RCVBUF; the
    system may cap them at its own limit). False when either option could not be set. */
bool ZsetSocketBufferBytes(int handle, int bytes) noexcept;

/** Lets a datagram socket send to broadcast addresses (SO_BROADCAST). False when the option could
    not be set. */
bool ZsetSocketBroadcast(int handle) noexcept;

/** Ends both directions of a socket without closing its handle: a thread blocked in accept or a
    read on it returns at once. False when the handle is not a usable socket. */
bool ZsocketShutdown(int handle) noexcept;

/** Closes a socket's handle. False when the handle was not open. */
bool ZsocketClose(int handle) noexcept;
