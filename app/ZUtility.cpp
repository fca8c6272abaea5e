#include "app/ZUtility.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"

#include <juce_cryptography/juce_cryptography.h>

#include <array>
#include <cstring>
#include <limits>

namespace
{
constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < 256; ++n)
    {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) != 0 ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[n] = c;
    }
    return table;
}

constexpr auto crcTable = makeCrcTable();

bool isSegmentEnd(char c) noexcept
{
    return c == ';' || c == '\r';
}

bool appendSegment(char* buffer, int bufferSize, int& position, const char* path, int pathLength, const char* value,
                   int valueLength, bool withZero)
{
    if (buffer == nullptr || bufferSize < 0 || position < 0 || position > bufferSize || pathLength < 0
        || valueLength < 0 || (path == nullptr && pathLength > 0) || (value == nullptr && valueLength > 0))
        return false;

    const juce::int64 needed = juce::int64(pathLength) + position + valueLength + (withZero ? 3 : 2);
    if (needed > bufferSize)
        return false;

    if (position > 0)
        buffer[position - 1] = ';';

    char* out = buffer + position;
    if (pathLength > 0)
        std::memcpy(out, path, static_cast<size_t>(pathLength));
    out += pathLength;
    *out++ = ':';
    if (valueLength > 0)
        std::memcpy(out, value, static_cast<size_t>(valueLength));
    out += valueLength;
    if (withZero)
        *out++ = 0;
    *out++ = '\r';

    position = static_cast<int>(out - buffer);
    return true;
}

/** The decimal number at the start of a version field; 0 when it does not start with a digit. */
juce::int64 leadingNumber(const juce::String& field)
{
    juce::int64 value = 0;
    for (auto p = field.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c < '0' || c > '9')
            break;
        if (value < std::numeric_limits<juce::int64>::max() / 10 - 10)
            value = value * 10 + (c - '0');
    }
    return value;
}

struct VersionTriple
{
    juce::int64 first = 0, second = 0, third = 0;
};

VersionTriple splitVersion(const juce::String& text)
{
    static const juce::String separators(" .-_");
    VersionTriple v;

    const int firstSep = text.indexOfAnyOf(separators);
    if (firstSep < 0)
    {
        v.first = leadingNumber(text);
        return v;
    }

    v.first = leadingNumber(text.substring(0, firstSep));
    const auto afterFirst = text.substring(firstSep + 1);
    const int secondSep = afterFirst.indexOfAnyOf(separators);
    if (secondSep < 0)
    {
        v.second = leadingNumber(afterFirst);
        v.third = v.second;
        return v;
    }

    v.second = leadingNumber(afterFirst.substring(0, secondSep));
    v.third = leadingNumber(afterFirst.substring(secondSep + 1));
    return v;
}
} // namespace

