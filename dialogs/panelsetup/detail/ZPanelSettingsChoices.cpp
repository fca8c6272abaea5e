#include "dialogs/panelsetup/detail/ZPanelSettingsChoices.h"

#include "app/ZEditionTables.h"
#include "app/ZLanguagesAndRegions.h"
#include "app/ZSystemSettings.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace ZPanelSettingsChoices
{
namespace
{
constexpr int secondsText = 599;
constexpr int minutesText = 600;
constexpr int panelDefinedText = 668;
constexpr int allParametersText = 669;

/** "5 sec", "2 min": whole minutes from one minute up. */
juce::String intervalText(int seconds)
{
    if (seconds >= 60 && seconds % 60 == 0)
        return juce::String(seconds / 60) + " " + ZgetUIText(minutesText);
    return juce::String(seconds) + " " + ZgetUIText(secondsText);
}

template <size_t count>
void fillIntervals(juce::ComboBox& box, const std::array<int, count>& values, int current)
{
    box.clear(juce::dontSendNotification);
    for (size_t i = 0; i < values.size(); ++i)
        box.addItem(intervalText(values[i]), (int) i + 1);
    const auto found = std::find(values.begin(), values.end(), current);
    box.setSelectedId(found != values.end() ? (int) (found - values.begin()) + 1 : 0, juce::dontSendNotification);
}

/** The value of a 1-based item id, or nothing for an id outside the table. */
template <size_t count>
bool valueOfId(const std::array<int, count>& values, int id, int& value)
{
    if (id < 1 || id > (int) count)
        return false;
    value = values[(size_t) id - 1];
    return true;
}
} // namespace

void ZstoreAndSave(const Chosen& chosen)
{
    auto& settings = ZSystemSettings::Zget();
    // Item id 0 (nothing chosen) names no language: LANGUAGE then keeps its value.
    const int language = chosen.languageId - 1;
    if (language >= 0 && language < ZNUM_LANGUAGE_NAMES && language != settings.ZgetLanguage())
        settings.ZsetLanguage(language);

    if (chosen.interfaceText != settings.ZgetLastUsedIP())
        settings.ZsetLastUsedIP(chosen.interfaceText);

    int value = 0;
    if (valueOfId(offlineToleranceValues, chosen.offlineId, value))
        settings.ZsetOfflineTolerance(value);
    if (valueOfId(periodicReadValues, chosen.resyncId, value))
        settings.ZsetDSPPeriodicRead(value);
    if (valueOfId(periodicReadValues, chosen.pollingId, value))
        settings.ZsetDSP3rdPartyPeriodicRead(value);
    settings.ZsetFullParamRead(chosen.readModeId == allParametersId);

    settings.ZsaveSettingsFile();
}

void ZfillLanguages(juce::ComboBox& box)
{
    box.clear(juce::dontSendNotification);
    for (const auto& item : ZgetOfferedLanguages(ZgetEditionIndex()))
        box.addItem(item.text, item.id);
    box.setSelectedId(ZSystemSettings::Zget().ZgetLanguage() + 1, juce::dontSendNotification);
}

void ZfillInterfaces(juce::ComboBox& box, const juce::StringArray& addresses, const juce::String& chosen)
{
    auto offered = addresses;
    offered.removeEmptyStrings();
    if (chosen.isNotEmpty())
        offered.addIfNotAlreadyThere(chosen);
    box.clear(juce::dontSendNotification);
    for (int i = 0; i < offered.size(); ++i)
        box.addItem(offered[i], i + 1);
    const int chosenIndex = offered.indexOf(chosen);
    box.setSelectedItemIndex(chosenIndex >= 0 ? chosenIndex : 0, juce::dontSendNotification);
}

void ZfillOfflineChoices(juce::ComboBox& box)
{
    fillIntervals(box, offlineToleranceValues, ZSystemSettings::Zget().ZgetOfflineTolerance());
}

void ZfillPeriodicChoices(juce::ComboBox& box, int currentSeconds)
{
    fillIntervals(box, periodicReadValues, currentSeconds);
}

void ZfillReadModeChoices(juce::ComboBox& box)
{
    box.clear(juce::dontSendNotification);
    box.addItem(ZgetUIText(panelDefinedText), 1);
    box.addItem(ZgetUIText(allParametersText), allParametersId);
    box.setSelectedId(ZSystemSettings::Zget().ZgetFullParamRead() ? allParametersId : 1, juce::dontSendNotification);
}
} // namespace ZPanelSettingsChoices
