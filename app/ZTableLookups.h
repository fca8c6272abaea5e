#pragma once

#include <juce_core/juce_core.h>

/** Index lookups into the edition tables. Any thread. */

/** The index 0 to 8 of the name in the brand table (exact comparison), 9 when it is not there. */
int ZgetBrandIndex(const juce::String& name) noexcept;

/** The brand table's entry at the current edition index. */
juce::String ZgetBrandOfEdition();
