#pragma once

#include <juce_core/juce_core.h>

/** Lookups of the program's user-visible texts by numeric id, in seven languages:
    0 English, 1 Simplified Chinese, 2 Traditional Chinese, 3 German, 4 Italian, 5 French, 6 Spanish.

    The tables never change, so lookups are safe from any thread; they return a reference to the
    stored text, valid for the life of the process, and never allocate. An empty entry falls back to
    English; an id outside a table gives its out-of-range text. The language slots are set on the
    message thread.
*/
constexpr int ZNUM_LANGUAGES = 7;
constexpr int ZNUM_UI_TEXTS = 1010;
constexpr int ZNUM_MESSAGE_TEXTS = 496;
constexpr int ZNUM_STATUS_TEXTS = 237;

const juce::String& ZgetUIText(int id) noexcept;
const juce::String& ZgetMessageText(int id) noexcept;
const juce::String& ZgetStatusText(int id) noexcept;

/** Each table has its own slot. A slot outside 0..6 is refused (the slot stays as it was). */
void ZsetUITextLanguage(int slot) noexcept;
void ZsetMessageTextLanguage(int slot) noexcept;
void ZsetStatusTextLanguage(int slot) noexcept;

/** Sets all three slots together, as the settings and the language dialog do. */
void ZsetTextLanguage(int slot) noexcept;
