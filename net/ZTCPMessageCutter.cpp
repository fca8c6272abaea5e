#include "net/ZTCPMessageCutter.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr char tolvenStart = 0x1B;
constexpr char lineEnd = 0x0D;
constexpr unsigned char quarvineStart = 0x04;
constexpr unsigned char quarvineEnd = 0x05;
constexpr std::uint32_t quarvineExtendedMark = 0xFFFF;
// An extended frame must hold the length field it was read from (offsets 21 to 24).
constexpr std::uint32_t quarvineExtendedMinimumLength = ZTCPMessageCutter::quarvineExtendedHeaderBytes - 2;

int cutterStartCapacity(ZTCPFraming framing)
{
    return framing == ZTCPFraming::quarvine ? 2 * ZTCPMessageCutter::baseCapacity : ZTCPMessageCutter::baseCapacity;
}

std::int64_t usableCap(std::int64_t requested, ZTCPFraming framing)
{
    // Counts and offsets are ints; a cap below the start size would refuse every frame.
    const std::int64_t intLimit = std::numeric_limits<int>::max() / 2;
    return std::clamp<std::int64_t>(requested, cutterStartCapacity(framing), intLimit);
}

std::uint32_t readFrameNumber(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}
} // namespace

ZTCPMessageCutter::ZTCPMessageCutter(ZTCPFraming framingRule, std::int64_t capBytes)
    : framing(framingRule), cap(usableCap(capBytes, framingRule)),
      buffer(size_t(cutterStartCapacity(framingRule)), true)
{
}

ZTCPMessageCutter::Cut ZTCPMessageCutter::ZcutMessage(Source& source)
{
    messageBytes = 0;
    handedLength = 0;
    switch (framing)
    {
        case ZTCPFraming::tolven:
            return cutLine(source, true);
        case ZTCPFraming::thirdPartyControl:
            return cutLine(source, false);
        case ZTCPFraming::quarvine:
            return cutQuarvine(source);
        case ZTCPFraming::controller:
            break;
    }
    return cutRaw(source);
}

bool ZTCPMessageCutter::readMore(Source& source, int limit)
{
    int room = int(buffer.getSize()) - held;
    if (limit >= 0)
        room = std::min(room, limit);
    if (room <= 0)
        return true;
    for (;;)
    {
        const int got = source.ZreadStep(static_cast<char*>(buffer.getData()) + held, room);
        if (got < 0)
            return false;
        if (got > 0)
        {
            held += std::min(got, room);
            return true;
        }
    }
}

bool ZTCPMessageCutter::readUntilHeld(Source& source, int count)
{
    while (held < count)
        if (! readMore(source))
            return false;
    return true;
}

void ZTCPMessageCutter::dropFront(int count) noexcept
{
    count = std::clamp(count, 0, held);
    auto* bytes = static_cast<char*>(buffer.getData());
    if (count < held)
        std::memmove(bytes, bytes + count, size_t(held - count));
    held -= count;
}

bool ZTCPMessageCutter::growTo(std::int64_t bytes)
{
    if (bytes > cap)
        return false;
    buffer.setSize(size_t(bytes), false);
    countdown = shrinkCountdown;
    return true;
}

ZTCPMessageCutter::Cut ZTCPMessageCutter::cutLine(Source& source, bool startsAtEscape)
{
    auto* bytes = static_cast<char*>(buffer.getData());
    for (;;)
    {
        if (held == 0 && ! readMore(source))
            return Cut::ended;
        bytes = static_cast<char*>(buffer.getData());
        char* const end = bytes + held;
        char* const first = startsAtEscape ? std::find(bytes, end, tolvenStart)
                                           : std::find_if(bytes, end, [](char c) { return c != lineEnd; });
        if (first == end)
        {
            held = 0; // junk without a start, or nothing but line ends
            continue;
        }
        dropFront(int(first - bytes));
        break;
    }

    int searchFrom = 1;
    for (;;)
    {
        bytes = static_cast<char*>(buffer.getData());
        const char* found = std::find(bytes + std::min(searchFrom, held), bytes + held, lineEnd);
        if (found != bytes + held)
        {
            messageBytes = int(found - bytes) + 1;
            handedLength = messageBytes;
            return Cut::message;
        }
        searchFrom = std::max(held, 1);

        if (held == int(buffer.getSize()))
        {
            const auto capacity = std::int64_t(buffer.getSize());
            if (capacity >= cap)
            {
                refusedBytes = capacity + 1;
                held = 0;
                return Cut::overCap;
            }
            growTo(std::min(capacity * 2, cap));
        }
        if (! readMore(source))
        {
            held = 0; // the partial line goes with the connection
            return Cut::ended;
        }
    }
}

ZTCPMessageCutter::Cut ZTCPMessageCutter::cutQuarvine(Source& source)
{
    for (;;)
    {
        if (held == 0 && ! readMore(source))
            return Cut::ended;
        auto* bytes = static_cast<unsigned char*>(buffer.getData());
        if (bytes[0] != quarvineStart)
        {
            held = 0;
            continue;
        }
        if (! readUntilHeld(source, 3))
        {
            held = 0;
            return Cut::ended;
        }
        bytes = static_cast<unsigned char*>(buffer.getData());
        std::uint32_t length = readFrameNumber(bytes + 1, 2);
        std::uint32_t minimum = quarvineMinimumLength;
        if (length == quarvineExtendedMark)
        {
            if (! readUntilHeld(source, quarvineExtendedHeaderBytes))
            {
                held = 0;
                return Cut::ended;
            }
            bytes = static_cast<unsigned char*>(buffer.getData());
            length = readFrameNumber(bytes + 21, 4);
            minimum = quarvineExtendedMinimumLength;
        }
        if (length < minimum)
        {
            held = 0; // no frame is shorter than its header: treated like a frame without its end
            continue;
        }

        const std::int64_t frame = std::int64_t(length) + 2;
        if (frame > cap)
        {
            refusedBytes = frame;
            held = 0;
            return Cut::overCap;
        }
        if (frame > std::int64_t(buffer.getSize()))
            growTo(frame);

        while (held < frame)
        {
            if (! readMore(source, int(frame) - held))
            {
                held = 0;
                return Cut::ended;
            }
            source.ZframeBytesArrived();
        }
        bytes = static_cast<unsigned char*>(buffer.getData());
        if (bytes[frame - 1] != quarvineEnd)
        {
            held = 0;
            continue;
        }
        messageBytes = int(frame);
        handedLength = int(length);
        return Cut::message;
    }
}

ZTCPMessageCutter::Cut ZTCPMessageCutter::cutRaw(Source& source)
{
    held = 0;
    if (! readMore(source))
        return Cut::ended;
    messageBytes = held;
    handedLength = held;
    return Cut::message;
}

int ZTCPMessageCutter::ZconsumeMessage()
{
    dropFront(messageBytes);
    messageBytes = 0;
    handedLength = 0;
    return held;
}

void ZTCPMessageCutter::ZdiscardAll() noexcept
{
    held = 0;
    messageBytes = 0;
    handedLength = 0;
}

void ZTCPMessageCutter::ZapplyShrinkRule()
{
    if (countdown < 0)
        return;
    --countdown;
    if (countdown != 0 || buffer.getSize() <= size_t(baseCapacity))
        return;
    if (held > baseCapacity)
    {
        countdown = shrinkCountdown;
        return;
    }
    buffer.setSize(size_t(baseCapacity), false);
    countdown = -1;
}
