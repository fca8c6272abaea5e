#include "controlblocks/ZCTLByteString.h"

#include "controlblocks/ZCTLRunTime.h"

#include <cstring>

namespace ZCTLByteString
{
bool Zget(const juce::var& value, juce::MemoryBlock& bytes)
{
    const auto* block = value.getBinaryData();
    if (block == nullptr)
        return false;
    Zassign(bytes, *block);
    return true;
}

juce::MemoryBlock ZfromStored(const juce::var& value)
{
    juce::MemoryBlock bytes;
    Zget(value, bytes);
    return bytes;
}

void Zassign(juce::MemoryBlock& target, const juce::MemoryBlock& source)
{
    // Copy construction, then a move: the block's copy assignment passes memcpy a null pointer
    // when the source is empty.
    if (&target != &source)
        target = juce::MemoryBlock(source);
}

bool Zsame(const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    return a.getSize() == b.getSize() && (a.isEmpty() || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

juce::String Ztext(const juce::MemoryBlock& bytes)
{
    return ZCTLRunTime::ZbytesText(bytes);
}

juce::MemoryBlock Zparse(const juce::String& text)
{
    return ZCTLRunTime::ZparseBytes(text);
}

juce::MemoryBlock Zcut(const juce::MemoryBlock& bytes, juce::int64 from, juce::int64 length)
{
    const auto size = (juce::int64) bytes.getSize();
    if (from < 0 || from >= size || length < 1)
        return {};
    // size - from cannot overflow: both lie in [0, size].
    const auto available = size - from;
    return juce::MemoryBlock(static_cast<const char*>(bytes.getData()) + from, (size_t) juce::jmin(length, available));
}

juce::int64 Zfind(const juce::MemoryBlock& bytes, juce::int64 from, juce::uint8 value) noexcept
{
    const auto size = (juce::int64) bytes.getSize();
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    for (auto position = juce::jmax((juce::int64) 0, from); position < size; ++position)
        if (data[position] == value)
            return position;
    return size;
}

bool Ztake(const juce::Array<juce::var>& values, const juce::Array<juce::uint8>& validFlags,
           const juce::Array<juce::uint8>& changedFlags, int buffer, juce::MemoryBlock& bytes, bool requireChanged)
{
    return ZCTLRunTime::ZisTaken(validFlags, changedFlags, buffer, requireChanged)
           && ZCTLRunTime::ZreadBytes(values, buffer, bytes);
}

void Zwrite(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
            juce::Array<juce::uint8>& changedFlags, int buffer, const juce::MemoryBlock& bytes,
            juce::StringArray& reportPaths, juce::StringArray& reportValues, const juce::String& path)
{
    ZCTLRunTime::ZwriteOutput(values, validFlags, changedFlags, buffer, juce::var(bytes));
    ZCTLRunTime::Zreport(reportPaths, reportValues, path, Ztext(bytes));
}

bool ZLastInput::ZkeepIfDifferent(const juce::MemoryBlock& taken, juce::StringArray& reportPaths,
                                  juce::StringArray& reportValues)
{
    if (Zsame(taken, bytes))
        return false;
    ZkeepAndReport(taken, reportPaths, reportValues);
    return true;
}

bool ZLastInput::ZkeepIfChanged(const juce::MemoryBlock& taken, bool flagged, juce::StringArray& reportPaths,
                                juce::StringArray& reportValues)
{
    if (! flagged)
        return ZkeepIfDifferent(taken, reportPaths, reportValues);
    ZkeepAndReport(taken, reportPaths, reportValues);
    return true;
}

void ZLastInput::ZkeepAndReport(const juce::MemoryBlock& taken, juce::StringArray& reportPaths,
                                juce::StringArray& reportValues)
{
    Zassign(bytes, taken);
    ZCTLRunTime::Zreport(reportPaths, reportValues, path, Ztext(bytes));
}
} // namespace ZCTLByteString
