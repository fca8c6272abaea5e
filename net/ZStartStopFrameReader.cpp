#include "net/ZStartStopFrameReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
/** Frames after a growth that leave the buffer empty before it shrinks back. */
constexpr int framesBeforeShrink = 10;
/** The most read at once: the search for the stop byte then runs over bytes the socket has just
    put in the cache, where a megabyte read in one go would be searched from main memory. */
constexpr int largestRead = 64 * 1024;
} // namespace

ZStartStopFrameReader::ZStartStopFrameReader(juce::uint8 start, juce::uint8 stop, int firstCapacity)
    : startByte(start), stopByte(stop), initialCapacity(std::max(firstCapacity, 2))
{
    resize(initialCapacity);
}

void ZStartStopFrameReader::resize(int newCapacity)
{
    jassert(newCapacity >= held);
    buffer.realloc(size_t(newCapacity));
    capacity = newCapacity;
}

void ZStartStopFrameReader::noteFrameTaken()
{
    if (held != 0 || shrinkCountdown < 0)
        return;
    if (--shrinkCountdown > 0)
        return;
    if (capacity > initialCapacity)
        resize(initialCapacity);
    shrinkCountdown = -1;
}

int ZStartStopFrameReader::takeHeldFrame(juce::MemoryBlock& block, int& length, int& scanned)
{
    if (scanned == 0)
    {
        const auto* found = static_cast<const char*>(std::memchr(buffer.get(), startByte, size_t(held)));
        if (found == nullptr)
        {
            held = 0;
            return 0;
        }
        // What came before the start byte belongs to no frame.
        const int at = int(found - buffer.get());
        std::memmove(buffer.get(), found, size_t(held - at));
        held -= at;
        scanned = 1;
    }

    if (scanned < held)
    {
        const auto* found =
            static_cast<const char*>(std::memchr(buffer.get() + scanned, stopByte, size_t(held - scanned)));
        if (found != nullptr)
        {
            const int frameLength = int(found - buffer.get()) + 1;
            if (block.getSize() < size_t(frameLength))
                block.setSize(size_t(frameLength));
            std::memcpy(block.getData(), buffer.get(), size_t(frameLength));
            held -= frameLength;
            std::memmove(buffer.get(), buffer.get() + frameLength, size_t(held));
            length = frameLength;
            scanned = 0;
            noteFrameTaken();
            return frameLength;
        }
        scanned = held;
    }
    return 0;
}

int ZStartStopFrameReader::prepare(juce::MemoryBlock& block, int& length, std::int64_t maxFrameBytes)
{
    length = 0;
    const int largest = int(std::clamp<std::int64_t>(maxFrameBytes, 2, std::numeric_limits<int>::max() / 2));
    if (block.getSize() > size_t(capacity))
    {
        resize(int(std::min<size_t>(block.getSize(), size_t(largest))));
        shrinkCountdown = framesBeforeShrink;
    }
    return largest;
}

bool ZStartStopFrameReader::makeRoom(int largest)
{
    if (held < capacity)
        return true;
    if (capacity >= largest)
    {
        held = 0;
        return false;
    }
    resize(int(std::min<std::int64_t>(std::int64_t(capacity) * 2, largest)));
    shrinkCountdown = framesBeforeShrink;
    return true;
}

int ZStartStopFrameReader::ZreadFrame(Source& source, juce::MemoryBlock& block, int& length, int silenceMs, int stepMs,
                                      std::int64_t maxFrameBytes)
{
    const int largest = prepare(block, length, maxFrameBytes);
    if (source.ZshouldStop())
    {
        held = 0;
        return noFrame;
    }

    int scanned = 0; // 0 until a start byte leads the buffer, then the bytes already looked at
    int silence = 0;
    for (;;)
    {
        if (const int frameLength = takeHeldFrame(block, length, scanned); frameLength > 0)
            return frameLength;
        if (! makeRoom(largest))
            return frameTooLong;

        if (silence >= silenceMs || source.ZshouldStop())
        {
            held = 0;
            return noFrame;
        }
        const int got = source.ZreadSome(buffer.get() + held, std::min(capacity - held, largestRead), stepMs);
        if (got < 0)
        {
            held = 0;
            return streamEnded;
        }
        if (got == 0)
            silence += std::max(stepMs, 1);
        else
        {
            held += std::min(got, capacity - held);
            silence = 0;
        }
    }
}

int ZStartStopFrameReader::ZreadFrameFromArrived(Source& source, juce::MemoryBlock& block, int& length,
                                                 std::int64_t maxFrameBytes, std::int64_t nowMs, int silenceMs)
{
    const int largest = prepare(block, length, maxFrameBytes);
    // The start of a frame whose rest did not come within the silence budget is given up, as the
    // waiting read gives it up: what arrives now begins afresh.
    if (held > 0 && nowMs - lastArrivalMs > silenceMs)
        held = 0;
    int scanned = 0;
    for (;;)
    {
        if (const int frameLength = takeHeldFrame(block, length, scanned); frameLength > 0)
            return frameLength;
        if (! makeRoom(largest))
            return frameTooLong;

        const int got = source.ZreadSome(buffer.get() + held, std::min(capacity - held, largestRead), 0);
        if (got < 0)
        {
            held = 0;
            return streamEnded;
        }
        if (got == 0)
            return noFrame; // the frame's start stays held until the rest arrives
        held += std::min(got, capacity - held);
        lastArrivalMs = nowMs;
    }
}
