#pragma once

#include <mutex>

class ZNetworkTimerListener;
class ZNetworkTimerManager;

/** A transport object's place on the network tick: Zregister adds the listener to the process's
    timer manager when there is one (none after shutdown, or while tests deliver ticks by hand);
    Zunregister takes it off again, from that same manager unless shutdown has taken it meanwhile.
    Owners unregister before they go (a tick must not reach a half-destroyed object). Any thread
    that does not hold a lock a tick takes.
*/
class ZNetworkTickRegistration
{
public:
    explicit ZNetworkTickRegistration(ZNetworkTimerListener& listener) : listener(listener) {}

    /** True when a manager took the listener. */
    bool Zregister();
    void Zunregister();

private:
    ZNetworkTimerListener& listener;
    std::mutex lock;
    ZNetworkTimerManager* manager = nullptr; // where the listener is registered
};
