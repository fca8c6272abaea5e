#include "physical/devices/ZDantePhysicalDevice.h"

#include "physical/ZDanteDeviceID.h"
#include "proxies/ZDeviceProxy.h"

juce::String ZDantePhysicalDevice::ZgetDeviceImageName() const
{
    const auto* identity = ZgetProxy() != nullptr ? dynamic_cast<const ZDanteDeviceID*>(ZgetProxy()->ZgetDeviceIdentity())
                                                   : nullptr;
    if (identity != nullptr && identity->ZgetDanteManufacturerID() != 0)
        if (const auto image = ZgetDanteManufacturerImageName(identity->ZgetDanteManufacturerID()); image.isNotEmpty())
            return image;
    return "device_dante_png";
}
