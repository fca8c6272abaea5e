#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

/** A listener list that several threads walk at the same time: the UDP servers' listeners and
    filters, called by every processor thread of a server at once. It keeps the rules of
    ZListenerList (pointers not owned, no null entry, no duplicates, removal of the first match,
    calls from the last registered listener to the first, a listener added during a pass is not
    called in it and one removed during a pass is not called any more), but passes share the list
    instead of taking turns, so one slow listener does not hold up the other processors.

    A change from a thread that is not inside a pass of this list waits until the passes in
    progress have ended: once Zremove returns, the listener is not called any more and may be
    deleted. A change from inside a listener's call (the thread is in a pass of this list) cannot
    wait for its own pass; it takes effect at once for every later call, while a call already
    running on another thread finishes.
*/
template <typename Listener>
class ZConcurrentListenerList
{
public:
    /** Appends the listener; null and one already in the list are ignored. Any thread. */
    void Zadd(Listener* listener)
    {
        const Change change(*this);
        const std::lock_guard<std::mutex> guard(entriesLock);
        if (listener != nullptr && ! contains(listener))
            entries.push_back(listener);
    }

    /** Removes the first entry equal to the listener; one not in the list is ignored. Any thread. */
    void Zremove(Listener* listener)
    {
        const Change change(*this);
        const std::lock_guard<std::mutex> guard(entriesLock);
        const auto found = std::find(entries.begin(), entries.end(), listener);
        if (found == entries.end())
            return;
        entries.erase(found);
        ++removals;
    }

    bool Zcontains(Listener* listener) const
    {
        const std::lock_guard<std::mutex> guard(entriesLock);
        return contains(listener);
    }

    int Zsize() const
    {
        const std::lock_guard<std::mutex> guard(entriesLock);
        return static_cast<int>(entries.size());
    }

    /** Calls call(listener) for every listener, last registered first. Several threads may walk
        the list at once; the list's own locks are not held during a call. */
    template <typename Call>
    void ZcallLastToFirst(Call&& call)
    {
        const juce::ScopedReadLock pass(passLock);
        const PassMark mark(this);
        std::vector<Listener*> walk;
        std::uint64_t removalsBefore = 0;
        {
            const std::lock_guard<std::mutex> guard(entriesLock);
            walk = entries;
            removalsBefore = removals;
        }
        for (auto i = walk.size(); i-- > 0;)
        {
            {
                const std::lock_guard<std::mutex> guard(entriesLock);
                // Until a removal happened, the copy is the list and no search is needed.
                if (removals != removalsBefore && ! contains(walk[i]))
                    continue;
            }
            call(*walk[i]);
        }
    }

private:
    /** The lists this thread is walking (a listener's call may start a pass of another list). */
    static std::vector<const void*>& passesOnThisThread()
    {
        static thread_local std::vector<const void*> passes;
        return passes;
    }

    struct PassMark
    {
        explicit PassMark(const void* list) { passesOnThisThread().push_back(list); }
        ~PassMark() { passesOnThisThread().pop_back(); }
    };

    /** Waits for the passes in progress, unless the change comes from inside one of them. */
    struct Change
    {
        explicit Change(ZConcurrentListenerList& list) : lock(list.passLock)
        {
            const auto& passes = passesOnThisThread();
            waits = std::find(passes.begin(), passes.end(), &list) == passes.end();
            if (waits)
                lock.enterWrite();
        }
        ~Change()
        {
            if (waits)
                lock.exitWrite();
        }
        juce::ReadWriteLock& lock;
        bool waits = false;
    };

    bool contains(Listener* listener) const
    {
        return std::find(entries.begin(), entries.end(), listener) != entries.end();
    }

    // Passes hold it shared; a change from outside every pass holds it alone.
    juce::ReadWriteLock passLock;
    // Guards entries and removals; held briefly, never during a call.
    mutable std::mutex entriesLock;
    std::vector<Listener*> entries;
    std::uint64_t removals = 0;
};
