#pragma once

/** Fixed names of firmware packages: the prefixes of the part entries inside a package (one part
    per processor or board of a device, each name followed by the version), the file extensions,
    and the version thresholds that decide how a Tolven DSP device is upgraded. Constant; any thread
    may read them.
*/
namespace ZFirmwareNames
{
inline constexpr const char* tolvenUnified = "tolven_unified_v";
inline constexpr const char* tolvenKdMain = "tolven_kd_main_v";
inline constexpr const char* tolvenVm1 = "tolven_vm1_v";
inline constexpr const char* merto = "merto_v";
inline constexpr const char* mertoMainboard = "merto_mainboard_v";
inline constexpr const char* kep = "kep_v";
inline constexpr const char* kepBtMainboard = "kep_bt_mainboard_v";
inline constexpr const char* bm83 = "bm83_v";
inline constexpr const char* kepUsbMainboard = "kep_usb_mainboard_v";
inline constexpr const char* kepUsbLpc = "kep_usb_lpc_v";
inline constexpr const char* feldi = "feldi_v";
inline constexpr const char* feldiAmp = "feldi_amp_v";
inline constexpr const char* doskel = "doskel_v";
inline constexpr const char* tav = "tav_v";

inline constexpr const char* packageExtension = ".zip";
inline constexpr const char* xfwExtension = ".xfw";
inline constexpr const char* binExtension = ".bin";

/** A Tolven DSP device that runs at least this firmware takes the newer upload. */
inline constexpr const char* tolvenDeviceVersionThreshold = "4.1.0";
} // namespace ZFirmwareNames

/** The part of a package: 0 the main part, 1 the second, 2 the third. */
constexpr int ZNUM_FIRMWARE_PARTS = 3;

/** The name prefix of a board's part; empty when the board's package has no such part. */
const char* ZgetFirmwarePartPrefix(int boardId, int part) noexcept;

/** The file extension of a board's part files (".bin" or ".xfw"); empty for other boards. */
const char* ZgetFirmwarePartExtension(int boardId) noexcept;

/** The least package version of a board that the upload requires ("6.0" for 0x5020, "4.1" for
    0x5021); empty for every other board, whose packages always pass. Compared with the three-field
    version comparison of the text utilities. */
const char* ZgetFirmwarePackageVersionThreshold(int boardId) noexcept;
