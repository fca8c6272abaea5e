#pragma once

#include <juce_graphics/juce_graphics.h>

/** The characters of a text (blanks and line feeds left out, each named once) that a typeface has no
    outline for. The framework hands out the font's missing-glyph box for a character it lacks, so a
    character counts as drawn only when its outline differs from that of an unassigned code point. */
juce::String ZfindCharactersWithoutGlyph(juce::Typeface& typeface, const juce::String& text);
