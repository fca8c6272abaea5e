#pragma once

#include "app/ZXMLFile.h"

#include <juce_core/juce_core.h>

#include <concepts>
#include <cstring>
#include <type_traits>

/** One attribute key of the project, schematic, panel and device files.

    `name` is the plain key that readers look up through the framework's XML parser; `prefix` is
    the ready-made start of the written attribute: a blank, the key, "=" and a double quote. A
    writer appends the value text and ZXMLKeys::closingQuote. Both are compile-time constants, so
    they exist before any code runs, never change, may be read from any thread and cost nothing to
    copy.

    Keys are case-sensitive and letter for letter what the files hold, misspellings included
    (GARPH_MIN, Phatom): renaming one loses that value in every existing file.
*/
struct ZXMLKey
{
    const char* name;
    const char* prefix;
    std::size_t prefixLength = 0; ///< of `prefix`; 0 when the key was not made by ZXML_KEY (counted then)

    /** Lets a key be passed where the framework takes an attribute name. */
    operator juce::StringRef() const noexcept { return juce::StringRef(name); }
};

// The identifier is the key text, so the two can never drift apart.
#define ZXML_KEY(key) inline constexpr ZXMLKey key { #key, " " #key "=\"", sizeof(" " #key "=\"") - 1 };

/** The pieces of every written attribute. The keys themselves live in one vocabulary header per file
    format (ZObjectVocabulary.h, ZProjectVocabulary.h, ZSchematicVocabulary.h, ZPanelVocabulary.h,
    ZDeviceVocabulary.h, ZParameterIDVocabulary.h), grouped there by the classes that write them;
    where several writer families write the same key, each family has its own constant of identical
    text. A reader or writer includes the headers of the formats it handles, so a new key rebuilds
    only those. */
namespace ZXMLKeys
{
inline constexpr const char* blank = " ";
inline constexpr const char* equalsQuote = "=\"";
inline constexpr const char* closingQuote = "\"";
} // namespace ZXMLKeys

//==============================================================================
/** The written form of one attribute: prefix, value text, closing quote. Texts are escaped for XML
    (ZescapeXML); numbers are written in decimal without escaping; flags as "TRUE" or "FALSE". */
juce::String ZattributeText(const ZXMLKey& key, const juce::String& text);
juce::String ZattributeText(const ZXMLKey& key, const char* text);
juce::String ZattributeText(const ZXMLKey& key, bool flag);
juce::String ZattributeText(const ZXMLKey& key, double value);
juce::String ZattributeText(const ZXMLKey& key, juce::int64 value);
juce::String ZattributeText(const ZXMLKey& key, juce::uint64 value);

template <std::integral Integer>
    requires (! std::same_as<Integer, bool>)
juce::String ZattributeText(const ZXMLKey& key, Integer value)
{
    if constexpr (std::is_signed_v<Integer>)
        return ZattributeText(key, (juce::int64) value);
    else
        return ZattributeText(key, (juce::uint64) value);
}

/** A real number as files hold it: the shortest decimal text that reads back as the same number,
    independent of the locale ("0.5", "40", "-12.25", "1e+21"). */
juce::String ZrealToXMLText(double value);
juce::String ZrealToXMLText(float value);

/** The value part of ZwriteAttribute, one overload per form of ZattributeText. */
bool ZwriteAttributeValue(juce::OutputStream& stream, const juce::String& text);
bool ZwriteAttributeValue(juce::OutputStream& stream, const char* text);
bool ZwriteAttributeValue(juce::OutputStream& stream, bool flag);
bool ZwriteAttributeValue(juce::OutputStream& stream, double value);
bool ZwriteAttributeValue(juce::OutputStream& stream, juce::int64 value);
bool ZwriteAttributeValue(juce::OutputStream& stream, juce::uint64 value);

template <std::integral Integer>
    requires (! std::same_as<Integer, bool>)
bool ZwriteAttributeValue(juce::OutputStream& stream, Integer value)
{
    if constexpr (std::is_signed_v<Integer>)
        return ZwriteAttributeValue(stream, (juce::int64) value);
    else
        return ZwriteAttributeValue(stream, (juce::uint64) value);
}

/** Writes key, integer and closing quote in one piece (ZwriteAttribute's form for integers). */
bool ZwriteIntegerAttribute(juce::OutputStream& stream, const ZXMLKey& key, juce::int64 value);
bool ZwriteIntegerAttribute(juce::OutputStream& stream, const ZXMLKey& key, juce::uint64 value);

/** Writes one attribute, the same bytes as ZattributeText, straight into the stream without
    building the attribute as a text first; false when the stream refused it. */
template <typename Value>
bool ZwriteAttribute(juce::OutputStream& stream, const ZXMLKey& key, const Value& value)
{
    if constexpr (std::integral<Value> && ! std::same_as<Value, bool>)
    {
        // Most attributes of a project are small integers: key, digits and quote go in one write.
        if constexpr (std::is_signed_v<Value>)
            return ZwriteIntegerAttribute(stream, key, (juce::int64) value);
        else
            return ZwriteIntegerAttribute(stream, key, (juce::uint64) value);
    }
    else
    {
        const auto length = key.prefixLength != 0 ? key.prefixLength : std::strlen(key.prefix);
        return ZwriteASCII(key.prefix, length, stream) && ZwriteAttributeValue(stream, value)
            && ZwriteASCII(ZXMLKeys::closingQuote, 1, stream);
    }
}

/** The prefix of a key whose text the writer builds itself (a blank, the key, "=\""). */
juce::String ZcomposedKeyPrefix(const juce::String& keyText);
