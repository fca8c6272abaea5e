#pragma once

#include "definitions/ZXMLKey.h"

/** The keys of control-panel files: panel containers, drawing elements and control widgets. */
namespace ZXMLKeys
{
/** Every control-panel container. */
namespace ControlPanelContainer
{
ZXML_KEY(PASSWORD) ZXML_KEY(AUTO_LOGOUT) ZXML_KEY(TIMEOUT_LOGOUT) ZXML_KEY(TIMEOUT_HOME) ZXML_KEY(TIMEOUT_TIME)
ZXML_KEY(BG_COLOR) ZXML_KEY(BG_IMAGE) ZXML_KEY(BG_IMAGE_DATA) ZXML_KEY(SYS)
}

namespace ControlPanelCANContainer { ZXML_KEY(BUS_ID) ZXML_KEY(RESOURCE) }

namespace ControlPanelWebContainer
{
ZXML_KEY(PANEL_TYPE)
}

/** The label reads NAME when it has no LABEL_TEXT: older files kept the text there. */
namespace DrawingLabelComponent
{
ZXML_KEY(LABEL_TEXT) ZXML_KEY(DYNAMIC_LABEL_TEXT) ZXML_KEY(NAME)
}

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
// clang-format off
ZXML_KEY(THIRD_PARTY) ZXML_KEY(GENERIC) ZXML_KEY(LUA_DRIVER) ZXML_KEY(KELBRANDOR) ZXML_KEY(SHOW_UNIT)
ZXML_KEY(MAX) ZXML_KEY(MIN) ZXML_KEY(STEP) ZXML_KEY(VALUE) ZXML_KEY(CTRL_DESC) ZXML_KEY(NON_CONTROLLABLE)
ZXML_KEY(ONLINE_DISABLE) ZXML_KEY(USE_AUX) ZXML_KEY(ALWAYS_ONLINE) ZXML_KEY(NET_DELAY)
ZXML_KEY(TO_ALL_DEVICES) ZXML_KEY(ALL_DEVICE_ID) ZXML_KEY(ALL_DSP_TYPE) ZXML_KEY(GRAPH_TYPE) ZXML_KEY(DEVICE_PERM_ID)

/** The range and value texts an export writes for the device's tools (never read back). */
ZXML_KEY(D_MAX) ZXML_KEY(D_MIN) ZXML_KEY(D_STEP) ZXML_KEY(UNIT) ZXML_KEY(PRECISION) ZXML_KEY(MAP_STR)

/** The older spelling of THIRD_PARTY, still read; the key macro cannot spell a name that begins
    with a digit. */
inline constexpr ZXMLKey OLDER_3RD_PARTY { "3RD_PARTY", " 3RD_PARTY=\"" };

/** The key of the value text of raw value n is this piece followed by n in decimal ("STR_12"). */
inline constexpr const char* valueTextPiece = "STR_";
}
// clang-format on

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
} // namespace ZXMLKeys
