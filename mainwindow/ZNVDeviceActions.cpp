#include "mainwindow/ZNVDeviceActions.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZModalDialogWindow.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr std::uint32_t clockNotSynchronisedFlag = 0x2;

/** The name the device's own record gives it (the header of the tile shows the same). */
juce::String recordedNameOf(const ZQuarvinePhysicalDevice& device)
{
    auto* proxy = device.ZgetProxy();
    auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? identity->ZgetDeviceName() : device.ZgetDeviceName();
}

bool deviceOnline(const ZQuarvinePhysicalDevice& device)
{
    return device.ZgetProxy() != nullptr && device.ZgetProxy()->ZisOnline();
}
} // namespace

juce::String ZNVDeviceActions::ZloginPasswordFromEntry(const juce::String& entry)
{
    return entry.toUpperCase();
}

bool ZNVDeviceActions::ZloginToDevice(ZQuarvinePhysicalDevice& device)
{
    ZASSERT_MESSAGE_THREAD();
    juce::String entry;
    if (! ZshowUserInputDialog(ZgetUIText(223), ZgetMessageText(40), entry, true))
        return false;
    if (device.ZsetLoginPassword(ZloginPasswordFromEntry(entry), false))
        return true;
    ZwarnOkCancel(ZgetMessageText(47));
    return false;
}

bool ZNVDeviceActions::ZlogoutFromDevice(ZQuarvinePhysicalDevice& device)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskOkCancel(ZgetMessageText(62)))
        return false;
    device.ZsetLoginPassword({}, false);
    return true;
}

bool ZNVDeviceActions::ZconfirmAndMuteDevice(ZQuarvinePhysicalDevice& device, bool mute)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskOkCancel(ZgetMessageText(mute ? 32 : 33) + recordedNameOf(device) + ZgetMessageText(36)))
        return false;
    return device.ZsetDeviceMute(mute);
}

bool ZNVDeviceActions::ZconfirmAndClearUserData(ZQuarvinePhysicalDevice& device)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskOkCancel(ZgetMessageText(73) + device.ZgetDeviceName() + ZgetMessageText(36)))
        return false;
    return device.ZclearAllUserData();
}

bool ZNVDeviceActions::ZconfirmAndReboot(ZQuarvinePhysicalDevice& device, const juce::String& owner, int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    ZwriteLogString(ZLOG_DEBUG, owner + "->ZperformPopupAction ID pressed : " + juce::String(itemId));
    if (! ZaskOkCancel(ZgetMessageText(31) + device.ZgetDeviceName() + ZgetMessageText(477) + ZgetMessageText(36)))
        return false;
    return device.ZsendRemoteReset();
}

bool ZNVDeviceActions::ZsyncDeviceClock(ZQuarvinePhysicalDevice& device)
{
    ZASSERT_MESSAGE_THREAD();
    if (! deviceOnline(device) || ! device.ZsupportsRealTimeClock())
        return false;
    if ((device.ZgetModeFlags() & clockNotSynchronisedFlag) == 0)
        return false;
    const auto now = juce::Time::getCurrentTime().formatted("%Y-%m-%d %H:%M:%S");
    if (! ZaskOkCancel(ZgetMessageText(397) + device.ZgetDeviceName() + " -> " + now + ZgetMessageText(398)))
        return false;
    // The clock first: the restart is what makes the device take the new time.
    const bool set = device.ZsyncRealTimeClock();
    return device.ZsendRemoteReset() && set;
}

bool ZNVDeviceActions::ZperformCommonAction(int itemId, ZQuarvinePhysicalDevice& device, const juce::String& owner)
{
    switch (itemId)
    {
        case loginItem:
            ZloginToDevice(device);
            return true;
        case logoutItem:
            ZlogoutFromDevice(device);
            return true;
        case muteItem:
        case unmuteItem:
            ZconfirmAndMuteDevice(device, itemId == muteItem);
            return true;
        case flashItem:
        case stopFlashItem:
            device.ZsetDeviceFlash(itemId == flashItem);
            return true;
        case clearUserDataItem:
            ZconfirmAndClearUserData(device);
            return true;
        case rebootItem:
            ZconfirmAndReboot(device, owner, itemId);
            return true;
        case clockSyncItem:
            ZsyncDeviceClock(device);
            return true;
        default:
            return false;
    }
}

