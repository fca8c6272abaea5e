#pragma once

#include "platform/ZCriticalSection.h"
#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <vector>

class ZSerialPort;

/** Collects every byte a serial port receives, on its own thread ("SerialInThread"), into a buffer
    that the port's user drains without ever waiting for the port: getTotalLength tells how much is
    buffered, read and readNextLine take it, oldest first.

    What is held unread is bounded (4 MiB unless set otherwise): when a user stops draining, the
    oldest bytes make room for the new ones, with one log line per such episode, instead of memory
    growing without end.

    The port is not owned and must outlive the stream; closing it ends the thread at its next check.
    The destructor stops the thread within about 1.5 s and never kills it.
*/
class ZSerialPortInputStream final : public juce::InputStream, public juce::ChangeBroadcaster, public juce::Thread
{
public:
    static constexpr const char* threadName = "SerialInThread";
    static constexpr std::size_t defaultUnreadLimit = std::size_t(4) * 1024 * 1024;
    /** How long the thread sleeps at most between looks at its port when nothing arrives; bytes
        and a stop wake it at once. */
    static constexpr int idleWaitMs = 1000;

    enum NotifyMode
    {
        notifyNever = 0,
        notifyOnCharacter = 1,
        notifyOnEveryByte = 2
    };

    /** Starts the thread at once; with a null port it ends at once (bytes then come only through
        ZtakeReceivedBytes). */
    explicit ZSerialPortInputStream(ZSerialPort* port);
    ~ZSerialPortInputStream() override;

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    /** Takes up to maxBytesToRead of the oldest bytes; never waits. */
    int read(void* destBuffer, int maxBytesToRead) override;
    /** Takes bytes up to a line feed (consumed) or until none are left, each byte one character;
        the text is trimmed at both ends. */
    juce::String readNextLine() override;
    juce::int64 getPosition() override { return -1; }
    bool setPosition(juce::int64) override { return false; }

    /** The reader thread's hand-over of received bytes; tests and the fuzz target feed the stream
        through it without a port. Any thread. */
    void ZtakeReceivedBytes(const void* data, int size);

    /** A change message after each byte (notifyOnEveryByte) or after the character (notifyOnCharacter)
        while the stream has change listeners. */
    void ZsetNotifyMode(NotifyMode mode, std::uint8_t character = 0);

    /** The most bytes held unread (tests shorten it). */
    void ZsetUnreadLimit(std::size_t bytes);
    /** Bytes dropped so far because the user did not drain them in time. */
    std::uint64_t ZgetNumDropped() const noexcept { return dropped.load(); }

private:
    void run() override;
    /** Under the lock: the unread bytes and the first of them. */
    std::size_t unreadLocked() const noexcept { return bytes.size() - head; }
    void takeLocked(std::size_t count);

    ZSerialPort* const port;
    ZSocketWakeEvent wake;

    mutable ZCriticalSection lock; // the buffer, head and the limit
    std::vector<std::uint8_t> bytes;
    std::size_t head = 0; // bytes before head have been read
    std::size_t unreadLimit = defaultUnreadLimit;
    bool overflowing = false;

    std::atomic<int> notifyMode { notifyNever };
    std::atomic<std::uint8_t> notifyCharacter { 0 };
    std::atomic<std::uint64_t> dropped { 0 };

    JUCE_DECLARE_NON_COPYABLE(ZSerialPortInputStream)
};
