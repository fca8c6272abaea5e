#pragma once

#include "app/ZXMLFile.h"

#include <juce_core/juce_core.h>

#include <concepts>
#include <type_traits>

/** One attribute key of the project, schematic, panel and device files.

    `name` is the plain key that readers look up through the framework's XML parser; `prefix` is
    the ready-made start of the written attribute: a blank, the key, "=" and a double quote. A
    writer appends the value text and ZXMLKeys::closingQuote. Both are compile-time constants, so
    they exist before any code runs, never change, may be read from any thread and cost nothing to
    copy.

    Keys are case-sensitive and letter for letter what the files hold, misspellings included
    (GARPH_MIN, Phatom): renaming one loses that value in every existing file.
*/
struct ZXMLKey
{
    const char* name;
    const char* prefix;

    /** Lets a key be passed where the framework takes an attribute name. */
    operator juce::StringRef() const noexcept { return juce::StringRef(name); }
};

// The identifier is the key text, so the two can never drift apart.
#define ZXML_KEY(key) inline constexpr ZXMLKey key { #key, " " #key "=\"" };

/** The attribute vocabulary, grouped by the classes that write the keys. Where several writer
    families write the same key, each family has its own constant of identical text. */
namespace ZXMLKeys
{
inline constexpr const char* blank = " ";
inline constexpr const char* equalsQuote = "=\"";
inline constexpr const char* closingQuote = "\"";

/** Pieces of keys that carry a number: link waypoints (" P" n "X=\"") and the custom point counts of
    module components (" U_IN_" kind "=\""). */
inline constexpr const char* waypointPiece = " P";
inline constexpr const char* waypointXPiece = "X=\"";
inline constexpr const char* waypointYPiece = "Y=\"";
inline constexpr const char* customInputCountPiece = " U_IN_";
inline constexpr const char* customOutputCountPiece = " U_OUT_";

namespace BaseObject { ZXML_KEY(DEF_ID) }

namespace Component
{
ZXML_KEY(COMP_ID) ZXML_KEY(DISPLAY_ORDER) ZXML_KEY(NON_EDITABLE) ZXML_KEY(O_MODEL) ZXML_KEY(O_MANUFACTURER)
}

namespace NamedComponent { ZXML_KEY(NAME) }

namespace SizableComponent
{
ZXML_KEY(X) ZXML_KEY(Y) ZXML_KEY(WIDTH) ZXML_KEY(HEIGHT) ZXML_KEY(COMP_COLOR) ZXML_KEY(BORDER_COLOR)
ZXML_KEY(TEXT_COLOR) ZXML_KEY(F_SIZE) ZXML_KEY(CONTAINER_WIDTH) ZXML_KEY(CONTAINER_HEIGHT)
}

namespace ExpandableComponent
{
ZXML_KEY(DYN_MAX_OFFSET) ZXML_KEY(DYN_INPUT_MAX) ZXML_KEY(DYN_OUTPUT_MAX) ZXML_KEY(DYN_FREQ_MAX)
ZXML_KEY(DYN_INPUT_LABEL) ZXML_KEY(DYN_OUTPUT_LABEL) ZXML_KEY(HAS_DYN_NAME) ZXML_KEY(PER_INPUT)
ZXML_KEY(PER_OUTPUT) ZXML_KEY(PER_FREQUENCY) ZXML_KEY(PER_CARD) ZXML_KEY(CHANNEL_DIRECTION)
ZXML_KEY(MULTI_X_OFFSET) ZXML_KEY(MULTI_Y_OFFSET)
}

/** ZComponentEditingAttributes and ZContainerEditingAttributes. */
namespace EditingAttributes
{
ZXML_KEY(X) ZXML_KEY(Y) ZXML_KEY(WIDTH) ZXML_KEY(HEIGHT) ZXML_KEY(SCALE)
}

namespace ConnectivityComponent
{
ZXML_KEY(NUM_IN_IO) ZXML_KEY(NUM_OUT_IO) ZXML_KEY(CH_OFFSET_DONE) ZXML_KEY(IN_OFFSET) ZXML_KEY(OUT_OFFSET)
}

namespace ModuleConnectivityComponent { ZXML_KEY(NUM_IN) ZXML_KEY(NUM_OUT) }

/** Every input and output point. */
namespace IO
{
ZXML_KEY(LBL) ZXML_KEY(BLBL) ZXML_KEY(GT) ZXML_KEY(GI) ZXML_KEY(PT) ZXML_KEY(IO) ZXML_KEY(NU)
}

namespace SystemNetworkAudioIO { ZXML_KEY(DANTE_IDX) }

/** ZDeviceIOCard: counts per card kind position n, keyed TYPE_n_IN, _INOUTn_INOUT (older files
    also TYPE_n_INOUT) and TYPE_n_OUT; the card is written as its own element. */
namespace DeviceIOCard
{
inline constexpr const char* element = "DEVICE_IO_CARD";
inline constexpr const char* typePiece = "TYPE_";
inline constexpr const char* inputSuffix = "_IN";
inline constexpr const char* outputSuffix = "_OUT";
inline constexpr const char* inOutPiece = "_INOUT";
}

/** ZCardConnectivityComponent: slot card names are keyed CARD_NAME_ and the slot index 0 to 23. */
namespace CardConnectivityComponent
{
ZXML_KEY(DANTE_OPTION_NAME) ZXML_KEY(DANTE_NUM_PTS) ZXML_KEY(NET_LOGIC_NUM_PTS) ZXML_KEY(NET_CONTROL_NUM_PTS)
inline constexpr const char* cardNamePiece = "CARD_NAME_";
}

/** Every link kind; the waypoint keys P0X ... P5Y are built from the pieces above. */
namespace Link
{
ZXML_KEY(B) ZXML_KEY(SRCID) ZXML_KEY(DSTID) ZXML_KEY(SRCIDX) ZXML_KEY(DSTIDX) ZXML_KEY(SX) ZXML_KEY(SY)
ZXML_KEY(EX) ZXML_KEY(EY) ZXML_KEY(T) ZXML_KEY(TAG) ZXML_KEY(TAG_N)
}

namespace SystemLink
{
ZXML_KEY(CABLE) ZXML_KEY(CABLE_TYPE) ZXML_KEY(CABLE_LENGTH) ZXML_KEY(CABLE_DESC) ZXML_KEY(CABLE_COLOR)
}

namespace ProjectContainer
{
ZXML_KEY(POWERON_PRESET) ZXML_KEY(PROJECT_TYPE) ZXML_KEY(PROJECT_ID) ZXML_KEY(COMPANY_NAME) ZXML_KEY(COMPANY_ADDRESS)
ZXML_KEY(AUTHOR) ZXML_KEY(DESC) ZXML_KEY(NOTE) ZXML_KEY(KEY)
}

namespace ProjectPresetContainer { ZXML_KEY(LAST_ONLINE) ZXML_KEY(LAST_OFFLINE) }

namespace ProjectPreset { ZXML_KEY(NAME) ZXML_KEY(ID) ZXML_KEY(NOMUTE) }

namespace ProjectScheduleComponent { ZXML_KEY(PRESET_ID) ZXML_KEY(DATETIME) ZXML_KEY(END_DATE) ZXML_KEY(TYPE) }

namespace ProjectThirdPartyControlComponent { ZXML_KEY(PRECISION) }

/** DSP parameter identities (the DSP_CONTROL element, and the same attributes wherever an identity
    writes itself into another element: 3rd-party control entries, module values), current and
    older key forms. Module and parameter addresses write these keys for every identity family. */
namespace DSPParameterID
{
inline constexpr const char* element = "DSP_CONTROL";
ZXML_KEY(DESC_NAME)
ZXML_KEY(TOL_PROC_T) ZXML_KEY(DSP_TYPE) ZXML_KEY(MN) ZXML_KEY(MID) ZXML_KEY(DEVICE_PHYSICAL_ID) ZXML_KEY(DEVICE_PERM_ID)
ZXML_KEY(MT) ZXML_KEY(C) ZXML_KEY(A) ZXML_KEY(P) ZXML_KEY(MOD_DEF_NAME) ZXML_KEY(MOD_ID) ZXML_KEY(DEV_ID)
ZXML_KEY(MOD_TYPE) ZXML_KEY(CHNL_ID) ZXML_KEY(AUX_ID) ZXML_KEY(PARAM_ID)
}

/** The control descriptor of Kelbrandor parameter identities (the KELBRANDOR_CONTROL element; its
    module address uses the DSPParameterID keys). */
namespace KelbrandorParameterID
{
inline constexpr const char* element = "KELBRANDOR_CONTROL";
ZXML_KEY(INST) ZXML_KEY(MOD) ZXML_KEY(CTL_NAME) ZXML_KEY(HANDLE) ZXML_KEY(MASK) ZXML_KEY(OFFSET)
}

/** The record of what a response graph shows (the GRAPH_CONTROL element), with the older per-filter
    keys of high-pass and low-pass graphs that are only read. */
namespace GraphControlParameters
{
inline constexpr const char* element = "GRAPH_CONTROL";
ZXML_KEY(GRAPH_TYPE) ZXML_KEY(GRAPH_MODULE_ID) ZXML_KEY(GRAPH_MODULE_DEF_NAME) ZXML_KEY(GRAPH_GAIN_PARAM_ID)
ZXML_KEY(GRAPH_FREQ_PARAM_ID) ZXML_KEY(GRAPH_BAND_PARAM_ID) ZXML_KEY(GRAPH_SLOPE_PARAM_ID) ZXML_KEY(GRAPH_ANGLE_PARAM_ID)
ZXML_KEY(GRAPH_BYPASS_PARAM_ID) ZXML_KEY(GRAPH_TYPE_PARAM_ID) ZXML_KEY(GRAPH_NUM_BAND)
ZXML_KEY(GRAPH_HP_FREQ_PARAM_ID) ZXML_KEY(GRAPH_HP_SLOPE_PARAM_ID) ZXML_KEY(GRAPH_HP_BYPASS_PARAM_ID)
ZXML_KEY(GRAPH_HP_TYPE_PARAM_ID) ZXML_KEY(GRAPH_LP_FREQ_PARAM_ID) ZXML_KEY(GRAPH_LP_SLOPE_PARAM_ID)
ZXML_KEY(GRAPH_LP_BYPASS_PARAM_ID) ZXML_KEY(GRAPH_LP_TYPE_PARAM_ID)
}

/** The raw 3rd-party parameter identity (ZDSP3rdPartyParameterID), element THIRD_PARTY_CONTROL of a
    control widget. */
namespace ThirdPartyParameterID
{
inline constexpr const char* element = "THIRD_PARTY_CONTROL";
ZXML_KEY(IP) ZXML_KEY(PORT) ZXML_KEY(TRANSPORT) ZXML_KEY(TCP_KEEP) ZXML_KEY(PERIODIC_READ) ZXML_KEY(CHECK_SUM)
ZXML_KEY(CHECK_SUM_START) ZXML_KEY(CHECK_SUM_LENGTH) ZXML_KEY(WRITE_ENABLE) ZXML_KEY(READ_ENABLE) ZXML_KEY(STRING_FORMAT)
ZXML_KEY(VALUE_FORMAT) ZXML_KEY(DSP_MAX) ZXML_KEY(DSP_MIN) ZXML_KEY(DSP_DECIMAL) ZXML_KEY(DSP_UNIT) ZXML_KEY(START_TYPE)
ZXML_KEY(START_RAW) ZXML_KEY(END_TYPE) ZXML_KEY(END_RAW) ZXML_KEY(WRITE_RAW) ZXML_KEY(WRITE_VALUE_START)
ZXML_KEY(WRITE_VALUE_LENGTH) ZXML_KEY(READ_RAW) ZXML_KEY(READ_RESULT_RAW) ZXML_KEY(READ_RESULT_VALUE_START)
ZXML_KEY(READ_RESULT_VALUE_LENGTH)
}

/** The parameter identity of a generic-protocol device (ZDSPGenericParameterID), element
    GENERIC_CONTROL; its key values follow as KEY_ATTR children (AttributeValueList). */
namespace GenericParameterID
{
inline constexpr const char* element = "GENERIC_CONTROL";
ZXML_KEY(IP) ZXML_KEY(PERIODIC_READ) ZXML_KEY(DEVICE_PERM_ID) ZXML_KEY(PROTOCOL) ZXML_KEY(WRITE_MSG_ID)
ZXML_KEY(WRITE_REPLY_ID) ZXML_KEY(READ_MSG_ID) ZXML_KEY(READ_REPLY_ID) ZXML_KEY(DSP_MAX) ZXML_KEY(DSP_MIN)
ZXML_KEY(DSP_DECIMAL) ZXML_KEY(DSP_UNIT)
}

namespace SchematicContainer
{
ZXML_KEY(DSP_TYPE) ZXML_KEY(NUM_DSP_CORE) ZXML_KEY(SAMPLING_RATE) ZXML_KEY(MIPS)
ZXML_KEY(Memory1) ZXML_KEY(Memory2) ZXML_KEY(Memory3) ZXML_KEY(Memory4) ZXML_KEY(Memory5)
ZXML_KEY(Memory6) ZXML_KEY(Memory7) ZXML_KEY(AUDIO_IO_BUFFER) ZXML_KEY(LOGIC_IO_BUFFER) ZXML_KEY(Phatom)
}

namespace ControlSchematicContainer { ZXML_KEY(MAX_IO_BUF) }

namespace KelbrandorSchematicContainer { ZXML_KEY(PURE_AW) }

/** Every control-panel container. */
namespace ControlPanelContainer
{
ZXML_KEY(PASSWORD) ZXML_KEY(AUTO_LOGOUT) ZXML_KEY(TIMEOUT_LOGOUT) ZXML_KEY(TIMEOUT_HOME) ZXML_KEY(TIMEOUT_TIME)
ZXML_KEY(BG_COLOR) ZXML_KEY(BG_IMAGE) ZXML_KEY(BG_IMAGE_DATA) ZXML_KEY(SYS)
}

namespace ControlPanelCANContainer { ZXML_KEY(BUS_ID) ZXML_KEY(RESOURCE) }

/** ZTolvenDSPDevice and ZTolvenZWPIODevice. */
namespace TolvenDSPDevice
{
ZXML_KEY(WEB_OPTION) ZXML_KEY(SCHEDULE_OPTION) ZXML_KEY(CONTROLLER_OPTION) ZXML_KEY(ZTOUCH_ID)
}

/** ZTolvenControlDevice and ZLobrateControlDevice. */
namespace TolvenControlDevice
{
ZXML_KEY(PASSWORD) ZXML_KEY(LOAD_PASSWORD) ZXML_KEY(ACCESS_PASSWORD) ZXML_KEY(ACCESS_TIMEOUT) ZXML_KEY(SCREEN_MENU)
}

/** ZZwallDevice and ZZWPMertoDevice. */
namespace ZwallDevice { ZXML_KEY(PASSWORD) ZXML_KEY(CTRL_PASSWORD) ZXML_KEY(LOGO) ZXML_KEY(LOGO_DATA) }

namespace CompilableComponent { ZXML_KEY(DSP_TYPE) }

namespace DSPCompilableComponent { ZXML_KEY(CORE) ZXML_KEY(MIPS) ZXML_KEY(Memory) }

namespace DSPModuleComponent { ZXML_KEY(NUM_FRQ) ZXML_KEY(INVALID) }

namespace AWDSPModuleComponent { ZXML_KEY(NUM_CH) }

/** Every physical IO card block. */
namespace DSPPhysicalIOCardComponent
{
ZXML_KEY(Slot) ZXML_KEY(PointsPerCard) ZXML_KEY(NameOverride) ZXML_KEY(TypeOrder)
}

namespace DSPComponentEditingAttributes
{
ZXML_KEY(GRAPH_MAX) ZXML_KEY(GARPH_MIN) ZXML_KEY(GRAPH_SHOW_MAG) ZXML_KEY(GRAPH_SHOW_PHASE)
}

namespace DSP3rdPartyControlList { ZXML_KEY(MAX_CONFIG) }

/** A 3rd-party control entry of a DSP module (element DSP_3RD_PARTY). */
namespace DSP3rdPartyEntry { ZXML_KEY(N) }

/** ZModulePreset and ZModuleParamCopyBuffer. */
namespace ModulePreset { ZXML_KEY(ID) }

/** ZZanvorModuleValue and ZAWModuleValue: one parameter value in a preset. */
namespace ModuleValue { ZXML_KEY(VT) ZXML_KEY(V) }

/** Every control-logic block. */
namespace CTLCompilableComponent { ZXML_KEY(DYNAMIC_ID) }

namespace CTLModuleComponent { ZXML_KEY(COMPILED_ID) }

namespace CTLIOModuleComponent
{
ZXML_KEY(UI_MAX) ZXML_KEY(UI_MIN) ZXML_KEY(UI_STEP) ZXML_KEY(DSP_MAX) ZXML_KEY(DSP_MIN)
}

namespace DrawingLabelComponent { ZXML_KEY(LABEL_TEXT) ZXML_KEY(DYNAMIC_LABEL_TEXT) }

namespace DrawingLineComponent { ZXML_KEY(LINE_THICKNESS) ZXML_KEY(LINE_TYPE) }

namespace DrawingRectangleComponent { ZXML_KEY(LINE_THICKNESS) ZXML_KEY(FILL_AREA) }

namespace DrawingEllipseComponent { ZXML_KEY(LINE_THICKNESS) ZXML_KEY(FILL_AREA) }

namespace DrawingImageComponent { ZXML_KEY(IMAGE) ZXML_KEY(IMAGE_DATA) ZXML_KEY(SYS) }

/** ZDrawingPageButtonComponent and the page and panel logout buttons. */
namespace DrawingPageButtonComponent
{
ZXML_KEY(BUTTON_TYPE) ZXML_KEY(PAGE_NAME) ZXML_KEY(NAME) ZXML_KEY(IMAGE) ZXML_KEY(IMAGE_DATA) ZXML_KEY(SYS)
}

namespace DrawingWebBrowserComponent
{
ZXML_KEY(WEB_URL) ZXML_KEY(WEB_MENU) ZXML_KEY(WEB_RELOAD) ZXML_KEY(WEB_BACK) ZXML_KEY(WEB_FORWARD)
}

/** Every control-panel widget. */
namespace ControlBaseComponent
{
ZXML_KEY(THIRD_PARTY) ZXML_KEY(GENERIC) ZXML_KEY(LUA_DRIVER) ZXML_KEY(KELBRANDOR) ZXML_KEY(SHOW_UNIT)
ZXML_KEY(MAX) ZXML_KEY(MIN) ZXML_KEY(STEP) ZXML_KEY(VALUE) ZXML_KEY(CTRL_DESC) ZXML_KEY(NON_CONTROLLABLE)
ZXML_KEY(ONLINE_DISABLE) ZXML_KEY(USE_AUX) ZXML_KEY(ALWAYS_ONLINE) ZXML_KEY(NET_DELAY)
ZXML_KEY(TO_ALL_DEVICES) ZXML_KEY(ALL_DEVICE_ID) ZXML_KEY(ALL_DSP_TYPE)
}

namespace ControlButtonComponent
{
ZXML_KEY(BUTTON_TEXT) ZXML_KEY(BUTTON_ON_TEXT) ZXML_KEY(BUTTON_OFF_COLOR) ZXML_KEY(BUTTON_IMG_NAME)
ZXML_KEY(BUTTON_ON_IMG_NAME) ZXML_KEY(BUTTON_IMG_DATA) ZXML_KEY(BUTTON_ON_IMG_DATA) ZXML_KEY(IMG_SYS)
ZXML_KEY(ON_IMG_SYS) ZXML_KEY(BUTTON_TYPE) ZXML_KEY(NAME) ZXML_KEY(REVERSE) ZXML_KEY(BUTTON_MIN_HOLD_TIME)
ZXML_KEY(BUTTON_REPEAT_TIME) ZXML_KEY(DEF_NAME)
}

namespace ControlDialComponent
{
ZXML_KEY(DIAL_TYPE) ZXML_KEY(MAX_LABEL) ZXML_KEY(MIN_LABEL) ZXML_KEY(OPTION_LABEL) ZXML_KEY(RADIO_LABEL)
ZXML_KEY(KNOB_COLOR) ZXML_KEY(RAIL_COLOR) ZXML_KEY(NO_TEXT_INPUT) ZXML_KEY(CTL_REMAP) ZXML_KEY(CTL_REMAP_MAX)
ZXML_KEY(CTL_REMAP_MIN) ZXML_KEY(CTL_REMAP_DEC) ZXML_KEY(CTL_REMAP_UNIT) ZXML_KEY(DEF_NAME)
}

namespace ControlLedComponent { ZXML_KEY(THRESHOLD) ZXML_KEY(LED_COLOR) ZXML_KEY(REVERSE) }

namespace ControlMeterComponent
{
ZXML_KEY(NUM_LED) ZXML_KEY(METER_TYPE) ZXML_KEY(LED_COLOR) ZXML_KEY(LED_OFF_COLOR) ZXML_KEY(MAX_LABEL)
ZXML_KEY(MIN_LABEL) ZXML_KEY(DEF_NAME)
}

namespace ControlTouchPanelLEDComponent { ZXML_KEY(LED_ID) ZXML_KEY(LED_LABEL) ZXML_KEY(LED_COLOUR) }

namespace ControlZWallControlComponent
{
ZXML_KEY(CONTROLLER_ID) ZXML_KEY(ZWALL_LABEL) ZXML_KEY(REVERSE) ZXML_KEY(ACTION_TYPE) ZXML_KEY(TOGGLE_ON_TEXT)
ZXML_KEY(TOGGLE_OFF_TEXT) ZXML_KEY(ADVANCE) ZXML_KEY(LABEL_IMAGE) ZXML_KEY(IMAGE) ZXML_KEY(IMAGE_DATA)
ZXML_KEY(SLIDER_TIMEOUT) ZXML_KEY(OPT_STR)
}

/** ZControlMiniControlComponent and ZControlMiniDialComponent. */
namespace ControlMiniControlComponent { ZXML_KEY(CONTROLLER_ID) ZXML_KEY(MINI_LABEL) }

namespace ControlMiniButtonComponent { ZXML_KEY(REVERSE) ZXML_KEY(AS_ACTION) }

/** CAN buttons and dials. */
namespace ControlCANControlComponent { ZXML_KEY(CONTROL_ID) }

namespace ControlPresetButtonComponent { ZXML_KEY(PRESET_NAME) ZXML_KEY(PRESET_ID) }

namespace ControlCTLTextBoxComponent { ZXML_KEY(TEXT_VT) ZXML_KEY(HEX_CONV) ZXML_KEY(MAX_ASCII) }

namespace ControlCTLTextEditorComponent { ZXML_KEY(LOAD_FILE) }

//==============================================================================
// Element tags and the keys that elements of this family write outside the shared attribute form.

/** The editing attributes element of a container or module. */
inline constexpr const char* EDIT_ATTR = "EDIT_ATTR";

/** The typed value list: one element per value, with its kind T and its text form V. The key fields
    of a generic parameter identity use the same shape under KEY_ATTR. */
namespace AttributeValueList
{
inline constexpr const char* DEV_ATTR = "DEV_ATTR";
inline constexpr const char* KEY_ATTR = "KEY_ATTR";
ZXML_KEY(T) ZXML_KEY(V)
}
} // namespace ZXMLKeys

