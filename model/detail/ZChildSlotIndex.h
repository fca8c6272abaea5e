#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

/** Finds the slot of a container's child from the child's address.

    The index holds slot numbers only (four bytes each) in an open-addressing table: the address of
    an entry is read from the container's own slot list through the `objectAt` call every operation
    takes, so a child costs the index about eight bytes where a node-based map costs over fifty. A
    project holds tens of thousands of children.

    Linear probing with a power-of-two table at most three quarters full; an erased entry's run is
    shifted back, so no tombstones build up. Every slot number an operation meets must name a slot
    that holds its child. Message thread (the container's), no lock.
*/
class ZChildSlotIndex
{
public:
    static constexpr std::uint32_t none = 0xFFFFFFFFu;

    /** The slot of the object, or `none`. */
    template <typename ObjectAt>
    std::uint32_t find(const void* object, ObjectAt&& objectAt) const
    {
        if (buckets.empty())
            return none;

        for (auto at = home(object);; at = next(at))
        {
            const auto slot = buckets[at];
            if (slot == none || objectAt(slot) == object)
                return slot;
        }
    }

    /** Records the slot of an object that is not in the index yet. */
    template <typename ObjectAt>
    void insert(const void* object, std::uint32_t slot, ObjectAt&& objectAt)
    {
        if ((used + 1) * 4 > buckets.size() * 3)
            rehash(used + 1, objectAt);

        place(object, slot);
        ++used;
    }

    /** Forgets the object (nothing when it is not in the index); its slot must still hold it. */
    template <typename ObjectAt>
    void erase(const void* object, ObjectAt&& objectAt)
    {
        if (buckets.empty())
            return;

        auto hole = home(object);
        for (;; hole = next(hole))
        {
            if (buckets[hole] == none)
                return;
            if (objectAt(buckets[hole]) == object)
                break;
        }

        // Entries of the run after the hole move back into it unless their home lies cyclically
        // between the hole and themselves.
        for (auto at = next(hole);; at = next(at))
        {
            const auto slot = buckets[at];
            if (slot == none)
                break;

            const auto wanted = home(objectAt(slot));
            const bool stays = hole <= at ? (hole < wanted && wanted <= at) : (hole < wanted || wanted <= at);
            if (! stays)
            {
                buckets[hole] = slot;
                hole = at;
            }
        }

        buckets[hole] = none;
        --used;
    }

    /** Indexes slots 0 .. count-1 afresh; `objectAt` answers null for a slot without a child. */
    template <typename ObjectAt>
    void rebuild(std::size_t count, ObjectAt&& objectAt)
    {
        std::size_t children = 0;
        for (std::size_t slot = 0; slot < count; ++slot)
            if (objectAt((std::uint32_t) slot) != nullptr)
                ++children;

        buckets.clear();
        used = 0;
        if (children == 0)
        {
            buckets.shrink_to_fit();
            return;
        }

        buckets.assign(sizeFor(children), none);
        for (std::size_t slot = 0; slot < count; ++slot)
            if (const void* object = objectAt((std::uint32_t) slot))
                place(object, (std::uint32_t) slot);
        used = children;
    }

    std::size_t size() const noexcept { return used; }

private:
    static std::size_t sizeFor(std::size_t entries)
    {
        std::size_t size = 8;
        while (size * 3 < entries * 4)
            size *= 2;
        return size;
    }

    template <typename ObjectAt>
    void rehash(std::size_t entries, ObjectAt&& objectAt)
    {
        std::vector<std::uint32_t> old(sizeFor(std::max(entries, used)), none);
        old.swap(buckets);
        for (const auto slot : old)
            if (slot != none)
                place(objectAt(slot), slot);
    }

    void place(const void* object, std::uint32_t slot)
    {
        auto at = home(object);
        while (buckets[at] != none)
            at = next(at);
        buckets[at] = slot;
    }

    std::size_t home(const void* object) const noexcept
    {
        // Fibonacci hashing of the address without its alignment bits; the table size is a power
        // of two, so the top bits of the product pick the bucket.
        const auto key = (std::uint64_t) reinterpret_cast<std::uintptr_t>(object) >> 3;
        return (std::size_t)((key * 0x9E3779B97F4A7C15ull) >> 32) & (buckets.size() - 1);
    }

    std::size_t next(std::size_t at) const noexcept { return (at + 1) & (buckets.size() - 1); }

    std::vector<std::uint32_t> buckets;
    std::size_t used = 0;
};
