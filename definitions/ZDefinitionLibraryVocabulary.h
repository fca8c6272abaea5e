#pragma once

#include "definitions/ZXMLVocabulary.h"

/** The element tags and attribute keys of definition library files (the embedded libraries, the
    user files in "ConfigXML" and the device part of Lua driver files).

    Keys are case-sensitive and spelt exactly as the files hold them (AFFELIATES stays misspelt).
    Element tags are matched without regard to case, as the framework's tag test does. Keys that are
    built from a number ("G_0_T_4_IN", "IOCARD_5", "STR_12") have their fixed pieces here and are
    composed by the readers.
*/
namespace ZDefinitionKeys
{
#define ZDEF_KEY(key) inline constexpr ZXMLKey key { #key, " " #key "=\"" };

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
