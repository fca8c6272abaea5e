#include "definitions/ZObjectVocabulary.h"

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