#undef ZXML_KEY

//==============================================================================
/** The written form of one attribute: prefix, value text, closing quote. Texts are escaped for XML
    (ZescapeXML); numbers are written in decimal without escaping; flags as "TRUE" or "FALSE". */
juce::String ZattributeText(const ZXMLKey& key, const juce::String& text);
juce::String ZattributeText(const ZXMLKey& key, const char* text);
juce::String ZattributeText(const ZXMLKey& key, bool flag);
juce::String ZattributeText(const ZXMLKey& key, double value);
juce::String ZattributeText(const ZXMLKey& key, juce::int64 value);
juce::String ZattributeText(const ZXMLKey& key, juce::uint64 value);

template <std::integral Integer>
    requires (! std::same_as<Integer, bool>)
juce::String ZattributeText(const ZXMLKey& key, Integer value)
{
    if constexpr (std::is_signed_v<Integer>)
        return ZattributeText(key, (juce::int64) value);
    else
        return ZattributeText(key, (juce::uint64) value);
}

/** A real number as files hold it: the shortest decimal text that reads back as the same number,
    independent of the locale ("0.5", "40", "-12.25", "1e+21"). */
juce::String ZrealToXMLText(double value);
juce::String ZrealToXMLText(float value);

/** Writes one attribute, the same bytes as ZattributeText, straight into the stream without
    building the attribute as a text first; false when the stream refused it. */
