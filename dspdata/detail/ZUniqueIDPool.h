#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>

/** The pool behind ZUnique16BitID, ZUnique32BitID and ZUnique64BitID: ids from 1 up to (not
    including) the type's largest value, each recorded with the object it was handed out for.

    A released id above the "free above" bound is handed out again before new ones, the lowest
    first; otherwise the scan starts at the largest id recorded so far. 0 is never handed out and
    means "none left". No lock of its own.
*/
template <typename IdType>
class ZUniqueIDPool
{
public:
    static constexpr IdType limit = std::numeric_limits<IdType>::max();

    /** `firstFresh`: the lowest id a fresh scan may hand out. */
    IdType getNextID(const void* owner, IdType freeAbove = 0, IdType firstFresh = 1)
    {
        if (const auto freeId = freeIds.upper_bound(freeAbove); freeId != freeIds.end())
        {
            const auto id = *freeId;
            take(id, owner);
            return id;
        }

        for (IdType id = std::max(largestId, firstFresh); id < limit; ++id)
        {
            if (usedIds.count(id) == 0)
            {
                take(id, owner);
                return id;
            }
        }

        return 0;
    }

    /** Records an id for an owner; false when another owner holds it (nothing changes then). */
    bool addID(IdType id, const void* owner)
    {
        if (const auto entry = usedIds.find(id); entry != usedIds.end())
            return entry->second == owner;

        take(id, owner);
        return true;
    }

    void removeID(IdType id)
    {
        usedIds.erase(id);
        freeIds.insert(id);
    }

    /** Every id from 1 below the largest that no owner holds becomes free. */
    void rebuildFreeList()
    {
        freeIds.clear();
        for (IdType id = 1; id < largestId; ++id)
            if (usedIds.count(id) == 0)
                freeIds.insert(id);
    }

    void removeAllIDs()
    {
        usedIds.clear();
        freeIds.clear();
        largestId = 1;
    }

    void setLargestID(IdType value) noexcept { largestId = value; }
    IdType getLargestID() const noexcept { return largestId; }
    bool isUsed(IdType id) const { return usedIds.count(id) > 0; }
    bool isFree(IdType id) const { return freeIds.count(id) > 0; }

    bool isHeldByOther(IdType id, const void* owner) const
    {
        const auto entry = usedIds.find(id);
        return entry != usedIds.end() && entry->second != owner;
    }

    const void* getOwner(IdType id) const
    {
        const auto entry = usedIds.find(id);
        return entry != usedIds.end() ? entry->second : nullptr;
    }

private:
    void take(IdType id, const void* owner)
    {
        usedIds[id] = owner;
        freeIds.erase(id);
        if (id > largestId)
            largestId = id;
    }

    std::unordered_map<IdType, const void*> usedIds;
    std::set<IdType> freeIds;
    IdType largestId = 1;
};
