#pragma once

#include <juce_core/juce_core.h>

/** Edition tables. The program always runs as edition 0; the tables keep all nine rows because
    files and firmware lists name editions by brand id or number. */
constexpr int ZNUM_EDITIONS = 9;

/** The current edition index: always 0. */
int ZgetEditionIndex() noexcept;

/** The brand id of an edition ("Zanvor" for 0), or an empty text outside 0..8. */
const char* ZgetEditionBrandId(int edition) noexcept;

/** The edition whose brand id equals the text exactly, or 9 (ZNUM_EDITIONS) when none does. */
int ZfindEditionByBrandId(const juce::String& brandId) noexcept;
