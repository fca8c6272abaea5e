#pragma once

class ZPhysicalDevice;

/** What the network view tells the panel that hosts it. Message thread only. */
class ZNetworkViewDisplayListener
{
public:
    virtual ~ZNetworkViewDisplayListener() = default;

    /** True while at least one tile is selected. */
    virtual void ZselectionStateChanged(bool anySelected) = 0;
    virtual void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int x, int y) = 0;
    virtual void ZopenDeviceConfigurationRequest(ZPhysicalDevice* device, int x, int y) = 0;
};
