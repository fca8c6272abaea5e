#include "net/ZTolvenBinaryMessage.h"

#include "app/ZLog.h"

#include <cstring>
#include <utility>

namespace
{
constexpr juce::uint8 stuffingMask = 0x0D;
constexpr int fullBlockCode = ZTolvenBinaryMessage::fullBlock + 1;
} // namespace

bool ZTolvenBinaryMessage::ZvalidateMessageCommandType(int id)
{
    return zvalidateForKind(id, binaryValues, className);
}

namespace
{
/** The masked copy of a run of bytes; the two never overlap, so the compiler may do it in wide
    steps (file pieces are a megabyte each). */
void maskedCopy(const juce::uint8* __restrict in, int count, juce::uint8* __restrict out) noexcept
{
    for (int k = 0; k < count; ++k)
        out[k] = in[k] ^ stuffingMask;
}
} // namespace

int ZTolvenBinaryMessage::ZencodedSizeBound(int length) noexcept
{
    return (length < 0 ? 0 : length) + (length < 0 ? 0 : length / fullBlock) + 2;
}

int ZTolvenBinaryMessage::ZencodeBinaryValueInto(const void* bytes, int length, juce::uint8* out) noexcept
{
    const auto* in = static_cast<const juce::uint8*>(bytes);
    if (in == nullptr || length < 0)
        length = 0;

    // Block by block: the bytes up to the next 0x00, at most a full block of them, then the code.
    juce::uint8* write = out;
    int i = 0;
    for (;;)
    {
        const int limit = juce::jmin(length - i, fullBlock);
        const auto* zero = limit > 0 ? static_cast<const juce::uint8*>(std::memchr(in + i, 0, size_t(limit))) : nullptr;
        const int run = zero != nullptr ? int(zero - (in + i)) : limit;
        juce::uint8* const codeAt = write++;
        maskedCopy(in + i, run, write);
        write += run;
        i += run;
        if (zero != nullptr)
        {
            *codeAt = juce::uint8(run + 1) ^ stuffingMask;
            ++i; // the 0x00 is what the code stands for
            continue;
        }
        if (run == fullBlock)
        {
            *codeAt = juce::uint8(fullBlockCode) ^ stuffingMask;
            continue;
        }
        *codeAt = juce::uint8(run + 1) ^ stuffingMask;
        return int(write - out);
    }
}

void ZTolvenBinaryMessage::ZencodeBinaryValue(const void* bytes, int length, std::vector<juce::uint8>& out)
{
    const size_t base = out.size();
    out.resize(base + size_t(ZencodedSizeBound(bytes != nullptr ? length : 0)));
    out.resize(base + size_t(ZencodeBinaryValueInto(bytes, length, out.data() + base)));
}

int ZTolvenBinaryMessage::ZdecodeBinaryValueInto(const void* bytes, int length, void* destination, int capacity,
                                                 int& written) noexcept
{
    written = 0;
    const auto* in = static_cast<const juce::uint8*>(bytes);
    if (in == nullptr || length <= 0)
        return 0;
    auto* out = static_cast<juce::uint8*>(destination);

    for (int i = 0; i < length;)
    {
        const int code = in[i] ^ stuffingMask;
        // A code of 0 (a stray stop byte) cannot start a block, and a block must not run past the end.
        if (code == 0 || i + code > length)
            return malformed;
        if (written + code - 1 > capacity)
            return tooLarge;
        maskedCopy(in + i + 1, code - 1, out + written);
        written += code - 1;
        i += code;

        // A block shorter than full stands for a 0x00 after it, except the last one's, which stands
        // for the end of the value (a value of nothing but that 0x00 keeps it).
        if (code != fullBlockCode && (i < length || written == 0))
        {
            if (written + 1 > capacity)
                return tooLarge;
            out[written++] = 0;
        }
    }
    return written;
}

bool ZTolvenBinaryMessage::ZdecodeBinaryValue(const void* bytes, int length, std::vector<juce::uint8>& out)
{
    out.clear();
    if (bytes == nullptr || length <= 0)
        return true;
    // Never longer than what it is decoded from.
    out.resize(size_t(length));
    int written = 0;
    const int decoded = ZdecodeBinaryValueInto(bytes, length, out.data(), length, written);
    out.resize(size_t(written));
    if (decoded == malformed)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenBinaryMessage::zdecodeBuffer: Got unexpected encoded message! message chopped");
        return false;
    }
    return true;
}

void ZTolvenBinaryMessage::ZdecodeNextValueInto(void* destination, int capacity) noexcept
{
    valueDestination = destination;
    valueCapacity = destination != nullptr ? juce::jmax(0, capacity) : 0;
}

bool ZTolvenBinaryMessage::zreadData(const char*& value, int& valueLength)
{
    value = nullptr;
    valueLength = 0;
    if (data == nullptr || dataLength <= 0 || static_cast<juce::uint8>(data[dataLength - 1]) != stopByte)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenBinaryMessage::zreadData: Cannot find message Stop byte! Abort read");
        return false;
    }

    const int stop = dataLength - 1;
    if (readPosition >= stop)
        return true;

    const int start = readPosition;
    readPosition = stop;

    // Straight into the caller's buffer when the value fits it; anything else (too large,
    // damaged) is decoded here as always, so the caller sees its real size and refuses it.
    if (auto* destination = std::exchange(valueDestination, nullptr))
    {
        int written = 0;
        const int size = ZdecodeBinaryValueInto(data + start, stop - start, destination, valueCapacity, written);
        if (size >= 0)
        {
            value = size > 0 ? static_cast<const char*>(destination) : nullptr;
            valueLength = size;
            return true;
        }
    }

    ZdecodeBinaryValue(data + start, stop - start, decoded);
    if (! decoded.empty())
    {
        value = reinterpret_cast<const char*>(decoded.data());
        valueLength = int(decoded.size());
    }
    return true;
}

bool ZTolvenBinaryMessage::zwriteValue(const void* value, int valueLength)
{
    if (value == nullptr || valueLength <= 0)
    {
        if (! zmakeRoom(1))
            return false;
        zappendByte(stopByte);
        return true;
    }

    // Stuffed straight into the frame: a file piece is a megabyte.
    if (! zmakeRoom(juce::int64(ZencodedSizeBound(valueLength)) + 1))
        return false;
    zappendWritten([value, valueLength](char* into)
                   { return ZencodeBinaryValueInto(value, valueLength, reinterpret_cast<juce::uint8*>(into)); });
    zappendByte(stopByte);
    return true;
}

bool ZTolvenBinaryMessage::zwriteData(const juce::String&)
{
    ZwriteLog(ZLOG_ERROR, "ZTolvenBinaryMessage::zwriteData: Binary message does not support string data");
    return false;
}
