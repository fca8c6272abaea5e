#pragma once

#include "net/ZNetworkTiming.h"
#include "net/ZTCPMessageCutter.h"
#include "platform/ZCriticalSection.h"
#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class ZServerProcessListener;

/** A processor's road to its server. The server cuts it when it stops or goes: a processor that
    the clean-up thread is still ending never calls into a server that has gone, and the cut waits
    for the deliveries in progress. Shared by the server and its processors. */
class ZTCPServerLink
{
public:
    explicit ZTCPServerLink(ZServerProcessListener* listener) : listener(listener) {}

    /** Runs call(server) unless the link was cut; false when it was. Processor threads. */
    template <typename Call>
    bool Zcall(Call&& call)
    {
        const juce::ScopedReadLock sl(lock);
        if (listener == nullptr)
            return false;
        call(*listener);
        return true;
    }

    /** Waits for the deliveries in progress, then lets no more through. Never under the server's
        lock (a delivery's listener may take it). */
    void Zcut()
    {
        const juce::ScopedWriteLock sl(lock);
        listener = nullptr;
    }

private:
    juce::ReadWriteLock lock;
    ZServerProcessListener* listener;
};

/** One accepted TCP connection of a ZTCPServer, on a thread of its own ("TCP Processor Thread"):
    it reads the socket, cuts the stream into messages by its subclass's framing, hands each to the
    server (ZServerProcessListener::ZincomingTCPMessageHandler), writes back the reply the
    listeners left, and ends when the peer goes, when it is stopped, or when its server's tick
    finds it idle too long.

    Writes on the connection are serialised by a write lock of the processor's own: a message that
    the server's owner sends from another thread (ZsendMessage) and a reply to the peer never
    interleave on the wire.

    The flags the tick reads (inactive, busy, idle time) are atomic and changed together under the
    processor's lock where the tick must see them consistently. Lock order: the server's lock before
    the processor's; the write lock is taken alone.
*/
class ZTCPProcessor : public juce::Thread, private juce::Thread::Listener
{
public:
    static constexpr const char* threadName = "TCP Processor Thread";

    /** Takes the accepted socket; the processor is inactive until its thread runs. port is the
        server's. */
    ZTCPProcessor(std::unique_ptr<juce::StreamingSocket> socket, int port, std::shared_ptr<ZTCPServerLink> server);
    /** Closes the socket. Owners end the thread first (stopThread, as the clean-up manager does):
        the subclass's run must not outlive the subclass. */
    ~ZTCPProcessor() override;

    /** Marks the processor inactive and wakes its thread, which ends within one wait. Any thread. */
    void ZstopProcessor();

    /** Writes the whole block on the connection from the caller's thread, after any write in
        progress: false without a connection, on a socket error, or when the socket took no byte
        for the write wait (3000 ms). Size 0 on a connected socket is true. Any thread. */
    bool ZsendMessage(const void* data, int size);

    /** The tick's look (under the processor's lock): true when the processor should go, because
        it ended or, with a positive idle time-out, stayed idle past it (then it is stopped here).
        A busy processor ages not; a time-out of 0 or less keeps idle ones. */
    bool ZcheckRetire(int tickMs, int idleTimeoutMs);

    /** The id listeners know the connection by; -1 until one is given. */
    void ZsetConnectionID(int id) noexcept { connectionId = id; }
    int ZgetConnectionID() const noexcept { return connectionId.load(); }
    int ZgetPort() const noexcept { return port; }
    /** The peer's address text (empty without a socket). */
    juce::String ZgetHostName() const;

    bool ZisInactive() const noexcept { return inactive.load(); }
    bool ZisBusy() const noexcept { return busy.load(); }
    int ZgetIdleTime() const noexcept { return idleTime.load(); }

    /** What the processor's receive buffer holds room for now (for tests of the shrink rule);
        0 while the thread does not run. */
    size_t ZgetReceiveCapacity() const noexcept { return receiveCapacity.load(); }

protected:
    /** How a subclass's connection differs from the common frame. */
    struct Rules
    {
        const char* className;
        ZTCPFraming framing;
        bool usesBusyFlag; // busy while the listeners work, so the idle time does not grow
        bool tracesReceived;
        bool replyPresetToBuffer; // reply length preset to the reply buffer's size, else 0
        bool logsEmptyReply; // a reply length of 0 logs the no-reply line
        bool shrinks; // the shrink rule after every message
        bool logsBytesLeft; // bytes after a frame are logged
        int replyCapacity; // the reply buffer's size at the start
    };

    /** The common run of every connection processor: read, cut, hand on, reply, shrink, until the
        peer goes or the processor stops. Each subclass's run calls it with its rules. */
    void zrunConnection(const Rules& rules);

private:
    class SocketSource;
    void exitSignalSent() override;

    /** Writes under the write lock; false on failure (logged by the caller). */
    bool writeAll(const void* data, int size);
    void handleMessage(const Rules& rules, ZTCPMessageCutter& cutter, juce::MemoryBlock& reply, int& replyCountdown);
    void writeReply(const Rules& rules, const juce::MemoryBlock& reply, int replyLength);
    void shrinkReply(juce::MemoryBlock& reply, size_t sizeBefore, int& replyCountdown);
    juce::String logHead(const Rules& rules) const;

    std::unique_ptr<juce::StreamingSocket> socket; // set at construction, closed when the run ends
    juce::String hostName; // the peer's address, kept: closing the socket forgets it
    const int port;
    std::shared_ptr<ZTCPServerLink> server;
    const ZNetworkTiming timing;
    ZSocketWakeEvent wake; // raised by every stop, ends a wait for bytes
    mutable ZCriticalSection lock; // the flags the tick reads together
    ZCriticalSection writeLock; // one write on the wire at a time
    std::atomic<int> connectionId { -1 };
    std::atomic<bool> inactive { true };
    std::atomic<bool> started { false }; // the thread's run has begun
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> busy { false };
    std::atomic<int> idleTime { 0 };
    std::atomic<bool> peerGone { false };
    std::atomic<size_t> receiveCapacity { 0 };

    JUCE_DECLARE_NON_COPYABLE(ZTCPProcessor)
};
