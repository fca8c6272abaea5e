#pragma once

class ZNVDeviceGUIComponent;
class ZPhysicalDevice;

/** What a network-view tile asks of the view that shows it. Message thread only. */
class ZNVDeviceGUIComponentListener
{
public:
    virtual ~ZNVDeviceGUIComponentListener() = default;

    /** The person asked to forget the tile's (off-line) device. */
    virtual void ZremoveDeviceRequest(ZNVDeviceGUIComponent* tile) = 0;

    /** The person asked to see the design the device runs, in a panel at (x, y). */
    virtual void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int x, int y) = 0;

    /** The person asked the device to flash its front panel so it can be found in the rack. */
    virtual void ZidentifyDeviceRequest(ZPhysicalDevice* device) = 0;

    /** The person asked for the device's configuration panel at (x, y). */
    virtual void ZopenDeviceConfigurationRequest(ZPhysicalDevice* device, int x, int y) = 0;
};
