#pragma once

class ZPhysicalDevice;

/** Told of a physical device's status changes, on the message thread. Nine slots, empty by
    default; each takes the physical device first.

    Two families of names exist for the slots. The first nine virtuals are the slots themselves;
    each default calls the second name of the same slot (declared after them), so a listener may
    override either. The last slot is the removal notice: the device is being deleted, and a
    listener that keeps a pointer to it drops it here. */
class ZPhysicalDeviceStatusListener
{
public:
    virtual ~ZPhysicalDeviceStatusListener() = default;

    // Slots 1 .. 9.
    virtual void ZdeviceOnlineStatusChanged(ZPhysicalDevice* device, bool online) { ZonlineStatusChanged(device, online); }
    virtual void ZdeviceLinkStateChanged(ZPhysicalDevice* device, int state) { ZoperationStateChanged(device, state); }
    virtual void ZdeviceStatusNotice3(ZPhysicalDevice*) {}
    virtual void ZdeviceStatusNotice4(ZPhysicalDevice* device) { ZdantePartChanged(device); }
    virtual void ZdeviceStatusChanged(ZPhysicalDevice* device) { ZdeviceStatusUpdated(device); }
    virtual void ZdeviceExtendedStatusChanged(ZPhysicalDevice* device) { ZfirmwareStatusChanged(device); }
    virtual void ZdeviceStatusNotice7(ZPhysicalDevice* device) { ZoperationProgressChanged(device); }
    virtual void ZtransferStatusChanged(ZPhysicalDevice* device, bool finished, bool failed)
    {
        ZtransferStatusNotice8(device, finished, failed);
    }
    virtual void ZdeviceDestroyed(ZPhysicalDevice* device) { ZdeviceRemoved(device); }

    // The second names of the slots.
    virtual void ZonlineStatusChanged(ZPhysicalDevice*, bool) {}
    virtual void ZoperationStateChanged(ZPhysicalDevice*, int) {}
    virtual void ZdantePartChanged(ZPhysicalDevice*) {}
    virtual void ZdeviceStatusUpdated(ZPhysicalDevice*) {}
    virtual void ZfirmwareStatusChanged(ZPhysicalDevice*) {}
    virtual void ZoperationProgressChanged(ZPhysicalDevice*) {}
    virtual void ZtransferStatusNotice8(ZPhysicalDevice*, bool, bool) {}
    virtual void ZdeviceRemoved(ZPhysicalDevice*) {}
};
