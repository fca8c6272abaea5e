#pragma once

#include "proxies/ZDeviceProxy.h"

/** The proxy of a serial-to-IP bridge. A bridge answers the discovery only every 10 s, so it
    stays on line for eleven ticks after a reply, plus the tolerance. */
class ZIP232DeviceProxy : public ZDeviceProxy
{
public:
    static constexpr int definitionId = 300010;
    static constexpr int onlineCountdownBase = 11;

    using ZDeviceProxy::ZDeviceProxy;

    int ZgetOnlineCountdownBase() const override { return onlineCountdownBase; }
};
