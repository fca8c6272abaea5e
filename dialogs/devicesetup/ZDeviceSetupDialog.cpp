#include "dialogs/devicesetup/ZDeviceSetupDialog.h"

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
    zshowOnNewTabs(newDevice);
}
