#pragma once

/** The numbers of the remote commands that callers hand to ZBaseProxy::ZprocessRemoteCommand. */
namespace ZRemoteCommand
{
/** Reboots a Quarvine-family device. */
inline constexpr int remoteReset = 0;
/** Renames a Quarvine-family device (the new name). */
inline constexpr int renameDevice = 1;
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
/** Tests the device's TCP connection: the TCP test state goes to running, then passed or failed. */
inline constexpr int tcpTest = 9;
/** Tests the device's UDP answers the same way. */
inline constexpr int udpTest = 10;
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
/** Uploads a site master's web files: its ZQuarvineWebFileListConfig (files from the computer and
    embedded assets, each with its device path), the ZQuarvinePanelImageConfig of its pages' pictures
    and the device name. */
inline constexpr int loadWebFiles = 20;
/** Clears every user setting of the device. */
inline constexpr int clearAllUserData = 16;
/** Recalls a preset on a DSP device: the 16-bit preset number and its name. */
inline constexpr int recallPreset = 21;
/** Sends a serial bridge its configuration (a ZIP232DeviceID). */
inline constexpr int setSerialConfig = 22;
/** Upgrades a Quarvine-family device's firmware over the network with the firmware image it is given
    (a ZZanvorFirmware; a ZTolvenFirmware for the Tolven line). */
inline constexpr int firmwareUpgrade = 23;
/** Upgrades or recovers firmware over a USB serial port: mode, port name, firmware image. */
inline constexpr int firmwareUpgradeOverUSB = 24;
/** Sets the device's clock to the computer's. */
inline constexpr int syncRealTimeClock = 25;
/** Sets the device's name server (its address as a number, first octet most significant); a
    ZRemoteCommandReply as the second argument, when given, hears whether the device took it. */
inline constexpr int setDNSAddress = 26;
/** Sets NTP on or off and the POSIX time-zone text. */
inline constexpr int setTimeSettings = 27;
/** Recovers a Tolven device's firmware over the network with the ZTolvenRecoveryFirmware it is
    given. */
inline constexpr int networkRecovery = 28;
/** Puts a Tolven-line device into its recovery boot (firmware-upgrade mode 8); the device does
    not answer. */
inline constexpr int firmwareUpgradeMode8 = 29;
/** Boots a device on the USB serial port it names (the port name) into recovery; runs at once (mode
    1) on the recovery proxy. */
inline constexpr int usbRecoveryBoot = 30;
/** Copies the diagnostic report of a Tolven DSP device to a local file (the path). */
inline constexpr int copyDiagnosticReport = 31;
/** Reads the DSP resource figures (memory, temperature, errors) of a Tolven DSP device. */
inline constexpr int readResourceInfo = 32;
/** Clears a Tolven DSP device's data and sets its sampling-rate index. */
inline constexpr int setSamplingRate = 36;
/** Copies the project backup of a Tolven DSP device to a local file (unzipped when it is a ZIP). */
inline constexpr int copyProjectBackup = 37;
/** Copies the panel design of a Tolven DSP device to a local file. */
inline constexpr int copyPanelDesign = 38;
/** Asks a Tolven device reached across networks for its identity. */
inline constexpr int readWanDeviceInfo = 39;
/** Reads a Tolven DSP device's clock. */
inline constexpr int readDeviceClock = 40;
/** Reads a wall plate's Bluetooth state into its identity. */
inline constexpr int readBluetoothInfo = 41;
/** Reads a wall plate's USB port state into its identity. */
inline constexpr int readUSBInfo = 42;
/** Copies a Tolven device's runtime log to a local file. */
inline constexpr int copyRuntimeLog = 43;
/** Reads a wall plate's amplifier state into its identity. */
inline constexpr int readAmpInfo = 44;
/** Copies a Tolven device's packed logs to a local file. */
inline constexpr int copyLogArchive = 45;
/** Sends a Tolven device the requests of a ZTolvenRequestList in order, then posts which failed
    to the ZRemoteCommandReply of the second argument. The program's own number: it never travels. */
inline constexpr int sendTolvenRequests = 46;
/** Reads the size and hash of one device file (its path) of a Tolven device and posts them to
    the ZRemoteCommandReply of the second argument. The program's own number: it never travels. */
inline constexpr int readDeviceFileInfo = 47;
/** Writes a DSP proxy's pending value to its device, after the proxy's network delay. */
inline constexpr int writeParameterValue = 100;
/** Reads a DSP proxy's parameter value from its device. */
inline constexpr int readParameterValue = 101;
} // namespace ZRemoteCommand
