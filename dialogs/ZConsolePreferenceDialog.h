#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZConsolePreferenceDebugScreen;
class ZConsolePreferenceEditingScreen;
class ZConsolePreferenceGeneralScreen;
class ZScrollWindow;

/** The preferences: the "General", "Look & Feel" and "Debug Info" pages on tabs, each in a scroll
    window, and "Done".

    The pages are made once with the dialog and kept between showings; a showing loads only the
    page of the current tab, and a tab change loads the page it shows. The controls change the
    settings in memory at once; "Done" writes Settings.xml only when something was modified, and
    closes with 0. Closing by the window's close button writes nothing: the values stay in memory
    for the next save. One instance for the run (`ZgetInstance`), deleted by the dialog sweep.
    Message thread only. */
class ZConsolePreferenceDialog final
    : public ZBaseDialog,
      public juce::TabbedComponent,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsolePreferenceDialog, ZConsoleDialogSlot::consolePreference>
{
public:
    static constexpr int dialogWidth = 580;
    static constexpr int dialogHeight = 420;
    static constexpr int tabBarDepth = 25;
    static constexpr juce::uint32 outlineColour = 0xff808080;
    static constexpr juce::uint32 tabColour = 0xffbfc6cd;

    enum Page
    {
        generalPage = 0,
        editingPage = 1,
        debugPage = 2
    };

    /** The pages and their scroll windows; null while there is no dialog. */
    static ZConsolePreferenceGeneralScreen* ZgetGeneralScreen() noexcept;
    static ZConsolePreferenceEditingScreen* ZgetEditingScreen() noexcept;
    static ZConsolePreferenceDebugScreen* ZgetDebugScreen() noexcept;
    static ZScrollWindow* ZgetScrollWindow(int page) noexcept;

    ZConsolePreferenceDialog();
    ~ZConsolePreferenceDialog() override;

    /** Records the current tab and loads its page from the settings. */
    void ZloadCurrentPage();
    /** The tab last loaded. */
    int ZgetCurrentPage() const noexcept { return currentPage; }

    juce::TextButton& ZgetDoneButton() noexcept { return doneButton; }

    void buttonClicked(juce::Button* button) override;
    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;

private:
    void loadPage(int page);

    juce::TextButton doneButton;
    int currentPage = 0;
    std::unique_ptr<ZConsolePreferenceGeneralScreen> generalScreen;
    std::unique_ptr<ZScrollWindow> generalWindow;
    std::unique_ptr<ZConsolePreferenceEditingScreen> editingScreen;
    std::unique_ptr<ZScrollWindow> editingWindow;
    std::unique_ptr<ZConsolePreferenceDebugScreen> debugScreen;
    std::unique_ptr<ZScrollWindow> debugWindow;
    // Tab changes while the tabs are built or torn down load nothing.
    bool tabsLive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsolePreferenceDialog)
};
