#pragma once

#include "app/ZLog.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <deque>

/** The queue of every control block that queues (timed and queue blocks, network receive lists):
    at most 4096 pending entries. Pushing onto a full queue drops the oldest entry to make room, and
    logs one line per overflow episode (the first drop after the queue was last drained), not one
    per dropped entry. Not locked: the owner guards it. */
template <typename Entry>
class ZBoundedQueue
{
public:
    static constexpr size_t capacity = 4096;

    /** The owner's name starts the overflow log line. */
    explicit ZBoundedQueue(juce::String ownerName) : owner(std::move(ownerName)) {}

    void Zpush(Entry entry)
    {
        if (entries.size() >= capacity)
        {
            entries.pop_front();
            if (! overflowing)
                ZwriteLogString(ZLOG_ERROR, owner + ": Queue full (" + juce::String((int) capacity)
                                                + " entries), the oldest entries are dropped");
            overflowing = true;
        }
        entries.push_back(std::move(entry));
    }

    /** Takes the oldest entry; false when empty. */
    bool Zpop(Entry& entry)
    {
        if (entries.empty())
            return false;
        entry = std::move(entries.front());
        entries.pop_front();
        if (entries.empty())
            overflowing = false;
        return true;
    }

    /** Takes the oldest entry for which `matches` holds (entries behind it stay in order); false
        when none does. */
    template <typename Predicate>
    bool ZtakeFirst(Predicate&& matches, Entry& entry)
    {
        const auto found = std::find_if(entries.begin(), entries.end(), std::forward<Predicate>(matches));
        if (found == entries.end())
            return false;
        entry = std::move(*found);
        entries.erase(found);
        if (entries.empty())
            overflowing = false;
        return true;
    }

    const Entry& ZgetFront() const { return entries.front(); }
    const Entry& ZgetBack() const { return entries.back(); }

    /** Removes every entry that `take` answers true for; `take` sees each entry once, oldest
        first, and the entries it leaves keep their order. Returns how many went. */
    template <typename Predicate>
    size_t ZremoveIf(Predicate&& take)
    {
        auto kept = entries.begin();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        {
            if (take(*entry))
                continue;
            if (kept != entry)
                *kept = std::move(*entry);
            ++kept;
        }
        const auto removed = (size_t) (entries.end() - kept);
        entries.erase(kept, entries.end());
        if (entries.empty())
            overflowing = false;
        return removed;
    }
    size_t Zsize() const noexcept { return entries.size(); }
    bool ZisEmpty() const noexcept { return entries.empty(); }

    void Zclear()
    {
        entries.clear();
        overflowing = false;
    }

private:
    juce::String owner;
    std::deque<Entry> entries;
    bool overflowing = false;
};
