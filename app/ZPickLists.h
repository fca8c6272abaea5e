#pragma once

#include <juce_core/juce_core.h>

#include <span>

/** Fixed pick lists shared by several screens: the date and time cells of the scheduler, the dB
    ranges and frequency axis of the response graph, option lists of device setup pages and the
    layouts of CAN panels. All lists are constant; any thread may read them.
*/

/** One row of a combo box: the text shown and its item id. */
struct ZPickListItem
{
    const char* text;
    int id;
};

/** The item id of "N/A" in the scheduler lists. */
constexpr int ZNOT_APPLICABLE_ITEM_ID = 9999;

//==============================================================================
/** Scheduler cells. Years 2015 to 2064 (id = the year), months "Jan" to "Dec" (1 to 12), days
    "1" to "31", hours "00" to "23" (id = hour + 1), minutes "00" to "59" (id = minute + 1), each
    followed by "N/A"; repeat types "One Time" ... "Yearly" (1 to 5). */
std::span<const ZPickListItem> ZgetSchedulerYears() noexcept;
std::span<const ZPickListItem> ZgetSchedulerMonths() noexcept;
std::span<const ZPickListItem> ZgetSchedulerDays() noexcept;
std::span<const ZPickListItem> ZgetSchedulerHours() noexcept;
std::span<const ZPickListItem> ZgetSchedulerMinutes() noexcept;
std::span<const ZPickListItem> ZgetSchedulerRepeats() noexcept;

//==============================================================================
/** A row of a response-graph range box: its text and dB value. The item id is the row + 1. */
struct ZdBRangeItem
{
    const char* text;
    int dB;
};

/** "+80dB" down to "  0dB" (nine rows) and "-10dB" down to "-80dB" (eight rows). */
std::span<const ZdBRangeItem> ZgetGraphUpperRanges() noexcept;
std::span<const ZdBRangeItem> ZgetGraphLowerRanges() noexcept;

/** The item id to select for a bound: the last row whose value is at least the bound; item 4
    ("+50dB") or 3 ("-30dB") when no row is. */
int ZselectGraphUpperRangeItem(double upperBound) noexcept;
int ZselectGraphLowerRangeItem(double lowerBound) noexcept;

/** The logarithmic frequency axis of the response graph, 20 Hz to 20 kHz. */
struct ZFrequencyAxis
{
    double logMaximum; ///< log10(20000)
    double logMinimum; ///< log10(20)
    double logSpan;    ///< their difference, 3 decades
};
const ZFrequencyAxis& ZgetGraphFrequencyAxis() noexcept;

//==============================================================================
/** Option lists of device setup pages; the item id is the row + 1. The sampling-rate row is the
    device's sampling-rate index. */
std::span<const char* const> ZgetDSPSamplingRateNames() noexcept;
std::span<const char* const> ZgetBluetoothProfileNames() noexcept;
std::span<const char* const> ZgetBluetoothPairingModeNames() noexcept;
std::span<const char* const> ZgetUSBAudioModeNames() noexcept;

/** The sampling-rate name of an index, or an empty text outside the list. */
const char* ZgetDSPSamplingRateName(int samplingRateIndex) noexcept;

/** Put after a module's name when the device's sampling rate does not allow the module. */
inline constexpr const char* ZNOT_SUPPORTED_FOR_SAMPLING_RATE_TEXT = " is not supported for device sampling rate : ";

//==============================================================================
/** CAN panel layouts: the names shown and the panel template resource of each (item id = row + 1). */
constexpr int ZNUM_CAN_PANEL_LAYOUTS = 3;
const char* ZgetCANPanelLayoutName(int row) noexcept;
const char* ZgetCANPanelLayoutResource(int row) noexcept;

/** The item id (1 to 3) whose template resource equals the name; 0 when none does. */
int ZfindCANPanelLayoutItem(const juce::String& resourceName) noexcept;
