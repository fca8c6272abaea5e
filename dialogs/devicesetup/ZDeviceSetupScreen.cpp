#include "dialogs/devicesetup/ZDeviceSetupScreen.h"

#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

ZDeviceSetupScreen::~ZDeviceSetupScreen()
{
    ZDeviceSetupScreen::ZdetachDevice();
}

void ZDeviceSetupScreen::ZonlineStatusChanged(ZPhysicalDevice*, bool)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceStatusUpdated(ZPhysicalDevice*)
{
    repaint();
}

void ZDeviceSetupScreen::ZfirmwareStatusChanged(ZPhysicalDevice*)
{
    repaint();
}

void ZDeviceSetupScreen::ZoperationProgressChanged(ZPhysicalDevice*)
{
    repaint();
}

void ZDeviceSetupScreen::ZdeviceRemoved(ZPhysicalDevice* removed)
{
    if (removed != nullptr && removed == device)
        ZdetachDevice();
}

void ZDeviceSetupScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    jassert(newDevice != nullptr);
    if (newDevice == nullptr)
        return;
    if (device != nullptr && device != newDevice)
        unregister();
    device = newDevice;
    // Both lists take a listener once, so attaching the same device again adds nothing.
    device->addChangeListener(this);
    device->ZaddStatusListener(this);
}

void ZDeviceSetupScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
        return;
    unregister();
    device = nullptr;
}

ZDeviceProxy* ZDeviceSetupScreen::zgetDeviceProxy() const
{
    return device != nullptr ? device->ZgetProxy() : nullptr;
}

void ZDeviceSetupScreen::unregister()
{
    device->removeChangeListener(this);
    device->ZremoveStatusListener(this);
}