namespace ZUtility
{
bool ZisStringSegmentPath(const char* path, int pathLength) noexcept
{
    return path != nullptr && pathLength >= 4
           && (std::memcmp(path, "/CTL", 4) == 0 || std::memcmp(path, "/D_B", 4) == 0);
}

bool ZaddNextStringSegmentToBuffer(char* buffer, int bufferSize, int& position, const char* path, int pathLength,
                                   const char* value, int valueLength)
{
    if (buffer == nullptr)
        return false;

    if (juce::int64(pathLength) + position + valueLength + 3 > bufferSize)
        return false;

    if (! ZisStringSegmentPath(path, pathLength))
        ZwriteLog(ZLOG_ERROR, "ZUtility::ZaddNextStringSegmentToBuffer: Detected writing non CTL and D_B target as "
                              "string. Warning this can cause error !!!!");

    return appendSegment(buffer, bufferSize, position, path, pathLength, value, valueLength, true);
}

bool ZaddNextNumericSegmentToBuffer(char* buffer, int bufferSize, int& position, const char* path, int pathLength,
                                    const char* value, int valueLength)
{
    if (buffer == nullptr)
        return false;

    if (juce::int64(pathLength) + position + valueLength + 2 > bufferSize)
        return false;

    if (ZisStringSegmentPath(path, pathLength))
        ZwriteLog(ZLOG_ERROR, "Detected writing numeric data to CTL and D_B target. Warning this can cause error !!!!");

    return appendSegment(buffer, bufferSize, position, path, pathLength, value, valueLength, false);
}

bool ZaddNextValueSegmentToBuffer(char* buffer, int& position, const juce::String& path, int value)
{
    const auto valueText = juce::String(value);
    return ZaddNextNumericSegmentToBuffer(buffer, valueSegmentBufferSize, position, path.toRawUTF8(),
                                          static_cast<int>(path.getNumBytesAsUTF8()), valueText.toRawUTF8(),
                                          static_cast<int>(valueText.getNumBytesAsUTF8()));
}

bool ZgetNextSegmentFromBuffer(const char* buffer, int end, int& position, const char*& path, int& pathLength,
                               const char*& value, int& valueLength)
{
    path = nullptr;
    value = nullptr;
    pathLength = 0;
    valueLength = 0;

    if (buffer == nullptr || position < 0 || position >= end)
        return false;

    const int start = position;
    if (buffer[start] != '/')
        return false;

    int colon = start + 1;
    while (colon < end && buffer[colon] != ':')
    {
        if (isSegmentEnd(buffer[colon]))
            return false;
        ++colon;
    }
    if (colon >= end)
        return false;

    const int foundPathLength = colon - start;
    const int valueStart = colon + 1;
    int terminator = valueStart;
    int next = 0;

    if (ZisStringSegmentPath(buffer + start, foundPathLength))
    {
        // A string value ends at its zero byte; the last byte of the buffer ends it in any case.
        if (valueStart >= end)
            return false;
        while (terminator < end - 1 && buffer[terminator] != 0)
            ++terminator;
        next = terminator + 1;
        if (next < end && buffer[next] == ';')
            ++next;
    }
    else
    {
        while (terminator < end && ! isSegmentEnd(buffer[terminator]))
            ++terminator;
        if (terminator >= end)
            return false;
        next = buffer[terminator] == ';' ? terminator + 1 : terminator;
    }

    path = buffer + start;
    pathLength = foundPathLength;
    valueLength = terminator - valueStart;
    value = valueLength > 0 ? buffer + valueStart : nullptr;
    position = next;
    return true;
}

//==============================================================================
void ZinitCRC32Table() noexcept {}

std::uint32_t ZcomputeCRC32(const void* bytes, size_t length) noexcept
{
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    if (p == nullptr)
        return crc;

    for (size_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ crcTable[(crc ^ p[i]) & 0xFFu];
    return crc;
}

bool ZhasLeadingCRC32(const void* bytes, size_t length) noexcept
{
    if (bytes == nullptr || length < 4)
        return false;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    const std::uint32_t stored = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    return stored == ~ZcomputeCRC32(p + 4, length - 4);
}

void ZputLeadingCRC32(void* bytes, size_t length) noexcept
{
    if (bytes == nullptr || length < 4)
        return;
    auto* p = static_cast<std::uint8_t*>(bytes);
    const std::uint32_t crc = ~ZcomputeCRC32(p + 4, length - 4);
    p[0] = static_cast<std::uint8_t>(crc >> 24);
    p[1] = static_cast<std::uint8_t>(crc >> 16);
    p[2] = static_cast<std::uint8_t>(crc >> 8);
    p[3] = static_cast<std::uint8_t>(crc);
}

juce::String ZgetMD5HexText(const void* bytes, size_t length)
{
    static const char empty = 0;
    return juce::MD5(bytes != nullptr ? bytes : &empty, bytes != nullptr ? length : 0).toHexString();
}

juce::int64 ZgetDataHash64(const void* bytes, size_t length)
{
    return ZgetMD5HexText(bytes, length).hashCode64();
}

juce::int64 ZgetBlockHash64(const juce::MemoryBlock& block)
{
    return ZgetDataHash64(block.getData(), block.getSize());
}

int ZgetDataHash32(const void* bytes, size_t length)
{
    return ZgetMD5HexText(bytes, length).hashCode();
}

int ZgetBlockHash32(const juce::MemoryBlock& block)
{
    return ZgetDataHash32(block.getData(), block.getSize());
}

//==============================================================================
bool ZisVersionAtLeast(const juce::String& required, const juce::String& actual)
{
    if (required.isEmpty())
        return true;
    if (actual.isEmpty())
        return false;

    const auto r = splitVersion(required);
    const auto a = splitVersion(actual);
    if (a.first != r.first)
        return a.first > r.first;
    if (a.second != r.second)
        return a.second > r.second;
    return a.third >= r.third;
}

bool ZisMajorVersionAtLeast(const juce::String& required, const juce::String& actual)
{
    if (required.isEmpty())
        return true;
    if (actual.isEmpty())
        return false;

    return splitVersion(actual).first >= splitVersion(required).first;
}

juce::String ZtextFromBytes(int length, const void* bytes)
{
    if (bytes == nullptr || length <= 0)
        return {};

    const auto* p = static_cast<const std::uint8_t*>(bytes);
    int count = 0;
    while (count < length && p[count] != 0 && p[count] != 0xFF)
        ++count;

    return ZtextFromUTF8Bytes(p, count);
}
} // namespace ZUtility
