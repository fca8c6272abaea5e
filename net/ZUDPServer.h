#pragma once

#include "app/ZMessageCapture.h"
#include "net/ZConcurrentListenerList.h"
#include "net/ZMessageFilterListener.h"
#include "net/ZNetworkTimerListener.h"
#include "net/ZNetworkTiming.h"
#include "net/ZRateLimitedLog.h"
#include "net/ZServerListener.h"
#include "net/ZServerProcessListener.h"
#include "platform/ZCriticalSection.h"
#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class ZUDPProcessor;

/** A UDP socket bound to one port on every local address, a receive thread ("UDP Server Thread :"
    and the port) that cuts what arrives into messages, and a pool of processor threads
    (ZUDPProcessor) that hand each message to the listeners, so that the receive thread goes
    straight back to the socket while listeners work.

    The pool grows when every processor is busy, up to a cap (64, ZNetworkTiming); a message that
    finds the cap reached is dropped, traced "Igno" and counted in a WARNING line written at most
    once per second. The network tick retires processors that stayed idle more than 10000 ms.
    Listeners get the sender's address and port with every message; messages that follow each other
    may be handled at the same time on different processors, in any order.

    The receive loops, one per kind of peer, are the subclasses' (zreceiveCycle). The owner
    constructs with ok, adds its listeners (filters, ZsetFilterOn) and starts the thread when ok is
    true; later it calls ZstopServer and stops and deletes the server (the destructor stops the
    thread too when the owner has not).

    Locks, in order: the server's lock (the processors), then a processor's. The listener and filter
    lists have their own and may change at any time, also while messages are delivered. Sends are
    serialised by a lock of their own.
*/
class ZUDPServer : public juce::Thread, public ZServerProcessListener, public ZNetworkTimerListener
{
public:
    static constexpr const char* threadNamePrefix = "UDP Server Thread :";

    /** Retires what processors are left and closes the socket; stops the receive thread when the
        owner has not (subclasses stop it in their own destructor, before their loop goes). */
    ~ZUDPServer() override;

    /** Null and listeners already present are ignored. Any thread. */
    void ZaddServerListener(ZServerListener* listener) { listeners.Zadd(listener); }
    void ZremoveServerListener(ZServerListener* listener) { listeners.Zremove(listener); }
    void ZaddMessageFilter(ZMessageFilterListener* filter) { filters.Zadd(filter); }
    void ZremoveMessageFilter(ZMessageFilterListener* filter) { filters.Zremove(filter); }
    /** Makes the server consult its message filters (the Quarvine loop reads it). */
    void ZsetFilterOn() noexcept { filterOn = true; }
    /** Where the protocol of this server keeps secrets in its messages: masked in the capture. */
    void ZsetTraceMasker(ZTraceMasker masker) noexcept { traceMasker = masker; }
    bool ZisFilterOn() const noexcept { return filterOn.load(); }

    /** Sends one datagram from the server's own socket, so that replies leave from the port devices
        talk to: at most 2048 bytes, after waiting up to 3000 ms for the socket; traced "Send". Any
        thread. */
    bool ZsendMessage(const juce::String& host, int port, const void* data, int size);
    /** Lets ZsendMessage reach broadcast addresses. False without a socket. */
    bool ZallowBroadcast();

    /** Hands every processor to the thread clean-up and asks the receive loop to end (within one
        read step, 20 ms); does not wait. Any thread. */
    void ZstopServer();

    /** From the processors: every ZServerListener gets the message, last added first. */
    void ZincomingUDPMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                    const juce::String& senderAddress, int senderPort) override;
    /** A UDP server takes no TCP messages: logged and ignored. */
    void ZincomingTCPMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                    juce::MemoryBlock& reply, int& replyLength, bool& flag) override;

    /** Ages the idle processors and retires those idle too long; writes the count of datagrams
        dropped at the cap since the last such line. Message thread. */
    void ZnetworkTimerCallback() override;

    /** Retires one processor (null is ignored): stopped, taken out of the pool, handed to the
        thread clean-up. */
    void zremoveProcessor(ZUDPProcessor* processor);

    int ZgetPort() const noexcept { return port.load(); }
    /** Overwrites the port the server reports; the socket stays bound where it is. */
    void ZsetPort(int newPort) noexcept { port = newPort; }
    /** The port the socket is bound to (the system's choice when constructed with 0); -1 without
        a socket. */
    int ZgetBoundPort() const;
    bool ZhasSocket() const noexcept { return socket != nullptr; }
    bool ZisStopRequested() const noexcept { return stopRequested.load(); }

    int ZgetNumProcessors() const;
    /** Processors whose listeners are running. */
    int ZgetNumBusyProcessors() const;
    /** Datagrams dropped because every processor was busy and the pool was at its cap. */
    int ZgetNumDropped() const noexcept { return dropped.load(); }

