#pragma once

#include <juce_core/juce_core.h>

#include <concepts>

/** How parameter identities and their records read the numbers of their attributes and path texts:
    the C way, never through the locale. Leading blanks, one sign ("+" or "-"), then decimal digits
    up to the first other character; no digits give 0. The result is the value modulo 2^64, so a
    caller cuts it to its field's width by a plain conversion ("300" in an 8-bit field is 44, "-1"
    is 255); a magnitude that does not fit 64 bits saturates first. Nothing here can overflow or
    read past the text's end, whatever the text holds. Pure functions, any thread. */
namespace ZIdentityNumbers
{
juce::uint64 zreadDecimal(const juce::String& text) noexcept;

/** A hexadecimal number as "0x%08x" writes it: leading blanks, an optional "0x" or "0X", then
    hexadecimal digits up to the first other character; the low 32 bits of the value. */
juce::uint32 zreadHex32(const juce::String& text) noexcept;

/** The attribute's value read as zreadDecimal; a missing attribute gives 0. */
juce::uint64 zreadDecimal(const juce::XmlElement& element, juce::StringRef key);

/** The attribute read into a field of the given width (the low bits of the value). */
template <std::integral Field>
Field zreadField(const juce::XmlElement& element, juce::StringRef key)
{
    return static_cast<Field>(zreadDecimal(element, key));
}

/** The same, with a value for a missing attribute. */
template <std::integral Field>
Field zreadField(const juce::XmlElement& element, juce::StringRef key, Field missing)
{
    return element.hasAttribute(key) ? zreadField<Field>(element, key) : missing;
}
} // namespace ZIdentityNumbers
