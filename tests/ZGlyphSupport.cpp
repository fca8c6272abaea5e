#include "ZGlyphSupport.h"

#include <set>

juce::String ZfindCharactersWithoutGlyph(juce::Typeface& typeface, const juce::String& text)
{
    const auto outlineOf = [&typeface](juce::juce_wchar c)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions(juce::String::charToString(c), glyphs, offsets);
        juce::Path outline;
        if (! glyphs.isEmpty())
            typeface.getOutlineForGlyph(glyphs[0], outline);
        return outline.toString();
    };
    const auto missing = outlineOf(0x10fffd);

    std::set<juce::juce_wchar> checked;
    juce::String lacking;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == ' ' || c == '\n' || ! checked.insert(c).second)
            continue;
        const auto outline = outlineOf(c);
        if (outline.isEmpty() || outline == missing)
            lacking << juce::String::charToString(c);
    }
    return lacking;
}
