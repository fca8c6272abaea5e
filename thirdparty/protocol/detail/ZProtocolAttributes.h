#pragma once

#include "app/ZXMLFile.h"

#include <juce_core/juce_core.h>

#include <type_traits>

/** How the readers of the generic protocol records take their attributes: every number through
    the program's one number reader (app/ZNumberReading.h), never through the framework's number
    reading (which overflows on long digit runs). Any thread. */
namespace ZProtocolAttributes
{
/** The attribute's leading integer, or the default when it is missing. A value beyond 32 bits is
    logged and read as the nearest limit. */
int zreadInt(const juce::XmlElement& element, juce::StringRef key, int defaultValue);

/** True exactly for the text "TRUE". */
bool zreadFlag(const juce::XmlElement& element, juce::StringRef key);

/** All hex digits of the attribute as one number (other characters skipped), its low 8 bits; the
    default when the attribute is missing. */
juce::uint8 zreadHexByte(const juce::XmlElement& element, juce::StringRef key, juce::uint8 defaultValue);

/** The attribute's text, empty when it is missing. */
juce::String zreadText(const juce::XmlElement& element, juce::StringRef key);

/** Writes " KEY=\"value\"" (texts escaped, flags as TRUE or FALSE); false when the stream refused
    it. Texts must come as juce::String: a bare character pointer would be taken for a flag. */
template <typename Value>
bool zwriteAttribute(juce::OutputStream& stream, const char* key, const Value& value)
{
    static_assert(! std::is_pointer_v<Value> && ! std::is_array_v<Value>, "pass texts as juce::String");
    if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, juce::String> || std::is_same_v<Value, juce::int64>)
        return ZwriteText(ZxmlAttribute(key, value), stream);
    else
        return ZwriteText(ZxmlAttribute(key, (int) value), stream);
}
} // namespace ZProtocolAttributes
