#pragma once

#include "ZTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"
#include "dialogs/panelsetup/detail/ZScreenChoiceGrid.h"

/** Drops the last picture alone, so the grid's lists differ in length: the state the layout's
    guard is for. */
struct ZScreenChoiceGridAccess
{
    static void dropLastPicture(ZScreenChoiceGrid& grid) { grid.pictures.pop_back(); }
};

namespace ZDialogTest
{
/** The six settings the configurations write, as Settings.xml holds them after the save, read by
    an outside XML tool: language, address, offline tolerance, both periodic reads, read mode. */
inline juce::String savedPanelSettings(const SettingsInTempFolder& saved)
{
    juce::String output;
    const auto file = saved.settings.ZgetSettingsFile().getFullPathName();
    if (ZrunProcess({ "xmllint", "--noout", file }, output) != 0)
        return "not well-formed: " + output;
    ZrunProcess({ "xmllint", "--xpath",
                  "concat(//SYSTEM_SETTINGS/@LANGUAGE, ' ', //SYSTEM_SETTINGS/@LAST_USED_IP, ' ', "
                  "//SYSTEM_SETTINGS/@OFFLINE_TORANCE, ' ', //SYSTEM_SETTINGS/@DSP_PERIODIC_READ, ' ', "
                  "//SYSTEM_SETTINGS/@DSP_3RD_PARTY_PERIODIC_READ, ' ', //SYSTEM_SETTINGS/@FULL_PARAM_READ)",
                  file },
                output);
    return output.trim();
}
} // namespace ZDialogTest
