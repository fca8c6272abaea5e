#include "text/ZTextLookup.h"

#include "app/ZLog.h"
#include "text/ZTextTables.h"
#include "text/ZTranslationTables.h"

#include <atomic>
#include <vector>

namespace
{
/** One table's cells as framework strings, built once from the UTF-8 data so that a lookup can hand
    out a reference without converting or copying anything. */
class zBuiltTextTable
{
public:
    zBuiltTextTable(ZTextTableKind kind, const char* const (*rows)[ZNUM_LANGUAGES], int numIds,
                    const char* unknownText)
        : numIds(numIds), unknown(unknownText)
    {
        cells.reserve((size_t) numIds * ZNUM_LANGUAGES);
        for (int id = 0; id < numIds; ++id)
            for (int slot = 0; slot < ZNUM_LANGUAGES; ++slot)
            {
                const char* text = rows[id][slot];
                cells.push_back(text != nullptr ? juce::String(juce::CharPointer_UTF8(text)) : juce::String());
            }

        for (const auto& set : ZgetTranslationSets())
            if (set.table == kind)
                layOver(rows, set);
    }

    const juce::String& zlookup(int id, int slot) const noexcept
    {
        if (id < 0 || id >= numIds)
            return unknown;

        // The setters only store valid slots; this keeps a stray value from ever indexing outside.
        if (! ZisValidTextLanguage(slot))
            slot = ZTEXT_ENGLISH;

        const auto& text = cells[(size_t) id * ZNUM_LANGUAGES + (size_t) slot];
        return text.isNotEmpty() ? text : cells[(size_t) id * ZNUM_LANGUAGES];
    }

private:
    /** Fills the empty cells of one language from a translation array. A faulty pair (the test over
        the arrays stops every one) is skipped with a log line, so a given cell is never replaced. */
    void layOver(const char* const (*rows)[ZNUM_LANGUAGES], const ZTranslationSet& set)
    {
        const auto faults = ZfindTranslationFaults(rows, numIds, set.language, set.texts);
        for (const auto& fault : faults)
            ZwriteLogString(ZLOG_ERROR, juce::String(set.name) + ": id " + juce::String(fault.id) + " skipped, "
                                            + fault.reason);
        if (! faults.empty() && faults.front().index < 0)
            return;

        size_t nextFault = 0;
        for (int index = 0; ! (set.texts[index].id == -1 && set.texts[index].text == nullptr); ++index)
        {
            if (nextFault < faults.size() && faults[nextFault].index == index)
            {
                ++nextFault;
                continue;
            }
            const auto& pair = set.texts[index];
            cells[(size_t) pair.id * ZNUM_LANGUAGES + (size_t) set.language] =
                juce::String(juce::CharPointer_UTF8(pair.text));
        }
    }

    const int numIds;
    const juce::String unknown;
    std::vector<juce::String> cells;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(zBuiltTextTable)
};

// Built on first use (thread-safe static initialisation), then read-only until the process ends.
const zBuiltTextTable& uiTable()
{
    static const zBuiltTextTable table(ZTextTableKind::ui, ZUITextTable, ZNUM_UI_TEXTS, "*** Unknown ***");
    return table;
}

const zBuiltTextTable& messageTable()
{
    static const zBuiltTextTable table(ZTextTableKind::message, ZMessageTextTable, ZNUM_MESSAGE_TEXTS, "*** Unknown Message ***");
    return table;
}

const zBuiltTextTable& statusTable()
{
    static const zBuiltTextTable table(ZTextTableKind::status, ZStatusTextTable, ZNUM_STATUS_TEXTS, "*** Unknown Message ***");
    return table;
}

// Written on the message thread, read by lookups on any thread.
std::atomic<int> uiLanguage { ZTEXT_ENGLISH };
std::atomic<int> messageLanguage { ZTEXT_ENGLISH };
std::atomic<int> statusLanguage { ZTEXT_ENGLISH };

bool acceptLanguage(const char* setter, int slot) noexcept
{
    if (ZisValidTextLanguage(slot))
        return true;

    ZwriteLogString(ZLOG_WARNING, juce::String(setter) + ": language slot " + juce::String(slot)
                                      + " is not one of 0 to 6; the text language stays as it was");
    return false;
}
} // namespace

const juce::String& ZgetUIText(int id) noexcept
{
    return uiTable().zlookup(id, uiLanguage.load(std::memory_order_relaxed));
}

const juce::String& ZgetMessageText(int id) noexcept
{
    return messageTable().zlookup(id, messageLanguage.load(std::memory_order_relaxed));
}

const juce::String& ZgetStatusText(int id) noexcept
{
    return statusTable().zlookup(id, statusLanguage.load(std::memory_order_relaxed));
}

void ZsetUITextLanguage(int slot) noexcept
{
    if (acceptLanguage("ZsetUITextLanguage", slot))
        uiLanguage.store(slot, std::memory_order_relaxed);
}

void ZsetMessageTextLanguage(int slot) noexcept
{
    if (acceptLanguage("ZsetMessageTextLanguage", slot))
        messageLanguage.store(slot, std::memory_order_relaxed);
}

void ZsetStatusTextLanguage(int slot) noexcept
{
    if (acceptLanguage("ZsetStatusTextLanguage", slot))
        statusLanguage.store(slot, std::memory_order_relaxed);
}

bool ZsetTextLanguage(int slot) noexcept
{
    if (! acceptLanguage("ZsetTextLanguage", slot))
        return false;

    ZsetUITextLanguage(slot);
    ZsetMessageTextLanguage(slot);
    ZsetStatusTextLanguage(slot);
    return true;
}

int ZgetUITextLanguage() noexcept { return uiLanguage.load(std::memory_order_relaxed); }
int ZgetMessageTextLanguage() noexcept { return messageLanguage.load(std::memory_order_relaxed); }
int ZgetStatusTextLanguage() noexcept { return statusLanguage.load(std::memory_order_relaxed); }

int ZfindUITextChoice(const juce::var& value, std::initializer_list<int> labelIds, std::initializer_list<int> itemIds)
{
    jassert(labelIds.size() == itemIds.size());
    if (value.isInt() || value.isInt64() || value.isBool() || value.isDouble())
    {
        const int item = (int) value;
        for (int id : itemIds)
            if (id == item)
                return item;
        return -1;
    }

    const auto text = value.toString();
    int found = -1;
    auto item = itemIds.begin();
    for (auto label = labelIds.begin(); label != labelIds.end() && item != itemIds.end(); ++label, ++item)
        if (ZgetUIText(*label) == text)
        {
            if (found != -1)
                return -1;
            found = *item;
        }
    return found;
}
