#pragma once

#include "net/ZListenerList.h"

#include <memory>

/** The listener list of a widget whose listeners may delete the widget from inside their call: a
    click that closes the screen, a committed value that makes the holder rebuild its page.

    It behaves as ZListenerList (no nulls or duplicates, last registered first, a listener removed
    during a pass is not called any more) and in addition ends a pass quietly when the owner, and
    with it this list, is destroyed during it: the pass keeps the list's storage alive and calls no
    one after the owner went. The owner must touch nothing of itself after the pass returns.
    Message thread only.
*/
template <typename Listener>
class ZOwnerSafeListenerList
{
public:
    ZOwnerSafeListenerList() = default;
    ~ZOwnerSafeListenerList() { shared->ownerAlive = false; }

    void Zadd(Listener* listener) { shared->list.Zadd(listener); }
    void Zremove(Listener* listener) { shared->list.Zremove(listener); }
    bool Zcontains(Listener* listener) const { return shared->list.Zcontains(listener); }
    int Zsize() const { return shared->list.Zsize(); }

    /** Calls call(listener) for every listener, last registered first, until the owner is gone. */
    template <typename Call>
    void ZcallLastToFirst(Call&& call)
    {
        const auto keep = shared;
        keep->list.ZcallLastToFirst(
            [&keep, &call](Listener& listener)
            {
                if (keep->ownerAlive)
                    call(listener);
            });
    }

private:
    struct Shared
    {
        // One thread only: a real lock, held across the calls, would be ordered against the locks of
        // every other widget's list that a call reaches, which is no order at all.
        juce::DummyCriticalSection lock;
        ZListenerList<Listener, juce::DummyCriticalSection> list { lock };
        bool ownerAlive = true;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    JUCE_DECLARE_NON_COPYABLE(ZOwnerSafeListenerList)
};
