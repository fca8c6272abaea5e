#include "controlblocks/ZCTLByteString.h"

#include "controlblocks/ZCTLRunStep.h"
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

bool Ztake(const ZCTLRunStep& step, int input, juce::MemoryBlock& bytes, bool requireChanged)
{
    const bool taken = requireChanged ? step.ZisInputChanged(input) : step.ZisInputValid(input);
    return taken && step.ZreadBytes(input, bytes);
}

void Zwrite(const ZCTLRunStep& step, int output, const juce::MemoryBlock& bytes, const juce::String& path)
{
    step.ZwriteOutput(output, juce::var(bytes), path, Ztext(bytes));
}

bool ZLastInput::ZkeepIfDifferent(const ZCTLRunStep& step, const juce::MemoryBlock& taken)
{
    if (Zsame(taken, bytes))
        return false;
    ZkeepAndReport(step, taken);
    return true;
}

bool ZLastInput::ZkeepIfChanged(const ZCTLRunStep& step, const juce::MemoryBlock& taken, bool flagged)
{
    if (! flagged)
        return ZkeepIfDifferent(step, taken);
    ZkeepAndReport(step, taken);
    return true;
}

void ZLastInput::ZkeepAndReport(const ZCTLRunStep& step, const juce::MemoryBlock& taken)
{
    Zassign(bytes, taken);
    step.Zreport(path, Ztext(bytes));
}
} // namespace ZCTLByteString
