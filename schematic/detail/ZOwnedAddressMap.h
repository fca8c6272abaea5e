#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

/** Objects owned under their 32-bit parameter address, in the framework's hash map.

    The map's walk (buckets in ascending order, each chain from its newest entry, the buckets
    doubling when the count passes one and a half times their number) is the order in which
    presets and 3rd-party lists write their elements and images, so the framework's map holds the
    entries and nothing reorders them. The map holds plain pointers; this class owns what they point
    at: an object enters as a std::unique_ptr and leaves as one or is destroyed by it.

    Loading and cloning add their entries through addInWalkOrder, so that what a walk wrote comes
    back in the same walk: adding the elements of a file one by one in document order would turn
    round every chain, and each save and reload would reorder the saved elements and the images.

    Used on the message thread only.
*/
template <typename Object>
class ZOwnedAddressMap
{
public:
    ZOwnedAddressMap() = default;
    ~ZOwnedAddressMap() { clear(); }

    /** Files the object under the key and takes it; false, with the object left to the caller, for
        a null object or a key already present. */
    bool add(juce::uint32 key, std::unique_ptr<Object>& object)
    {
        if (object == nullptr || map.contains(key))
            return false;

        map.set(key, object.release());
        return true;
    }

    Object* find(juce::uint32 key) const { return map.contains(key) ? map[key] : nullptr; }
    bool contains(juce::uint32 key) const { return map.contains(key); }

    /** Adds the objects so that the walk lists them in the given order, where that order is one a
        walk of such a map gave: the table takes the smallest bucket count (101 doubled) that holds
        them without growing and under which the order runs through the buckets in ascending order,
        and the objects go in from the last, so each chain starts with the first of its bucket.
        Into a map that holds entries already they are added in the given order. A key that is
        present, or repeated in the list, is refused: refuse(object) is called, and the object is
        dropped while the first one stays. */
    template <typename KeyOf, typename Refuse>
    void addInWalkOrder(std::vector<std::unique_ptr<Object>> objects, KeyOf&& keyOf, Refuse&& refuse)
    {
        std::vector<std::pair<juce::uint32, std::unique_ptr<Object>>> kept;
        std::set<juce::uint32> seen;
        for (auto& object : objects)
        {
            const juce::uint32 key = keyOf(*object);
            if (map.contains(key) || ! seen.insert(key).second)
            {
                refuse(*object);
                continue;
            }
            kept.emplace_back(key, std::move(object));
        }

        if (map.size() == 0)
        {
            map.remapTable(bucketsFor(kept));
            for (auto entry = kept.rbegin(); entry != kept.rend(); ++entry)
                map.set(entry->first, entry->second.release());
            return;
        }

        for (auto& [key, object] : kept)
            map.set(key, object.release());
    }

    /** Takes the object out of the map and hands it over; null when the key is absent. */
    std::unique_ptr<Object> take(juce::uint32 key)
    {
        if (! map.contains(key))
            return nullptr;

        std::unique_ptr<Object> taken(map[key]);
        map.remove(key);
        return taken;
    }

    /** Destroys the object of a key; false when the key is absent. */
    bool remove(juce::uint32 key) { return take(key) != nullptr; }

    /** Destroys every object. The map keeps its bucket count, as the framework's clear does. */
    void clear()
    {
        juce::Array<Object*> owned;
        for (typename Map::Iterator entry(map); entry.next();)
            owned.add(entry.getValue());
        map.clear();
        for (auto* object : owned)
        {
            const std::unique_ptr<Object> destroyed(object);
        }
    }

    int size() const noexcept { return map.size(); }
    bool isEmpty() const noexcept { return map.size() == 0; }

    /** The keys in walk order. Walks that may add or remove entries go over this copy. */
    juce::Array<juce::uint32> keys() const
    {
        juce::Array<juce::uint32> walk;
        walk.ensureStorageAllocated(map.size());
        for (typename Map::Iterator entry(map); entry.next();)
            walk.add(entry.getKey());
        return walk;
    }

    /** Calls visit(key, object) for every entry in walk order until it answers false; false then.
        The visitor must not add or remove entries. */
    template <typename Visitor>
    bool forEach(Visitor&& visit) const
    {
        for (typename Map::Iterator entry(map); entry.next();)
            if (! visit(entry.getKey(), entry.getValue()))
                return false;
        return true;
    }

private:
    static constexpr int initialBuckets = 101;
    // Beyond this a table held more than 150,000 entries once; a file that seems to ask for more
    // buckets is loaded in the grown table rather than allocate for it.
    static constexpr int largestBuckets = initialBuckets << 10;

    // A bucket count at which n entries cause no growth (the framework grows when the count passes
    // buckets * 3 / 2) and the keys run through the buckets in ascending order; without one, the
    // count that growth from 101 would reach.
    static int bucketsFor(const std::vector<std::pair<juce::uint32, std::unique_ptr<Object>>>& ordered)
    {
        const auto count = (juce::int64) ordered.size();
        int grown = initialBuckets;
        while (count > (juce::int64) grown * 3 / 2)
            grown *= 2;

        for (int buckets = grown; buckets <= juce::jmax(grown, largestBuckets); buckets *= 2)
        {
            bool ascending = true;
            for (size_t i = 1; i < ordered.size() && ascending; ++i)
                ascending = ordered[i - 1].first % (juce::uint32) buckets <= ordered[i].first % (juce::uint32) buckets;
            if (ascending)
                return buckets;
        }
        return grown;
    }

    using Map = juce::HashMap<juce::uint32, Object*>;
    Map map { initialBuckets };

    JUCE_DECLARE_NON_COPYABLE(ZOwnedAddressMap)
};
