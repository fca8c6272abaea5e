#pragma once

#include "dspdata/detail/ZUniqueIDPool.h"

/** 32-bit ids for run-time objects (connections, script clients, a container's own numbering):
    which id belongs to which object, and which ids are free again.

    Ids run from 1 to 0xFFFFFFFE; a released id is handed out again before new ones, the lowest
    first. No lock of its own: an owner that shares the table between threads guards it.
*/
class ZUnique32BitID
{
public:
    ZUnique32BitID() = default;

    /** A fresh id recorded for the object; 0 when none is left, which the caller must handle. */
    [[nodiscard]] juce::uint32 ZgetNextID(const void* owner);

    /** Releases an id for reuse. */
    void ZremoveID(juce::uint32 id) { pool.removeID(id); }

    void ZremoveAllIDs() { pool.removeAllIDs(); }

    /** Where the scan for a fresh id starts. */
    void ZsetLargestID(juce::uint32 value) noexcept { pool.setLargestID(value); }
    juce::uint32 ZgetLargestID() const noexcept { return pool.getLargestID(); }

    bool ZisIDUsed(juce::uint32 id) const { return pool.isUsed(id); }
    const void* ZgetOwner(juce::uint32 id) const { return pool.getOwner(id); }

private:
    ZUniqueIDPool<juce::uint32> pool;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUnique32BitID)
};
