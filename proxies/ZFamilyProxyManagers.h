#pragma once

#include "proxies/ZDeviceProxyManager.h"
#include "proxies/ZIP232DeviceProxyManager.h"
#include "proxies/ZQuarvineDeviceProxyManager.h"
#include "proxies/ZTolvenDeviceProxyManager.h"

/** The proxies of the Kelbrandor devices. The start-up joins it to no service: its service is not
    started. */
class ZKelbrandorDeviceProxyManager final : public ZSingleDeviceProxyManager<ZKelbrandorDeviceProxyManager>
{
    friend class ZSingleDeviceProxyManager<ZKelbrandorDeviceProxyManager>;
    ZKelbrandorDeviceProxyManager() : ZSingleDeviceProxyManager("ZKelbrandorDeviceProxyManager") {}
};
