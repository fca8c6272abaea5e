#pragma once

#include "proxies/ZDeviceProxy.h"

/** The proxy of a Kelbrandor DSP device. */
class ZKelbrandorDSPDeviceProxy : public ZDeviceProxy
{
public:
    static constexpr int definitionId = 300016;
    using ZDeviceProxy::ZDeviceProxy;
};
