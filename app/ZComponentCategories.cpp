#include "app/ZComponentCategories.h"
#include "text/ZTextLookup.h"

#include <array>

namespace
{
// "CONFERENCING" stands twice (equipment and DSP modules) and text 64 twice (device and module
// mixers); the scan below decides which row counts.
constexpr std::array<ZComponentCategory, ZNUM_COMPONENT_CATEGORIES> categories { {
    { "Zanvor", 583, 10 }, // 0 "Zanvor"
    { "Dravik", 997, 11 }, // 1 "Dravik"
    { "TOLVEN", 86, 100 }, // 2 "Tolven Processors"
    { "Z2", 852, 101 }, // 3 "Z2 Processors"
    { "ZANVOR_IO", 819, 102 }, // 4 "I/O Expansion Frames"
    { "QUARVINE", 41, 103 }, // 5 "Quarvine Processors"
    { "VESK", 996, 104 }, // 6 "Vesk Processors"
    { "ORD", 45, 105 }, // 7 "Ord Processors"
    { "TAV", 49, 106 }, // 8 "Tav IO Box (Dante)"
    { "ZANVOR_ZP", 460, 107 }, // 9 "ZP/ZD Processors"
    { "PROCESSOR", 575, 108 }, // 10 "Processors"
    { "AUDIO_PROCESSOR", 724, 109 }, // 11 "Audio Processors"
    { "VIDEO_PROCESSOR", 725, 110 }, // 12 "Video Processors"
    { "DANTE_INTERFACE", 576, 111 }, // 13 "Dante Interface Devices"
    { "NETWORK_ENDPOINT", 982, 112 }, // 14 "Network Endpoints"
    { "MIXING_DEVICE", 64, 113 }, // 15 "Mixers"
    { "AMPLIFIER", 577, 114 }, // 16 "Amplifiers"
    { "MIC", 578, 115 }, // 17 "Microphones"
    { "SPEAKER", 579, 116 }, // 18 "Speakers"
    { "MEDIA_CENTER", 582, 117 }, // 19 "Media Center"
    { "CONTROL", 50, 118 }, // 20 "Control Devices"
    { "USER_INTERFACE", 981, 119 }, // 21 "User Interfaces"
    { "NETWORK", 580, 120 }, // 22 "Network Equipment"
    { "CONFERENCING", 872, 121 }, // 23 "Conferencing Equipment"
    { "SPECIAL_PURPOSE", 581, 122 }, // 24 "Special Purpose Devices"
    { "LEGACY", 983, 201 }, // 25 "Legacy Devices"
    { "SIGNALS", 63, 202 }, // 26 "Signals"
    { "AUDIO_METERS", 65, 203 }, // 27 "Meters"
    { "DELAYS", 62, 204 }, // 28 "Delays"
    { "EQUALIZERS", 66, 205 }, // 29 "Equalizers"
    { "FILTERS", 67, 206 }, // 30 "Filters"
    { "MIXERS", 64, 207 }, // 31 "Mixers"
    { "DYNAMICS", 68, 208 }, // 32 "Dynamics"
    { "GENERATORS", 69, 209 }, // 33 "Generators"
    { "CONFERENCING", 960, 210 }, // 34 "Conferencing"
    { "LOGICS", 70, 211 }, // 35 "Logic"
    { "CONTROLS", 73, 212 }, // 36 "Control"
    { "DSP_CONCEPT", 995, 300 }, // 37 "DSP Concept Super Modules"
    { "SLIDERS", 74, 301 }, // 38 "Sliders"
    { "TOGGLES", 75, 302 }, // 39 "Toggles"
    { "METERS", 76, 303 }, // 40 "Meters"
    { "DIALS", 77, 304 }, // 41 "Dials"
    { "3RD_PARTY_CONTROL", 426, 400 }, // 42 "3rd Party Device Control Elements"
    { "CTL_NETWORKIO", 103, 401 }, // 43 "Network IO"
    { "CTL_LOGICS", 789, 402 }, // 44 "Logic Processing Modules"
    { "CTL_PERCENTS", 790, 403 }, // 45 "Percentage Value Processing Modules"
    { "CTL_NUMERICS", 791, 404 }, // 46 "Numeric Value Processing Modules"
    { "CTL_BINARYS", 792, 405 }, // 47 "Byte Stream Processing Modules"
    { "CTL_CONVERTORS", 793, 406 }, // 48 "Value Conversion Modules"
    { "CTL_FEEDBACK", 795, 407 }, // 49 "Data Feedback Modules"
    { "CTL_UI", 794, 408 }, // 50 "User Interface Modules"
    { "CTL_SCRIPT", 874, 1000 }, // 51 "Lua Script"
    { "USER_DEFINED", 173, 1001 }, // 52 "User Defined Devices"
    { "DRAWING_ELEMENTS", 411, 1002 }, // 53 "Drawing Elements"
    { "IMAGE_ELEMENTS", 871, 1003 }, // 54 "Image Elements"
    { "OTHERS", 72, 1004 }, // 55 "Others"
    { "HIDDEN", 60, 0 }, // 56 "Unknown"
} };

constexpr ZComponentCategory noCategory { "", 0, 0 };
} // namespace

const ZComponentCategory& ZgetComponentCategory(int row) noexcept
{
    return (row >= 0 && row < ZNUM_COMPONENT_CATEGORIES) ? categories[(size_t) row] : noCategory;
}

ZCategoryBranches ZfindComponentCategories(const juce::String& mainId, const juce::String& subId)
{
    ZCategoryBranches branches;
    if (mainId == ZHIDDEN_CATEGORY || subId == ZHIDDEN_CATEGORY)
        return branches;

    branches.listed = true;
    for (int row = 0; row < ZNUM_COMPONENT_CATEGORIES; ++row)
    {
        const auto& category = categories[(size_t) row];
        if (mainId == category.id)
        {
            branches.mainRow = row;
            branches.mainOrder = category.order;
        }
        if (subId == category.id)
        {
            branches.subRow = row;
            branches.subOrder = category.order;
        }
        if (branches.mainRow >= 0 && branches.subRow >= 0)
            break;
    }

    branches.mainText = branches.mainRow >= 0 ? ZgetUIText(categories[(size_t) branches.mainRow].textId) : mainId;
    branches.subText = branches.subRow >= 0 ? ZgetUIText(categories[(size_t) branches.subRow].textId) : subId;
    return branches;
}
