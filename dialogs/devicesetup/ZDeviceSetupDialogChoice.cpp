#include "dialogs/devicesetup/ZDeviceSetupDialogChoice.h"

#include "app/ZLog.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDeviceForceDanteSetupDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDeviceWithDanteSetupDialog.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupDialog.h"
#include "gui/ZModalDialogWindow.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZIP232PhysicalDevice.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// UI text 216 "Device Setup".
constexpr int deviceSetupTitleId = 216;

template <typename Dialog>
void showSetupDialog(ZPhysicalDevice* device, int titleId)
{
    auto* dialog = Dialog::ZgetInstance();
    dialog->ZsetDevice(device);
    ZshowModalDialog(dialog, ZgetUIText(titleId), true, true, 0);
}
} // namespace

ZDeviceSetupDialogKind ZchooseDeviceSetupDialog(const ZPhysicalDevice* device)
{
    using Kind = ZDeviceSetupDialogKind;
    if (device == nullptr)
        return Kind::none;
    if (dynamic_cast<const ZDantePhysicalDevice*>(device) != nullptr)
        return Kind::danteDevice;
    if (dynamic_cast<const ZIP232PhysicalDevice*>(device) != nullptr)
        return Kind::serialBridge;
    // Tolven devices, control devices among them, are of the Quarvine family.
    if (dynamic_cast<const ZQuarvinePhysicalDevice*>(device) == nullptr)
        return Kind::none;
    if (device->ZhasDanteProxy())
        return Kind::deviceWithDante;
    if (device->ZisDanteDeclared())
        return Kind::deviceForceDante;
    return Kind::device;
}

ZDeviceSetupDialogKind ZshowDeviceSetupDialog(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    using Kind = ZDeviceSetupDialogKind;
    const auto kind = ZchooseDeviceSetupDialog(device);
    switch (kind)
    {
        case Kind::danteDevice:
            showSetupDialog<ZDanteDeviceSetupDialog>(device, ZDanteDeviceSetupDialog::titleTextId);
            break;
        case Kind::deviceWithDante:
            showSetupDialog<ZDeviceWithDanteSetupDialog>(device, deviceSetupTitleId);
            break;
        case Kind::deviceForceDante:
            showSetupDialog<ZDeviceForceDanteSetupDialog>(device, deviceSetupTitleId);
            break;
        case Kind::device:
            showSetupDialog<ZDeviceSetupDialog>(device, deviceSetupTitleId);
            break;
        case Kind::serialBridge:
            ZIP232DeviceSetupDialog::ZopenForDevice(device);
            break;
        case Kind::none:
            ZwriteLogString(ZLOG_WARNING,
                            "ZshowDeviceSetupDialog: no setup dialog for the device "
                                + (device != nullptr ? device->ZgetDeviceName() : juce::String("(none)")));
            break;
    }
    return kind;
}
