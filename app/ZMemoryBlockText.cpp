#include "app/ZMemoryBlockText.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"

#include <array>

namespace ZMemoryBlockText
{
namespace
{
/** The six-bit value of each character from '+' (43) on; -1 for those the framework skips. Inside
    this range the framework takes characters outside its alphabet as 0, so they count as well. */
constexpr int firstCharacter = 43;
constexpr std::array<signed char, 80> sixBitValues { 63, 0,  0,  0,  0,  53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0,
                                                     0,  0,  0,  0,  0,  0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                     0,  0,  0,  0,  0,  0,  27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                                                     37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52 };

int sixBitsOf(juce::juce_wchar character) noexcept
{
    const auto index = (juce::int64) character - firstCharacter;
    return index >= 0 && index < (juce::int64) sixBitValues.size() ? sixBitValues[(size_t) index] : -1;
}

void refuse(const juce::String& context, const juce::String& why)
{
    ZwriteLogString(ZLOG_ERROR, context + ": image data refused: " + why);
}
} // namespace

juce::String ZtoText(const juce::MemoryBlock& block)
{
    return block.toBase64Encoding();
}

bool ZreadMemoryBlockText(const juce::String& text, juce::MemoryBlock& block, const juce::String& context,
                          juce::int64 maximumBytes)
{
    const int point = text.indexOfChar('.');
    if (point < 0)
    {
        refuse(context, "no byte count");
        return false;
    }

    const auto countText = text.substring(0, point);
    juce::int64 count = 0;
    if (countText.isEmpty() || ! countText.containsOnly("0123456789") || countText.length() > 18
        || ! ZparseInteger(countText.toStdString(), count))
    {
        refuse(context, "byte count \"" + countText.substring(0, 32) + "\" is no number");
        return false;
    }

    if (count > maximumBytes)
    {
        refuse(context, "byte count " + juce::String(count) + " is above " + juce::String(maximumBytes));
        return false;
    }

    juce::int64 carried = 0;
    for (auto p = text.getCharPointer() + (point + 1); ! p.isEmpty(); ++p)
        if (sixBitsOf(*p) >= 0)
            carried += 6;

    if (carried < count * 8)
    {
        refuse(context, "byte count " + juce::String(count) + " is more than the text carries");
        return false;
    }

    juce::MemoryBlock decoded((size_t) count, true);
    auto* bytes = static_cast<juce::uint8*>(decoded.getData());
    juce::int64 bit = 0;
    for (auto p = text.getCharPointer() + (point + 1); ! p.isEmpty() && bit < count * 8; ++p)
    {
        const int value = sixBitsOf(*p);
        if (value < 0)
            continue;

        for (int i = 0; i < 6 && bit < count * 8; ++i, ++bit)
            if ((value >> i) & 1)
                bytes[bit >> 3] |= (juce::uint8)(1u << (bit & 7));
    }

    block = std::move(decoded);
    return true;
}
} // namespace ZMemoryBlockText
