#pragma once

#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_map>

class ZTCPTolvenClientConnection;

/** One thread ("TCP_Tolven_Reader") that reads the frames of every asynchronous connection of a
    Tolven client. A hundred devices each pushing a value a second would otherwise wake a hundred
    threads a second; here one thread wakes, and when frames of several devices arrive close
    together it reads them all in one pass (it rests for the batch time of the network timing
    between passes).

    Connections watch their socket while their reading is on (ZTCPTolvenClientConnection::Zstart)
    and leave before the socket closes; a connection being deleted leaves with ZremoveAndWait,
    which returns once this thread is no longer reading for it.

    Locks, in order: a connection's socket lock, then this loop's registry lock (a connection
    inactivated while this thread reads for it leaves from inside its socket lock). This thread
    never takes a socket lock while it holds the registry lock. Shared by the client and its
    connections (std::shared_ptr), since a retired connection may end after its client.
*/
class ZTCPTolvenReadLoop final : public juce::Thread, private juce::Thread::Listener
{
public:
    static constexpr const char* threadName = "TCP_Tolven_Reader";

    ZTCPTolvenReadLoop();
    /** Stops the thread; every connection has left by then (they share the loop). */
    ~ZTCPTolvenReadLoop() override;

    /** Watches the connection's socket handle (again, after a reconnection). False when the
        system refused: the connection then reads on its own thread. Any thread. */
    bool Zadd(ZTCPTolvenClientConnection& connection, int socketHandle);
    /** Stops reading for the connection (the handle, when still open, before it closes). Does not
        wait: callable from this thread and under the connection's socket lock. */
    void Zremove(ZTCPTolvenClientConnection& connection, int socketHandle);
    /** Zremove, then waits until this thread is no longer reading for the connection. Never on this
        thread, never under the connection's socket lock. */
    void ZremoveAndWait(ZTCPTolvenClientConnection& connection, int socketHandle);

private:
    void run() override;
    /** Every request to exit ends the poller's wait at once. */
    void exitSignalSent() override { poller.Zwake(); }

    ZSocketPoller poller;
    std::mutex registryLock;
    std::condition_variable readingDone;
    std::unordered_map<std::uint64_t, ZTCPTolvenClientConnection*> connections; // under registryLock
    ZTCPTolvenClientConnection* reading = nullptr; // under registryLock: the connection being read now

    JUCE_DECLARE_NON_COPYABLE(ZTCPTolvenReadLoop)
};
