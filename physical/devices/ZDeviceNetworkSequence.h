#pragma once

class ZIP232Service;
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
};

/** The network half of start-up, after the services have started: the proxy managers join their
    services in the order bridges, Dante, Quarvine, Tolven (the Quarvine and Tolven on-line read
    modes start at 0), then the physical-device manager starts tracking, which adopts the proxies
    made since the services started. Message thread. */
void ZstartDeviceNetwork(const ZDeviceServices& services = {});

/** The network half of shutdown, before the services stop: the managers leave their services in
    the same order, then the physical-device manager stops tracking (and writes the device list).
    After it no service calls a manager. Message thread. */
void ZstopDeviceNetwork(const ZDeviceServices& services = {});

/** Deletes the network's process-wide objects once no service thread runs any more, in the order
    that lets each go while the ones it still tells exist: the physical devices (before their
    proxies), the proxy processor pool (waiting for running commands), the bridge, Dante, Quarvine
    and Tolven proxy managers with their proxies, and the DSP proxy manager. From then on the proxy
    managers, the pool and the DSP manager answer null, so a late call cannot bring one back.
    Message thread. */
void ZdeleteDeviceNetworkObjects();
