#pragma once

#include <juce_core/juce_core.h>

/** The fixed list of time zones offered on the network setup page of devices.

    Each row pairs a display name with a daylight-saving flag and the POSIX TZ text that goes to the
    device. The rows are kept exactly as devices and saved settings know them, including texts that
    a POSIX reader refuses (ZisValidPosixTZText tells them apart). Row 0, "Custom TimeZone", stands
    for any zone not in the list. The table is constant; any thread may read it.
*/
constexpr int ZNUM_TIME_ZONES = 100;

/** One row: display name, DST flag ("true", "none" or "custom") and TZ text (empty in row 0). */
struct ZTimeZone
{
    const char* displayName;
    const char* dstFlag;
    const char* tzText;
};

/** The row; an empty row (all texts empty) for a number outside 0..99. */
const ZTimeZone& ZgetTimeZone(int row) noexcept;

/** True when the row's DST flag is "true"; false for a number outside 0..99. */
bool ZisTimeZoneDaylightSaving(int row) noexcept;

/** The row's TZ text; empty for a number outside 0..99. */
const char* ZgetTimeZoneTZText(int row) noexcept;

/** The first row from 1 to 99 whose TZ text equals the text exactly; 0 for an empty text or when
    none matches. */
int ZfindTimeZoneByTZText(const juce::String& tzText) noexcept;

/** A POSIX TZ text taken apart: standard name and offset, and the daylight part when there is one.
    Offsets are in seconds west of Greenwich, as the TZ text writes them. */
struct ZPosixTimeZone
{
    juce::String standardName;
    int standardOffset = 0;
    bool hasDaylight = false;
    juce::String daylightName;
    int daylightOffset = 0;
    bool hasRule = false;
};

/** Parses a POSIX TZ text (std offset [dst [offset] [,start[/time],end[/time]]]). False for a
    text that a POSIX reader would not accept; `zone` is then unspecified. */
bool ZparsePosixTZText(const juce::String& text, ZPosixTimeZone& zone);

/** True when the text is a POSIX TZ text that the C library reads as written. */
bool ZisValidPosixTZText(const juce::String& text);
