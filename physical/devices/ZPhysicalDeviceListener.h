#pragma once

class ZPhysicalDevice;

/** Told by the physical-device manager that a physical device came, changed or is about to go;
    always on the message thread.

    A new device is announced with ZphysicalDeviceUpdated and then ZphysicalDeviceAdded, so a view
    that builds its tiles in the first and lays them out in the second sees both; a known device
    that gained a proxy gets ZphysicalDeviceAdded only. ZphysicalDeviceRemoved comes before the
    device is deleted, while it may still be asked. Nothing is told when the manager itself ends:
    listeners unregister in their own destructors. */
class ZPhysicalDeviceListener
{
public:
    virtual ~ZPhysicalDeviceListener() = default;

    virtual void ZphysicalDeviceUpdated(ZPhysicalDevice*) {}
    virtual void ZphysicalDeviceRemoved(ZPhysicalDevice*) {}
    virtual void ZphysicalDeviceAdded(ZPhysicalDevice*) {}
};
