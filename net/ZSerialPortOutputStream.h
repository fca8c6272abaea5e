#pragma once

#include "platform/ZCriticalSection.h"
#include "platform/ZSocketCalls.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

class ZSerialPort;

/** Queues bytes for a serial port and writes them out on its own thread ("SerialOutThread") in
    chunks of at most 128 bytes, so that the port's user never waits for the port. A chunk the port
    takes only in part keeps its rest at the front of the queue.

    The port is not owned and must outlive the stream; closing it ends the thread at its next check.
    The destructor stops the thread within about 1.5 s and never kills it; bytes not written by
    then are dropped.
*/
class ZSerialPortOutputStream final : public juce::OutputStream, public juce::Thread
{
public:
    static constexpr const char* threadName = "SerialOutThread";
    static constexpr int chunkBytes = 128;
    /** The longest the thread sleeps before it looks at its port again; a write and a stop wake it. */
    static constexpr int idleWaitMs = 1000;
    static constexpr int sinkClosed = -2;

    /** Where a chunk goes: the count taken (0 for none now), negative when the device is gone,
        sinkClosed when the port was closed (the thread ends). The wake event ends a wait inside the
        sink early. */
    using ChunkSink = std::function<int(const std::uint8_t* data, int size, const ZSocketWakeEvent& wake)>;

    /** Starts the thread at once; with a null port it ends at once. */
    explicit ZSerialPortOutputStream(ZSerialPort* port);
    /** Writes into the sink instead of a port (tests). */
    explicit ZSerialPortOutputStream(ChunkSink sink);
    ~ZSerialPortOutputStream() override;

    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return -1; }
    /** Queues the bytes and wakes the thread; always true, never waits for the port. */
    bool write(const void* data, size_t size) override;

    /** Bytes queued and not yet written. */
    std::size_t ZgetNumQueued() const;

private:
    void run() override;

    ChunkSink sink;
    ZSocketWakeEvent wake;

    mutable ZCriticalSection lock; // the queue
    std::vector<std::uint8_t> bytes;
    std::size_t head = 0;

    JUCE_DECLARE_NON_COPYABLE(ZSerialPortOutputStream)
};