protected:
    /** Binds the socket (SO_REUSEADDR, all local addresses; port 0: a free port, which the server
        then reports as its port); ok tells whether it worked. className
        heads the loop's log lines, traceName is the address text the capture shows for received
        messages. The thread is not started. */
    ZUDPServer(int port, bool& ok, const char* className, const char* traceName);

    /** The receive loop's frame: refuses to run without a socket, registers for the tick, runs
        zreceiveCycle until the thread must exit or ZstopServer was called (an exception in a cycle
        is logged and the loop goes on), and unregisters. */
    void run() override;

    /** One cycle of the subclass's loop: wait (zwaitForData), read (zread), cut, hand on
        (zdispatchMessage). */
    virtual void zreceiveCycle() = 0;

    /** Hands one message to the first free processor (oldest first), to a new one when all are
        busy, or drops it at the cap. Always true. The receive thread. */
    bool zdispatchMessage(const void* data, int size, const juce::String& senderAddress, int senderPort);

    /** Hands one message to the listeners on the calling thread (the receive thread), without a
        processor. The receive thread. */
    void zdeliverOnReceiveThread(const void* data, int size, const juce::String& senderAddress, int senderPort);

    /** Lets the socket queue up to bytes of datagrams (the system may cap it); false when it could
        not be set. */
    bool zsetQueueBytes(int bytes);

    enum class Readiness
    {
        ready,
        timedOut,
        failed
    };
    /** Waits up to timeoutMs (one read step, 20 ms, when negative) for a datagram; a stop request
        ends the wait at once (timedOut). Between datagrams the loops wait the long idle wait:
        looking every read step would wake each server of the program 50 times a second for
        nothing. After a failure it has waited the read step too, so a broken socket does not spin
        its loop. */
    Readiness zwaitForData(int timeoutMs = -1);

    /** Reads one datagram without blocking, cut to capacity, with the sender's address and port:
        its byte count, 0 when none was waiting, -1 on an error. */
    int zread(void* buffer, int capacity, juce::String& senderAddress, int& senderPort);

    /** Traces a message with the server's trace name and port when the capture is on. */
    void ztrace(int kind, const void* data, int length) const;

    /** True when no message filter asks to drop the frame (filters are asked last added first). */
    bool zpassesFilters(const void* frame, int length);

    /** The send with the log lines of the given class; the base's failure adds its second line. */
    bool zsend(const char* logClassName, bool withSendingLine, const juce::String& host, int port, const void* data,
               int size);

    /** For subclass destructors: ends the receive loop and waits for its thread (bounded). */
    void zendReceiveThread();

    juce::String zlogHead(const char* operation) const;

    const char* const className;
    const char* const traceName;
    const ZNetworkTiming timing;
    ZConcurrentListenerList<ZServerListener> listeners;

private:
    /** Stops the processors and hands them to the thread clean-up. With waitForDeliveries it first
        waits (bounded) for each thread to end, so that none is still inside a delivery, which uses
        this server, when the server goes: the stop, the end and the pool closed by a stop. The idle
        processors the tick retires deliver nothing and are not waited for. */
    void retire(std::vector<std::unique_ptr<ZUDPProcessor>>& retired, bool waitForDeliveries = false);
    void logDrops(int count);

    std::atomic<int> port;
    std::unique_ptr<juce::DatagramSocket> socket; // null when creating or binding it failed
    ZSocketWakeEvent wake; // raised by every stop, ends a wait for data

    /** Raises the wake whenever the thread is told to exit (stopThread included), so a receive loop
        asleep on its socket sees the signal at once rather than after its idle wait. */
    struct ExitWaker final : juce::Thread::Listener
    {
        explicit ExitWaker(ZSocketWakeEvent& event) : toRaise(event) {}
        void exitSignalSent() override { toRaise.Zraise(); }
        ZSocketWakeEvent& toRaise;
    };
    ExitWaker exitWaker { wake };
    ZCriticalSection sendLock;
    std::atomic<bool> stopRequested { true };
    std::atomic<bool> filterOn { false };
    std::atomic<ZTraceMasker> traceMasker { nullptr };
    ZConcurrentListenerList<ZMessageFilterListener> filters;

    mutable ZCriticalSection lock; // the pool
    std::vector<std::unique_ptr<ZUDPProcessor>> processors;

    std::atomic<int> dropped { 0 };
    ZRateLimitedLog dropLog;

    JUCE_DECLARE_NON_COPYABLE(ZUDPServer)
};
