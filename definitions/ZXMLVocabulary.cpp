#include "definitions/ZXMLVocabulary.h"

#include <charconv>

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
template <typename Real>
juce::String shortestText(Real value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return juce::String(buffer, (size_t) (result.ptr - buffer));
}
} // namespace

juce::String ZrealToXMLText(double value)
{
    return shortestText(value);
}

juce::String ZrealToXMLText(float value)
{
    return shortestText(value);
}

juce::String ZwaypointKeyName(int waypoint, bool xCoordinate)
{
    return "P" + juce::String(waypoint) + (xCoordinate ? "X" : "Y");
}

juce::String ZwaypointKeyPrefix(int waypoint, bool xCoordinate)
{
    return juce::String(ZXMLKeys::waypointPiece) + juce::String(waypoint)
         + (xCoordinate ? ZXMLKeys::waypointXPiece : ZXMLKeys::waypointYPiece);
}

juce::String ZcustomPointCountKeyName(bool input, int pointKind)
{
    // The pieces carry the leading blank of the written form; the plain key starts after it.
    const juce::String piece(input ? ZXMLKeys::customInputCountPiece : ZXMLKeys::customOutputCountPiece);
    return piece.substring(1) + juce::String(pointKind);
}

juce::String ZcustomPointCountKeyPrefix(bool input, int pointKind)
{
    return juce::String(input ? ZXMLKeys::customInputCountPiece : ZXMLKeys::customOutputCountPiece)
         + juce::String(pointKind) + ZXMLKeys::equalsQuote;
}

juce::String ZcomposedKeyPrefix(const juce::String& keyText)
{
    return ZXMLKeys::blank + keyText + ZXMLKeys::equalsQuote;
}
