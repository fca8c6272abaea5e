#pragma once

#include "controlblocks/ZBoundedQueue.h"

/** The waiting emissions of one channel of a delay block: each value with the time at which it
    falls due, oldest first, in the bounded queue (the oldest dropped when full, one log line per
    overflow). A step takes the oldest entry that is due, so that one channel emits at most one
    entry per step. Not locked: the owning block's lock guards it. */
template <typename Value>
class ZCTLDelayLine
{
public:
    /** The owner's name starts the overflow log line. */
    explicit ZCTLDelayLine(juce::String ownerName) : queue(std::move(ownerName)) {}

    void Zqueue(juce::int64 due, Value value)
    {
        if (queue.ZisEmpty())
            inDueOrder = true;
        else if (due < lastDue)
            inDueOrder = false;
        lastDue = due;
        queue.Zpush({ due, std::move(value) });
    }

    /** Takes the oldest entry whose due time is not later than `now`; false when none is due. */
    bool ZtakeDue(juce::int64 now, Value& value)
    {
        if (queue.ZisEmpty() || (inDueOrder && queue.ZgetFront().due > now))
            return false;
        Entry entry;
        if (! queue.ZtakeFirst([now](const Entry& e) { return e.due <= now; }, entry))
            return false;
        value = std::move(entry.value);
        return true;
    }

    size_t Zsize() const noexcept { return queue.Zsize(); }
    void Zclear() { queue.Zclear(); }

private:
    struct Entry
    {
        juce::int64 due = 0;
        Value value {};
    };

    ZBoundedQueue<Entry> queue;
    // Entries are queued in due order unless the delay was shortened meanwhile; while they are,
    // the oldest entry is the first to fall due, so a step need not look past it.
    bool inDueOrder = true;
    juce::int64 lastDue = 0;
};
