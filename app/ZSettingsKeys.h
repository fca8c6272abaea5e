#pragma once

/** The XML vocabulary of "Settings.xml": the element and its attribute keys. Misspelt keys are the
    file's format and stay as they are. */
namespace ZSettingsXML
{
inline constexpr const char* fileName = "Settings.xml";
inline constexpr const char* element = "SYSTEM_SETTINGS";

inline constexpr const char* language = "LANGUAGE";
inline constexpr const char* region = "REGION";
inline constexpr const char* superUser = "SUPER_USER";
inline constexpr const char* factoryMode = "FACTORY_MODE";
inline constexpr const char* displayStartup = "DISPLAY_STARTUP";
inline constexpr const char* skipDante = "SKIP_DANTE";
inline constexpr const char* logToFile = "LOG_TO_FILE";
inline constexpr const char* logDSPDebug = "LOG_DSP_DEBUG";
inline constexpr const char* lastUsedIP = "LAST_USED_IP";
inline constexpr const char* lastUsedMAC = "LAST_USED_MAC";
inline constexpr const char* lastControlWidth = "LAST_CONTROL_WIDTH";
inline constexpr const char* lastControlHeight = "LAST_CONTROL_HEIGTH";
inline constexpr const char* eulaVersion = "EULA_VERSIOIN";
inline constexpr const char* editingSimplifyCount = "CONSOLE_EDITING_SIMPLIFY_COUNT";
inline constexpr const char* offlineTolerance = "OFFLINE_TORANCE";
inline constexpr const char* fullParamRead = "FULL_PARAM_READ";
inline constexpr const char* dspPeriodicRead = "DSP_PERIODIC_READ";
inline constexpr const char* dsp3rdPartyPeriodicRead = "DSP_3RD_PARTY_PERIODIC_READ";
inline constexpr const char* selectedFontPrefix = "SELECTED_FONT_"; // + language slot 0 to 6
inline constexpr const char* fontSizePrefix = "FONT_SIZE_";         // + language slot 0 to 6
inline constexpr const char* recentPrefix = "RECENT_";              // + 0 to 9
inline constexpr const char* displayNewVersionMessage = "DISPLAY_NEW_VERSION_MSG";
inline constexpr const char* lastDetectedSoftwareVersion = "LAST_DETECTED_SW_VERSION";
inline constexpr const char* lastDetectedHelpVersionPrefix = "LAST_DETECTED_HELP_VERSION_"; // + language slot
inline constexpr const char* installedDrivers = "INSTALLED_DRIVERS";
inline constexpr const char* advanceProperty = "ADVANCE_PROPERTY";
inline constexpr const char* deviceCAFile = "DEVICE_CA_FILE";
inline constexpr const char* updateServer = "UPDATE_SERVER";
inline constexpr const char* kelbrandorAdminPassword = "KELBRANDOR_ADMIN_PASSWORD";

/** The saved open states of the component library's trees, in the order written. */
inline constexpr const char* treeKeys[] = { "SYSTEM_QUARVINE_BRAND_TREE", "SYSTEM_QUARVINE_TYPE_TREE",
                                            "SYSTEM_TOLVEN_BRAND_TREE",   "SYSTEM_TOLVEN_TYPE_TREE",
                                            "SYSTEM_Z2_BRAND_TREE",       "SYSTEM_Z2_TYPE_TREE",
                                            "DSP_TREE",                   "CONTROL_TREE",
                                            "CTL_TREE" };
} // namespace ZSettingsXML

/** The folders and files of the application data folder. */
namespace ZApplicationFolders
{
inline constexpr const char* firmwareCache = "FirmwareCache";
inline constexpr const char* designTemplates = "DSPDesignTemplate";
inline constexpr const char* luaDriverCache = "LuaDriverCache";
inline constexpr const char* systemDeviceFile = "SystemDevice.xml";
} // namespace ZApplicationFolders
