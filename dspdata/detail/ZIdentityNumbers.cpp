#include "dspdata/detail/ZIdentityNumbers.h"

#include "app/ZNumberReading.h"

#include <cstring>
#include <limits>

namespace ZIdentityNumbers
{
namespace
{
bool isBlank(juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

juce::uint64 zreadDecimal(const juce::String& text) noexcept
{
    const auto* bytes = text.toRawUTF8();
    const auto digits = ZreadDecimalDigits({ bytes, std::strlen(bytes) });
    const auto magnitude = digits.overflow ? std::numeric_limits<juce::uint64>::max() : digits.magnitude;

    // Unsigned negation is defined: "-1" is all bits set, which every narrower field reads as -1.
    return digits.negative ? 0 - magnitude : magnitude;
}

juce::uint32 zreadHex32(const juce::String& text) noexcept
{
    auto s = text.getCharPointer();
    while (isBlank(*s))
        ++s;

    if (*s == '0' && (s[1] == 'x' || s[1] == 'X'))
        s += 2;

    juce::uint32 value = 0;
    for (int digit = juce::CharacterFunctions::getHexDigitValue(*s); digit >= 0;
         digit = juce::CharacterFunctions::getHexDigitValue(*++s))
        value = (value << 4) | (juce::uint32) digit;
    return value;
}

juce::uint64 zreadDecimal(const juce::XmlElement& element, juce::StringRef key)
{
    return zreadDecimal(element.getStringAttribute(key));
}
} // namespace ZIdentityNumbers
