#include "dialogs/ZConsolePreferenceDebugScreen.h"

#include "app/ZEditionTables.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "text/ZTextLookup.h"

#include <cmath>

namespace
{
constexpr int firstLevelText = 389; // "Disable Log" to "Log Debug Message", levels 0 to 4
constexpr int notesX = 70, notesWidthMargin = 140, notesHeight = 250, notesTextWidthMargin = 160;
constexpr int notesExtraHeight = 50;
} // namespace

ZConsolePreferenceDebugScreen::ZConsolePreferenceDebugScreen()
    : ZPreferencePage({ ZgetUIText(379), 10, 155 }, { ZgetUIText(740), 175, 280 })
{
    zaddLabel(levelLabel, ZgetUIText(384));
    zaddLabel(logPathLabel, ZgetUIText(385));
    zaddLabel(logPathValue, {});
    zaddLabel(logToFileLabel, ZgetUIText(664));
    zaddLabel(dspDebugLabel, ZgetUIText(712));
    zaddLabel(warningNote, ZgetUIText(713), noteColour);
    for (int level = 0; level <= highestLevelChoice; ++level)
        levelBox.addItem(ZgetUIText(firstLevelText + level), ZlevelItemId(level));
    zaddComboBox(levelBox);
    zaddButton(logToFileToggle);
    zaddButton(dspDebugToggle);

    releaseNotes.setJustificationType(juce::Justification::topLeft);
    releaseNotes.setColour(juce::Label::textColourId, juce::Colour(labelColour));
    releaseNotesWindow.setViewedComponent(&releaseNotes, false);
    addAndMakeVisible(releaseNotesWindow);
    setSize(430, loadedHeight);
}

ZConsolePreferenceDebugScreen::~ZConsolePreferenceDebugScreen()
{
    releaseNotesWindow.setViewedComponent(nullptr, false);
}

void ZConsolePreferenceDebugScreen::ZloadSettings()
{
    const int threshold = ZgetLogThreshold();
    for (int level = 0; level <= highestLevelChoice; ++level)
        if (level >= threshold)
        {
            levelBox.setSelectedId(ZlevelItemId(level), juce::sendNotificationAsync);
            break;
        }
    const auto& settings = ZSystemSettings::Zget();
    logPathValue.setText(settings.ZgetApplicationDataFolder() + "/" + ZgetLogFile().getFileName(),
                         juce::dontSendNotification);
    logToFileToggle.setToggleState(settings.ZgetLogToFile(), juce::dontSendNotification);
    dspDebugToggle.setToggleState(settings.ZgetLogDSPDebug(), juce::dontSendNotification);
    releaseNotes.setText(ZgetReleaseNotes(), juce::dontSendNotification);
    layOutReleaseNotes();
    setSize(getWidth(), loadedHeight);
}

void ZConsolePreferenceDebugScreen::layOutReleaseNotes()
{
    const int width = getWidth() - notesTextWidthMargin;
    juce::TextLayout layout;
    juce::AttributedString text(releaseNotes.getText());
    text.setFont(releaseNotes.getFont());
    layout.createLayout(text, (float) width);
    releaseNotes.setSize(width, (int) std::ceil(layout.getHeight()) + notesExtraHeight);
}

void ZConsolePreferenceDebugScreen::comboBoxChanged(juce::ComboBox* box)
{
    // Not a setting: it lasts for this run.
    if (box == &levelBox && levelBox.getSelectedId() > 0)
        ZsetLogThreshold(levelBox.getSelectedId() - 1);
}

void ZConsolePreferenceDebugScreen::buttonClicked(juce::Button* button)
{
    auto& settings = ZSystemSettings::Zget();
    if (button == &logToFileToggle)
        settings.ZsetLogToFile(logToFileToggle.getToggleState());
    else if (button == &dspDebugToggle)
        settings.ZsetLogDSPDebug(dspDebugToggle.getToggleState());
}

void ZConsolePreferenceDebugScreen::resized()
{
    zplaceRow(0, 0, &levelLabel, &levelBox);
    zplaceRow(0, 1, &logPathLabel, &logPathValue);
    zplaceRow(0, 2, &logToFileLabel, &logToFileToggle);
    zplaceRow(0, 3, &dspDebugLabel, &dspDebugToggle);
    zplaceRow(0, 4, nullptr, &warningNote);
    releaseNotesWindow.setBounds(notesX, ZrowY(ZgetGroupTop(1), 0), getWidth() - notesWidthMargin, notesHeight);
    if (releaseNotes.getText().isNotEmpty())
        layOutReleaseNotes();
}
