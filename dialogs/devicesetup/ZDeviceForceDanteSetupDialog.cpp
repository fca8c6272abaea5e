#include "dialogs/devicesetup/ZDeviceForceDanteSetupDialog.h"

#include "dialogs/devicesetup/ZDeviceSetupForceDanteNetworkScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupResourceScreen.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

ZDeviceForceDanteSetupDialog::ZDeviceForceDanteSetupDialog()
    : ZMakerDeviceSetupDialog(false),
      forceDanteScreen(zaddPage(std::make_unique<ZDeviceSetupForceDanteNetworkScreen>()))
{
    // No device is shown yet, so the first tab becoming current attaches nothing.
    zaddFirstTabs();
    zsetModelScreen(&ZgetResourceScreen());
    zaddTab(ZgetUIText(102), ZgetResourceScreen());
    zaddTab(ZgetUIText(187), *forceDanteScreen);
    zfinishConstruction();
}

ZDeviceForceDanteSetupDialog::~ZDeviceForceDanteSetupDialog()
{
    ZdetachDevice();
    zdeletePages();
}

void ZDeviceForceDanteSetupDialog::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    ZdetachDevice();
    if (newDevice == nullptr)
        return;
    zshowOnCurrentTab(newDevice);
}

void ZDeviceForceDanteSetupDialog::zattachPage(int tab)
{
    if (tab == danteNetworkTab)
    {
        if (ZgetDevice() != nullptr)
            forceDanteScreen->ZsetDevice(ZgetDevice());
    }
    else
        ZMakerDeviceSetupDialog::zattachPage(tab);
}

void ZDeviceForceDanteSetupDialog::zdetachPage(int tab)
{
    if (tab == danteNetworkTab)
        forceDanteScreen->ZdetachDevice();
    else
        ZMakerDeviceSetupDialog::zdetachPage(tab);
}
