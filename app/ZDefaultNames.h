#pragma once

/** Fixed names that devices, panels and pin views fall back on. */

/** The image resource of a physical device that has no definition or proxy to ask. */
inline constexpr const char* ZDEFAULT_DEVICE_IMAGE = "device_default_png";

/** The maker name of the maker's own device families (and always of serial-to-IP bridges). */
inline constexpr const char* ZOWN_MAKER_NAME = "Zanvor";

/** The maker name of a device that cannot tell its maker. */
inline constexpr const char* ZUNKNOWN_MAKER_NAME = "Unknown";

/** The name of the first page of a control-panel device and of a new page in the page editor. */
inline constexpr const char* ZFIRST_PAGE_NAME = "Page 1";

/** The labels drawn in the boxes of physical pins. */
inline constexpr const char* ZAUDIO_PIN_LABEL = "A";
inline constexpr const char* ZCONTROL_PIN_LABEL = "GC";
inline constexpr const char* ZLOGIC_PIN_LABEL = "G";
