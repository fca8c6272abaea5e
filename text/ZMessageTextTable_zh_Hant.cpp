#include "text/ZTranslationTables.h"

// Ids rising, one pair a line; UTF-8, "\n" is a line feed. Ends with { -1, nullptr }.
const ZTranslatedText ZMessageTextTable_zh_Hant[] = {
    { -1, nullptr },
};
