#pragma once

#include "proxies/ZQuarvineDeviceProxies.h"

/** The proxy of a Tolven-line device: a Quarvine-family proxy. Built directly (no factory id) for
    a device under recovery; the subclasses are the kinds the project uploads to. */
class ZTolvenDeviceProxy : public ZQuarvineDeviceProxy
{
public:
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;
};

class ZTolvenDSPDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300007;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

class ZTolvenControlDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300009;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

class ZZtouchDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300011;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

class ZZwallDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300012;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

class ZZWPMertoDeviceProxy : public ZZwallDeviceProxy
{
public:
    static constexpr int definitionId = 300015;
    using ZZwallDeviceProxy::ZZwallDeviceProxy;
};

class ZTolvenZWPIODeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300013;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};

/** A Tolven device reached by its address across networks rather than found by discovery. It is
    owned by the dialog that connects to it, not by a manager; its listeners learn through change
    messages when the device's answer has filled the identity. */
class ZTolvenWanDeviceProxy : public ZTolvenDeviceProxy
{
public:
    static constexpr int definitionId = 300014;
    using ZTolvenDeviceProxy::ZTolvenDeviceProxy;
};
