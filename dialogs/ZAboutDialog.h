#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZAboutScreen;
class ZScrollWindow;

/** The About box: the About page in a scroll window above "Ok", which closes with 0. The shell
    fills it once at start-up and shows it with dialog id 0, so nobody hears its result. One
    instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZAboutDialog final : public ZBaseDialog,
                           public juce::Component,
                           public juce::Button::Listener,
                           public ZDialogSingleton<ZAboutDialog, ZConsoleDialogSlot::about>
{
public:
    static constexpr int dialogWidth = 250;
    static constexpr int dialogHeight = 300;

    /** The page of the dialog; null while there is no dialog. */
    static ZAboutScreen* ZgetScreen() noexcept;

    ZAboutDialog();
    ~ZAboutDialog() override;

    /** The logo by embedded resource name (empty clears it, an unknown name keeps the last one),
        the title ("Zanvor Designer 4.13.0") and the edition's About text. */
    void ZsetInfo(const juce::String& imageResourceName, const juce::String& title, const juce::String& aboutText);

    ZScrollWindow& ZgetScrollWindow() noexcept { return *scrollWindow; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<ZAboutScreen> screen;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZAboutDialog)
};
