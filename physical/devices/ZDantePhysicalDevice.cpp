#include "physical/devices/ZDantePhysicalDevice.h"

#include "dante/ZDanteDeviceProxy.h"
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

juce::String ZDantePhysicalDevice::ZgetManufacturerName() const
{
    if (ZgetProxy() == nullptr)
        return ZPhysicalDevice::ZgetManufacturerName();
    const auto* source = ZgetDanteDeviceProxy();
    const auto* identity = source != nullptr ? source->ZgetDanteIdentity() : nullptr;
    return identity != nullptr ? identity->ZgetDanteVendorName() : juce::String();
}

juce::StringArray ZDantePhysicalDevice::ZgetDanteAlternativeReceiveChannelNames() const
{
    juce::StringArray names;
    for (int channel = 0; channel < ZgetDanteReceiveChannelCount(); ++channel)
        names.add(juce::String(channel + 1));
    return names;
}

juce::String ZDantePhysicalDevice::ZgetDanteAlternativeReceiveChannelName(int channel) const
{
    return channel >= 0 && channel < ZgetDanteReceiveChannelCount() ? juce::String(channel + 1) : juce::String();
}
