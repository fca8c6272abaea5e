#pragma once

#include "gui/ZMouseFilterEventListener.h"
#include "net/ZListenerList.h"
#include "platform/ZCriticalSection.h"

#include <juce_events/juce_events.h>

/** Thins out mouse-driven updates: callers post the latest event as often as the mouse moves, and
    the listeners get only the most recent one, at most once every 40 ms, so expensive work that
    follows the mouse (laying out a moved selection, recomputing a curve, hit-testing the routing
    matrix) runs at most 25 times a second.

    Kinds in use: 1 an editor moving or resizing its selection (new x, y, width, height) or a row
    of the routing matrix under the mouse (x, y, 0, 0); 3 a control thumb being dragged (dx, dy
    from the press, 0, 0).

    One instance for the process, made on first use and deleted once, by the shutdown
    (ZdeleteInstance from the main window's destructor): no view or editor deletes it, since every
    other listener would be left with a freed object. A listener must remove itself before it is
    destroyed.

    Posts and cancels may come from any thread and take the event's lock; delivery and the
    listener calls run on the message thread, never under that lock.
*/
class ZMouseMoveEventFilter final : private juce::Timer
{
public:
    static constexpr int deliveryIntervalMs = 40;

    /** The instance, made with no listeners and nothing pending when there is none. */
    static ZMouseMoveEventFilter& ZgetInstance();

    /** Deletes the instance (a pending event is dropped); the next ZgetInstance makes a new one.
        For the shutdown and the tests' end. */
    static void ZdeleteInstance();

    ~ZMouseMoveEventFilter() override;

    /** Replaces the pending event; the first post after a delivery or a cancel starts the wait. */
    void ZpostMouseEvent(int kind, int value1, int value2, int value3, int value4);

    /** Drops the pending event without delivering it. */
    void ZcancelPendingEvent();

    /** Null and listeners already present are ignored. Message thread. */
    void ZaddListener(ZMouseFilterEventListener* listener);

    /** Removes the first occurrence; the list's storage shrinks when less than half of it is used,
        so that a burst of hover listeners leaves no large block behind. Message thread. */
    void ZremoveListener(ZMouseFilterEventListener* listener);

    int ZgetNumListeners() const;
    bool ZisEventPending() const;

    /** Slots the listener list holds storage for. */
    int ZgetListenerCapacity() const;

private:
    ZMouseMoveEventFilter() = default;

    void timerCallback() override;

    // Two locks: the event's, which posts from any thread take, and the listener list's, held
    // while the listeners are called. A thread that posts never waits for a delivery. Order: the
    // list's before the event's (a listener may post from its call).
    mutable ZCriticalSection lock;
    bool pending = false;
    int eventKind = 0;
    int values[4] {};
    double waitStartedMs = 0.0; // monotonic, when the pending event was first posted

    ZCriticalSection listenerLock;
    ZListenerList<ZMouseFilterEventListener> listeners { listenerLock };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZMouseMoveEventFilter)
};
