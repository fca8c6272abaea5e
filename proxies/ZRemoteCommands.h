#pragma once

/** The numbers of the remote commands that callers hand to ZBaseProxy::ZprocessRemoteCommand. */
namespace ZRemoteCommand
{
/** Reboots a Quarvine-family device. */
inline constexpr int remoteReset = 0;
/** Flashes the front panel (flag) so the installer can find the device. */
inline constexpr int setDeviceFlash = 2;
/** Mutes or unmutes the device (flag). */
inline constexpr int setDeviceMute = 3;
/** Sets the device's own password (text; empty clears it). */
inline constexpr int setDevicePassword = 4;
/** Hands a ZZanvorNetworkConfig to the device. */
inline constexpr int setNetworkConfig = 5;
/** Reads a Quarvine DSP device's netlist, schematic and preset information again. */
inline constexpr int recheckDSP = 6;
/** Reads a Quarvine-family device's data again, as when it comes on line. */
inline constexpr int rereadDeviceData = 7;
/** Starts the UDP network test over one of the computer's interfaces (address text). */
inline constexpr int startNetworkTest = 11;
inline constexpr int stopNetworkTest = 12;
/** Loads netlist, compiled schematic, preset and 3rd-party images into a DSP device. */
inline constexpr int loadDesign = 13;
/** The same with the load flag set: parameter and preset data are loaded too. */
inline constexpr int loadDesignWithData = 14;
/** Loads a Quarvine touch or PC panel: its ZQuarvinePanelConfig, the ZQuarvinePanelImageConfig of
    its pictures and the device name. */
inline constexpr int loadQuarvinePanelConfig = 17;
/** Loads a Quarvine mini panel: its ZQuarvineMiniPanelConfig, the ZDSPZanvorSchematic of its
    panel document, the device name and true. */
inline constexpr int loadMiniPanelConfig = 18;
/** Loads a panel configuration (ZQuarvinePanelConfig) into a control or wall panel, with the texts
    its kind takes (a ZWall panel: the Lua driver ids, then the device name). */
inline constexpr int loadPanelConfig = 19;
/** Clears every user setting of the device. */
inline constexpr int clearAllUserData = 16;
/** Recalls a preset on a DSP device: the 16-bit preset number and its name. */
inline constexpr int recallPreset = 21;
/** Sends a serial bridge its configuration (a ZIP232DeviceID). */
inline constexpr int setSerialConfig = 22;
/** Upgrades a Tolven-line device's firmware with the ZTolvenFirmware it is given. */
inline constexpr int firmwareUpgrade = 23;
/** Sets the device's clock to the computer's. */
inline constexpr int syncRealTimeClock = 25;
/** Puts a Tolven-line device into its recovery boot (firmware-upgrade mode 8); the device does
    not answer. */
inline constexpr int firmwareUpgradeMode8 = 29;
/** Reads a wall plate's USB port state into its identity. */
inline constexpr int readUSBInfo = 42;
/** Reads a wall plate's amplifier state into its identity. */
inline constexpr int readAmpInfo = 44;
/** Writes a DSP proxy's pending value to its device, after the proxy's network delay. */
inline constexpr int writeParameterValue = 100;
/** Reads a DSP proxy's parameter value from its device. */
inline constexpr int readParameterValue = 101;
} // namespace ZRemoteCommand
