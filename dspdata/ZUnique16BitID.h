#pragma once

#include "dspdata/detail/ZUniqueIDPool.h"

/** The 16-bit component ids of one container: which id belongs to which object, and which ids are
    free to hand out again.

    Ids run from 1 to 0xFFFE; 0 means "no id". A fresh table hands out 1, 2, 3 ...; a removed id
    above the lower bound (1) is handed out again before new ones, the lowest first. The table lives
    as long as its container and holds no lock (message thread).
*/
class ZUnique16BitID
{
public:
    ZUnique16BitID() = default;

    /** Records an id that an object already has (from a file, or kept over a paste). An id held by
        another object is logged as a duplicate and nothing changes; 0 is never recorded. */
    void ZaddID(juce::uint16 id, const void* owner);

    /** A fresh id for the object, recorded as its own; 0 when every id is in use, which the caller
        must handle (the object then cannot be added). */
    [[nodiscard]] juce::uint16 ZgetNextID(const void* owner);

    /** Frees an id for reuse. */
    void ZremoveID(juce::uint16 id) { pool.removeID(id); }

    /** True for 0 and for an id that another object holds. */
    bool ZisIDTaken(juce::uint16 id, const void* owner) const { return id == 0 || pool.isHeldByOther(id, owner); }

    /** After loading: every id from 1 up to (not including) the largest that no object holds becomes
        free. */
    void ZrebuildFreeList() { pool.rebuildFreeList(); }

    void ZremoveAllIDs();

    /** Ids at or below the floor are never handed out again once freed; a floor above 1 also keeps
        fresh ids above it, so ids a container reserves for objects outside its table (the system
        modules of a schematic) are never given to a child. The default floor is 1. */
    void ZsetReuseFloor(juce::uint16 floor) noexcept { lowerBound = juce::jmax<juce::uint16>(1, floor); }

    juce::uint16 ZgetLargestID() const noexcept { return pool.getLargestID(); }
    bool ZisFree(juce::uint16 id) const { return pool.isFree(id); }
    const void* ZgetOwner(juce::uint16 id) const { return pool.getOwner(id); }

private:
    ZUniqueIDPool<juce::uint16> pool;
    juce::uint16 lowerBound = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUnique16BitID)
};
