#pragma once

#include <juce_core/juce_core.h>

/** How the readers of the generic protocol records take their attributes: every number through
    the locale-free, saturating readers of ZGenericValueText.h, never through the framework's
    number reading (which overflows on long digit runs). Any thread. */
namespace ZProtocolAttributes
{
/** The attribute's leading integer (see ZreadIntegerText), or the default when it is missing. A
    value beyond 32 bits is logged once and read as the nearest limit. */
int zreadInt(const juce::XmlElement& element, juce::StringRef key, int defaultValue);

/** True exactly for the text "TRUE". */
bool zreadFlag(const juce::XmlElement& element, juce::StringRef key);

/** All hex digits of the attribute as one number (other characters skipped), its low 8 bits; the
    default when the attribute is missing. */
juce::uint8 zreadHexByte(const juce::XmlElement& element, juce::StringRef key, juce::uint8 defaultValue);

/** The attribute's text, empty when it is missing. */
juce::String zreadText(const juce::XmlElement& element, juce::StringRef key);
} // namespace ZProtocolAttributes
