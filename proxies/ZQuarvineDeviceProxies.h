#pragma once

#include "proxies/ZDeviceProxy.h"

/** The proxy of a Quarvine-family device; the base of every Quarvine and Tolven proxy. The
    subclasses stand for the kinds of device that project devices upload to, told apart by type. */
class ZQuarvineDeviceProxy : public ZDeviceProxy
{
public:
    static constexpr int definitionId = 300001;
    using ZDeviceProxy::ZDeviceProxy;
};

class ZQuarvineDSPDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300002;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;
};

class ZQuarvineMiniDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300003;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;
};

class ZQuarvineTouchDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300004;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;
};

class ZQuarvinePCDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300005;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;
};

class ZQuarvineSMDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    static constexpr int definitionId = 300008;
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;
};
