#pragma once

#include "physical/devices/ZPhysicalDevice.h"

class ZIP232DeviceID;

/** A found serial-to-IP bridge. Bridges are the program's own make and have one picture. */
class ZIP232PhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int definitionId = 320010;
    using ZPhysicalDevice::ZPhysicalDevice;

    juce::String ZgetManufacturerName() const override;
    juce::String ZgetDeviceImageName() const override;

    /** Queues the bridge configuration held in the record (the command keeps a reference while it
        runs). False unless the proxy is a bridge proxy that took the command, or for a null
        record. */
    bool ZsetSerialConfig(ZIP232DeviceID* configuration);
};
