#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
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

    A call that may itself wait for other threads (a service telling its listeners that it ends,
    and they waiting for the work still running through it) must not hold a pass: the lock is
    fair to writers, so a change waiting for that pass would hold up every later pass, among them
    the one the call waits for. ZcallLastToFirstMayWait holds none; it keeps the same promises to
    the listeners by marking each one while it is being called instead.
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

    /** Removes the first entry equal to the listener; one not in the list is ignored. Any thread.
        From outside a pass it also waits until a ZcallLastToFirstMayWait call of that listener on
        another thread has returned, after the passes: that call may wait for one of them. */
    void Zremove(Listener* listener)
    {
        bool waits = false;
        {
            const Change change(*this);
            waits = change.waits;
            const std::lock_guard<std::mutex> guard(entriesLock);
            const auto found = std::find(entries.begin(), entries.end(), listener);
            if (found != entries.end())
            {
                entries.erase(found);
                ++removals;
            }
        }
        if (! waits)
            return;
        const auto self = std::this_thread::get_id();
        std::unique_lock<std::mutex> guard(entriesLock);
        callEnded.wait(guard,
                       [&]
                       {
                           return std::none_of(calling.begin(), calling.end(),
                                               [&](const auto& call)
                                               { return call.first == listener && call.second != self; });
                       });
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

    /** Calls call(listener) for every listener, last registered first, without holding a pass, for
        a call that may wait for threads that walk or change this list. A listener removed before
        its turn is not called; one being called here is not removed from another thread (outside
        a pass) until its call has returned. A thread the call waits for must not remove the
        listener being called. */
    template <typename Call>
    void ZcallLastToFirstMayWait(Call&& call)
    {
        std::vector<Listener*> walk;
        {
            const std::lock_guard<std::mutex> guard(entriesLock);
            walk = entries;
        }
        const auto self = std::this_thread::get_id();
        for (auto i = walk.size(); i-- > 0;)
        {
            {
                const std::lock_guard<std::mutex> guard(entriesLock);
                if (! contains(walk[i]))
                    continue;
                calling.emplace_back(walk[i], self);
            }
            const CallMark mark(*this, walk[i]);
            call(*walk[i]);
        }
    }

private:
    /** Ends the mark of a ZcallLastToFirstMayWait call, also when the call throws. */
    struct CallMark
    {
        CallMark(ZConcurrentListenerList& owner, Listener* called) : list(owner), listener(called) {}
        ~CallMark()
        {
            {
                const std::lock_guard<std::mutex> guard(list.entriesLock);
                const auto self = std::this_thread::get_id();
                const auto found = std::find(list.calling.begin(), list.calling.end(), std::make_pair(listener, self));
                if (found != list.calling.end())
                    list.calling.erase(found);
            }
            list.callEnded.notify_all();
        }
        ZConcurrentListenerList& list;
        Listener* listener;
    };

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
    // Guards entries, removals and calling; held briefly, never during a call.
    mutable std::mutex entriesLock;
    std::vector<Listener*> entries;
    std::uint64_t removals = 0;
    // The listeners a ZcallLastToFirstMayWait is calling now, with the calling thread.
    std::vector<std::pair<Listener*, std::thread::id>> calling;
    std::condition_variable callEnded;
};
