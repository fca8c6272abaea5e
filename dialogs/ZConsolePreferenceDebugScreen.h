#pragma once

#include "dialogs/detail/ZPreferencePage.h"
#include "gui/ZScrollWindow.h"

/** The "Debug Info" page of the preferences: the log level, where the log file lies, the two log
    switches and the release notes.

    The log level acts at once and lasts for the run only: it is neither saved nor marks the
    settings modified. Message thread only. */
class ZConsolePreferenceDebugScreen final : public ZPreferencePage
{
public:
    static constexpr int loadedHeight = 495;
    static constexpr int highestLevelChoice = 4;

    ZConsolePreferenceDebugScreen();
    ~ZConsolePreferenceDebugScreen() override;

    /** Selects the first log level at or above the logger's threshold (telling the box's listener
        on a later message, which then sets that level; a threshold above 4 leaves the box), shows
        the log path, the two switches and the release notes, and sets the page's height. */
    void ZloadSettings();

    juce::ComboBox& ZgetLevelBox() noexcept { return levelBox; }
    juce::ToggleButton& ZgetLogToFileToggle() noexcept { return logToFileToggle; }
    juce::ToggleButton& ZgetDSPDebugToggle() noexcept { return dspDebugToggle; }
    juce::Label& ZgetLogPathLabel() noexcept { return logPathValue; }
    juce::Label& ZgetReleaseNotesLabel() noexcept { return releaseNotes; }

    /** The log level box's item id of a level (level + 1). */
    static constexpr int ZlevelItemId(int level) noexcept { return level + 1; }

    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;

private:
    void layOutReleaseNotes();

    juce::Label levelLabel, logPathLabel, logPathValue, logToFileLabel, dspDebugLabel, warningNote;
    juce::ComboBox levelBox;
    juce::ToggleButton logToFileToggle, dspDebugToggle;
    ZScrollWindow releaseNotesWindow;
    juce::Label releaseNotes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePreferenceDebugScreen)
};
