#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZControlConfigAdvanceScreen;
class ZControlConfigScreen;
class ZControlConfirmScreen;
class ZScrollWindow;

/** The control panel's configuration: the basic page, and the advanced page behind "Advanced
    Settings". "Apply" writes the pages' choices into the settings, saves "Settings.xml" and ends
    with `applied`; "Cancel" and the window's close button end with 0 and write nothing. Both go
    back to the first page, on which the dialog opens next time. One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZControlConfigDialog final : public ZBaseDialog,
                                   public juce::Component,
                                   public juce::Button::Listener,
                                   public ZDialogSingleton<ZControlConfigDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int applied = 1;
    static constexpr int dialogWidth = 500;
    static constexpr int dialogHeight = 430;

    ZControlConfigDialog();
    ~ZControlConfigDialog() override;

    /** Shows the first page (true) or the second, with the button that leads to the other. */
    void ZselectPage(bool first);
    bool ZisFirstPageShown() const noexcept { return firstPage; }

    /** The apply steps: the language (only an item that names a language), the address when it
        changed, the three intervals when their item is in range, the read mode, then the save.
        Ends the dialog with `applied`, or with 0 when a page is missing. */
    void ZapplySettings();

    /** Both pages read the settings again. */
    void ZreadSettings();

    ZControlConfigScreen& ZgetConfigScreen() noexcept { return *configScreen; }
    ZControlConfigAdvanceScreen& ZgetAdvanceScreen() noexcept { return *advanceScreen; }
    ZScrollWindow& ZgetFirstPageHolder() noexcept { return *firstHolder; }
    ZScrollWindow& ZgetSecondPageHolder() noexcept { return *secondHolder; }
    ZControlConfirmScreen& ZgetConfirmScreen() noexcept { return *confirmScreen; }
    juce::Label& ZgetFooterLabel() noexcept { return footerLabel; }
    juce::TextButton& ZgetBackButton() noexcept { return backButton; }
    juce::TextButton& ZgetAdvancedButton() noexcept { return advancedButton; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    juce::Label footerLabel;
    juce::TextButton backButton;
    juce::TextButton advancedButton;
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    bool firstPage = true;

    std::unique_ptr<ZControlConfigScreen> configScreen;
    std::unique_ptr<ZControlConfigAdvanceScreen> advanceScreen;
    std::unique_ptr<ZScrollWindow> firstHolder;
    std::unique_ptr<ZScrollWindow> secondHolder;
    // Laid over the whole dialog but never shown: the configuration asks nothing before it applies.
    std::unique_ptr<ZControlConfirmScreen> confirmScreen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlConfigDialog)
};
