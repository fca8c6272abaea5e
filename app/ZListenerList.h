#pragma once

#include <juce_core/juce_core.h>

/** A list of listeners that are not owned: nulls and listeners already present are refused, and a
    broadcast calls them from the last added to the first.

    A listener may remove itself or others (or add new ones) during a broadcast. The broadcast walks
    a copy of the list taken when it starts and calls an entry only while it is still in the list,
    so no listener is called twice, and none is called once it has been removed; listeners added
    during the walk wait for the next broadcast. Owners call it on one thread (the message thread
    for the model and the views); it holds no lock. */
template <typename Listener>
class ZListenerList
{
public:
    ZListenerList() = default;

    /** Appends the listener; false for null or one already in the list. */
    bool Zadd(Listener* listener)
    {
        if (listener == nullptr || listeners.contains(listener))
            return false;
        listeners.add(listener);
        return true;
    }

    /** Removes the first entry equal to the listener; false when there was none. */
    bool Zremove(Listener* listener)
    {
        const int index = listeners.indexOf(listener);
        if (index < 0)
            return false;
        listeners.remove(index);
        return true;
    }

    bool Zcontains(Listener* listener) const { return listeners.contains(listener); }
    int Zsize() const noexcept { return listeners.size(); }
    bool ZisEmpty() const noexcept { return listeners.isEmpty(); }
    void Zclear() { listeners.clearQuick(); }

    /** Calls `call(listener)` for every listener, from the last added to the first. */
    template <typename Call>
    void Zcall(Call&& call)
    {
        const auto snapshot = listeners;
        for (int index = snapshot.size(); --index >= 0;)
        {
            auto* listener = snapshot.getUnchecked(index);
            if (listeners.contains(listener))
                call(*listener);
        }
    }

private:
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE(ZListenerList)
};
