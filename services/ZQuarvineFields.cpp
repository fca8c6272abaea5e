#include "services/ZQuarvineFields.h"

#include "app/ZUtility.h"

#include <algorithm>
#include <cstring>

namespace ZQuarvineFields
{
void ZwriteText(std::uint8_t* at, int width, const juce::String& text)
{
    if (at == nullptr || width <= 0)
        return;
    const char* utf8 = text.toRawUTF8();
    auto length = int(std::strlen(utf8));
    if (length > width)
    {
        length = width;
        // Step back over continuation bytes so that the cut keeps whole characters only.
        while (length > 0 && (std::uint8_t(utf8[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(at, utf8, size_t(length));
    std::fill(at + length, at + width, std::uint8_t(0));
}

juce::String ZreadText(const std::uint8_t* at, int width)
{
    return ZUtility::ZtextFromBytes(width, at);
}
} // namespace ZQuarvineFields
