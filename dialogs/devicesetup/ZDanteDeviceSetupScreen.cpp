#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"

#include "devices/ZDanteConnectionDetailDevice.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

ZDanteDeviceSetupScreen::~ZDanteDeviceSetupScreen()
{
    ZDanteDeviceSetupScreen::ZdetachDevice();
}

void ZDanteDeviceSetupScreen::ZcomponentDestroyed(ZComponent& component)
{
    if (watched == nullptr || &component != watched)
        return;
    unregister();
    detail = nullptr;
    watched = nullptr;
    ZdetachDevice();
}

void ZDanteDeviceSetupScreen::ZsetDanteDevice(ZDanteConnectionDetailDevice* newDetail, bool)
{
    ZASSERT_MESSAGE_THREAD();
    jassert(newDetail != nullptr);
    if (newDetail == nullptr)
        return;
    if (detail != nullptr)
    {
        zremoveDanteListener(*detail);
        unregister();
    }
    detail = newDetail;
    watched = newDetail;
    // Both lists take a listener once, so attaching the same object again adds nothing.
    watched->ZaddListener(this);
    watched->addChangeListener(this);
}

void ZDanteDeviceSetupScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (detail == nullptr)
        return;
    zremoveDanteListener(*detail);
    unregister();
    detail = nullptr;
    watched = nullptr;
}

ZPhysicalDevice* ZDanteDeviceSetupScreen::zgetPhysicalDevice() const
{
    return detail != nullptr ? detail->ZgetMappedPhysicalDevice() : nullptr;
}

ZPhysicalDevice* ZDanteDeviceSetupScreen::zgetDanteTarget() const
{
    auto* device = zgetPhysicalDevice();
    return device != nullptr && device->ZisDanteCapable() ? device : nullptr;
}

void ZDanteDeviceSetupScreen::unregister()
{
    watched->removeChangeListener(this);
    watched->ZremoveListener(this);
}
