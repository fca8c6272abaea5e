#include "text/ZTranslationTables.h"

#include "text/ZTextTables.h"

#include <climits>
#include <cstring>

const std::vector<ZTranslationSet>& ZgetTranslationSets()
{
    static const std::vector<ZTranslationSet> sets {
        { ZTextTableKind::ui, ZTEXT_SIMPLIFIED_CHINESE, ZUITextTable_zh_Hans, "ZUITextTable_zh_Hans" },
        { ZTextTableKind::ui, ZTEXT_TRADITIONAL_CHINESE, ZUITextTable_zh_Hant, "ZUITextTable_zh_Hant" },
        { ZTextTableKind::message, ZTEXT_SIMPLIFIED_CHINESE, ZMessageTextTable_zh_Hans, "ZMessageTextTable_zh_Hans" },
        { ZTextTableKind::message, ZTEXT_TRADITIONAL_CHINESE, ZMessageTextTable_zh_Hant, "ZMessageTextTable_zh_Hant" },
        { ZTextTableKind::status, ZTEXT_SIMPLIFIED_CHINESE, ZStatusTextTable_zh_Hans, "ZStatusTextTable_zh_Hans" },
        { ZTextTableKind::status, ZTEXT_TRADITIONAL_CHINESE, ZStatusTextTable_zh_Hant, "ZStatusTextTable_zh_Hant" },
        { ZTextTableKind::ui, ZTEXT_FRENCH, ZUITextTable_fr, "ZUITextTable_fr" },
        { ZTextTableKind::message, ZTEXT_FRENCH, ZMessageTextTable_fr, "ZMessageTextTable_fr" },
        { ZTextTableKind::status, ZTEXT_FRENCH, ZStatusTextTable_fr, "ZStatusTextTable_fr" },
        { ZTextTableKind::ui, ZTEXT_GERMAN, ZUITextTable_de, "ZUITextTable_de" },
        { ZTextTableKind::message, ZTEXT_GERMAN, ZMessageTextTable_de, "ZMessageTextTable_de" },
        { ZTextTableKind::status, ZTEXT_GERMAN, ZStatusTextTable_de, "ZStatusTextTable_de" },
        { ZTextTableKind::ui, ZTEXT_SPANISH, ZUITextTable_es, "ZUITextTable_es" },
        { ZTextTableKind::message, ZTEXT_SPANISH, ZMessageTextTable_es, "ZMessageTextTable_es" },
        { ZTextTableKind::status, ZTEXT_SPANISH, ZStatusTextTable_es, "ZStatusTextTable_es" },
    };
    return sets;
}

std::vector<ZTranslationFault> ZfindTranslationFaults(const char* const (*rows)[ZNUM_LANGUAGES], int numIds,
                                                      int language, const ZTranslatedText* texts)
{
    std::vector<ZTranslationFault> faults;
    if (language <= ZTEXT_ENGLISH || ! ZisValidTextLanguage(language))
    {
        faults.push_back({ -1, -1, "language slot " + juce::String(language) + " is not a translated language" });
        return faults;
    }

    int previous = -1;
    for (int index = 0; ! (texts[index].id == -1 && texts[index].text == nullptr); ++index)
    {
        const auto& pair = texts[index];
        const auto fault = [&](const juce::String& reason) { faults.push_back({ index, pair.id, reason }); };

        if (pair.id < 0 || pair.id >= numIds)
            fault("id outside the table");
        else if (pair.id == previous)
            fault("id listed twice");
        else if (pair.id < previous)
            fault("id out of order");
        else if (rows[pair.id][ZTEXT_ENGLISH] == nullptr || *rows[pair.id][ZTEXT_ENGLISH] == 0)
            fault("id without English text");
        else if (rows[pair.id][language] != nullptr)
            fault("cell given in the table");
        else if (pair.text == nullptr || *pair.text == 0)
            fault("empty text");
        else if (! juce::CharPointer_UTF8::isValidString(pair.text, INT_MAX))
            fault("text is not UTF-8");
        else if (std::strpbrk(pair.text, "\r\t") != nullptr)
            fault("text holds a tab or a carriage return");

        if (pair.id > previous)
            previous = pair.id;
    }
    return faults;
}
