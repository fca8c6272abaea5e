#pragma once

#include "controlblocks/ZBoundedQueue.h"
#include "controlblocks/ZCTLCompilableComponent.h"

class ZCTLRunStep;

/** What the UDP and TCP blocks share: the receive list that the transport's threads fill and the
    runs empty one message at a time, the last received and last sent bytes, and the settings read
    from the block's current values when it starts.

    Each block owns one transport from ZinitializeProcessControl to ZterminateProcessControl (or its
    destruction). The transport's threads call the block's handlers, which take only the receive
    lock; a run takes the receive lock to take a message and the block lock only to clear the
    pending flag at its end; the two are never held together. A flooding peer cannot exhaust
    memory: the receive list holds at most 4096 messages, the oldest dropped with one log line per
    episode.

    Blocks made by the factory only: the five network block classes derive from it.
*/
class ZCTLNetworkComponent : public ZCTLCompilableComponent
{
public:
    static constexpr int defaultPort = 1024;
    static constexpr juce::uint8 blockChannel = 0xFF;

    ~ZCTLNetworkComponent() override;

    /** How long a block's end waits for a transport thread once its sockets are closed: the
        thread sees the stop at once, so this bound is never waited out in practice. */
    static constexpr int threadStopLimitMs = 120000;

    /** Ends a transport thread whose sockets are closed already, waiting up to the limit; never
        kills it. */
    static void ZendThread(juce::Thread& thread);

    /** Messages waiting in the receive list. Any thread. */
    int ZgetNumQueued() const;

    /** The bytes the last run handed on, and the bytes the last taken input carried. */
    juce::MemoryBlock ZgetLastReceived() const;
    juce::MemoryBlock ZgetLastSent() const;

protected:
    explicit ZCTLNetworkComponent(const char* className);

    /** A copy of a message of length above 0 joins the receive list; the module listeners are
        told. A transport's thread. */
    void zqueueReceived(const void* data, int length);

    bool zhasQueued() const;

    /** Receiving: the oldest message, when there is one, becomes the last received bytes and goes
        to the output with its report under `path`; the module listeners are told when more wait.
        The runner's thread. */
    void zhandOnReceived(const ZCTLRunStep& step, int output, const juce::String& path);

    /** Sending's first half: when the input is valid and changed, its bytes (none when its value
        holds no byte block) become the last sent bytes, reported under `path`; true then. */
    bool ztakeInput(const ZCTLRunStep& step, int input, const juce::String& path, juce::MemoryBlock& bytes);

    /** Frees the receive list and the last bytes. */
    void zclearTraffic();

    /** Settings from the current values at (module type of the parameter, 255, 0, parameter): a
        text; an integer (a number truncated toward zero); a port, which outside 0 to 65535 is taken
        as 0 with a log line. The default when the block holds no value there. */
    juce::String zreadText(juce::uint8 parameter) const;
    int zreadInteger(juce::uint8 parameter, int defaultValue) const;
    int zreadPort(juce::uint8 parameter, int defaultValue) const;

    /** The receive lock, for a subclass's own state that the transport's threads change. Never held
        together with the block lock. */
    ZCriticalSection& zgetReceiveLock() const noexcept { return receiveLock; }

    /** A line at level 1 (ERROR). */
    static void zlogError(const juce::String& text);

    /** Clears the pending flag under the block lock: the end of every run. */
    void zfinishRun() { zsetPending(false); }

    /** The class name that heads the block's log lines. */
    const char* const className;

private:
    mutable ZCriticalSection receiveLock;
    ZBoundedQueue<juce::MemoryBlock> received; // guarded by receiveLock
    juce::MemoryBlock lastReceived, lastSent; // guarded by receiveLock (read by tests and views)

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLNetworkComponent)
};