template <typename Value>
bool ZwriteAttribute(juce::OutputStream& stream, const ZXMLKey& key, const Value& value);

/** The value part of ZwriteAttribute, one overload per form of ZattributeText. */
bool ZwriteAttributeValue(juce::OutputStream& stream, const juce::String& text);
bool ZwriteAttributeValue(juce::OutputStream& stream, const char* text);
bool ZwriteAttributeValue(juce::OutputStream& stream, bool flag);
bool ZwriteAttributeValue(juce::OutputStream& stream, double value);
bool ZwriteAttributeValue(juce::OutputStream& stream, juce::int64 value);
bool ZwriteAttributeValue(juce::OutputStream& stream, juce::uint64 value);

template <std::integral Integer>
    requires (! std::same_as<Integer, bool>)
bool ZwriteAttributeValue(juce::OutputStream& stream, Integer value)
{
    if constexpr (std::is_signed_v<Integer>)
        return ZwriteAttributeValue(stream, (juce::int64) value);
    else
        return ZwriteAttributeValue(stream, (juce::uint64) value);
}

/** The prefix of a link waypoint key: " P" n "X=\"" (or Y), n from 0 to 5. */
juce::String ZwaypointKeyPrefix(int waypoint, bool xCoordinate);

/** The plain waypoint key that readers look up: "P" n "X" (or Y). */
juce::String ZwaypointKeyName(int waypoint, bool xCoordinate);

