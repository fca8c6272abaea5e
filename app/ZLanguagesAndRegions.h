#pragma once

#include "app/ZPickLists.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The user-interface languages and the sales regions, with the tables of which of them each
    edition offers. Language positions are the language index of the settings (0 English,
    1 Simplified Chinese, 2 Traditional Chinese, 3 German, 4 Italian, 5 French, 6 Spanish).
    The tables are constant; any thread may read them.
*/
constexpr int ZNUM_LANGUAGE_NAMES = 7;
constexpr int ZNUM_REGIONS = 8;

/** The region position that stands for every region; it is never offered for choice. */
constexpr int ZALL_REGIONS = 0;

/** "English", "Simplify Chinese", ...; empty outside 0..6. */
const char* ZgetLanguageName(int language) noexcept;

/** "All", "Europe", "North_America", ...; empty outside 0..7. */
const char* ZgetRegionName(int region) noexcept;

/** Whether an edition (0..8) offers the language or region; false outside the tables. */
bool ZisLanguageOffered(int edition, int language) noexcept;
bool ZisRegionOffered(int edition, int region) noexcept;

/** The items of the language and region boxes for an edition: every offered position with a
    name, id = position + 1. */
std::vector<ZPickListItem> ZgetOfferedLanguages(int edition);
std::vector<ZPickListItem> ZgetOfferedRegions(int edition);
