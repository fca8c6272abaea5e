#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The menu shown once at start-up: four ways to begin (new project, open project, network view,
    Dante view), an exit, and a tick box that switches the menu off for the next start.

    Every button saves DISPLAY_STARTUP (the inverse of the tick box) to Settings.xml at once and
    closes with its code; the window's close button saves nothing and closes with 0, which the
    start-up takes as the network view. One instance for the run (`ZgetInstance`), deleted by the
    dialog sweep. Message thread only.
*/
class ZConsoleStartUpDialog final : public ZBaseDialog,
                                    public juce::Component,
                                    public juce::Button::Listener,
                                    public ZDialogSingleton<ZConsoleStartUpDialog, ZConsoleDialogSlot::consoleStartUp>
{
public:
    /** The codes the dialog closes with. */
    enum Result
    {
        resultExit = -1,
        resultNetworkViewByClose = 0,
        resultNewProject = 1,
        resultOpenProject = 2,
        resultNetworkView = 3,
        resultDanteView = 4
    };

    static constexpr int dialogWidth = 650;
    static constexpr int dialogHeight = 430;
    /** The box the banner picture is scaled into, keeping its proportions. */
    static constexpr int bannerMaxWidth = 150;
    static constexpr int bannerMaxHeight = 50;
    static constexpr int bannerX = 50;
    static constexpr int bannerY = 20;

    ZConsoleStartUpDialog();
    ~ZConsoleStartUpDialog() override;

    /** The picture by embedded resource name (empty clears it, an unknown name keeps the last one)
        and the banner's text. */
    void ZsetBanner(const juce::String& imageResourceName, const juce::String& text);

    /** Shows this picture as the banner (an invalid image shows none). */
    void ZsetBannerPicture(const juce::Image& picture);

    /** The banner's drawn size: the picture scaled to fit 150 x 50; empty without a picture. */
    juce::Rectangle<int> ZgetBannerBounds() const noexcept;

    /** The option buttons in the order of their codes 1 to 4, the exit button and the tick box. */
    juce::TextButton& ZgetOptionButton(int index) noexcept { return optionButtons[(size_t) index]; }
    juce::TextButton& ZgetExitButton() noexcept { return exitButton; }
    juce::ToggleButton& ZgetDoNotShowToggle() noexcept { return doNotShowToggle; }
    juce::Label& ZgetBannerLabel() noexcept { return bannerLabel; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image banner;
    juce::Label bannerLabel;
    std::array<juce::Label, 4> descriptionLabels;
    juce::Label doNotShowLabel;
    std::array<juce::TextButton, 4> optionButtons;
    juce::ToggleButton doNotShowToggle;
    juce::TextButton exitButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleStartUpDialog)
};
