#include "dspdata/detail/ZIdentityNumbers.h"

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
    constexpr auto maximum = std::numeric_limits<juce::uint64>::max();

    auto s = text.getCharPointer();
    while (isBlank(*s))
        ++s;

    const bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;

    juce::uint64 magnitude = 0;
    for (auto c = *s; c >= '0' && c <= '9'; c = *++s)
    {
        const auto digit = (juce::uint64) (c - '0');
        magnitude = magnitude > (maximum - digit) / 10 ? maximum : magnitude * 10 + digit;
    }

    // Unsigned negation is defined: "-1" is all bits set, which every narrower field reads as -1.
    return negative ? 0 - magnitude : magnitude;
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
