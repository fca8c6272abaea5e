#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>

class ZBaseContainer;
class ZNamedComponent;

/** What the site master's list containers (schedule, 3rd-party controls) share: rows for their
    editors' tables and the renaming of an entry. Message thread only. */

/** Puts the rows from `firstAdded` on among the rows before it, which are in order: each after the
    last row that does not order after it, so that equal entries keep the order in which they came.
    A schedule holds thousands of events, so this sorts and merges instead of inserting one by one. */
template <typename Entry, typename Compare>
void ZsortAddedRows(juce::Array<Entry*>& rows, int firstAdded, Compare&& compare)
{
    const auto before = [&compare](const Entry* a, const Entry* b) { return compare(*a, *b) < 0; };
    auto* const middle = rows.begin() + juce::jlimit(0, rows.size(), firstAdded);
    std::stable_sort(middle, rows.end(), before);
    std::inplace_merge(rows.begin(), middle, rows.end(), before);
}

/** Renames a child entry of the container. False with the message to show for no entry (message
    273), an empty name (274) or a name another child holds in any case (the message of
    `takenMessageId`); true, changing nothing, for the entry's own name. */
bool ZrenameListEntry(ZBaseContainer& container, ZNamedComponent* entry, const juce::String& newName,
                      int takenMessageId, juce::String& message);
