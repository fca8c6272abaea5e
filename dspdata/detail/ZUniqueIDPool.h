#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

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
            if (! usedIds.contains(id))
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
        if (const auto* held = usedIds.find(id))
            return *held == owner;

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
            if (! usedIds.contains(id))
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
    bool isUsed(IdType id) const { return usedIds.contains(id); }
    bool isFree(IdType id) const { return freeIds.count(id) > 0; }

    bool isHeldByOther(IdType id, const void* owner) const
    {
        const auto* held = usedIds.find(id);
        return held != nullptr && *held != owner;
    }

    const void* getOwner(IdType id) const
    {
        const auto* held = usedIds.find(id);
        return held != nullptr ? *held : nullptr;
    }

private:
    void take(IdType id, const void* owner)
    {
        usedIds.set(id, owner);
        freeIds.erase(id);
        if (id > largestId)
            largestId = id;
    }

    /** The owners by id: an open-addressing table of two plain arrays, a power of two long and at
        most three quarters full, whose erased entries shift their run back (no tombstones). A
        container of tens of thousands of children costs it about fifteen bytes a child where a
        node-based map costs forty. Id 0 (never handed out) is kept beside the table, whose empty
        places it marks. */
    class OwnerTable
    {
    public:
        const void* const* find(IdType id) const noexcept
        {
            if (id == 0)
                return zeroHeld ? &zeroOwner : nullptr;
            if (keys.empty())
                return nullptr;
            for (auto at = home(id);; at = next(at))
            {
                if (keys[at] == id)
                    return &owners[at];
                if (keys[at] == 0)
                    return nullptr;
            }
        }

        bool contains(IdType id) const noexcept { return find(id) != nullptr; }

        void set(IdType id, const void* owner)
        {
            if (id == 0)
            {
                zeroHeld = true;
                zeroOwner = owner;
                return;
            }
            if (auto* held = find(id))
            {
                owners[(std::size_t) (held - owners.data())] = owner;
                return;
            }
            if ((count + 1) * 4 > keys.size() * 3)
                grow();
            place(id, owner);
            ++count;
        }

        void erase(IdType id) noexcept
        {
            if (id == 0)
            {
                zeroHeld = false;
                zeroOwner = nullptr;
                return;
            }
            const auto* held = find(id);
            if (held == nullptr)
                return;

            auto hole = (std::size_t) (held - owners.data());
            for (auto at = next(hole); keys[at] != 0; at = next(at))
            {
                // An entry moves back into the hole unless its home lies cyclically after the
                // hole, up to the entry itself.
                const auto wanted = home(keys[at]);
                const bool stays = hole <= at ? (hole < wanted && wanted <= at) : (hole < wanted || wanted <= at);
                if (! stays)
                {
                    keys[hole] = keys[at];
                    owners[hole] = owners[at];
                    hole = at;
                }
            }
            keys[hole] = 0;
            owners[hole] = nullptr;
            --count;
        }

        void clear() noexcept
        {
            keys.clear();
            keys.shrink_to_fit();
            owners.clear();
            owners.shrink_to_fit();
            count = 0;
            zeroHeld = false;
            zeroOwner = nullptr;
        }

    private:
        std::size_t home(IdType id) const noexcept
        {
            return (std::size_t) (((std::uint64_t) id * 0x9E3779B97F4A7C15ull) >> 32) & (keys.size() - 1);
        }

        std::size_t next(std::size_t at) const noexcept { return (at + 1) & (keys.size() - 1); }

        void place(IdType id, const void* owner) noexcept
        {
            auto at = home(id);
            while (keys[at] != 0)
                at = next(at);
            keys[at] = id;
            owners[at] = owner;
        }

        void grow()
        {
            std::vector<IdType> oldKeys(keys.empty() ? 8 : keys.size() * 2, IdType(0));
            std::vector<const void*> oldOwners(oldKeys.size(), nullptr);
            oldKeys.swap(keys);
            oldOwners.swap(owners);
            for (std::size_t i = 0; i < oldKeys.size(); ++i)
                if (oldKeys[i] != 0)
                    place(oldKeys[i], oldOwners[i]);
        }

        std::vector<IdType> keys; // 0: an empty place
        std::vector<const void*> owners;
        std::size_t count = 0;
        bool zeroHeld = false;
        const void* zeroOwner = nullptr;
    };

    OwnerTable usedIds;
    std::set<IdType> freeIds;
    IdType largestId = 1;
};
