#include "net/ZStartStopFrameReader.h"

#include <cstring>
#include <limits>

namespace
{
/** Frames after a growth that leave the buffer empty before it shrinks back. */
constexpr int framesBeforeShrink = 10;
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

int ZStartStopFrameReader::ZreadFrame(Source& source, juce::MemoryBlock& block, int& length, int silenceMs, int stepMs,
                                      std::int64_t maxFrameBytes)
{
    length = 0;
    const int largest = int(std::clamp<std::int64_t>(maxFrameBytes, 2, std::numeric_limits<int>::max() / 2));
    if (block.getSize() > size_t(capacity))
    {
        resize(int(std::min<size_t>(block.getSize(), size_t(largest))));
        shrinkCountdown = framesBeforeShrink;
    }

    if (source.ZshouldStop())
    {
        held = 0;
        return noFrame;
    }

    bool started = false;
    int scanned = 0; // bytes of the buffer already looked at
    int silence = 0;
    for (;;)
    {
        if (! started)
        {
            const auto* found = static_cast<const char*>(std::memchr(buffer.get(), startByte, size_t(held)));
            if (found != nullptr)
            {
                // What came before the start byte belongs to no frame.
                const int at = int(found - buffer.get());
                std::memmove(buffer.get(), found, size_t(held - at));
                held -= at;
                started = true;
                scanned = 1;
            }
            else
                held = 0;
        }

        if (started && scanned < held)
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
                noteFrameTaken();
                return frameLength;
            }
            scanned = held;
        }

        if (held == capacity)
        {
            if (capacity >= largest)
            {
                held = 0;
                return frameTooLong;
            }
            resize(int(std::min<std::int64_t>(std::int64_t(capacity) * 2, largest)));
            shrinkCountdown = framesBeforeShrink;
        }

        if (silence >= silenceMs || source.ZshouldStop())
        {
            held = 0;
            return noFrame;
        }
        const int got = source.ZreadSome(buffer.get() + held, capacity - held, stepMs);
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
