#include "physical/devices/ZRecoveryDevice.h"

void ZRecoveryDevice::Zreplace(std::unique_ptr<ZQuarvineDeviceProxy> newProxy,
                               std::unique_ptr<ZQuarvinePhysicalDevice> newDevice)
{
    Zclear();
    proxy = std::move(newProxy);
    device = std::move(newDevice);
}

void ZRecoveryDevice::Zclear()
{
    device.reset();
    if (proxy != nullptr)
    {
        proxy->ZabortTransfer();
        proxy->ZabortAndWaitForCommands();
        proxy.reset();
    }
}
