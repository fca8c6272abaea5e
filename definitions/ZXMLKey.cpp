#include "definitions/ZXMLKey.h"

#include <charconv>
#include <cstring>

namespace
{
juce::String withValue(const ZXMLKey& key, const juce::String& valueText)
{
    return juce::String(key.prefix) + valueText + ZXMLKeys::closingQuote;
}
} // namespace

juce::String ZattributeText(const ZXMLKey& key, const juce::String& text)
{
    return withValue(key, ZescapeXML(text));
}

juce::String ZattributeText(const ZXMLKey& key, const char* text)
{
    return withValue(key, ZescapeXML(juce::String::fromUTF8(text != nullptr ? text : "")));
}

juce::String ZattributeText(const ZXMLKey& key, bool flag)
{
    return withValue(key, ZboolToXML(flag));
}

juce::String ZattributeText(const ZXMLKey& key, double value)
{
    return withValue(key, ZrealToXMLText(value));
}

juce::String ZattributeText(const ZXMLKey& key, juce::int64 value)
{
    return withValue(key, juce::String(value));
}

juce::String ZattributeText(const ZXMLKey& key, juce::uint64 value)
{
    return withValue(key, juce::String(value));
}

namespace
{
/** Decimal digits of an integer, or the shortest text that reads back as the same real number. */
struct NumberText
{
    template <typename Number>
    explicit NumberText(Number value) : size((size_t) (std::to_chars(buffer, buffer + sizeof(buffer), value).ptr - buffer)) {}

    char buffer[64];
    size_t size;
};

template <typename Real>
juce::String shortestText(Real value)
{
    const NumberText text(value);
    return juce::String(text.buffer, text.size);
}

template <typename Number>
bool writeNumber(juce::OutputStream& stream, Number value)
{
    const NumberText text(value);
    return stream.write(text.buffer, text.size);
}

template <typename Integer>
bool writeKeyedInteger(juce::OutputStream& stream, const ZXMLKey& key, Integer value)
{
    const auto length = key.prefixLength != 0 ? key.prefixLength : std::strlen(key.prefix);
    char buffer[128];
    if (length + 32 > sizeof(buffer))
        return stream.write(key.prefix, length) && writeNumber(stream, value) && stream.write("\"", 1);

    std::memcpy(buffer, key.prefix, length);
    auto* end = std::to_chars(buffer + length, buffer + sizeof(buffer) - 1, value).ptr;
    *end++ = '"';
    return stream.write(buffer, (size_t) (end - buffer));
}
} // namespace

bool ZwriteIntegerAttribute(juce::OutputStream& stream, const ZXMLKey& key, juce::int64 value)
{
    return writeKeyedInteger(stream, key, value);
}

bool ZwriteIntegerAttribute(juce::OutputStream& stream, const ZXMLKey& key, juce::uint64 value)
{
    return writeKeyedInteger(stream, key, value);
}

bool ZwriteAttributeValue(juce::OutputStream& stream, const juce::String& text)
{
    return ZwriteEscapedXML(text, stream);
}

bool ZwriteAttributeValue(juce::OutputStream& stream, const char* text)
{
    return ZwriteEscapedXML(juce::String::fromUTF8(text != nullptr ? text : ""), stream);
}

bool ZwriteAttributeValue(juce::OutputStream& stream, bool flag)
{
    return ZwriteASCII(ZboolToXML(flag), stream);
}

bool ZwriteAttributeValue(juce::OutputStream& stream, double value)
{
    return writeNumber(stream, value);
}

bool ZwriteAttributeValue(juce::OutputStream& stream, juce::int64 value)
{
    return writeNumber(stream, value);
}

bool ZwriteAttributeValue(juce::OutputStream& stream, juce::uint64 value)
{
    return writeNumber(stream, value);
}

juce::String ZrealToXMLText(double value)
{
    return shortestText(value);
}

juce::String ZrealToXMLText(float value)
{
    return shortestText(value);
}

juce::String ZcomposedKeyPrefix(const juce::String& keyText)
{
    return ZXMLKeys::blank + keyText + ZXMLKeys::equalsQuote;
}
