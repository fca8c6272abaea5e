#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZScrollWindow;
class ZTouchConfigAdvanceScreen;
class ZTouchConfigConfirmScreen;
class ZTouchConfigHelpScreen;
class ZTouchConfigScreen;
class ZTouchLookAndFeel;

/** The touch panel's configuration: the basic page, the advanced page behind "Advanced
    Settings", and a help page for each advanced setting that takes the place of the page and its
    buttons until its button is pressed. "Apply" writes the pages' choices into the settings,
    saves "Settings.xml" and ends with `applied`; "Cancel" and the window's close button end with
    0, write nothing and put the stored settings back on the pages. Each ends on the basic page,
    on which the dialog opens next time, also when it was closed on a help page. One
    instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZTouchConfigDialog final : public ZBaseDialog,
                                 public juce::Component,
                                 public juce::Button::Listener,
                                 public ZDialogSingleton<ZTouchConfigDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int applied = 1;
    static constexpr int scrollBarAllowance = 15;

    enum Page
    {
        basicPage = 0,
        advancedPage = 1,
        helpPage = 2,
        promptPage = 3
    };

    ZTouchConfigDialog();
    ~ZTouchConfigDialog() override;

    /** The basic page (true) or the advanced one, with the button that leads to the other. */
    void ZshowBasicPage(bool basic);
    /** The current settings page with its buttons, the help page, or (both false) neither. */
    void ZshowHelpPage(bool showSettings, bool showHelp);

    /** Both pages read the settings again. */
    void ZreadSettings();

    int ZgetPageIndex() const noexcept { return pageIndex; }
    bool ZisBasicPageCurrent() const noexcept { return basicPageCurrent; }

    ZTouchConfigScreen& ZgetBasicScreen() noexcept { return *basicScreen; }
    ZTouchConfigAdvanceScreen& ZgetAdvanceScreen() noexcept { return *advanceScreen; }
    ZTouchConfigHelpScreen& ZgetHelpScreen() noexcept { return *helpScreen; }
    ZTouchConfigConfirmScreen& ZgetPasswordPrompt() noexcept { return *passwordPrompt; }
    ZScrollWindow& ZgetBasicHolder() noexcept { return *basicHolder; }
    ZScrollWindow& ZgetAdvancedHolder() noexcept { return *advancedHolder; }
    juce::Label& ZgetLabel() noexcept { return label; }
    juce::TextButton& ZgetBasicButton() noexcept { return basicButton; }
    juce::TextButton& ZgetAdvancedButton() noexcept { return advancedButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void ZscreenResult(int code) override;
    void ZwindowCloseRequested() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    int zgetPortraitTopOffset() const noexcept;
    void applySettings();
    /** Back to the basic page with its buttons, the pages showing the stored settings. */
    void discardChoices();

    std::unique_ptr<ZTouchLookAndFeel> look;
    int pageIndex = basicPage;
    juce::Label label;
    juce::TextButton basicButton;
    juce::TextButton advancedButton;
    juce::TextButton applyButton;
    juce::TextButton cancelButton;
    bool basicPageCurrent = true;

    std::unique_ptr<ZTouchConfigScreen> basicScreen;
    std::unique_ptr<ZTouchConfigAdvanceScreen> advanceScreen;
    std::unique_ptr<ZScrollWindow> basicHolder;
    std::unique_ptr<ZScrollWindow> advancedHolder;
    // Made and laid out but never shown: the configuration asks nothing before it applies.
    std::unique_ptr<ZTouchConfigConfirmScreen> passwordPrompt;
    std::unique_ptr<ZTouchConfigHelpScreen> helpScreen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchConfigDialog)
};
