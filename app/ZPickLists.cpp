#include "app/ZPickLists.h"

#include <array>
#include <cmath>

namespace
{
/** Decimal texts of a run of numbers, built at compile time so the lists stay constant data. */
template <int First, int Count, int Width>
struct NumberTexts
{
    std::array<std::array<char, 8>, Count> texts {};

    constexpr NumberTexts()
    {
        for (int i = 0; i < Count; ++i)
        {
            int value = First + i;
            char digits[8] {};
            int length = 0;
            do
            {
                digits[length++] = (char) ('0' + value % 10);
                value /= 10;
            } while (value > 0);
            while (length < Width)
                digits[length++] = '0';
            for (int d = 0; d < length; ++d)
                texts[(size_t) i][(size_t) d] = digits[length - 1 - d];
        }
    }
};

/** The numbers' texts with ids (value + idOffset), then "N/A". */
template <int First, int Count, int Width, int IdOffset, const NumberTexts<First, Count, Width>& Texts>
constexpr auto makeNumberList()
{
    std::array<ZPickListItem, Count + 1> items {};
    for (int i = 0; i < Count; ++i)
        items[(size_t) i] = { Texts.texts[(size_t) i].data(), First + i + IdOffset };
    items[Count] = { "N/A", ZNOT_APPLICABLE_ITEM_ID };
    return items;
}

constexpr NumberTexts<2015, 50, 4> yearTexts;
constexpr NumberTexts<1, 31, 1> dayTexts;
constexpr NumberTexts<0, 24, 2> hourTexts;
constexpr NumberTexts<0, 60, 2> minuteTexts;

constexpr auto years = makeNumberList<2015, 50, 4, 0, yearTexts>();
constexpr auto days = makeNumberList<1, 31, 1, 0, dayTexts>();
constexpr auto hours = makeNumberList<0, 24, 2, 1, hourTexts>();
constexpr auto minutes = makeNumberList<0, 60, 2, 1, minuteTexts>();

constexpr std::array<ZPickListItem, 13> months { {
    { "Jan", 1 }, { "Feb", 2 }, { "Mar", 3 }, { "Apr", 4 }, { "May", 5 }, { "Jun", 6 }, { "Jul", 7 },
    { "Aug", 8 }, { "Sep", 9 }, { "Oct", 10 }, { "Nov", 11 }, { "Dec", 12 }, { "N/A", ZNOT_APPLICABLE_ITEM_ID },
} };

constexpr std::array<ZPickListItem, 5> repeats { {
    { "One Time", 1 }, { "Daily", 2 }, { "Weekly", 3 }, { "Monthly", 4 }, { "Yearly", 5 },
} };

constexpr std::array<ZdBRangeItem, 9> upperRanges { {
    { "+80dB", 80 }, { "+70dB", 70 }, { "+60dB", 60 }, { "+50dB", 50 }, { "+40dB", 40 },
    { "+30dB", 30 }, { "+20dB", 20 }, { "+10dB", 10 }, { "  0dB", 0 },
} };

constexpr std::array<ZdBRangeItem, 8> lowerRanges { {
    { "-10dB", -10 }, { "-20dB", -20 }, { "-30dB", -30 }, { "-40dB", -40 },
    { "-50dB", -50 }, { "-60dB", -60 }, { "-70dB", -70 }, { "-80dB", -80 },
} };

constexpr int upperFallbackItem = 4; // "+50dB"
constexpr int lowerFallbackItem = 3; // "-30dB"

int selectRangeItem(std::span<const ZdBRangeItem> rows, double bound, int fallback)
{
    int item = 0;
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].dB >= bound)
            item = (int) row + 1;
    return item > 0 ? item : fallback;
}

constexpr std::array<const char*, 3> samplingRates { "48KHz", "96KHz", "192KHz" };
constexpr std::array<const char*, 3> bluetoothProfiles { "HFP", "A2DP + AVRCP", "HFP + A2DP + AVRCP" };
constexpr std::array<const char*, 2> bluetoothPairingModes {
    "Manual - Always require pairing button press", "Reconnect - Allow reconnection from host device"
};
constexpr std::array<const char*, 3> usbAudioModes {
    "Speakerphone: Disable Computer AEC", "Speakerphone: Enabled Computer AEC", "Line In/Out"
};

constexpr std::array<const char*, ZNUM_CAN_PANEL_LAYOUTS> canLayoutNames { "4 Buttons 1 Knob", "4 Buttons", "1 Knob" };
constexpr std::array<const char*, ZNUM_CAN_PANEL_LAYOUTS> canLayoutResources { "CAN_S4K1_xml", "CAN_S4_xml", "CAN_K1_xml" };
} // namespace

std::span<const ZPickListItem> ZgetSchedulerYears() noexcept { return years; }
std::span<const ZPickListItem> ZgetSchedulerMonths() noexcept { return months; }
std::span<const ZPickListItem> ZgetSchedulerDays() noexcept { return days; }
std::span<const ZPickListItem> ZgetSchedulerHours() noexcept { return hours; }
std::span<const ZPickListItem> ZgetSchedulerMinutes() noexcept { return minutes; }
std::span<const ZPickListItem> ZgetSchedulerRepeats() noexcept { return repeats; }

std::span<const ZdBRangeItem> ZgetGraphUpperRanges() noexcept { return upperRanges; }
std::span<const ZdBRangeItem> ZgetGraphLowerRanges() noexcept { return lowerRanges; }

int ZselectGraphUpperRangeItem(double upperBound) noexcept
{
    return selectRangeItem(upperRanges, upperBound, upperFallbackItem);
}

int ZselectGraphLowerRangeItem(double lowerBound) noexcept
{
    return selectRangeItem(lowerRanges, lowerBound, lowerFallbackItem);
}

const ZFrequencyAxis& ZgetGraphFrequencyAxis() noexcept
{
    static const ZFrequencyAxis axis = [] {
        const double logMaximum = std::log10(20000.0);
        const double logMinimum = std::log10(20.0);
        return ZFrequencyAxis { logMaximum, logMinimum, logMaximum - logMinimum };
    }();
    return axis;
}

std::span<const char* const> ZgetDSPSamplingRateNames() noexcept { return samplingRates; }
std::span<const char* const> ZgetBluetoothProfileNames() noexcept { return bluetoothProfiles; }
std::span<const char* const> ZgetBluetoothPairingModeNames() noexcept { return bluetoothPairingModes; }
std::span<const char* const> ZgetUSBAudioModeNames() noexcept { return usbAudioModes; }

const char* ZgetDSPSamplingRateName(int samplingRateIndex) noexcept
{
    return (samplingRateIndex >= 0 && samplingRateIndex < (int) samplingRates.size())
               ? samplingRates[(size_t) samplingRateIndex]
               : "";
}

const char* ZgetCANPanelLayoutName(int row) noexcept
{
    return (row >= 0 && row < ZNUM_CAN_PANEL_LAYOUTS) ? canLayoutNames[(size_t) row] : "";
}

const char* ZgetCANPanelLayoutResource(int row) noexcept
{
    return (row >= 0 && row < ZNUM_CAN_PANEL_LAYOUTS) ? canLayoutResources[(size_t) row] : "";
}

int ZfindCANPanelLayoutItem(const juce::String& resourceName) noexcept
{
    for (int row = 0; row < ZNUM_CAN_PANEL_LAYOUTS; ++row)
        if (resourceName == canLayoutResources[(size_t) row])
            return row + 1;
    return 0;
}
