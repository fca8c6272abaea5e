#include "app/Console.h"
#include "app/ZAlerts.h"
#include "app/ZMessageCapture.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "gui/ZLastFolderChooser.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxyManager.h"
#include "proxies/ZTolvenDeviceProxyManager.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int monitorQuestionText = 339, captureQuestionText = 337, debugLogFileTitleText = 338;

/** Asks whether to go on and then for the file to write to; false when the user stopped at either. */
bool askForDebugLogFile(int questionTextId, juce::File& chosen)
{
    if (! ZaskYesCancel(ZgetMessageText(questionTextId)))
        return false;
    return ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetMessageText(debugLogFileTitleText), "*",
                                   chosen);
}

/** Says that the file cannot be written, naming it. */
void warnCannotCreate(const juce::File& file)
{
    ZwarnOkCancel("Cannot create " + file.getFullPathName());
}
} // namespace

void Console::toggleHeartbeatMonitor()
{
    if (ZisHeartbeatMonitorOn())
        ZstopHeartbeatMonitor();
    else
        ZaskStartHeartbeatMonitor();
}

void Console::ZaskStartHeartbeatMonitor()
{
    ZASSERT_MESSAGE_THREAD();
    juce::File chosen;
    if (! askForDebugLogFile(monitorQuestionText, chosen))
        return;
    if (! ZstartHeartbeatMonitor(chosen))
    {
        warnCannotCreate(chosen);
        return;
    }
    // The devices already on line would otherwise not show until they next change.
    for (const ZDeviceProxyManager* manager :
         { static_cast<ZDeviceProxyManager*>(ZQuarvineDeviceProxyManager::ZgetInstance()),
           static_cast<ZDeviceProxyManager*>(ZTolvenDeviceProxyManager::ZgetInstance()),
           static_cast<ZDeviceProxyManager*>(ZDanteDeviceProxyManager::ZgetInstance()) })
        if (manager != nullptr)
            manager->ZtraceOnlineDevices();
}

void Console::toggleMessageCapture()
{
    if (ZisMessageCaptureOn())
        stopMessageCapture();
    else
        ZaskStartMessageCapture();
}

void Console::stopMessageCapture()
{
    ZstopMessageCapture();
    if (captureStopButton != nullptr)
        captureStopButton->setVisible(false);
}

void Console::ZaskStartMessageCapture()
{
    ZASSERT_MESSAGE_THREAD();
    juce::File chosen;
    if (! askForDebugLogFile(captureQuestionText, chosen))
        return;
    // The capture stays off when its file cannot be had: a switch shown on that records nothing
    // would mislead whoever reads the capture afterwards.
    if (! ZstartMessageCapture(chosen))
    {
        warnCannotCreate(chosen);
        return;
    }
    if (captureStopButton != nullptr)
    {
        captureStopButton->setVisible(true);
        captureStopButton->toFront(false);
    }
}
