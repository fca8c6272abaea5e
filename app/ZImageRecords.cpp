#include "app/ZImageRecords.h"

#include "app/ZTextUtilities.h"

#include <cstring>
#include <vector>

namespace
{
constexpr int firstTextOffset = 0x4000;
constexpr int secondTextOffset = 0x4030;
constexpr int trailerLength = 14;

/** A character that is not a hex digit gives 0. */
int nibbleOf(char c) noexcept
{
    return juce::jmax(0, ZhexDigitValue(static_cast<unsigned char>(c)));
}

char upperHexDigit(int nibble) noexcept
{
    return "0123456789ABCDEF"[nibble & 0x0F];
}

void placeText(std::vector<std::uint8_t>& image, int offset, const juce::String& text)
{
    const auto size = static_cast<int>(text.getNumBytesAsUTF8());
    const int count = juce::jmin(size, static_cast<int>(image.size()) - offset);
    if (count > 0)
        std::memcpy(image.data() + offset, text.toRawUTF8(), static_cast<size_t>(count));
}
} // namespace

bool ZreadImageTrailer(const char* text, int length, int& recordCount, int& recordLength, std::uint8_t& firstModelByte,
                       std::uint8_t& secondModelByte)
{
    if (text == nullptr || length < trailerLength || length > ZIMAGE_MAX_LENGTH)
        return false;

    const char* t = text + length - trailerLength;
    const auto pair = [t](int n) { return ZhexPairToByte(t[2 * n], t[2 * n + 1]); };

    recordCount = (pair(0) << 8) | pair(1);
    recordLength = (pair(2) << 8) | pair(3);
    firstModelByte = pair(4);
    secondModelByte = pair(5);
    return true;
}

bool ZprepareUSBFirmwareRecords(char* text, int textLength, int recordCount, int recordLength,
                                const juce::String& firstText, const juce::String& secondText)
{
    if (text == nullptr || textLength <= 0 || recordCount < 0 || recordLength < 4 || recordLength % 2 != 0)
        return false;

    const int pairs = (recordLength - 2) / 2;
    const juce::int64 textNeeded = juce::int64(recordCount) * recordLength;
    const juce::int64 imageNeeded = juce::int64(recordCount) * pairs;
    if (textNeeded > textLength || imageNeeded > ZIMAGE_MAX_LENGTH)
        return false;

    std::vector<std::uint8_t> image(ZIMAGE_MAX_LENGTH, 0);

    for (int r = 0; r < recordCount; ++r)
    {
        const char* record = text + juce::int64(r) * recordLength;
        const size_t base = size_t(r) * size_t(pairs);
        for (int k = 0; k < pairs; ++k)
        {
            image[base + size_t(k)] = std::uint8_t((image[base + size_t(k)] & 0xF0) | nibbleOf(record[2 * k]));
            const size_t mirrored = base + size_t(pairs - 1 - k);
            image[mirrored] = std::uint8_t((image[mirrored] & 0x0F) | (nibbleOf(record[2 * k + 1]) << 4));
        }
    }

    placeText(image, firstTextOffset, firstText);
    placeText(image, secondTextOffset, secondText);

    for (int r = 0; r < recordCount; ++r)
    {
        char* record = text + juce::int64(r) * recordLength;
        const size_t base = size_t(r) * size_t(pairs);
        unsigned sum = 0;
        for (int k = 0; k < pairs; ++k)
        {
            record[2 * k] = upperHexDigit(image[base + size_t(k)] & 0x0F);
            record[2 * k + 1] = upperHexDigit(image[base + size_t(pairs - 1 - k)] >> 4);
            sum += static_cast<unsigned char>(record[2 * k]) + static_cast<unsigned char>(record[2 * k + 1]);
        }
        record[2 * pairs] = upperHexDigit(int((sum & 0xFF) >> 4));
        record[2 * pairs + 1] = upperHexDigit(int(sum & 0x0F));
    }

    return true;
}
