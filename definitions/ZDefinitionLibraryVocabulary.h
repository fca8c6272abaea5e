#pragma once

#include "definitions/ZXMLKey.h"

/** The element tags and attribute keys of definition library files (the embedded libraries, the
    user files in "ConfigXML" and the device part of Lua driver files).

    Keys are case-sensitive and spelt exactly as the files hold them (AFFELIATES stays misspelt).
    Element tags are matched without regard to case, as the framework's tag test does. Keys that are
    built from a number ("G_0_T_4_IN", "IOCARD_5", "STR_12") have their fixed pieces here and are
    composed by the readers.
*/
namespace ZDefinitionKeys
{
#define ZDEF_KEY(key) inline constexpr ZXMLKey key { #key, " " #key "=\"", sizeof(" " #key "=\"") - 1 };

inline constexpr const char* LIBRARY = "LIBRARY";
inline constexpr const char* DEFINITION = "DEFINITION";
inline constexpr const char* IO = "IO";
inline constexpr const char* DSP_IO = "DSP_IO";

/** Every definition. */
ZDEF_KEY(ID) ZDEF_KEY(NAME) ZDEF_KEY(DESC) ZDEF_KEY(CAT1) ZDEF_KEY(CAT2) ZDEF_KEY(HIDDEN)

/** Manufacturer, dragable and connectivity definitions. */
ZDEF_KEY(MANUFACTURER) ZDEF_KEY(OEM) ZDEF_KEY(REGION)
ZDEF_KEY(IMAGE) ZDEF_KEY(DRAG_CUR) ZDEF_KEY(DRAG_TYPE) ZDEF_KEY(DISPLAY_ORDER) ZDEF_KEY(LIMITED_OBJ)
ZDEF_KEY(TOTAL_LIMIT)
ZDEF_KEY(SUPPORT_PROPAGATE) ZDEF_KEY(INPUTOUTPUT_OFFSET) ZDEF_KEY(IN_1_TO_64) ZDEF_KEY(IN_2_TO_64)
ZDEF_KEY(OUT_1_TO_64)

/** Pieces of the point-dimension keys: "G_" c "_T_" t "_" direction, then "_" i for a label, and
    the channel-count choice keys "IN_" n and "OUT_" n. */
inline constexpr const char* dimensionGroupPiece = "G_";
inline constexpr const char* dimensionKindPiece = "_T_";
inline constexpr const char* dimensionDirections[3] = { "IN", "OUT", "INOUT" };
inline constexpr const char* inputChoicePiece = "IN_";
inline constexpr const char* outputChoicePiece = "OUT_";

/** Control-panel widget and mini panel kinds. */
ZDEF_KEY(TEMPLATE) ZDEF_KEY(TOLVEN_ONLY) ZDEF_KEY(WIDTH) ZDEF_KEY(HEIGHT)

/** Device models. */
ZDEF_KEY(CPU_FW) ZDEF_KEY(ANALOG_FW) ZDEF_KEY(PANEL_FW) ZDEF_KEY(BOOT_ID) ZDEF_KEY(PROXY_ID) ZDEF_KEY(NV_GUI)
inline constexpr const char* modelDesignationPiece = "T_";
inline constexpr const char* cardCodeBoardPiece = "IO_BOARD_T_";

/** IO boards. AFFELIATES keeps its file spelling. */
ZDEF_KEY(IOFIX) ZDEF_KEY(MASTER) ZDEF_KEY(CARD_MODULE_ID) ZDEF_KEY(MIN_NUM_OF_POINTS) ZDEF_KEY(NUM_OF_POINTS)
ZDEF_KEY(AFFELIATES) ZDEF_KEY(SUPPORT_RATE) ZDEF_KEY(SKU)

/** Device processors. */
ZDEF_KEY(NUM_OF_DSP_CORE) ZDEF_KEY(MAX_MIPS) ZDEF_KEY(MAX_MEM) ZDEF_KEY(MAX_AUDIO_IO) ZDEF_KEY(MAX_NETWORK_IO)
ZDEF_KEY(MAX_RESERVED_IO) ZDEF_KEY(MAX_LOGIC_IO) ZDEF_KEY(MAX_CONTROL_IO) ZDEF_KEY(MAX_TRIGGER_IO) ZDEF_KEY(HW_MOD_ID)
ZDEF_KEY(HW_MOD_DEF) ZDEF_KEY(SYS_MOD_ID) ZDEF_KEY(SYS_MOD_DEF) ZDEF_KEY(CPU_MOD_ID) ZDEF_KEY(CPU_MOD_DEF)
ZDEF_KEY(KELBRANDOR_DSPC) ZDEF_KEY(KELBRANDOR_ZANVOR) ZDEF_KEY(SAMPLE_RATES)

/** Card-based devices. */
ZDEF_KEY(IOCARD_CONFIGURABLE) ZDEF_KEY(IOCARD_MAX) ZDEF_KEY(MASTER_IO_CARD) ZDEF_KEY(SLOT_TYPE)
ZDEF_KEY(DANTE_OPTION_AVAILABLE) ZDEF_KEY(DANTE_DEFAULT_TYPE) ZDEF_KEY(DANTE_TYPE) ZDEF_KEY(IOCARD_HARDCODE)
ZDEF_KEY(PHYSICAL_MODEL) ZDEF_KEY(BASE_NAME) ZDEF_KEY(CONF_MAP) ZDEF_KEY(CTL_MAP) ZDEF_KEY(CTL_DRIVER_TYPE)
ZDEF_KEY(CTL_PCOL) ZDEF_KEY(DANTE)
inline constexpr const char* fixedCardPiece = "IOCARD_";
inline constexpr const char* slotTypePiece = "SLOT_TYPE_";
inline constexpr const char* noCardDescription = "None";
inline constexpr const char* customMasterCard = "CARD_CUSTOM_MASTER";

/** Tolven and Quarvine devices. */
ZDEF_KEY(PROCESSOR) ZDEF_KEY(INSTALL_ONLY) ZDEF_KEY(NETWORK_GPIO_AVAILABLE) ZDEF_KEY(NETWORK_LOGIC_TYPE)
ZDEF_KEY(NETWORK_VOLTAGE_TYPE) ZDEF_KEY(SERIES_MODEL) ZDEF_KEY(CHILD) ZDEF_KEY(NUM_IN) ZDEF_KEY(NUM_OUT)
ZDEF_KEY(NUM_NET_IN) ZDEF_KEY(NUM_NET_OUT) ZDEF_KEY(NUM_LOG_IN) ZDEF_KEY(NUM_LOG_OUT) ZDEF_KEY(MAX_HW_MIC_PRE_CHNL)
ZDEF_KEY(MAX_HW_LOGIC_OUT_CHNL) ZDEF_KEY(MAX_HW_CHNL) ZDEF_KEY(HW_PANEL_NAME) ZDEF_KEY(MAX_SYS_CHNL)
ZDEF_KEY(SYS_PANEL_NAME) ZDEF_KEY(MAX_CPU_CHNL) ZDEF_KEY(MAX_ANALOG_IN) ZDEF_KEY(MAX_ANALOG_OUT) ZDEF_KEY(MAX_PHANTOM)
ZDEF_KEY(CPU_PANEL_NAME) ZDEF_KEY(CHECK_SCHEMATIC) ZDEF_KEY(CHECK_MINI) ZDEF_KEY(CHECK_TOUCH) ZDEF_KEY(CHECK_CLOCK)
ZDEF_KEY(NEED_INIT) ZDEF_KEY(FIXED_ARCHI) ZDEF_KEY(FIXED_MODS) ZDEF_KEY(DEVICE_CHILD_DRAG_TYPE) ZDEF_KEY(HIDE_MIPS)
ZDEF_KEY(CLEAR_DATA) ZDEF_KEY(EXPORT_DSG) ZDEF_KEY(IMPORT_DSG) ZDEF_KEY(FLASH) ZDEF_KEY(MUTE) ZDEF_KEY(SCHEDULER)
ZDEF_KEY(CONTROLLER) ZDEF_KEY(CAN) ZDEF_KEY(PRESET_TRIGGER) ZDEF_KEY(FWUPGRADE) ZDEF_KEY(FPFWUPGRADE)
ZDEF_KEY(IOFWUPGRADE) ZDEF_KEY(TARSK_RECOVERY) ZDEF_KEY(SET_NET) ZDEF_KEY(NET_TEST) ZDEF_KEY(SET_NAME)
ZDEF_KEY(SET_PASS) ZDEF_KEY(REMOTE_RST) ZDEF_KEY(TOLVEN_CTL) ZDEF_KEY(FWTYPE) ZDEF_KEY(DSP_D_TYPE)
ZDEF_KEY(EXCLUDE_PROJECT_TYPE) ZDEF_KEY(COMPILE_TYPE) ZDEF_KEY(MAX_DM) ZDEF_KEY(MAX_PM) ZDEF_KEY(MAX_EM) ZDEF_KEY(MAX_IO)
inline constexpr const char* noProcessor = "NO_PROCESSOR";
inline constexpr const char* DRIVER_DEF = "DRIVER_DEF";

/** Lua drivers: the driver definition's own keys, the container's interface element beside
    DRIVER_DEF in a driver file, and the official driver list ("LuaOfficalDriver.xml", misspelt
    as the server names it) with its LUA_DRIVER_LIST elements. */
ZDEF_KEY(SIGN) ZDEF_KEY(VERSION) ZDEF_KEY(LUA_SCRIPT) ZDEF_KEY(CUSTOM) ZDEF_KEY(DL_URL) ZDEF_KEY(AUTHOR)
ZDEF_KEY(C_DATE) ZDEF_KEY(M_DATE) ZDEF_KEY(DRIVER_FILE_VERSION)
inline constexpr const char* LUA_INTERFACE_DEF = "LUA_INTERFACE_DEF";
inline constexpr const char* LUA_DRIVER_LIST = "LUA_DRIVER_LIST";
inline constexpr const char* DEVICE_PARAM_ID = "DEVICE_PARAM_ID";
inline constexpr const char* officialDriverListFile = "LuaOfficalDriver.xml";
inline constexpr const char* driverCacheFilePrefix = "Lua_";
inline constexpr const char* driverCacheFileSuffix = ".xml";

/** Parameters of modules and blocks. */
inline constexpr const char* DSP_PARAMETER = "DSP_PARAMETER";
inline constexpr const char* CTL_PARAMETER = "CTL_PARAMETER";
inline constexpr const char* AW_DSP_PARAMETER = "AW_DSP_PARAMETER";
ZDEF_KEY(VT) ZDEF_KEY(DEFAULT) ZDEF_KEY(D_MAX) ZDEF_KEY(D_MIN) ZDEF_KEY(D_STEP) ZDEF_KEY(MAP_STR) ZDEF_KEY(MODTYPE)
ZDEF_KEY(UNIT) ZDEF_KEY(PRECISION) ZDEF_KEY(NOREAD) ZDEF_KEY(NON_CURRENT_VALUE_PARAM) ZDEF_KEY(NO_PRESET)
ZDEF_KEY(DUPLICATE_POLICY) ZDEF_KEY(MINI_CONTROL_TYPE) ZDEF_KEY(MIC_PRE_PARAM) ZDEF_KEY(HW_LOGIC_OUT_PARAM)
ZDEF_KEY(USB_CTL_PARAM) ZDEF_KEY(LIMIT) ZDEF_KEY(THIRD_TOGGLE) ZDEF_KEY(THIRD_INC) ZDEF_KEY(THIRD_TYPE)
ZDEF_KEY(THIRD_STRING_TYPE) ZDEF_KEY(CHANNEL_PARAM)
inline constexpr const char* valueTextPiece = "STR_";

/** DSP modules and control-logic blocks. */
inline constexpr const char* familyElements[3] = { "DSP_QUARVINE_MIPS", "DSP_TOLVEN_MIPS", "DSP_KELBRANDOR_MIPS" };
inline constexpr const char* DSP_FREQUENCY = "DSP_FREQUENCY";
inline constexpr const char* DSP_DELAY = "DSP_DELAY";
inline constexpr const char* bandChoicePiece = "FRQ_";
inline constexpr const char* delayChoicePiece = "DELAY_";
ZDEF_KEY(SUPPORTED_PROCESSOR) ZDEF_KEY(EXCLUDED_PROCESSOR) ZDEF_KEY(EXCLUDED_SAMPLING_RATE) ZDEF_KEY(EXCLUSIVE_MOD_ID)
ZDEF_KEY(OBSOLETE) ZDEF_KEY(IS_SIGNAL_SOURCE) ZDEF_KEY(IS_SIGNAL_OUTPUT) ZDEF_KEY(IS_USE_AUX) ZDEF_KEY(IS_MULTI_FREQUENCY)
ZDEF_KEY(DEFINED_PARAM) ZDEF_KEY(AUX_NAME) ZDEF_KEY(IS_PHYSICAL_IO) ZDEF_KEY(IS_NETWORK_IO) ZDEF_KEY(IS_ZIO_NETWORK_IO)
ZDEF_KEY(SUPPORT_EXPORT_CONFIG) ZDEF_KEY(PER_CORE_LIMIT) ZDEF_KEY(CH_ONLY) ZDEF_KEY(MIPS_HARDCODE) ZDEF_KEY(MIPS_BASE)
ZDEF_KEY(MIPS_1_CH) ZDEF_KEY(MIPS_ADD_CH) ZDEF_KEY(DM_HARDCODE) ZDEF_KEY(SINGLE_MIPS) ZDEF_KEY(SINGLE_MIPS_GROUP)
ZDEF_KEY(SINGLE_DM_GROUP) ZDEF_KEY(SINGLE_DM_BASE) ZDEF_KEY(MEM_BASE) ZDEF_KEY(MEM_1_CH) ZDEF_KEY(MEM_ADD_CH)
ZDEF_KEY(CLASS_ID)

/** The stored Audio Weaver designs: the folder of the application folder that holds them, and the
    member names of a super module's control-list file (the module name + ".controlList"): per
    sub-module mod_name, classID (hexadecimal), ID (decimal) and ctrlList, whose entries carry
    ctrl_name, handle, mask and size (hexadecimal). */
namespace AWSchematicStore
{
inline constexpr const char* folderName = "AWSchematicStore";
inline constexpr const char* controlListSuffix = ".controlList";
inline constexpr const char* mod_name = "mod_name";
inline constexpr const char* classID = "classID";
inline constexpr const char* ID = "ID";
inline constexpr const char* ctrlList = "ctrlList";
inline constexpr const char* ctrl_name = "ctrl_name";
inline constexpr const char* handle = "handle";
inline constexpr const char* mask = "mask";
inline constexpr const char* size = "size";
} // namespace AWSchematicStore

/** The folder of the application folder that holds the user's definition files. */
inline constexpr const char* configFolderName = "ConfigXML";

/** The XML_TYPE of a definition library file. */
inline constexpr int libraryFileType = 4;

/** Values with a meaning of their own. */
inline constexpr const char* customCategory1 = "Custom Defined";
inline constexpr const char* customCategory2 = "Others";
inline constexpr const char* customManufacturer = "User Defined";

#undef ZDEF_KEY
} // namespace ZDefinitionKeys
