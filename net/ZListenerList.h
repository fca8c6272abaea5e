#pragma once

#include "platform/ZCriticalSection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

/** The listener list every transport object and the network tick keep: pointers it does not own,
    no null entry, no duplicates, removal of the first match, and calls from the last registered
    listener to the first.

    The owner's lock (re-entrant) guards the list and is held for a whole pass, so a listener that
    another thread removes is never called after its removal returned, and a listener may add or
    remove itself or any other one from inside its call. The pass walks a copy taken when it
    starts: a listener added during the pass is not called in it, one removed during the pass is
    not called any more, and none is called twice, whichever entries go. Lock order: the owner's
    lock before whatever the listeners take.

    A list that only ever one thread touches takes `juce::DummyCriticalSection` as its `Lock`: a
    real lock held across the calls would be ordered against every other such list the calls
    reach, for nothing.
*/
template <typename Listener, typename Lock = ZCriticalSection>
class ZListenerList
{
public:
    explicit ZListenerList(Lock& ownersLock) : lock(ownersLock) {}

    /** Appends the listener; null and one already in the list are ignored. */
    void Zadd(Listener* listener)
    {
        const ScopedLock sl(lock);
        if (listener != nullptr && ! contains(listener))
            listeners.push_back(listener);
    }

    /** Removes the first entry equal to the listener; one not in the list is ignored. */
    void Zremove(Listener* listener)
    {
        const ScopedLock sl(lock);
        const auto found = std::find(listeners.begin(), listeners.end(), listener);
        if (found == listeners.end())
            return;
        listeners.erase(found);
        ++removals;
    }

    /** Gives storage back once less than half of it is in use, keeping at least `minimumSlots`,
        for a list that a burst of short-lived listeners fills and empties again. */
    void ZreleaseUnusedStorage(size_t minimumSlots)
    {
        const ScopedLock sl(lock);
        if (listeners.size() * 2 >= listeners.capacity() || listeners.capacity() <= minimumSlots)
            return;

        std::vector<Listener*> smaller;
        smaller.reserve(std::max(listeners.size(), minimumSlots));
        smaller.assign(listeners.begin(), listeners.end());
        listeners.swap(smaller);
    }

    /** Slots the list holds storage for. */
    int ZgetCapacity() const
    {
        const ScopedLock sl(lock);
        return static_cast<int>(listeners.capacity());
    }

    bool Zcontains(Listener* listener) const
    {
        const ScopedLock sl(lock);
        return contains(listener);
    }

    int Zsize() const
    {
        const ScopedLock sl(lock);
        return static_cast<int>(listeners.size());
    }

    /** Calls call(listener) for every listener, last registered first, under the owner's lock. */
    template <typename Call>
    void ZcallLastToFirst(Call&& call)
    {
        const ScopedLock sl(lock);
        const std::vector<Listener*> pass(listeners);
        const auto removalsBefore = removals;
        for (auto i = pass.size(); i-- > 0;)
        {
            // Only a removal during the pass can take an entry of the copy away; until one
            // happened, the copy is the list and no search is needed.
            if (removals != removalsBefore && ! contains(pass[i]))
                continue;
            call(*pass[i]);
        }
    }

private:
    using ScopedLock = juce::GenericScopedLock<Lock>;

    bool contains(Listener* listener) const
    {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }

    Lock& lock;
    std::vector<Listener*> listeners;
    std::uint64_t removals = 0;
};
