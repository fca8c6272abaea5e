#pragma once

/** Told by the mouse-move filter of the latest posted event, at most once every 40 ms. Every
    listener hears every event and keeps the kinds that concern it. */
class ZMouseFilterEventListener
{
public:
    virtual ~ZMouseFilterEventListener() = default;

    /** Message thread. The meaning of the four values is the poster's (see ZMouseMoveEventFilter). */
    virtual void ZmouseFilterEvent(int kind, int value1, int value2, int value3, int value4) = 0;
};
