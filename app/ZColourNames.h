#pragma once

#include <juce_core/juce_core.h>

/** The colour names by which drawing elements and control-panel widgets store their colours, with
    their ARGB values: "DEFAULT" and "TransparentBlack" (both opaque white), then the CSS colour
    keywords in CamelCase with every grey written "Grey". The table is constant; any thread may
    read it.
*/
constexpr int ZNUM_COLOUR_NAMES = 140;

/** The colour name of elements that have no colour of their own. */
inline constexpr const char* ZDEFAULT_COLOUR_NAME = "DEFAULT";

/** The colour name that system links use. */
inline constexpr const char* ZTRANSPARENT_BLACK_COLOUR_NAME = "TransparentBlack";

/** The value of a name that is not in the table. */
constexpr juce::uint32 ZUNKNOWN_COLOUR_VALUE = 0xFFFFFFFFu;

/** The name of a row (empty outside 0..139), and its ARGB value (0xFFFFFFFF outside). */
const char* ZgetColourName(int row) noexcept;
juce::uint32 ZgetColourValue(int row) noexcept;

/** The value of the first row whose name equals the text ignoring case; 0xFFFFFFFF when none
    does. */
juce::uint32 ZgetColourFromName(const juce::String& name) noexcept;
