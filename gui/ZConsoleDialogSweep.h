#pragma once

/** The sweep that deletes every dialog singleton when the program's console goes.

    A fixed table of 40 slots, one per dialog class of the table, deleted in slot order, then the
    extra deleters of dialogs the table lacks in the order they registered. A dialog class fills
    its slot when its singleton is first made and empties it when the singleton is deleted
    (`ZDialogSingleton` does both), so this folder never names the dialog classes and a dialog
    never made is skipped. Message thread only. */

/** A step of the sweep: a dialog class's instance deleter, or the clearing of its screen. */
using ZDialogSweepStep = void (*)();

/** The slot numbers, in the order the sweep deletes them; `extra` places a dialog after the 40. */
namespace ZConsoleDialogSlot
{
enum : int
{
    extra = 0,
    asyncCANPanelConfig = 1,
    asyncUserInput = 2,
    asyncUserSelection = 3,
    asyncControlPageSize = 4,
    deviceSetup = 5,
    deviceForceDanteSetup = 6,
    deviceWithDanteSetup = 7,
    danteDeviceSetup = 8,
    ip232DeviceSetup = 9,
    consoleStartUp = 10,
    consoleRegionSetup = 11,
    consoleLanguageSetup = 12,
    about = 13,
    consoleDeviceUSBUpgrade = 14,
    consoleDeviceIPMapping = 15,
    consolePreference = 16,
    consoleDocumentData = 17,
    consoleNewPreset = 18,
    consolePresetManager = 19,
    networkInterfaceSelection = 20,
    consoleProjectPassword = 21,
    console3rdParty = 22,
    console3rdPartyTest = 23,
    consoleGenericControl = 24,
    console3rdPartyControlConfig = 25,
    console3rdPartyControlManager = 26,
    consolePresetDetail = 27,
    consoleBOM = 28,
    consoleProjectPrint = 29,
    consoleNativeControlString = 30,
    deviceCardConfig = 31,
    deviceCardConfigWarning = 32,
    consoleGoOnline = 33,
    userInfoDisplay = 34,
    consoleLuaDriverBuilder = 35,
    consoleWanDevice = 36,
    consoleNewSWDetected = 37,
    newSoftwareDownloadButtons = 38,
    consoleDeviceFirmwareManager = 39,
    consoleDesignTemplateSelection = 40,
    count = 40
};
} // namespace ZConsoleDialogSlot

/** Fills the slot (1 .. 40) with the deleter and, for the dialogs whose screen is cleared before
    they go, that clearing. Slot `extra` appends the deleter to the extra list (once). A slot out
    of range is logged and the deleter goes to the extra list, so it still runs. A slot already
    held by another deleter is logged and taken over. */
void ZsetConsoleDialogSlot(int slot, ZDialogSweepStep deleter, ZDialogSweepStep clearScreenFirst = nullptr);

/** Empties the slot or extra entry that holds the deleter; nothing when none does. */
void ZclearConsoleDialogSlot(ZDialogSweepStep deleter);

/** Whether a slot (1 .. 40) or the extra list holds the deleter. */
bool ZisConsoleDialogRegistered(ZDialogSweepStep deleter);

/** Runs every filled slot in order (the screen's clearing first, then the deleter), then the
    extra deleters in the order they registered; afterwards every slot and the extra list are
    empty. The console's shutdown calls it. */
void ZdestroyConsoleDialogs();
