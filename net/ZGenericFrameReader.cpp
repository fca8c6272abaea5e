#include "net/ZGenericFrameReader.h"

#include "app/ZLog.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <algorithm>
#include <cstring>

ZGenericFrameReader::ZGenericFrameReader(int type, const juce::MemoryBlock& startSequence,
                                         const juce::MemoryBlock& stopSequence)
    : frameType(type), start(startSequence), stop(stopSequence)
{
}

ZGenericFrameReader::ZGenericFrameReader(const ZGenericProtocolDescription* description)
    : frameType(description != nullptr ? description->ZgetFrameType() : int(Z_FRAME_TYPE_NONE)),
      start(description != nullptr ? description->ZgetStartBytes() : juce::MemoryBlock()),
      stop(description != nullptr ? description->ZgetStopBytes() : juce::MemoryBlock())
{
}

bool ZGenericFrameReader::ZreadsMessages(int type) noexcept
{
    return type == Z_USE_IP_FRAME || type == Z_STOP_BYTE_ONLY || type == Z_START_STOP_BYTE;
}

bool ZGenericFrameReader::ZcanCompleteMessages(int type, const juce::MemoryBlock& startSequence,
                                               const juce::MemoryBlock& stopSequence) noexcept
{
    const auto fits = [](const juce::MemoryBlock& sequence)
    { return sequence.getSize() > 0 && sequence.getSize() <= size_t(bufferSize); };
    if (type == Z_USE_IP_FRAME)
        return true;
    if (type == Z_STOP_BYTE_ONLY)
        return fits(stopSequence);
    if (type == Z_START_STOP_BYTE)
        return fits(startSequence) && fits(stopSequence)
            && startSequence.getSize() + stopSequence.getSize() <= size_t(bufferSize);
    return false;
}

bool ZGenericFrameReader::ZwarnIfNeverReceives(const char* className, const juce::String& where,
                                               const ZGenericProtocolDescription& description)
{
    const int type = description.ZgetFrameType();
    const int incomingMessages = int(description.ZgetIncomingMessages().size());
    if (incomingMessages <= 0 || ZcanCompleteMessages(type, description.ZgetStartBytes(), description.ZgetStopBytes()))
        return false;
    const auto why = ZreadsMessages(type) ? juce::String(" lacks the start or stop bytes it needs")
                                          : juce::String(", which reads nothing");
    ZwriteLogString(ZLOG_WARNING,
                    juce::String(className) + "->" + className + ": Protocol of " + where + " has frame type "
                        + juce::String(type) + why + ": its " + juce::String(incomingMessages)
                        + " incoming message(s) can never be received");
    return true;
}

const char* ZGenericFrameReader::ZgetReaderName(int type) noexcept
{
    switch (type)
    {
        case Z_START_STOP_BYTE:
            return "zreadNextStartStopFramingMessage";
        case Z_STOP_BYTE_ONLY:
            return "zreadNextStopFramingMessage";
        case Z_USE_IP_FRAME:
            return "zreadNextIPFramingMessage";
        default:
            return "zreadNextMessage";
    }
}

int ZGenericFrameReader::find(const juce::MemoryBlock& sequence, int from) const noexcept
{
    const auto length = int(std::min(sequence.getSize(), size_t(bufferSize) + 1));
    if (length == 0 || from < 0 || length > held - from)
        return -1;
    const auto* first = buffer + from;
    const auto* last = buffer + held;
    const auto* pattern = static_cast<const char*>(sequence.getData());
    const auto* found = std::search(first, last, pattern, pattern + length);
    return found == last ? -1 : int(found - buffer);
}

int ZGenericFrameReader::cut(int from, int to, char* message) noexcept
{
    const int length = to - from + 1;
    std::memcpy(message, buffer + from, size_t(length));
    held -= to + 1;
    std::memmove(buffer, buffer + to + 1, size_t(held));
    return length;
}

int ZGenericFrameReader::cutStopFramed(char* message) noexcept
{
    const int at = find(stop, 0);
    return at >= 0 ? cut(0, at, message) : 0;
}

