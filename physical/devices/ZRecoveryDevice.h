#pragma once

#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <memory>

/** The proxy and physical device made for one recovery of a device that the managers do not know
    (a device on a USB serial port, or one that lost its firmware): owned here, outside the
    managers' maps, and replaced by the next recovery.

    The physical device listens to the proxy, so it goes first; the proxy goes only after its
    running command has stopped (it is asked to stop, a transfer between two pieces, and waited
    for), so no command thread is left in a deleted proxy. Message thread. */
class ZRecoveryDevice
{
public:
    ZRecoveryDevice() = default;
    ~ZRecoveryDevice() { Zclear(); }

    /** Takes the new pair in place of the old one, which goes as Zclear says. The device should be
        built on the proxy. */
    void Zreplace(std::unique_ptr<ZQuarvineDeviceProxy> newProxy, std::unique_ptr<ZQuarvinePhysicalDevice> newDevice);
    /** Deletes the pair: the physical device, then the proxy once its commands ended. */
    void Zclear();

    ZQuarvineDeviceProxy* ZgetProxy() const noexcept { return proxy.get(); }
    ZQuarvinePhysicalDevice* ZgetDevice() const noexcept { return device.get(); }

private:
    std::unique_ptr<ZQuarvineDeviceProxy> proxy;
    std::unique_ptr<ZQuarvinePhysicalDevice> device;

    JUCE_DECLARE_NON_COPYABLE(ZRecoveryDevice)
};
