#include "text/ZTranslationTables.h"

// Ids rising, one pair a line; UTF-8, "\n" is a line feed. Ends with { -1, nullptr }.
// clang-format off
const ZTranslatedText ZUITextTable_zh_Hant[] = {
    { -1, nullptr },
};
