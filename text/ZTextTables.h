#pragma once

#include "text/ZTextLookup.h"

/** The program's three text tables as compiled-in UTF-8 data, one row per id and one cell per
    language slot (see ZTextLanguage). A null cell is empty: the id has no text in that language, and
    the lookups of ZTextLookup.h show the English cell instead.

    Read them through ZgetUIText, ZgetMessageText and ZgetStatusText; only those lookups and the
    tests index these arrays directly. Constant data, safe to read from any thread.
*/
extern const char* const ZUITextTable[ZNUM_UI_TEXTS][ZNUM_LANGUAGES];
extern const char* const ZMessageTextTable[ZNUM_MESSAGE_TEXTS][ZNUM_LANGUAGES];
extern const char* const ZStatusTextTable[ZNUM_STATUS_TEXTS][ZNUM_LANGUAGES];

// The tables are written as plain UTF-8 literals; they need UTF-8 as the execution character set.
static_assert(sizeof("\u00e9") == 3, "string literals must be compiled as UTF-8");
