#pragma once

#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

class ZTCPTolvenClientConnection;

/** One thread ("Tolven_Periodic") that sends the periodic message (the KeepAlive) of every Tolven
    connection of the process, and reads the answers that request-mode connections wait for.

    A site of a hundred devices has two connections per device; with a thread each, every
    KeepAlive cost a thread wake-up, and the answer another. Here one thread sleeps until the next
    connection is due, and the connections' own threads sleep until a stop. Each connection keeps
    its own schedule and does its own sending (ZTCPTolvenClientConnection::zrunPeriodicTurn, under
    its socket lock, taken without waiting: a connection busy with a caller is tried again a read
    step later, so one slow device never holds up the others); this thread only calls it at the
    time it asked for, or at once when bytes wait on a socket it watches. Sends after the first
    fall on multiples of the alignment of the network timing, so the connections of a site share
    few wake-ups.

    A connection leaves before its socket closes (Zremove, from inside its socket lock); one being
    deleted leaves with ZremoveAndWait, which returns once this thread no longer works for it.

    Locks, in order: a connection's socket lock, then this sender's registry lock. This thread never
    waits for a socket lock, and never takes one while it holds the registry lock. One sender per
    process while any Tolven client or connection holds it (ZgetShared), since a retired
    connection may end after its client.
*/
class ZTCPTolvenPeriodicSender final : public juce::Thread, private juce::Thread::Listener
{
public:
    static constexpr const char* threadName = "Tolven_Periodic";

    /** The process's sender, made and started when none is held. Any thread. */
    static std::shared_ptr<ZTCPTolvenPeriodicSender> ZgetShared();

    ZTCPTolvenPeriodicSender();
    /** Stops the thread; every connection has left by then (they share the sender). */
    ~ZTCPTolvenPeriodicSender() override;

    /** The first multiple of step at or after time (time itself when step is not positive). */
    static std::int64_t ZalignUp(std::int64_t time, int step) noexcept;

    /** Runs the connection's turn at dueMs (monotonic; now or earlier: at once), replacing the
        time it had. Any thread, also under the connection's socket lock. */
    void Zschedule(ZTCPTolvenClientConnection& connection, std::int64_t dueMs);
    /** Runs the connection's turn as soon as bytes wait on the socket (an answer). Under the
        connection's socket lock; false when the system refused (the turn then comes only at the
        time it asked for). */
    bool ZwatchSocket(ZTCPTolvenClientConnection& connection, int socketHandle);
    /** Stops watching the connection's socket (still open). Under the connection's socket lock. */
    void ZunwatchSocket(ZTCPTolvenClientConnection& connection);
    /** Drops the connection's schedule and watch, the socket still open. Does not wait: callable
        from this thread and under the connection's socket lock. */
    void Zremove(ZTCPTolvenClientConnection& connection);
    /** Zremove, then waits until this thread no longer works for the connection. Never under the
        connection's socket lock; on this thread it does not wait. */
    void ZremoveAndWait(ZTCPTolvenClientConnection& connection);

    /** How many connections have a schedule (tests). */
    int ZgetNumScheduled();

private:
    struct Entry
    {
        ZTCPTolvenClientConnection* connection = nullptr;
        std::int64_t dueMs = 0;
        /** The soonest time asked for while a turn runs (the turn's own answer must not lose it). */
        std::int64_t requestedMs = std::numeric_limits<std::int64_t>::max();
        int watchedHandle = -1;
    };

    void run() override;
    /** Every request to exit ends the poller's wait at once. */
    void exitSignalSent() override { poller.Zwake(); }
    /** Runs one connection's turn and stores the time it asks for. Called without the registry
        lock. */
    void runTurn(std::uint64_t token, bool socketReady);
    /** Under the registry lock. */
    void unwatchLocked(Entry& entry);

    ZSocketPoller poller;
    std::mutex registryLock;
    std::condition_variable workDone;
    std::unordered_map<std::uint64_t, Entry> entries; // under registryLock
    ZTCPTolvenClientConnection* working = nullptr; // under registryLock: the connection whose turn runs
    std::int64_t wakeAt = 0; // under registryLock: when the thread's current wait ends

    JUCE_DECLARE_NON_COPYABLE(ZTCPTolvenPeriodicSender)
};
