#include "dialogs/ZConsolePreferenceGeneralScreen.h"

#include "app/ZEditionTables.h"
#include "app/ZLanguagesAndRegions.h"
#include "app/ZSystemSettings.h"
#include "text/ZTextLookup.h"

#include <iterator>

namespace
{
constexpr int offlineChoiceTexts[] = { 266, 267, 268 };
constexpr int pollingChoiceTexts[] = { 269, 508, 507, 479, 270, 271, 272 };
static_assert(std::size(offlineChoiceTexts) == std::size(ZConsolePreferenceGeneralScreen::offlineChoices));
static_assert(std::size(pollingChoiceTexts) == std::size(ZConsolePreferenceGeneralScreen::pollingChoices));

constexpr int noteX = 230, noteWidthMargin = 300, restartNoteWidthMargin = 140;

template <size_t n>
void fillChoices(juce::ComboBox& box, const int (&texts)[n])
{
    for (size_t i = 0; i < n; ++i)
        box.addItem(ZgetUIText(texts[i]), (int) i + 1);
}

/** Selects the first choice at or above the value; none large enough leaves the box as it was. */
template <size_t n>
void selectFirstAtOrAbove(juce::ComboBox& box, const int (&choices)[n], int value)
{
    for (size_t i = 0; i < n; ++i)
        if (choices[i] >= value)
        {
            box.setSelectedId((int) i + 1, juce::dontSendNotification);
            return;
        }
}

/** The value of the box's chosen item, or -1 when none is chosen. */
template <size_t n>
int chosenValue(const juce::ComboBox& box, const int (&choices)[n])
{
    const int index = box.getSelectedId() - 1;
    return index >= 0 && index < (int) n ? choices[index] : -1;
}
} // namespace

ZConsolePreferenceGeneralScreen::ZConsolePreferenceGeneralScreen()
    : ZPreferencePage({ ZgetUIText(214), 10, 255 }, { ZgetUIText(215), 275, 80 })
{
    zaddLabel(regionLabel, ZgetUIText(380));
    zaddLabel(languageLabel, ZgetUIText(209));
    zaddLabel(versionLabel, ZgetUIText(381));
    zaddLabel(versionValue, {});
    zaddLabel(folderLabel, ZgetUIText(382));
    zaddLabel(folderValue, {});
    zaddLabel(skipDanteLabel, ZgetUIText(850));
    zaddLabel(displayStartupLabel, ZgetUIText(514));
    zaddLabel(advancedLabel, "Advance Management");
    zaddLabel(newVersionLabel, ZgetUIText(746));
    zaddLabel(danteNote, ZgetMessageText(409), noteColour);
    zaddLabel(restartNote, ZgetMessageText(25), noteColour, juce::Justification::centred);
    zaddLabel(offlineLabel, ZgetUIText(265));
    zaddLabel(pollingLabel, ZgetUIText(534));

    const int edition = ZgetEditionIndex();
    for (const auto& item : ZgetOfferedRegions(edition))
        regionBox.addItem(item.text, item.id);
    for (const auto& item : ZgetOfferedLanguages(edition))
        languageBox.addItem(item.text, item.id);
    fillChoices(offlineBox, offlineChoiceTexts);
    fillChoices(pollingBox, pollingChoiceTexts);
    for (auto* box : { &regionBox, &languageBox, &offlineBox, &pollingBox })
        zaddComboBox(*box);
    for (auto* toggle : { &skipDanteToggle, &displayStartupToggle, &advancedToggle, &newVersionToggle })
        zaddButton(*toggle);
    danteNote.setVisible(false);
    setSize(430, loadedHeight);
}

ZConsolePreferenceGeneralScreen::~ZConsolePreferenceGeneralScreen() = default;

