#pragma once

#include <juce_core/juce_core.h>

#include <span>

/** The preferred typefaces per user-interface language, one table for the application's
    look-and-feel and one for the touch-panel look-and-feels. Each language has three Windows
    candidates, tried first, then Linux candidates, so that the pick works on either system (the
    Chinese languages need a CJK font). The tables are constant; any thread may read them.
*/
enum class ZFontTable
{
    lookAndFeel,
    touchPanel
};

/** The font-size class that the application look-and-feel applies with its picked font. */
constexpr int ZPREFERRED_FONT_SIZE_CLASS = 2;

/** The candidates of a language (0 English ... 6 Spanish) in the order they are tried; empty
    outside 0..6. */
std::span<const char* const> ZgetFontCandidates(ZFontTable table, int language) noexcept;

/** The first candidate of the language whose name is among the installed typeface names (exact,
    case-sensitive); empty when none is installed. */
juce::String ZpickPreferredFont(ZFontTable table, int language, const juce::StringArray& installedNames);
