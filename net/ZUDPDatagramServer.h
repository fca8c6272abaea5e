#pragma once

#include "net/ZRateLimitedLog.h"
#include "net/ZUDPServer.h"

/** What the Lua and controller UDP servers share: every datagram is one message, cut to 1024
    bytes. A socket that fails its wait or its read is logged at ERROR, at most once per second with
    the number of lines left out, and the loop waits a read step before it tries again, so a broken
    socket neither spins nor fills the log. */
class ZUDPDatagramServer : public ZUDPServer
{
protected:
    /** Who hands a datagram to the listeners. */
    enum class Delivery
    {
        /** The pool of processor threads, so that the receive thread goes straight back to the
            socket while listeners work. */
        processors,
        /** The receive thread itself, for listeners that only take a short note of each datagram:
            waking a processor for each of them costs more than the note, and a burst of them
            would grow the pool by a thread per datagram. The socket then queues a burst of a
            thousand small datagrams while the thread reads (receiveThreadQueueBytes). */
        receiveThread
    };

    ZUDPDatagramServer(int port, bool& ok, const char* className, const char* traceName,
                       Delivery delivery = Delivery::processors);

    static constexpr int receiveThreadQueueBytes = 1 << 20;

    void zreceiveCycle() override;

private:
    void logFailure(const char* what);

    const Delivery delivery;
    juce::HeapBlock<juce::uint8> buffer;
    ZRateLimitedLog failureLog;
};