/** The prefix of a custom point-count key of a module component: " U_IN_" k "=\"" (or U_OUT_). */
juce::String ZcustomPointCountKeyPrefix(bool input, int pointKind);

/** The plain custom point-count key: "U_IN_" k (or U_OUT_). */
juce::String ZcustomPointCountKeyName(bool input, int pointKind);

/** The prefix of a key whose text the writer builds itself (a blank, the key, "=\""). */
juce::String ZcomposedKeyPrefix(const juce::String& keyText);

//==============================================================================
template <typename Value>
bool ZwriteAttribute(juce::OutputStream& stream, const ZXMLKey& key, const Value& value)
{
    return ZwriteASCII(key.prefix, stream) && ZwriteAttributeValue(stream, value)
        && ZwriteASCII(ZXMLKeys::closingQuote, stream);
}

//==============================================================================
/** Element names and attribute keys of the object model's part of the project file: document
    texts, the child-type refinement of containers, the older point and link elements and the
    numbered display-name keys. */
namespace ZModelXML
{
#define ZMODEL_XML_KEY(key) inline constexpr ZXMLKey key { #key, " " #key "=\"" };

/** ZDocumentContainer. */
namespace DocumentContainer { ZMODEL_XML_KEY(DOC_TITLE) ZMODEL_XML_KEY(DOC_NUMBER) ZMODEL_XML_KEY(DOC_DATE) }

/** Read by containers to refine the type of a system Dante point child. */
namespace ContainerChild { ZMODEL_XML_KEY(DEF_NAME) }

#undef ZMODEL_XML_KEY

/** ZExpandableComponent: DYN_NAME_ followed by the name's index, 0 to 256. */
inline constexpr const char* dynamicNamePiece = "DYN_NAME_";

/** Channel direction texts of expandable components. */
inline constexpr const char* verticalDirection = "Vertical";
inline constexpr const char* horizontalDirection = "Horizontal";

/** Elements of the older file form: the points of a connectivity component as IN and OUT children,
    and links as LNK children of their source point. */
inline constexpr const char* oldInputPoint = "IN";
inline constexpr const char* oldOutputPoint = "OUT";
inline constexpr const char* oldLink = "LNK";

/** The element suffix of a link kind: prefix + "_LNK" (LA_LNK). */
inline constexpr const char* linkSuffix = "_LNK";

/** The Dante point refinements of container loading. */
inline constexpr int systemDantePointTypeA = 70015;
inline constexpr int systemDantePointTypeB = 70016;
inline constexpr int systemDanteTransmitterType = 70019;
inline constexpr int systemDanteReceiverType = 70020;
inline constexpr const char* danteTransmitterName = "SYSTEM_DANTE_IO_TRANSMITTER";
inline constexpr const char* danteReceiverName = "SYSTEM_DANTE_IO_RECEIVER";
} // namespace ZModelXML
