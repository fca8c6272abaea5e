#include "definitions/detail/ZDefinitionReading.h"

#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"

#include <algorithm>

namespace ZDefinitionReading
{
bool zreadFlag(const juce::XmlElement& element, juce::StringRef key)
{
    return element.getStringAttribute(key) == ZXMLFrame::trueText;
}

int zreadInt(const juce::XmlElement& element, juce::StringRef key, int defaultValue)
{
    return ZreadIntAttribute(element, key, defaultValue);
}

std::uint32_t zreadHex32(const juce::String& text)
{
    std::uint32_t value = 0;
    for (const auto c : text)
        if (const int digit = juce::CharacterFunctions::getHexDigitValue(c); digit >= 0)
            value = (value << 4) | std::uint32_t(digit);
    return value;
}

std::int32_t zreadLeadingDecimal32(const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    constexpr std::int64_t limit = std::int64_t(1) << 31;
    std::int64_t value = 0;
    for (; juce::CharacterFunctions::isDigit(*p); ++p)
        value = std::min(limit, value * 10 + (*p - '0'));

    return static_cast<std::int32_t>(negative ? -value : std::min(value, limit - 1));
}

std::uint16_t zreadHex16(const juce::String& text)
{
    return static_cast<std::uint16_t>(zreadHex32(text) & 0xFFFFu);
}

juce::StringArray zsplitTokens(const juce::String& text, bool quoted)
{
    juce::StringArray tokens;
    tokens.addTokens(text, " \n\r\t", quoted ? "\"" : "");
    return tokens;
}

juce::Array<int> zreadIntList(const juce::String& text, int maximumCount)
{
    juce::Array<int> values;
    for (const auto& token : zsplitTokens(text))
    {
        if (values.size() >= maximumCount)
            break;
        values.add((int) ZreadInteger(token, "list value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return values;
}

std::int64_t zhashName(const juce::String& text) noexcept
{
    return text.hashCode64();
}
} // namespace ZDefinitionReading
