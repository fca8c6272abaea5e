#include "mainwindow/ZNVTolvenActions.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZLookAndFeel.h"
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
// UI text 624 "FIRMWARE UPDATE IN PROGRESS. ...".
constexpr int tolvenUpdateInProgress = 624;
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

void ZNVTolvenActions::ZpaintFirmwareUpdateOverlay(juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    g.fillRect(area);
    g.setColour(juce::Colour(0xffff0000));
    g.setFont(ZgetStandardFontHeights().h18);
    g.drawFittedText(ZgetUIText(tolvenUpdateInProgress), area, juce::Justification::centred, 10);
}