int ZGenericFrameReader::cutStartStopFramed(char* message, bool& started) noexcept
{
    started = false;
    const int startLength = int(start.getSize());
    if (startLength == 0 || startLength > bufferSize)
    {
        held = 0;
        return 0;
    }

    const int at = find(start, 0);
    if (at < 0)
    {
        // Bytes before a start are skipped; the tail stays in case a start sequence is split
        // between two reads.
        const int keep = std::min(held, startLength - 1);
        std::memmove(buffer, buffer + held - keep, size_t(keep));
        held = keep;
        return 0;
    }

    held -= at;
    std::memmove(buffer, buffer + at, size_t(held));
    started = true;
    const int end = find(stop, startLength);
    return end >= 0 ? cut(0, end, message) : 0;
}

void ZGenericFrameReader::dropIfFull() noexcept
{
    if (held >= bufferSize)
        held = 0;
}

int ZGenericFrameReader::readDatagram(Source& source, int stepMs)
{
    const int got = std::min(source.ZreadSome(datagram, bufferSize, stepMs), bufferSize);
    if (got <= 0)
        return got;
    if (held + got > bufferSize)
        held = 0;
    std::memcpy(buffer + held, datagram, size_t(got));
    held += got;
    return got;
}

int ZGenericFrameReader::ZreadDatagramMessage(Source& source, char* message, int stepMs)
{
    if (source.ZshouldStop())
        return noMessage;

    int length = 0;
    bool started = false;
    switch (frameType)
    {
        case Z_USE_IP_FRAME:
            held = 0;
            if (readDatagram(source, stepMs) > 0)
            {
                length = held;
                std::memcpy(message, buffer, size_t(length));
            }
            break;

        case Z_STOP_BYTE_ONLY:
            length = cutStopFramed(message);
            if (length == 0)
            {
                readDatagram(source, stepMs);
                length = cutStopFramed(message);
            }
            break;

        case Z_START_STOP_BYTE:
            length = cutStartStopFramed(message, started);
            if (length == 0)
            {
                readDatagram(source, stepMs);
                length = cutStartStopFramed(message, started);
            }
            // A message begun in one datagram may end in the next: that one is searched too, never
            // read and thrown away.
            if (length == 0 && started && ! source.ZshouldStop())
            {
                readDatagram(source, stepMs);
                length = cutStartStopFramed(message, started);
            }
            break;

        default:
            return noMessage;
    }

    if (length > 0)
    {
        if (frameType == Z_USE_IP_FRAME)
            held = 0;
        return length;
    }
    held = 0;
    return noMessage;
}

int ZGenericFrameReader::ZreadStreamMessage(Source& source, char* message, int budgetMs, int stepMs)
{
    if (! ZreadsMessages(frameType) || source.ZshouldStop())
        return noMessage;
    if (frameType == Z_USE_IP_FRAME)
        held = 0;

    // Steps are counted rather than timed: a step that waited its full time and one the system
    // cut short use the same share, so the budget means the same under load.
    stepMs = std::max(1, stepMs);
    int left = budgetMs;
    bool wasStarted = false;
    bool stepped = false; // a call reads at least once, whatever its budget
    for (;;)
    {
        int length = 0;
        bool started = false;
        if (frameType == Z_STOP_BYTE_ONLY)
            length = cutStopFramed(message);
        else if (frameType == Z_START_STOP_BYTE)
        {
            length = cutStartStopFramed(message, started);
            if (started && ! wasStarted)
                left = budgetMs; // the search for the stop sequence gets a budget of its own
            wasStarted = started;
        }
        else if (held > 0)
        {
            length = held;
            std::memcpy(message, buffer, size_t(length));
            held = 0;
        }
        if (length > 0)
            return length;

        dropIfFull();
        if ((stepped && left <= 0) || source.ZshouldStop())
        {
            held = 0;
            return noMessage;
        }
        stepped = true;

        const int got = std::min(source.ZreadSome(buffer + held, bufferSize - held, stepMs), bufferSize - held);
        if (got < 0)
        {
            held = 0;
            return streamEnded;
        }
        if (got > 0)
        {
            held += got;
            left = budgetMs;
        }
        else
            left -= stepMs;
    }
}
