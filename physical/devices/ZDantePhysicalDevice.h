#pragma once

#include "physical/devices/ZPhysicalDevice.h"

/** A device known only through Dante: its own proxy is the Dante device proxy, and it never has
    a separate Dante part. */
class ZDantePhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int definitionId = 320007;
    using ZPhysicalDevice::ZPhysicalDevice;

    bool ZisDanteOnlyDevice() const noexcept override { return true; }

    /** The picture of the device's maker when the program has one, else the Dante device picture. */
    juce::String ZgetDeviceImageName() const override;
};
