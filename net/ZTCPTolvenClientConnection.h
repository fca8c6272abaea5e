#pragma once

#include "net/ZListenerList.h"
#include "net/ZStartStopFrameReader.h"
#include "net/ZTCPClientConnectionBase.h"
#include "net/ZTolvenProtocolListener.h"
#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>

class ZTCPTolvenPeriodicSender;
class ZTCPTolvenReadLoop;

/** One TCP connection of ZTCPTolvenClient to one device, address and port, with a thread of its
    own ("TCP_Tolven_" + port).

    In request mode a caller sends a frame and takes the next frame that arrives as its reply
    (replies are matched by order: the caller holds the socket lock from its first byte written to
    the reply's last byte). In asynchronous mode every frame that arrives goes to the protocol
    listeners, and callers may only send: the client's read loop (ZTCPTolvenReadLoop) reads the
    frames when there is one; without a read loop the connection's thread reads them itself, and
    otherwise the thread only sleeps until a stop.

    The periodic message (every tolvenPeriodicMs, the first at once) is sent by the process's
    periodic sender (ZTCPTolvenPeriodicSender), which calls zrunPeriodicTurn. In request mode its
    answer is owed until it comes: the sender reads it when it arrives, or a caller who sends first
    reads it before its own request (order still matches replies) and leaves it for the sender's
    next turn; the answer goes to the protocol listeners, and none within the answer wait
    inactivates the connection.

    Listeners are called inside the socket lock, on the read loop's or the periodic sender's thread
    (or the connection's own without a read loop); the listener list has a lock of its own, taken
    after the socket lock. Lock order: the socket lock, then the read loop's or the periodic
    sender's registry lock. The thread ends by itself once the connection is inactivated, and when
    asked to exit; the client's tick hands a retired connection to the thread clean-up, which stops
    and deletes it.
*/
class ZTCPTolvenClientConnection final : public ZTCPClientConnectionBase,
                                         public juce::Thread,
                                         private juce::Thread::Listener
{
public:
    static constexpr const char* className = "ZTCPTolvenClientConnection";
    /** The thread's name is this and the port in decimal. */
    static constexpr const char* threadNamePrefix = "TCP_Tolven_";
    static juce::String ZgetThreadName(int port);
    /** Size of the receive buffer and the frame block at the start (and after they shrink back). */
    static constexpr int initialBufferSize = 1024;

    /** Connects at once (up to the connect time-out); inactive when that failed. The thread is not
        started here. periodicMessage may be empty (no periodic message). readLoop (asynchronous
        connections only; may be null) reads the arriving frames once Zstart has run. The periodic
        message goes out through periodicSender (the process's shared one when null). */
    ZTCPTolvenClientConnection(juce::uint64 deviceId, const juce::String& host, int port, bool asynchronous,
                               const juce::MemoryBlock& periodicMessage,
                               std::shared_ptr<ZTCPTolvenReadLoop> readLoop = nullptr,
                               std::shared_ptr<ZTCPTolvenPeriodicSender> periodicSender = nullptr);
    /** Leaves the read loop and the periodic sender and stops the thread (up to the client stop
        limit) before anything goes. */
    ~ZTCPTolvenClientConnection() override;

    /** Starts the work: the read loop watches the socket (when there is one), the periodic sender
        sends the first periodic message, and the thread starts. After the listeners are in place, so no arriving frame misses them. Any thread. */
    void Zstart();
    /** Ends the work: no frame is handed on after it returns, and the thread has stopped (false
        when it did not within the client stop limit). Not on the connection's or the loop's
        thread. */
    bool ZstopWork();

    /** What a periodic turn answers: when the sender should call again (-1: never; the connection
        has ended), and whether the turn got the socket lock. */
    struct PeriodicTurn
    {
        std::int64_t nextMs = -1;
        bool locked = true;
    };
    /** The periodic sender's part, at the time the last turn asked for or when bytes wait: hands
        on an answer a caller took, reads an owed answer that has arrived (none by its time
        inactivates the connection), and sends the periodic message when it is due. Takes the socket
        lock without waiting: a connection a caller holds asks to be called again soon. */
    PeriodicTurn zrunPeriodicTurn(std::int64_t now);

    /** The read loop's part: reads what has arrived, without waiting, and hands every whole frame
        to the listeners; an incomplete frame stays for the next call. Under the socket lock. */
    void zreadArrivedFrames();

    /** Sends the frame and reads the next frame as its reply into block (grown when smaller), its
        length in replyLength. -1 (logged) on an asynchronous connection, when the connection is
        inactive, when the send fails, or when no frame came within waitMs of silence (the connection
        is then inactivated). Any thread but the connection's own. */
    int ZsendMessageAndGetReply(const void* frame, int length, juce::MemoryBlock& block, int& replyLength, int waitMs);

    /** Reads the next frame into block under the socket lock (see ZStartStopFrameReader): its
        length, or -1 when none came within waitMs of silence. A frame past the largest frame
        allowed, or a peer that closed, inactivates the connection (logged). */
    int zreadNextStartStopFramingMessage(juce::MemoryBlock& block, int& length, int waitMs);

    /** Inactivates and asks the thread to end. */
    void zinactivate() override;

    void ZaddListener(ZTolvenProtocolListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZTolvenProtocolListener* listener) { listeners.Zremove(listener); }

    juce::uint64 ZgetDeviceId() const noexcept { return deviceId; }
    bool ZisAsynchronous() const noexcept { return asynchronous; }
    /** The receive buffer's size now (it grows for long frames and shrinks back). */
    int ZgetReceiveCapacity() const;

private:
    class SocketSource;
    class ArrivedSource;
    struct BusyHold;

    void run() override;
    /** Every request to exit (stopThread, the thread clean-up) ends the socket wait at once. */
    void exitSignalSent() override
    {
        wake.Zraise();
        notify();
    }
    /** Waits for bytes on the socket without the socket lock; true when a read should follow. */
    bool waitForBytes();
    void handFrameToListeners(const juce::MemoryBlock& block, int length);
    /** Logs a read that ended with a frame too long or a closed stream (the same lines whichever
        thread read), and inactivates the connection then. Under the socket lock. */
    void handleFailedRead(int result);
    /** A reconnection gave the socket a new handle: the read loop watches that one. */
    void zsocketReconnected() override;
    /** The socket's handle now, -1 without one. */
    int currentHandle() const;
    /** Reads the owed answer to the periodic message from what has arrived and hands it on; false
        when it has not come whole. Under the socket lock. */
    bool takeArrivedPeriodicAnswer(std::int64_t now);
    /** A caller about to send reads the owed answer first (up to its time): false, with the
        connection inactivated, when none came. The answer waits for the sender's next turn, so
        that listeners never run on a caller's thread. Under the socket lock. */
    bool settleOwedPeriodicAnswer(juce::MemoryBlock& block);
    /** Watches the socket for the owed answer: when the sender should look next. Under the socket
        lock. */
    std::int64_t owedAnswerTurn(std::int64_t now);
    /** No answer owed any more: the sender stops watching the socket. Under the socket lock. */
    void clearOwedPeriodicAnswer();

    const juce::uint64 deviceId;
    const bool asynchronous;
    const juce::MemoryBlock periodicMessage;

    const std::shared_ptr<ZTCPTolvenReadLoop> readLoop;
    const std::shared_ptr<ZTCPTolvenPeriodicSender> periodicSender; // null without a periodic message
    // Under socketLock: when the next periodic message is due, when its owed answer is late (0 when
    // none is owed), and an answer a caller read that the next turn hands on.
    std::int64_t nextPeriodic = 0;
    std::int64_t periodicAnswerDue = 0;
    juce::MemoryBlock takenPeriodicAnswer;
    int takenPeriodicAnswerLength = 0;
    std::atomic<bool> readByLoop { false }; // the loop watches the socket
    juce::MemoryBlock arrivedBlock; // the loop's frames; under socketLock

    std::atomic<bool> stopRequested { false };
    ZSocketWakeEvent wake;
    ZStartStopFrameReader reader; // under socketLock

    ZCriticalSection listenerLock;
    ZListenerList<ZTolvenProtocolListener> listeners { listenerLock };

    JUCE_DECLARE_NON_COPYABLE(ZTCPTolvenClientConnection)
};
