#pragma once

/** Receives the network tick: once per tick interval (1000 ms), on the message thread, from
    ZNetworkTimerManager. Transport objects retire idle connections and processors in it; services
    and device proxies count their on-line times down. The call runs under the timer manager's lock:
    it must not wait for another thread that registers or unregisters with the manager. */
class ZNetworkTimerListener
{
public:
    virtual ~ZNetworkTimerListener() = default;

    virtual void ZnetworkTimerCallback() = 0;
};
