#include "dialogs/devicesetup/ZDeviceSetupDialog.h"

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "platform/ZThreadCheck.h"

ZDeviceSetupDialog::ZDeviceSetupDialog() : ZMakerDeviceSetupDialog(true)
{
    zfinishConstruction();
}

ZDeviceSetupDialog::~ZDeviceSetupDialog()
{
    ZdetachDevice();
    zdeletePages();
}

void ZDeviceSetupDialog::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    // A page still attached to the device shown before (a window closed in an unusual way) lets go
    // first; a null device leaves the dialog with none.
    ZdetachDevice();
    if (newDevice == nullptr)
        return;
    zsetShownDevice(newDevice);
    zwatchDevice(newDevice);

    clearTabs();
    // The first tab added becomes the current one, which attaches the General page.
    zaddFirstTabs();
    zaddModelTab();
    const int shown = getCurrentTabIndex();
    if (auto* page = ZgetMakerScreen(shown); page != nullptr && page->ZgetDevice() != newDevice)
        zattachTab(shown);
}
