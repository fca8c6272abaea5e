#include "mainwindow/ZNVTolvenActions.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "gui/ZLastFolderChooser.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// Message 328: the recovery erases everything on the device.
constexpr int tolvenRecoveryWarning = 328;
// Message 215 "Please select the firmware file to upgrade to".
constexpr int tolvenChooseFirmware = 215;
} // namespace

bool ZNVTolvenActions::ZrecoverFirmware(ZPhysicalDevice& device, int kind, const juce::String& owner)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskOkCancel(ZgetMessageText(tolvenRecoveryWarning)))
        return false;
    juce::File file;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::open, ZgetMessageText(tolvenChooseFirmware),
                                  "*.xfw", file))
        return false;
    if (! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_DEBUG, owner + " Cannot locate firmware recovery file: " + file.getFileName());
        return false;
    }
    juce::String errorText;
    if (device.ZrecoverFirmware(kind, file, errorText))
        return true;
    ZwarnOkCancel(errorText);
    return false;
}

bool ZNVTolvenActions::ZbootIntoRecovery(ZPhysicalDevice& device)
{
    ZASSERT_MESSAGE_THREAD();
    auto* tolven = dynamic_cast<ZTolvenPhysicalDevice*>(&device);
    return tolven != nullptr && tolven->ZsendFirmwareUpgradeMode8();
}
