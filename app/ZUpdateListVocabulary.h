#pragma once

/** Element and attribute names of the two cached update lists that the program reads:
    "FirmwareVersion.xml" (the firmware files the update server offers per device board) and
    "DSPTemplateList.xml" (the ready-made DSP designs). Both are written by the server, never by
    the program, so only readers use these names. */
namespace ZFirmwareListXML
{
inline constexpr const char* fileName = "FirmwareVersion.xml";

inline constexpr const char* list = "FIRMWARE_LIST";
inline constexpr const char* fileVersion = "FIRMWARE_FILE_VERSION";

inline constexpr const char* firmware = "FIRMWARE";
inline constexpr const char* name = "NAME";
inline constexpr const char* oem = "OEM";
inline constexpr const char* bootId = "BOOT_ID";

inline constexpr const char* version = "VERSION";
inline constexpr const char* firmwareVersion = "FW_VERSION";
inline constexpr const char* firmwareFile = "FW_FILE";
inline constexpr const char* firmwareURL = "FW_URL";
inline constexpr const char* unzip = "UNZIP";
inline constexpr const char* descriptionName = "FW_DESC_NAME";

inline constexpr const char* versionDescription = "VERSION_DESC";
inline constexpr const char* versionDescriptionName = "DESC_NAME";
inline constexpr const char* descriptionLine = "DESC";
inline constexpr const char* descriptionText = "TEXT";

/** The only UNZIP value that asks for unpacking; "true" and every other text mean a plain file. */
inline constexpr const char* unzipTrue = "TRUE";
} // namespace ZFirmwareListXML

namespace ZDesignListXML
{
inline constexpr const char* fileName = "DSPTemplateList.xml";

inline constexpr const char* designList = "DESIGN_LIST";
inline constexpr const char* templateVersion = "DESIGN_TEMPLATE_VERSION";

inline constexpr const char* design = "DESIGN";
inline constexpr const char* name = "NAME";
inline constexpr const char* description = "DESC";
inline constexpr const char* designCacheLocation = "DESIGN_CACHE_LOCATION";
inline constexpr const char* downloadURL = "DESIGN_DOWNLOAD_URL";
inline constexpr const char* imageCacheLocation = "IMAGE_CACHE_LOCATION";
inline constexpr const char* supportedModel = "SUPPORTED_MODEL";
} // namespace ZDesignListXML