void ZConsolePreferenceGeneralScreen::ZloadSettings()
{
    const auto& settings = ZSystemSettings::Zget();
    regionBox.setSelectedId(settings.ZgetRegion() + 1, juce::dontSendNotification);
    languageBox.setSelectedId(settings.ZgetLanguage() + 1, juce::dontSendNotification);
    versionValue.setText(settings.ZgetVersion(), juce::dontSendNotification);
    folderValue.setText(settings.ZgetApplicationDataFolder(), juce::dontSendNotification);
    skipDanteToggle.setToggleState(settings.ZgetSkipDante(), juce::dontSendNotification);
    displayStartupToggle.setToggleState(settings.ZgetDisplayStartup(), juce::dontSendNotification);
    advancedToggle.setToggleState(settings.ZgetAdvancedManagement(), juce::dontSendNotification);
    newVersionToggle.setToggleState(settings.ZgetDisplayNewVersionMessage(), juce::dontSendNotification);
    danteNote.setVisible(settings.ZgetSkipDante());
    selectFirstAtOrAbove(offlineBox, offlineChoices, settings.ZgetOfflineTolerance());
    selectFirstAtOrAbove(pollingBox, pollingChoices, settings.ZgetDSP3rdPartyPeriodicRead());
    setSize(getWidth(), loadedHeight);
}

void ZConsolePreferenceGeneralScreen::comboBoxChanged(juce::ComboBox* box)
{
    auto& settings = ZSystemSettings::Zget();
    if (box == &regionBox)
    {
        const int region = regionBox.getSelectedId() - 1;
        if (region >= 0 && region != settings.ZgetRegion())
            settings.ZsetRegion(region);
    }
    else if (box == &languageBox)
    {
        const int language = languageBox.getSelectedId() - 1;
        // The texts stay in the old language until the next start, as the red note says.
        if (language >= 0 && language != settings.ZgetLanguage())
            settings.ZsetLanguage(language, true);
    }
    else if (box == &offlineBox)
    {
        const int seconds = chosenValue(offlineBox, offlineChoices);
        if (seconds >= 0 && seconds != settings.ZgetOfflineTolerance())
            settings.ZsetOfflineTolerance(seconds);
    }
    else if (box == &pollingBox)
    {
        const int seconds = chosenValue(pollingBox, pollingChoices);
        if (seconds >= 0 && seconds != settings.ZgetDSP3rdPartyPeriodicRead())
            settings.ZsetDSP3rdPartyPeriodicRead(seconds);
    }
}

void ZConsolePreferenceGeneralScreen::buttonClicked(juce::Button* button)
{
    auto& settings = ZSystemSettings::Zget();
    const bool on = button->getToggleState();
    if (button == &skipDanteToggle)
    {
        settings.ZsetSkipDante(on);
        danteNote.setVisible(on);
    }
    else if (button == &displayStartupToggle)
        settings.ZsetDisplayStartup(on);
    else if (button == &advancedToggle)
        // For this run only: the settings file never holds it, so it marks nothing.
        settings.ZsetAdvancedManagement(on);
    else if (button == &newVersionToggle)
        settings.ZsetDisplayNewVersionMessage(on);
}

void ZConsolePreferenceGeneralScreen::resized()
{
    zplaceRow(0, 0, &regionLabel, &regionBox);
    zplaceRow(0, 1, &languageLabel, &languageBox);
    zplaceRow(0, 2, &versionLabel, &versionValue);
    zplaceRow(0, 3, &folderLabel, &folderValue);
    zplaceRow(0, 4, &skipDanteLabel, &skipDanteToggle, toggleWidth);
    danteNote.setBounds(noteX, skipDanteToggle.getY(), getWidth() - noteWidthMargin, rowHeight);
    zplaceRow(0, 5, &displayStartupLabel, &displayStartupToggle, toggleWidth);
    zplaceRow(0, 6, &advancedLabel, &advancedToggle, toggleWidth);
    zplaceRow(0, 7, &newVersionLabel, &newVersionToggle, toggleWidth);
    restartNote.setBounds(labelX, ZrowY(ZgetGroupTop(0), 8), getWidth() - restartNoteWidthMargin, rowHeight);
    zplaceRow(1, 0, &offlineLabel, &offlineBox);
    zplaceRow(1, 1, &pollingLabel, &pollingBox);
}
