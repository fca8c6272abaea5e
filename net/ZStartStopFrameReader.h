#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Cuts frames that begin with a start byte and end with a stop byte out of a byte stream (the
    Tolven frames, 0x1B ... 0x0D), keeping what arrives after a frame for the next read.

    Bytes before a start byte are dropped. The buffer doubles while a started frame has no stop
    byte yet, up to the largest frame allowed; after it grew, ten frames that leave it empty shrink
    it back to its first size. A frame is given up (its bytes dropped) once the stream stays silent
    for the silence budget; the budget starts again whenever bytes arrive. Not thread-safe: its
    owner serialises the reads (the Tolven connection holds its socket lock).
*/
class ZStartStopFrameReader
{
public:
    /** Where the bytes come from. */
    class Source
    {
    public:
        virtual ~Source() = default;
        /** Waits up to waitMs for bytes and reads at most capacity of them: the count read, 0 when
            none came in the wait, -1 when the stream has ended (closed or broken). */
        virtual int ZreadSome(char* into, int capacity, int waitMs) = 0;
        /** True when the read should give up now (the connection is stopping). */
        virtual bool ZshouldStop() = 0;
    };

    /** What ZreadFrame answers instead of a length. */
    enum Result : int
    {
        noFrame = -1, // silence budget spent, or asked to stop: what was held is dropped
        frameTooLong = -2, // a started frame passed the largest frame allowed: dropped
        streamEnded = -3 // the source ended: what was held is dropped
    };

    /** Frames between start and stop; the buffer starts (and shrinks back to) initialCapacity. */
    ZStartStopFrameReader(juce::uint8 start, juce::uint8 stop, int initialCapacity = 1024);

    /** Reads the next frame, start and stop byte included, into block (grown when smaller) and
        answers its length (also in length), or a Result. The source is waited on in steps of
        stepMs; silenceMs of silence ends the read. A block larger than the buffer grows the buffer
        to its size first. */
    int ZreadFrame(Source& source, juce::MemoryBlock& block, int& length, int silenceMs, int stepMs,
                   std::int64_t maxFrameBytes);

    /** For a reader woken because bytes arrived: answers the next frame as ZreadFrame does, from
        what is held and what the source has now (read with a wait of 0), never waiting. noFrame
        when no whole frame has arrived yet: its bytes stay held for a later call. Held bytes that
        got no more bytes for silenceMs before nowMs (a monotonic clock) are dropped first. */
    int ZreadFrameFromArrived(Source& source, juce::MemoryBlock& block, int& length, std::int64_t maxFrameBytes,
                              std::int64_t nowMs, int silenceMs);

    /** Drops what is held. */
    void Zclear() noexcept { held = 0; }

    int ZgetCapacity() const noexcept { return capacity; }
    int ZgetHeld() const noexcept { return held; }

private:
    void resize(int newCapacity);
    /** Moves the first whole frame held into block (dropping what precedes its start byte): its
        length, 0 when none is whole yet. scanned carries how far the search got between reads. */
    int takeHeldFrame(juce::MemoryBlock& block, int& length, int& scanned);
    /** Grows the buffer to a block larger than it; answers the largest frame allowed. */
    int prepare(juce::MemoryBlock& block, int& length, std::int64_t maxFrameBytes);
    /** Doubles a full buffer; false (all dropped) when it is at the largest frame allowed already. */
    bool makeRoom(int largest);
    void noteFrameTaken();

    const juce::uint8 startByte, stopByte;
    const int initialCapacity;
    juce::HeapBlock<char> buffer;
    int capacity = 0;
    int held = 0;
    int shrinkCountdown = -1;
    std::int64_t lastArrivalMs = 0; // when ZreadFrameFromArrived last got bytes

    JUCE_DECLARE_NON_COPYABLE(ZStartStopFrameReader)
};
