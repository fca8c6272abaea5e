#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

/** Lookups of the program's user-visible texts by numeric id, in seven languages.

    Three tables: UI texts (menus, captions, labels), message texts (prompts, questions, errors) and
    status texts (device states, descriptions, tooltips). Each has its own language slot; the
    settings and the language dialog always set the three together (ZsetTextLanguage).

    A lookup returns a reference to the stored text, valid for the life of the process; callers copy
    it to keep it. An empty cell in the current language shows the id's English text (which may be
    empty too); an id outside a table, negative ones included, gives that table's out-of-range text.
    Lookups never allocate (the tables are built once, on first use) and are safe from any thread; a
    lookup racing with a language change gives the old or the new language. The language slots are
    set on the message thread.
*/
enum ZTextLanguage
{
    ZTEXT_ENGLISH = 0,
    ZTEXT_SIMPLIFIED_CHINESE = 1,
    ZTEXT_TRADITIONAL_CHINESE = 2,
    ZTEXT_GERMAN = 3,
    ZTEXT_ITALIAN = 4,
    ZTEXT_FRENCH = 5,
    ZTEXT_SPANISH = 6
};

constexpr int ZNUM_LANGUAGES = 7;
constexpr int ZNUM_UI_TEXTS = 1010;
constexpr int ZNUM_MESSAGE_TEXTS = 496;
constexpr int ZNUM_STATUS_TEXTS = 237;

/** True for the slots 0..6 that the tables have. */
constexpr bool ZisValidTextLanguage(int slot) noexcept { return slot >= 0 && slot < ZNUM_LANGUAGES; }

/** Out of range: "*** Unknown ***". */
const juce::String& ZgetUIText(int id) noexcept;
/** Out of range: "*** Unknown Message ***". */
const juce::String& ZgetMessageText(int id) noexcept;
/** Out of range: "*** Unknown Message ***" (an object of its own, not the message table's). */
const juce::String& ZgetStatusText(int id) noexcept;

/** Each table has its own slot, 0 (English) at start. A slot outside 0..6 (a hand-edited
    LANGUAGE in Settings.xml, say) is refused with a log line and the slot stays as it was. */
void ZsetUITextLanguage(int slot) noexcept;
void ZsetMessageTextLanguage(int slot) noexcept;
void ZsetStatusTextLanguage(int slot) noexcept;

/** Sets all three slots together, as the settings and the language dialog do; a slot outside 0..6
    is refused for all three. Returns whether the slot was taken. */
bool ZsetTextLanguage(int slot) noexcept;

/** The current slot of each table. */
int ZgetUITextLanguage() noexcept;
int ZgetMessageTextLanguage() noexcept;
int ZgetStatusTextLanguage() noexcept;

/** The item a property value picks from a choice list labelled with UI texts: labelIds and itemIds
    name the entries in list order. A number is taken as the item id itself and must be one of
    itemIds; a text must equal the label of exactly one entry in the current language. Returns the
    item id, or -1 for anything else: an unknown text, and a text that two entries show because
    their ids share one translation, pick nothing rather than the wrong entry. */
int ZfindUITextChoice(const juce::var& value, std::initializer_list<int> labelIds, std::initializer_list<int> itemIds);
