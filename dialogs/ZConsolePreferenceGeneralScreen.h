#pragma once

#include "dialogs/detail/ZPreferencePage.h"

/** The "General" page of the preferences: region, language, version, data folder, the start-up,
    Dante, advanced-management and new-version switches, and the device time-outs.

    A choice is stored only when it differs from the stored value, so picking the entry already
    stored leaves the settings unmodified. The advanced-management switch lives for the run and is
    never saved. Message thread only. */
class ZConsolePreferenceGeneralScreen final : public ZPreferencePage
{
public:
    static constexpr int loadedHeight = 405;

    /** The offline-detection choices in seconds, and the polling choices (0 = off). */
    static constexpr int offlineChoices[] = { 3, 6, 12 };
    static constexpr int pollingChoices[] = { 0, 5, 10, 30, 60, 120, 300 };

    ZConsolePreferenceGeneralScreen();
    ~ZConsolePreferenceGeneralScreen() override;

    /** Copies the current values into the controls without telling anybody and sets the page's
        height. A stored interval between two choices shows the next larger one and stays stored
        as it is until the user picks one; one above every choice leaves the box as it was. */
    void ZloadSettings();

    juce::ComboBox& ZgetRegionBox() noexcept { return regionBox; }
    juce::ComboBox& ZgetLanguageBox() noexcept { return languageBox; }
    juce::ComboBox& ZgetOfflineBox() noexcept { return offlineBox; }
    juce::ComboBox& ZgetPollingBox() noexcept { return pollingBox; }
    juce::ToggleButton& ZgetSkipDanteToggle() noexcept { return skipDanteToggle; }
    juce::ToggleButton& ZgetDisplayStartupToggle() noexcept { return displayStartupToggle; }
    juce::ToggleButton& ZgetAdvancedManagementToggle() noexcept { return advancedToggle; }
    juce::ToggleButton& ZgetNewVersionToggle() noexcept { return newVersionToggle; }
    juce::Label& ZgetDanteNote() noexcept { return danteNote; }
    juce::Label& ZgetVersionLabel() noexcept { return versionValue; }
    juce::Label& ZgetFolderLabel() noexcept { return folderValue; }

    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;

private:
    juce::Label regionLabel, languageLabel, versionLabel, versionValue, folderLabel, folderValue;
    juce::Label skipDanteLabel, displayStartupLabel, advancedLabel, newVersionLabel, danteNote, restartNote;
    juce::Label offlineLabel, pollingLabel;
    juce::ComboBox regionBox, languageBox, offlineBox, pollingBox;
    juce::ToggleButton skipDanteToggle, displayStartupToggle, advancedToggle, newVersionToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePreferenceGeneralScreen)
};
