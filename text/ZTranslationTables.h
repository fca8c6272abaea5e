#pragma once

#include "text/ZTextLookup.h"

#include <vector>

/** One translated cell kept outside the given tables: the text of one id in the language of the
    array that holds it. UTF-8, "\n" is a line feed; no tab, no carriage return. */
struct ZTranslatedText
{
    int id;
    const char* text;
};

/** The translations, one array per table and language, each in its own source file so that one
    language of one table can be read and reviewed alone. Ids rise strictly; the array ends with
    { -1, nullptr }. The lookups' one-time build lays them over the given tables, whose own cells
    keep precedence: a pair that would replace a given cell is a fault, never an override. */
extern const ZTranslatedText ZUITextTable_zh_Hans[];
extern const ZTranslatedText ZUITextTable_zh_Hant[];
extern const ZTranslatedText ZMessageTextTable_zh_Hans[];
extern const ZTranslatedText ZMessageTextTable_zh_Hant[];
extern const ZTranslatedText ZStatusTextTable_zh_Hans[];
extern const ZTranslatedText ZStatusTextTable_zh_Hant[];
extern const ZTranslatedText ZUITextTable_fr[];
extern const ZTranslatedText ZMessageTextTable_fr[];
extern const ZTranslatedText ZStatusTextTable_fr[];
extern const ZTranslatedText ZUITextTable_de[];
extern const ZTranslatedText ZMessageTextTable_de[];
extern const ZTranslatedText ZStatusTextTable_de[];
extern const ZTranslatedText ZUITextTable_es[];
extern const ZTranslatedText ZMessageTextTable_es[];
extern const ZTranslatedText ZStatusTextTable_es[];

/** Which of the three tables an array belongs to. */
enum class ZTextTableKind
{
    ui,
    message,
    status
};

/** One registered array: the table and language slot it fills. */
struct ZTranslationSet
{
    ZTextTableKind table;
    int language;
    const ZTranslatedText* texts;
    const char* name;
};

/** Every array the lookups lay over the given tables; a new language of a table is one more entry
    in text/ZTranslationTables.cpp. */
const std::vector<ZTranslationSet>& ZgetTranslationSets();

/** A pair of an array that must not be laid over its table, with the reason. */
struct ZTranslationFault
{
    int index; // position in the array
    int id;
    juce::String reason;
};

/** The faults of one array against the given rows of its table: a language that is not one of the
    translated slots 1 to 6, an id outside the table, an id not above the one before it (listed twice
    or out of order), an id without English text, an id whose cell the given table already holds in
    that language, and a text that is empty, not UTF-8, or holds a tab or a carriage return.
    The lookups skip faulty pairs with a log line; the test over the arrays requires none. */
std::vector<ZTranslationFault> ZfindTranslationFaults(const char* const (*rows)[ZNUM_LANGUAGES], int numIds,
                                                      int language, const ZTranslatedText* texts);
