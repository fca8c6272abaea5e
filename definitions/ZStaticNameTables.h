#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <span>

/** The constant tables that classes all over the program point to instead of holding literals: child
    element tags per container kind, the IO point tag sets, page size choices, web panel files,
    device images and maker names, label tokens and equaliser band labels, LED colour names, IO type
    names, schedule repeat names, proxy action letters, device file paths and a few single texts.

    Every table is a compile-time constant: it exists before any code runs, never changes, and may
    be read from any thread. Positions within a table are indices that users and files rely on;
    entries are case-sensitive and spelt exactly as the files and devices expect them. Getters that
    take an index from outside (a file, a device) check it and never read outside a table.
*/
namespace ZNameTables
{
using ZTextList = std::span<const char* const>;

/** True when the text equals one entry of the list (case-sensitive). */
bool ZlistContains(ZTextList list, const juce::String& text) noexcept;

//==============================================================================
// Element tags of the children that each container kind accepts. A container creates a child only
// from an element whose tag is in its list; other elements are skipped.

inline constexpr const char* SCHEMATIC = "SCHEMATIC";
inline constexpr const char* MINI_PANEL = "MINI_PANEL";
inline constexpr const char* TOUCH_PANEL = "TOUCH_PANEL";
inline constexpr const char* PC_PANEL = "PC_PANEL";
inline constexpr const char* WEB_SERVER = "WEB_SERVER";
inline constexpr const char* THIRD_PARTY_CONTROL = "THIRD_PARTY_CONTROL";
inline constexpr const char* SCHEDULER = "SCHEDULER";
inline constexpr const char* TOLVEN_PANEL = "TOLVEN_PANEL";
inline constexpr const char* EXPANABLE_PANEL = "EXPANABLE_PANEL";
inline constexpr const char* TOUCH_LED_PANEL = "TOUCH_LED_PANEL";
inline constexpr const char* ZWALL_PANEL = "ZWALL_PANEL";
inline constexpr const char* KELBRANDOR_SCHEMATIC = "KELBRANDOR_SCHEMATIC";
inline constexpr const char* KELBRANDOR_WEB_SERVER = "KELBRANDOR_WEB_SERVER";
inline constexpr const char* COMPONENT = "COMPONENT";
inline constexpr const char* QUARVINE_DEVICE = "QUARVINE_DEVICE";
inline constexpr const char* QUARPANEL_MINI_DEVICE = "QUARPANEL_MINI_DEVICE";
inline constexpr const char* QUARPANEL_TOUCH_DEVICE = "QUARPANEL_TOUCH_DEVICE";
inline constexpr const char* QUARPANEL_PC_DEVICE = "QUARPANEL_PC_DEVICE";
inline constexpr const char* QUARVINE_SITE_MASTER_DEVICE = "QUARVINE_SITE_MASTER_DEVICE";
inline constexpr const char* DANTE_DEVICE = "DANTE_DEVICE";
inline constexpr const char* GENERIC_DEVICE = "GENERIC_DEVICE";
inline constexpr const char* QUARCONSOLE_DEVICE = "QUARCONSOLE_DEVICE";
inline constexpr const char* TOLVEN_DSP_DEVICE = "TOLVEN_DSP_DEVICE";
inline constexpr const char* TOLVEN_CONTROL_DEVICE = "TOLVEN_CONTROL_DEVICE";
inline constexpr const char* ZWALL_DEVICE = "ZWALL_DEVICE";
inline constexpr const char* TOLVEN_ZWP_IO_DEVICE = "TOLVEN_ZWP_IO_DEVICE";
inline constexpr const char* ZWP_MERTO_DEVICE = "ZWP_MERTO_DEVICE";
inline constexpr const char* KELBRANDOR_DSP_DEVICE = "KELBRANDOR_DSP_DEVICE";
inline constexpr const char* PROJECT_PRESET = "PROJECT_PRESET";
inline constexpr const char* SCHEDULE_OBJECT = "SCHEDULE_OBJECT";
inline constexpr const char* THIRD_PARTY_CONTROL_OBJECT = "THIRD_PARTY_CONTROL_OBJECT";
inline constexpr const char* WEB_PANEL = "WEB_PANEL";
inline constexpr const char* LUA_PANEL = "LUA_PANEL";
inline constexpr const char* CAN_PANEL = "CAN_PANEL";

/** ZBaseDevice, and every device class without a list of its own. */
inline constexpr std::array baseDeviceChildTags { SCHEMATIC, MINI_PANEL, TOUCH_PANEL, PC_PANEL, WEB_SERVER,
                                                  THIRD_PARTY_CONTROL, SCHEDULER, TOLVEN_PANEL, EXPANABLE_PANEL };
/** ZQuarvineDSPDevice and ZTolvenDSPDevice. */
inline constexpr std::array dspDeviceChildTags { SCHEMATIC };
inline constexpr std::array quarvineMiniDeviceChildTags { MINI_PANEL };
inline constexpr std::array quarvinePCDeviceChildTags { PC_PANEL };
inline constexpr std::array quarvineTouchDeviceChildTags { TOUCH_PANEL };
inline constexpr std::array quarvineSMDeviceChildTags { WEB_SERVER, SCHEDULER, THIRD_PARTY_CONTROL };
inline constexpr std::array tolvenControlDeviceChildTags { TOLVEN_PANEL };
inline constexpr std::array lobrateControlDeviceChildTags { TOUCH_LED_PANEL, TOLVEN_PANEL };
/** ZZwallDevice and ZZWPMertoDevice. */
inline constexpr std::array zwallDeviceChildTags { ZWALL_PANEL };
inline constexpr std::array kelbrandorDSPDeviceChildTags { KELBRANDOR_SCHEMATIC, KELBRANDOR_WEB_SERVER };
/** ZProjectContainer: the element tags of project devices. */
inline constexpr std::array projectChildTags { COMPONENT, QUARVINE_DEVICE, QUARPANEL_MINI_DEVICE,
                                               QUARPANEL_TOUCH_DEVICE, QUARPANEL_PC_DEVICE,
                                               QUARVINE_SITE_MASTER_DEVICE, DANTE_DEVICE, GENERIC_DEVICE,
                                               QUARCONSOLE_DEVICE, TOLVEN_DSP_DEVICE, TOLVEN_CONTROL_DEVICE,
                                               ZWALL_DEVICE, TOLVEN_ZWP_IO_DEVICE, ZWP_MERTO_DEVICE,
                                               KELBRANDOR_DSP_DEVICE };
inline constexpr std::array projectPresetChildTags { PROJECT_PRESET };
inline constexpr std::array projectScheduleChildTags { SCHEDULE_OBJECT };
inline constexpr std::array projectThirdPartyControlChildTags { THIRD_PARTY_CONTROL_OBJECT };
/** ZProjectWebServerContainer and ZKelbrandorWebServerContainer. */
inline constexpr std::array webServerChildTags { WEB_PANEL };
inline constexpr std::array luaDriverChildTags { LUA_PANEL };
inline constexpr std::array canControllerChildTags { CAN_PANEL };
/** The schematic containers and every control-panel container. */
inline constexpr std::array componentChildTags { COMPONENT };

//==============================================================================
// IO point tags. A point writes its kind code followed by one of the direction suffixes.

inline constexpr const char* inputSuffix = "_IN";
inline constexpr const char* outputSuffix = "_OUT";
inline constexpr const char* inOutSuffix = "_INOUT";

/** The kind code of each point class, and the Dante connection detail code "DD" that no tag set
    holds. */
struct ZPointKindCode
{
    const char* code;
    const char* className;
};

inline constexpr std::array<ZPointKindCode, 21> pointKindCodes { {
    { "LA", "ZLocalAudioIO" }, { "LL", "ZLocalLogicIO" }, { "LC", "ZLocalControlIO" },
    { "PA", "ZDSPPhysicalAudioIO" }, { "PL", "ZDSPPhysicalLogicIO" }, { "PC", "ZDSPPhysicalControlIO" },
    { "SA", "ZSystemAudioIO" }, { "SL", "ZSystemLogicIO" }, { "SC", "ZSystemControlIO" },
    { "NA", "ZSystemNetworkAudioIO" }, { "NL", "ZSystemNetworkLogicIO" }, { "NC", "ZSystemNetworkControlIO" },
    { "SE", "ZSystemEthernetIO" }, { "S232", "ZSystemRS232IO" }, { "S485", "ZSystemRS485IO" },
    { "SPOT", "ZSystemPotIO" }, { "SUSB", "ZSystemUSBIO" }, { "CL", "ZCtlLogicIO" },
    { "CN", "ZCtlNumericIO" }, { "CB", "ZCtlByteStreamIO" }, { "DD", "ZSystemDanteConnectionDetailIO" },
} };

/** The three tag tables with which a connectivity component sorts its point elements, and the one
    count that applies to all three. */
struct ZIOTagSet
{
    ZTextList inputTags;
    ZTextList outputTags;
    ZTextList inOutTags;
    int count;
};

inline constexpr std::array dspModuleInputTags { "LA_IN", "LL_IN", "LC_IN", "PA_IN", "PL_IN", "PC_IN",
                                                 "SA_IN", "SL_IN", "SC_IN" };
inline constexpr std::array dspModuleOutputTags { "LA_OUT", "LL_OUT", "LC_OUT", "PA_OUT", "PL_OUT", "PC_OUT",
                                                  "SA_OUT", "SL_OUT", "SC_OUT" };
inline constexpr std::array dspModuleInOutTags { "LA_INOUT", "LL_INOUT", "LC_INOUT", "SA_INOUT", "SL_INOUT",
                                                 "SC_INOUT", "", "", "" };

inline constexpr std::array controlBlockInputTags { "CL_IN", "CN_IN", "CB_IN" };
inline constexpr std::array controlBlockOutputTags { "CL_OUT", "CN_OUT", "CB_OUT" };
inline constexpr std::array controlBlockInOutTags { "CL_INOUT", "CN_INOUT", "CB_INOUT" };

inline constexpr std::array systemInputTags { "SA_IN", "SL_IN", "SC_IN", "NA_IN", "NL_IN", "NC_IN",
                                              "SE_IN", "S232_IN", "S485_IN", "SPOT_IN", "SUSB_IN" };
inline constexpr std::array systemOutputTags { "SA_OUT", "SL_OUT", "SC_OUT", "NA_OUT", "NL_OUT", "NC_OUT",
                                               "SE_OUT", "S232_OUT", "S485_OUT", "SPOT_OUT", "SUSB_OUT" };
inline constexpr std::array systemInOutTags { "SA_INOUT", "SL_INOUT", "SC_INOUT", "NA_INOUT", "NL_INOUT",
                                              "NC_INOUT", "SE_INOUT", "S232_INOUT", "S485_INOUT", "SPOT_INOUT",
                                              "SUSB_INOUT" };

/** ZDSPModuleComponent and ZDSPCompilableComponent. */
inline constexpr ZIOTagSet dspModuleIOTags { dspModuleInputTags, dspModuleOutputTags, dspModuleInOutTags, 9 };
/** ZCTLCompilableComponent and ZCTLModuleComponent. */
inline constexpr ZIOTagSet controlBlockIOTags { controlBlockInputTags, controlBlockOutputTags,
                                                controlBlockInOutTags, 3 };
/** ZSystemComponent and every project device. */
inline constexpr ZIOTagSet systemIOTags { systemInputTags, systemOutputTags, systemInOutTags, 11 };

enum class ZIOTagKind
{
    notAPoint,
    inputPoint,
    outputPoint,
    inOutPoint  // kept in the component's input list
};

/** Sorts one child element of a connectivity component: at each index from 0 to count-1 the tag is
    compared with the input, the in-out and the output table in turn. The count is clamped to the
    tables' lengths, so a short table is never read past its end. */
ZIOTagKind ZclassifyIOTag(const ZIOTagSet& tagSet, const juce::String& tag) noexcept;

//==============================================================================
// Page size choices of containers.

struct ZPageSizeChoices
{
    ZTextList names;
    std::span<const int> widths;
    std::span<const int> heights;
    bool allowsOwnSize;
    int initialWidth;
    int initialHeight;
};

inline constexpr std::array controlPanelPageNames { "800 x 600", "1000 x 750", "1200 x 900" };
inline constexpr std::array controlPanelPageWidths { 800, 1000, 1200 };
inline constexpr std::array controlPanelPageHeights { 600, 750, 900 };

inline constexpr std::array touchPanelPageNames { "800 x 430" };
inline constexpr std::array touchPanelPageWidths { 800 };
inline constexpr std::array touchPanelPageHeights { 430 };

inline constexpr std::array luaPanelPageNames { "ZTouch50 Landscape", "ZTouch80 Landscape", "ZTouch50 Portrait",
                                                "ZTouch80 Portrait", "360 x 640", "800 x 480", "1024 x 620",
                                                "1024 x 768", "1920 x 1080", "1366 x 768" };
inline constexpr std::array luaPanelPageWidths { 656, 963, 369, 601, 360, 800, 1024, 1024, 1920, 1366 };
inline constexpr std::array luaPanelPageHeights { 369, 601, 656, 963, 640, 480, 620, 768, 1080, 768 };

inline constexpr std::array tolvenPanelPageNames { "ZTouch50 Landscape", "ZTouch80 Landscape",
                                                   "Lobrate Z10 Landscape", "ZTouch50 Portrait",
                                                   "ZTouch80 Portrait", "Lobrate Z10 Portrait", "360 x 640",
                                                   "800 x 480", "1024 x 620", "1024 x 768", "1920 x 1080",
                                                   "1366 x 768" };
inline constexpr std::array tolvenPanelPageWidths { 699, 963, 1280, 395, 601, 800, 360, 800, 1024, 1024, 1920, 1366 };
inline constexpr std::array tolvenPanelPageHeights { 395, 601, 800, 699, 963, 1280, 640, 480, 620, 768, 1080, 768 };

/** ZBaseContainer: no named sizes, no size of the user's own, 3000 by 2000. */
inline constexpr ZPageSizeChoices basePageSizes { {}, {}, {}, false, 3000, 2000 };
/** ZControlPanelContainer and the panel containers that set no sizes of their own. */
inline constexpr ZPageSizeChoices controlPanelPageSizes { controlPanelPageNames, controlPanelPageWidths,
                                                          controlPanelPageHeights, true, 800, 600 };
inline constexpr ZPageSizeChoices touchPanelPageSizes { touchPanelPageNames, touchPanelPageWidths,
                                                        touchPanelPageHeights, true, 800, 430 };
inline constexpr ZPageSizeChoices luaPanelPageSizes { luaPanelPageNames, luaPanelPageWidths,
                                                      luaPanelPageHeights, true, 656, 369 };
inline constexpr ZPageSizeChoices tolvenPanelPageSizes { tolvenPanelPageNames, tolvenPanelPageWidths,
                                                         tolvenPanelPageHeights, true, 699, 395 };

/** The index of the named choice of exactly that size, or -1 when none has it. */
int ZfindPageSizeChoice(const ZPageSizeChoices& choices, int width, int height) noexcept;

//==============================================================================
// Static files of generated web panels, per target folder. Each file's bytes are the embedded
// resource named by ZtoResourceName of the entry ("ZButton.css" -> "ZButton_css").

inline constexpr const char* stylesFolder = "styles";
inline constexpr const char* javascriptFolder = "javascript";
inline constexpr const char* cgiFolder = "cgi";

inline constexpr std::array webPanelStyleFiles {
    "Dial10X.png",        "Dial1X.png",          "Dial5X.png",     "DialDown.png",    "DialUp.png",
    "HMeterMask.png",     "HorizontalThumb.png", "Image.png",      "RotateThumb.png", "ToggleButtonOff.png",
    "ToggleButtonOn.png", "VerticalThumb.png",   "VMeterMask.png", "ZButton.css",     "ZHome.css",
    "ZImage.css",         "ZLabel.css",          "ZMeter.css",     "ZOption.css",     "ZPresetButton.css",
    "ZRectangle.css",     "ZSlider.css",         "ZTextDial.css",  "ZTextBox.css",    "ZLed.css"
};
// Both cores: a page loads the one of its kind, and the text box's files, which every page loads.
inline constexpr std::array webPanelScriptFiles {
    "ZBaseCore.js",     "ZKelbrandorBaseCore.js", "ZButton.js", "ZImage.js",    "ZLabel.js", "ZMeter.js",  "ZOption.js",
    "ZPresetButton.js", "ZRectangle.js",          "ZSlider.js", "ZTextDial.js", "ZLed.js",   "ZTextBox.js"
};
inline constexpr std::array webPanelCgiFiles { "ZDSPRead.php", "ZDSPReadPage.php", "ZDSPUpdate.php",
                                               "ZDSPWrite.php", "ZLogin.php" };

inline constexpr std::array kelbrandorWebPanelStyleFiles {
    "Dial10X.png", "Dial1X.png", "Dial5X.png", "DialDown.png", "DialUp.png", "HMeterMask.png",
    "HorizontalThumb.png", "Image.png", "RotateThumb.png", "ToggleButtonOff.png", "ToggleButtonOn.png",
    "VerticalThumb.png", "VMeterMask.png", "ZButton.css", "ZHome.css", "ZImage.css", "ZLabel.css",
    "ZMeter.css", "ZOption.css", "ZPresetButton.css", "ZRectangle.css", "ZSlider.css", "ZTextDial.css",
    "ZTextBox.css", "ZLed.css" };
inline constexpr std::array kelbrandorWebPanelScriptFiles { "ZKelbrandorBaseCore.js", "ZButton.js", "ZImage.js",
                                                            "ZLabel.js", "ZMeter.js", "ZOption.js",
                                                            "ZPresetButton.js", "ZRectangle.js", "ZSlider.js",
                                                            "ZTextDial.js", "ZLed.js", "ZTextBox.js" };

//==============================================================================
// Device images and maker names.

using ZDanteManufacturerId = std::array<std::uint8_t, 8>;

struct ZDanteImageRow
{
    ZDanteManufacturerId manufacturerId;
    const char* imageName;
};

inline constexpr std::array<ZDanteImageRow, 9> danteDeviceImages { {
    { { 'Z', 'a', 'n', 'v', 'o', 'r', 0, 0 }, "device_dante_png" },
    { { 0, 0, 0, 'y', 'l', 'h', 's', 'A' }, "device_ashley_png" },
    { { 'Y', 'a', 'm', 'a', 'h', 'a', 0, 0 }, "device_yamaha_png" },
    { { 0, 0, 0, 0, 'e', 's', 'o', 'B' }, "device_bose_png" },
    { { 'R', 'D', 'L', 0, 0, 0, 0, 0 }, "device_rdl_png" },
    { { 'A', 's', 'h', 'l', 'y', 0, 0, 0 }, "device_ashley_png" },
    { { 'P', 'o', 'w', 'e', 'r', 's', 'f', 't' }, "device_powersoft_png" },
    { { 'A', 't', 't', 'e', 'r', 'o', 'T', 0 }, "device_atterotech_png" },
    { { 0, 0, 'y', 'a', 'r', 'r', 'A', 'K' }, "device_karray_png" },
} };

/** The image of the first row whose manufacturer id equals the given one; null for an id of all
    zeros or one that matches no row (the caller then uses its proxy's image). */
const char* ZfindDanteDeviceImage(const ZDanteManufacturerId& manufacturerId) noexcept;

// The default device image and the maker names of devices are in app/ZDefaultNames.h.
inline constexpr const char* danteDeviceImage = "device_dante_png";
inline constexpr const char* ip232DeviceImage = "device_ip232_png";
/** The maker's product-line name, the other manufacturer text that definitions carry. */
inline constexpr const char* ownProductLineName = "Dravik";

//==============================================================================
// Label tokens of expanded controls and the third-octave band labels of graphic equalisers.

inline constexpr const char* inputNumberToken = "#i";
inline constexpr const char* outputNumberToken = "#o";
inline constexpr const char* bandNumberToken = "#f";
inline constexpr const char* geqFrequencyLabel = "#GEQFrequency";

inline constexpr std::array geqBandLabels { "20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160",
                                            "200", "250", "315", "400", "500", "630", "800", "1K", "1.25K",
                                            "1.6K", "2K", "2.5K", "3.15K", "4K", "5K", "6.3K", "8K", "10K",
                                            "12.5K", "16K", "20K" };

/** The label of band b (from 0) of an equaliser with the given band count: entry 3b+2 for 10 bands,
    2b+1 for 15, b for 31, entry 0 ("20") for any other count or for a band beyond the equaliser. */
const char* ZgetGEQBandLabel(int band, int bandCount) noexcept;

//==============================================================================
// LED colours of touch-panel LEDs, by LED_COLOUR value. "Green" stands twice: a name chosen by the
// user gives the first equal entry, so index 7 is reached only through a loaded value.

inline constexpr std::array ledColourNames { "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Amber", "Green" };

/** The name of a stored LED_COLOUR value, or an empty text for a value outside the table. */
const char* ZgetLEDColourName(int index) noexcept;

/** The index of the first entry equal to the name, or -1 (the caller keeps its value). */
int ZfindLEDColourIndex(const juce::String& name) noexcept;

//==============================================================================
// Colour names.

inline constexpr const char* defaultComponentColour = "black";
inline constexpr const char* defaultTextColour = "white";
inline constexpr const char* defaultBorderColour = "darkslategrey";
inline constexpr std::array transparentColourNames { "transparentBlack", "transparentWhite", "transparent" };

/** True for an empty name and for the three transparent names, which views map to one fixed colour
    without looking the name up. */
bool ZisTransparentColourName(const juce::String& name) noexcept;

//==============================================================================
// IO type names by point type PT (0 to 20; 21 means no type).

inline constexpr std::array ioTypeNames { "Audio", "Logic", "Dante", "Net Logic", "Audio", "Logic", "Control",
                                          "Net Control", "Control", "Network", "RS232", "RS485", "POT",
                                          "Dante Detail", "H/W Audio", "H/W Logic", "H/W Control",
                                          "Controller Logic", "Controller Numeric", "Controller Byte Stream",
                                          "USB" };

/** The name of a point type, or an empty text for 21 (no type) and any other value outside 0..20. */
const char* ZgetIOTypeName(int pointType) noexcept;

//==============================================================================
// Repeat kinds of schedule entries, written as the TYPE of each "SCHEDULE" element.

inline constexpr std::array scheduleRepeatNames { "OneTime", "Daily", "Weekly", "Monthly", "Yearly" };

/** The name of a repeat kind, or an empty text outside 0..4. */
const char* ZgetScheduleRepeatName(int repeatKind) noexcept;

//==============================================================================
// Proxy action codes: 0 to 25 are "a" to "z", 26 to 41 are "A" to "P". A notification is the letter,
// "@" and a decimal number.

inline constexpr std::array proxyActionLetters { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                                 "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
                                                 "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                 "N", "O", "P" };
inline constexpr const char* actionCodeSeparator = "@";

/** The letter of an action code, or an empty text outside 0..41. */
const char* ZgetProxyActionLetter(int actionCode) noexcept;

//==============================================================================
// Fixed paths on Tolven-family devices.

inline constexpr const char* deviceReportPath = "/root/report";
inline constexpr const char* deviceProjectBackupPath = "/root/data/ProjectFileBackup.xml";
inline constexpr const char* deviceTouchConfigPath = "/root/data/ZTouchConfig.xml";
inline constexpr const char* deviceRuntimeLogPath = "/root/tmp/zanvor_runtime.log";
inline constexpr const char* deviceLogArchivePath = "/root/tmp/zanvor_log.tar.gz";

//==============================================================================
// Processor parts of DSP parameter identities, option-list separators and single texts.

inline constexpr const char* quarvineProcessorName = "CPU____0";
inline constexpr const char* tolvenProcessorName = "TOLCPU_0";

inline constexpr const char* optionBreakCharacter = ",";
inline constexpr const char* optionQuoteCharacter = "'";

/** The value that netlist writers give an empty text parameter. */
inline constexpr const char* emptyParameterText = " ";

/** An empty text for getters that have nothing to give; valid for the life of the program. */
const juce::String& ZgetEmptyText() noexcept;

/** Empty lists that getters return when the object owning the real list is absent. They are never
    changed; callers receive them by const reference. */
const juce::StringArray& ZgetEmptyTextList() noexcept;
const juce::Array<int>& ZgetEmptyNumberList() noexcept;
const juce::Array<juce::int64>& ZgetEmptyLongNumberList() noexcept;
const juce::MemoryBlock& ZgetEmptyByteBlock() noexcept;
} // namespace ZNameTables
