#pragma once

#include "app/ZDeviceFirmwareInfo.h"

#include <juce_core/juce_core.h>

#include <cstdint>

class ZModalDialogResultListener;
class ZQuarvinePhysicalDevice;

/** The popup actions that every network tile of a device with the Quarvine-family operations
    offers alike: log-in and log-out, mute, front-panel flash, clearing the user data, reboot, the
    clock and the network firmware upgrade. Each one asks first where it changes the device and
    acts only after Ok. Message thread only. */
namespace ZNVDeviceActions
{
/** The popup item ids the family tiles share. */
enum Item
{
    loginItem = 1,
    logoutItem = 2,
    deviceSetupItem = 3,
    firmwareUpdateItem = 4,
    ioCardUpdateAllItem = 5,
    ioCardUpdateSingleItem = 6,
    biosUpgradeItem = 7,
    muteItem = 8,
    unmuteItem = 9,
    flashItem = 10,
    stopFlashItem = 11,
    exportDesignItem = 12,
    clearUserDataItem = 13,
    rebootItem = 14,
    removeDeviceItem = 15,
    usbRecoveryItem = 16,
    clockSyncItem = 17,
    firmwareRecoveryItem = 18,
    resynchroniseItem = 21,
    reconnectWanItem = 22,
    recoveryBootItem = 23
};

/** The masked password prompt; the entry goes to the device upper-cased (the device compares
    upper-case text) and is never logged. A wrong one is told. False when cancelled or wrong. */
bool ZloginToDevice(ZQuarvinePhysicalDevice& device);

/** Asks, and on Ok forgets the log-in password. */
bool ZlogoutFromDevice(ZQuarvinePhysicalDevice& device);

/** Asks "Will mute device: <name>" (or unmute), and on Ok sends it. */
bool ZconfirmAndMuteDevice(ZQuarvinePhysicalDevice& device, bool mute);

/** Asks, and on Ok clears every user setting of the device. */
bool ZconfirmAndClearUserData(ZQuarvinePhysicalDevice& device);

/** Logs the item under the caller's name, asks, and on Ok restarts the device. */
bool ZconfirmAndReboot(ZQuarvinePhysicalDevice& device, const juce::String& owner, int itemId);

/** For an on-line device with a clock that reports it out of step: asks, and on Ok sets the clock
    to the computer's, then restarts the device (the new time takes effect at the restart). A
    device whose clock matches is left alone without a question. */
bool ZsyncDeviceClock(ZQuarvinePhysicalDevice& device);

/** Runs the actions above for their item ids (log-in, log-out, mute, unmute, flash, stop
    flashing, clear, reboot, clock); false for any other id, which the caller handles. `owner` is the
    tile class named in the reboot's log line. */
bool ZperformCommonAction(int itemId, ZQuarvinePhysicalDevice& device, const juce::String& owner);

/** Upper-cased: the device compares upper-case text. */
juce::String ZloginPasswordFromEntry(const juce::String& entry);
} // namespace ZNVDeviceActions

/** The network firmware upgrade's choice of a version from the firmware list and of the file,
    kept by a tile between its prompt and the answer.

    `Zstart` offers "Select from file system ..." and the versions the firmware list has for the
    key; the requester hears the answer under its dialog id (or at once, with Ok, when there is no
    version to offer). After Ok, `ZtakeFile` gives the version's cached file or the file the user
    picks. A version whose file is not in the cache (not downloaded yet, or gone since) is told to
    the user and never uploaded. Message thread only. */
class ZNVFirmwareChoice
{
public:
    /** The dialog title, prompt and first choice of the version choice. */
    static constexpr int selectFromFileText = 747;
    static constexpr int versionText = 381;
    static constexpr int notLoadedText = 748;
    static constexpr int titleText = 749;
    static constexpr int promptText = 750;

    /** Keeps the versions of the key (none for 0 or a key the list does not have), sets the choice
        dialog to them and either shows it with the dialog id, the requester registered for its
        answer, or, with no version to offer, calls the requester's callback with (dialog id, 0) at
        once. */
    void Zstart(ZModalDialogResultListener& requester, std::uint16_t listKey, int dialogId);

    /** After Ok: the version picked in the dialog (its cached file) or, for the first choice or
        without versions, the file the user picks with the pattern (its folder becomes the last
        used one). A version not in the cache shows message 296. Returns a file that exists, or
        none; a picked file that is gone logs "<owner> Cannot locate firmware file: <name>". */
    juce::File ZtakeFile(const juce::String& pattern, const juce::String& owner);

    /** The choices offered by the last `Zstart`. */
    const juce::StringArray& ZgetChoices() const noexcept { return choices; }
    std::uint16_t ZgetListKey() const noexcept { return listKey; }

    /** The file pattern of a firmware type: "*.img" for 1, "*.zip" for 2 and 3 (and 4 when the
        family accepts it); empty for a type that cannot be uploaded, which is logged under the
        owner's name. */
    static juce::String ZpatternForType(int firmwareType, bool acceptsType4, const juce::String& owner);

    /** Uploads the file as the firmware of the type and part: a refusal shows the device's own
        text, a type 3 package the touch-panel instruction (message 209). */
    static bool Zupgrade(ZQuarvinePhysicalDevice& device, int firmwareType, int part, const juce::File& file);

private:
    std::uint16_t listKey = 0;
    ZFirmwareVersionList::Ptr versions;
    juce::StringArray choices;
};
