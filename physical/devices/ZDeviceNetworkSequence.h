#pragma once

class ZIP232Service;
class ZKelbrandorService;
class ZQuarvineDeviceID;
class ZQuarvineService;
class ZTolvenService;

/** The device services the proxy managers join; a null member stands for the process's own
    service. withDante false leaves the Dante layer out (a run whose Dante layer is unavailable). */
struct ZDeviceServices
{
    ZIP232Service* ip232 = nullptr;
    ZQuarvineService* quarvine = nullptr;
    ZTolvenService* tolven = nullptr;
    bool withDante = true;
    ZKelbrandorService* kelbrandor = nullptr;
};

/** Starts the process's device services as start-up does, each after the one before: Quarvine
    (clients, servers with the own identity, thread), Tolven (clients, server, current values read
    back from devices coming on line, thread), the bridges (sender, reply server on the own
    identity's interface, thread), 3rd-party, generic DSP and Kelbrandor. A Quarvine, Tolven or
    Kelbrandor service that cannot open a port still starts, and the user is warned once for it
    with the ports it could not open. Nothing here waits for a device. Message thread. */
void ZstartDeviceServices(ZQuarvineDeviceID& ownIdentity);

/** Stops the process's device services in the start order, each completely before the next: its
    servers, its thread (within the thread stop limit) and its clients. Requests in flight fail at
    once, so a device that does not answer does not hold the shutdown. The services stay, stopped,
    for the objects that still hold them. Message thread. */
void ZstopDeviceServices();

/** Deletes the process's device services once nothing that could call them runs any more (after
    ZdeleteDeviceNetworkObjects); their ZgetInstance answers null from then on. Message thread. */
void ZdeleteDeviceServices();

/** The network half of start-up, after the services have started: the proxy managers join their
    services in the order bridges, Dante, Quarvine, Tolven, Kelbrandor (the Quarvine and Tolven
    on-line read modes start at 0), then the physical-device manager starts tracking, which adopts
    the proxies made since the services started. Message thread. */
void ZstartDeviceNetwork(const ZDeviceServices& services = {});

/** The network half of shutdown, before the services stop: the managers leave their services in
    the same order, then the physical-device manager stops tracking (and writes the device list).
    After it no service calls a manager. Message thread. */
void ZstopDeviceNetwork(const ZDeviceServices& services = {});

/** Deletes the network's process-wide objects once no service thread runs any more, in the order
    that lets each go while the ones it still tells exist: the physical devices (before their
    proxies), the proxy processor pool (waiting for running commands), the bridge, Dante, Quarvine,
    Tolven and Kelbrandor proxy managers with their proxies, and the DSP proxy manager. From then on the proxy
    managers, the pool and the DSP manager answer null, so a late call cannot bring one back.
    Message thread. */
void ZdeleteDeviceNetworkObjects();
