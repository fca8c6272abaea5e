#include "physical/devices/ZIP232PhysicalDevice.h"

#include "app/ZDefaultNames.h"
#include "physical/ZIP232DeviceID.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZRemoteCommands.h"

juce::String ZIP232PhysicalDevice::ZgetManufacturerName() const
{
    return ZOWN_MAKER_NAME;
}

juce::String ZIP232PhysicalDevice::ZgetDeviceImageName() const
{
    return "device_ip232_png";
}

bool ZIP232PhysicalDevice::ZsetSerialConfig(ZIP232DeviceID* configuration)
{
    if (configuration == nullptr)
        return false;
    return zqueueCommand<ZIP232DeviceProxy>(ZRemoteCommand::setSerialConfig, { juce::var(configuration) });
}
