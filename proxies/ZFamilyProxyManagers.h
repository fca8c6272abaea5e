#pragma once

#include "proxies/ZDeviceProxyManager.h"

/** The proxy managers of the device families. Each is one process-wide instance; what their
    services report (heartbeats, device information, progress) reaches them through the services'
    listener interfaces. */
class ZQuarvineDeviceProxyManager final : public ZSingleDeviceProxyManager<ZQuarvineDeviceProxyManager>
{
    friend class ZSingleDeviceProxyManager<ZQuarvineDeviceProxyManager>;
    ZQuarvineDeviceProxyManager() : ZSingleDeviceProxyManager("ZQuarvineDeviceProxyManager") {}
};

class ZTolvenDeviceProxyManager final : public ZSingleDeviceProxyManager<ZTolvenDeviceProxyManager>
{
    friend class ZSingleDeviceProxyManager<ZTolvenDeviceProxyManager>;
    ZTolvenDeviceProxyManager() : ZSingleDeviceProxyManager("ZTolvenDeviceProxyManager") {}
};

class ZIP232DeviceProxyManager final : public ZSingleDeviceProxyManager<ZIP232DeviceProxyManager>
{
    friend class ZSingleDeviceProxyManager<ZIP232DeviceProxyManager>;
    ZIP232DeviceProxyManager() : ZSingleDeviceProxyManager("ZIP232DeviceProxyManager") {}
};

class ZKelbrandorDeviceProxyManager final : public ZSingleDeviceProxyManager<ZKelbrandorDeviceProxyManager>
{
    friend class ZSingleDeviceProxyManager<ZKelbrandorDeviceProxyManager>;
    ZKelbrandorDeviceProxyManager() : ZSingleDeviceProxyManager("ZKelbrandorDeviceProxyManager") {}
};
