#pragma once

#include "dspdata/detail/ZUniqueIDPool.h"

/** 64-bit ids for run-time objects (Dante process devices, temporary device ids), recorded without
    an owner. Ids run from 1 to 2^64 - 2; a released id is handed out again before new ones, the
    lowest first. Owners that want their ids to start high (2^48 for temporary device ids) set the
    largest id right after construction. No lock of its own.
*/
class ZUnique64BitID
{
public:
    ZUnique64BitID() = default;

    /** A fresh id; 0 when none is left, which the caller must handle. */
    [[nodiscard]] juce::uint64 ZgetNextID();

    void ZremoveID(juce::uint64 id) { pool.removeID(id); }
    void ZremoveAllIDs() { pool.removeAllIDs(); }

    /** Where the scan for a fresh id starts. */
    void ZsetLargestID(juce::uint64 value) noexcept { pool.setLargestID(value); }
    juce::uint64 ZgetLargestID() const noexcept { return pool.getLargestID(); }

    bool ZisIDUsed(juce::uint64 id) const { return pool.isUsed(id); }

private:
    ZUniqueIDPool<juce::uint64> pool;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUnique64BitID)
};
