#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Small readers shared by the definition classes: how definition files spell flags, numbers and
    lists. Pure functions, callable from any thread. */
namespace ZDefinitionReading
{
/** True exactly for the text "TRUE" of the attribute; false when it is missing or spelt otherwise. */
bool zreadFlag(const juce::XmlElement& element, juce::StringRef key);

/** The attribute read with the program's one number reader (blanks, sign, digits; no digits give
    0; outside int clamped and logged), or the default when the attribute is missing. */
int zreadInt(const juce::XmlElement& element, juce::StringRef key, int defaultValue = 0);

/** Every hexadecimal digit of the text shifts the value left by four bits and is added; all other
    characters (the x of "0x", blanks) are skipped; the low 32 bits remain. */
std::uint32_t zreadHex32(const juce::String& text);

/** The same, kept in 16 bits (boot ids). */
std::uint16_t zreadHex16(const juce::String& text);

/** Splits at blank, line feed, carriage return and tab. Each separator ends one token, so two
    separators in a row give an empty token; an empty text gives no token. With `quoted`, text in
    double quotes stays in one token (the quotes included). */
juce::StringArray zsplitTokens(const juce::String& text, bool quoted = false);

/** The integer value of every token of the list, in order (0 for an empty or non-numeric token,
    clamped to int and logged when outside it).
    At most `maximumCount` values are taken; the rest of a longer list is ignored. */
juce::Array<int> zreadIntList(const juce::String& text, int maximumCount = 4096);

/** The leading decimal number of the text (blanks, an optional sign, digits; what follows is
    ignored; no digits give 0), held to the 32-bit range instead of wrapping. */
std::int32_t zreadLeadingDecimal32(const juce::String& text) noexcept;

/** The 64-bit text hash of the definition files (h = h * 101 + code point, wrapping). */
std::int64_t zhashName(const juce::String& text) noexcept;
} // namespace ZDefinitionReading