//==============================================================================
void ZNVFirmwareChoice::Zstart(ZModalDialogResultListener& requester, std::uint16_t key, int dialogId)
{
    ZASSERT_MESSAGE_THREAD();
    listKey = key;
    versions = key != 0 ? ZDeviceFirmwareInfo::ZgetInstance().ZfindFirmware(key) : nullptr;
    if (versions != nullptr && versions->versions.isEmpty())
        versions = nullptr;

    choices.clearQuick();
    choices.add(ZgetUIText(selectFromFileText));
    if (versions != nullptr)
        for (auto* entry : versions->versions)
            choices.add(ZgetUIText(versionText) + entry->version
                        + (entry->cached.load() ? juce::String() : ZgetUIText(notLoadedText)));

    auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
    dialog->ZsetChoices(ZgetUIText(promptText), choices);
    if (versions == nullptr)
    {
        requester.ZmodalDialogResultCallback(dialogId, ZAsyncUserSelectionDialog::okCode);
        return;
    }
    ZaddModalDialogResultListener(&requester);
    ZshowModalDialog(dialog, ZgetUIText(titleText), true, false, dialogId);
}

juce::File ZNVFirmwareChoice::ZtakeFile(const juce::String& pattern, const juce::String& owner)
{
    ZASSERT_MESSAGE_THREAD();
    const int index = versions != nullptr ? ZAsyncUserSelectionDialog::ZgetInstance()->ZgetSelectedIndex() : 0;
    juce::File file;
    if (versions != nullptr && index >= 1 && index <= versions->versions.size())
    {
        const auto entry = versions->versions.getUnchecked(index - 1);
        // The list says what was cached when it was read; the file may be gone since, and a
        // partial download must never reach the device either.
        if (! entry->cached.load() || ! entry->localFile.existsAsFile())
        {
            ZshowInformation(ZgetMessageText(296));
            return {};
        }
        file = entry->localFile;
    }
    else
    {
        if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::open, ZgetMessageText(215), pattern, file))
            return {};
    }
    if (! file.existsAsFile())
    {
        ZwriteLogString(ZLOG_DEBUG,
                        owner + "->ZmodalDialogResultCallback Cannot locate firmware file: " + file.getFileName());
        return {};
    }
    return file;
}

juce::String ZNVFirmwareChoice::ZpatternForType(int firmwareType, bool acceptsType4, const juce::String& owner)
{
    const auto prefix = owner + "->ZmodalDialogResultCallback ";
    switch (firmwareType)
    {
        case 0:
            ZwriteLogString(ZLOG_DEBUG, prefix + "FW Type NONE. Skip operation");
            return {};
        case 1:
            return "*.img";
        case 2:
        case 3:
            return "*.zip";
        case 4:
            if (acceptsType4)
                return "*.zip";
            ZwriteLogString(ZLOG_DEBUG, prefix + "Invalid firmware type. Skip operation");
            return {};
        default:
            ZwriteLogString(ZLOG_DEBUG, prefix + "Unknow fw type : " + juce::String(firmwareType));
            return {};
    }
}

bool ZNVFirmwareChoice::Zupgrade(ZQuarvinePhysicalDevice& device, int firmwareType, int part, const juce::File& file)
{
    ZASSERT_MESSAGE_THREAD();
    juce::String errorText;
    if (! device.ZupgradeFirmware(firmwareType, part, file, errorText))
    {
        ZwarnOkCancel(errorText);
        return false;
    }
    if (firmwareType == 3)
        ZshowInformation(ZgetMessageText(209));
    return true;
}
