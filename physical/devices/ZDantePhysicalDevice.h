#pragma once

#include "physical/devices/ZPhysicalDevice.h"

/** A device known only through Dante: its own proxy is the Dante device proxy, and it never has
    a separate Dante part. Its Dante answers and commands go to that proxy. */
class ZDantePhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int definitionId = 320007;
    using ZPhysicalDevice::ZPhysicalDevice;

    bool ZisDanteOnlyDevice() const noexcept override { return true; }

    /** The picture of the device's maker when the program has one, else the Dante device picture. */
    juce::String ZgetDeviceImageName() const override;

    /** The maker the device reports; "Unknown" without a proxy, empty for a proxy without a
        Dante record. */
    juce::String ZgetManufacturerName() const override;

    /** The names a receive channel goes by while its own name is empty: its 1-based number.
        One per receive channel, at most danteChannelSlots. */
    juce::StringArray ZgetDanteAlternativeReceiveChannelNames() const;
    /** The same for one channel; empty outside the receive channels. */
    juce::String ZgetDanteAlternativeReceiveChannelName(int channel) const;
};
