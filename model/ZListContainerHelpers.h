#pragma once

#include <juce_core/juce_core.h>

class ZBaseContainer;
class ZNamedComponent;

/** What the site master's list containers (schedule, 3rd-party controls) share: rows for their
    editors' tables and the renaming of an entry. Message thread only. */

/** Inserts the entry after the last row that does not order after it, so that equal entries keep
    the order in which they were inserted. */
template <typename Entry, typename Compare>
void ZinsertSorted(juce::Array<Entry*>& rows, Entry* entry, Compare&& compare)
{
    int place = rows.size();
    while (place > 0 && compare(*rows.getUnchecked(place - 1), *entry) > 0)
        --place;
    rows.insert(place, entry);
}

/** Renames a child entry of the container. False with the message to show for no entry (message
    273), an empty name (274) or a name another child holds in any case (the message of
    `takenMessageId`); true, changing nothing, for the entry's own name. */
bool ZrenameListEntry(ZBaseContainer& container, ZNamedComponent* entry, const juce::String& newName,
                      int takenMessageId, juce::String& message);
