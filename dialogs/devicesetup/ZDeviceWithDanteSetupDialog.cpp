#include "dialogs/devicesetup/ZDeviceWithDanteSetupDialog.h"

#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "model/ZObjectDisposal.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

ZDeviceWithDanteSetupDialog::ZDeviceWithDanteSetupDialog() : ZMakerDeviceSetupDialog(true)
{
    dantePages = zaddDantePages();
    zfinishConstruction();
}

ZDeviceWithDanteSetupDialog::~ZDeviceWithDanteSetupDialog()
{
    ZdetachDevice();
    zdeletePages();
}

void ZDeviceWithDanteSetupDialog::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    // The page attached to the device shown before lets go first, then its detail object goes.
    ZdetachDevice();
    if (newDevice == nullptr)
        return;
    detail = ZBaseObject::ZcreateObjectAs<ZDanteConnectionDetailDevice>(ZDanteConnectionDetailDevice::definitionId,
                                                                        nullptr, newDevice);
    if (detail == nullptr)
        return;
    zshowOnNewTabs(newDevice, [this] { zaddDanteTabs(dantePages); });
}

bool ZDeviceWithDanteSetupDialog::zisReadyToAttach() const
{
    return ZgetDevice() != nullptr && detail != nullptr;
}

void ZDeviceWithDanteSetupDialog::zattachPage(int tab)
{
    if (tab < firstDanteTab)
        ZMakerDeviceSetupDialog::zattachPage(tab);
    else if (tab < firstDanteTab + (int) dantePages.size() && detail != nullptr)
        dantePages[(size_t) (tab - firstDanteTab)]->ZsetDanteDevice(detail.get(), false);
}

void ZDeviceWithDanteSetupDialog::zdetachPage(int tab)
{
    if (tab < firstDanteTab)
        ZMakerDeviceSetupDialog::zdetachPage(tab);
    else if (tab < firstDanteTab + (int) dantePages.size())
        dantePages[(size_t) (tab - firstDanteTab)]->ZdetachDevice();
}

void ZDeviceWithDanteSetupDialog::zforgetDevice()
{
    ZMakerDeviceSetupDialog::zforgetDevice();
    if (detail != nullptr)
        ZdisposeObject(std::unique_ptr<ZBaseObject>(detail.release()));
}
