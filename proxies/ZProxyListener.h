#pragma once

class ZDeviceProxy;

/** Told by a device-proxy manager about the proxies it holds. The manager calls these without
    holding its own lock, on the thread that changed its table; a proxy passed to
    ZproxyRemovedHandler is deleted after the call returns. */
class ZProxyListener
{
public:
    virtual ~ZProxyListener() = default;

    virtual void ZproxyAddedHandler(ZDeviceProxy* proxy) = 0;
    virtual void ZproxyRemovedHandler(ZDeviceProxy* proxy) = 0;
    virtual void ZproxyUpdatedHandler(ZDeviceProxy*) {}
};
