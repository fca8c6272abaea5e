#include "thirdparty/Z3rdPartyByteGrid.h"

#include "dspdata/ZDSP3rdPartyParameterID.h"

namespace
{
juce::String hexOf(juce::uint8 byte)
{
    return juce::String::toHexString((int) byte).paddedLeft('0', 2);
}

bool insideField(int index, int start, int length)
{
    // Positions are 1-based; an unset field (-1) holds nothing.
    return start >= 1 && length >= 1 && (juce::int64) index + 1 >= start
        && (juce::int64) index + 1 <= (juce::int64) start + length - 1;
}
} // namespace

Z3rdPartyByteGrid::Marks Z3rdPartyByteGrid::ZmarksOf(const ZDSP3rdPartyParameterID& parameter, bool resultValueRange)
{
    Marks marks;
    marks.startBytes = parameter.ZgetStartLength();
    marks.endBytes = parameter.ZgetEndLength();
    marks.checkSumKind = parameter.ZgetCheckSum();
    marks.checkSumStart = parameter.ZgetCheckSumStart();
    marks.checkSumLength = parameter.ZgetCheckSumLength();
    marks.valueFormatSet = parameter.ZgetValueFormat() != 0;
    marks.valueStart = resultValueRange ? parameter.ZgetReadResultValueStart() : parameter.ZgetWriteValueStart();
    marks.valueLength = resultValueRange ? parameter.ZgetReadResultValueLength() : parameter.ZgetWriteValueLength();
    return marks;
}

Z3rdPartyByteCell::Tint Z3rdPartyByteGrid::ZtintOf(const Marks& marks, int index, int size)
{
    using Tint = Z3rdPartyByteCell::Tint;
    if (index < marks.startBytes || index >= size - marks.endBytes)
        return Tint::frame;
    if (marks.checkSumKind == 3
            ? index == size - marks.endBytes - 1
            : marks.checkSumKind != 0 && insideField(index, marks.checkSumStart, marks.checkSumLength))
        return Tint::checksum;
    if (marks.valueFormatSet && insideField(index, marks.valueStart, marks.valueLength))
        return Tint::value;
    return Tint::none;
}

std::vector<Z3rdPartyByteCell> Z3rdPartyByteGrid::ZlayOutCommand(const juce::MemoryBlock& bytes,
                                                                 const juce::StringArray& tokens, bool plainText,
                                                                 const Marks& marks)
{
    const int size = (int) std::min<size_t>(bytes.getSize(), (size_t) std::numeric_limits<int>::max());
    std::vector<Z3rdPartyByteCell> cells((size_t) size);

    for (int i = 0; i < size; ++i)
    {
        auto& cell = cells[(size_t) i];
        cell.byte = static_cast<juce::uint8>(bytes[(size_t) i]);
        cell.hex = hexOf(cell.byte);
        cell.tint = ZtintOf(marks, i, size);
        if (i < marks.startBytes)
            continue; // row 0, column 0
        const int k = i - marks.startBytes;
        cell.row = k / bytesPerRow;
        cell.column = 1 + k % bytesPerRow;
    }

    // Tokens stand over the entered bytes only: never over the start byte, the end bytes or past them.
    int position = marks.startBytes;
    for (const auto& token : tokens)
    {
        if (position >= size - marks.endBytes)
            break;
        cells[(size_t) position].caption = token;
        position += plainText ? std::max(1, (int) token.getNumBytesAsUTF8()) : 1;
    }
    return cells;
}

std::vector<Z3rdPartyByteCell> Z3rdPartyByteGrid::ZlayOutExchanged(const juce::MemoryBlock& bytes, const Marks& marks)
{
    const int size = (int) std::min<size_t>(bytes.getSize(), (size_t) std::numeric_limits<int>::max());
    std::vector<Z3rdPartyByteCell> cells((size_t) size);
    for (int i = 0; i < size; ++i)
    {
        auto& cell = cells[(size_t) i];
        cell.byte = static_cast<juce::uint8>(bytes[(size_t) i]);
        cell.hex = hexOf(cell.byte);
        if (cell.byte > 32 && cell.byte < 127)
            cell.caption = juce::String::charToString((juce::juce_wchar) cell.byte);
        cell.tint = ZtintOf(marks, i, size);
        cell.row = i / bytesPerRow;
        cell.column = i % bytesPerRow;
    }
    return cells;
}
