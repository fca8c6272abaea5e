#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The choice of a new project's series: the Tolven series above (`tolvenProject`), the
    Quarvine/Ord/Tav series below (`quarvineProject`), each a picture with its button under it and
    its description beside them; the window's close button chooses nothing (0). Shown under
    `dialogId`, whose result the main window's handler turns into a new project. One instance for
    the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsoleProjectTypeDialog final : public ZBaseDialog,
                                        public juce::Component,
                                        public juce::Button::Listener,
                                        public ZDialogSingleton<ZConsoleProjectTypeDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int dialogId = 16;
    static constexpr int quarvineProject = 1;
    static constexpr int tolvenProject = 2;
    static constexpr int dialogWidth = 520;
    static constexpr int dialogHeight = 320;
    static constexpr const char* upperPictureName = "TolvenProject_png";
    static constexpr const char* lowerPictureName = "QuarvineProject_png";

    ZConsoleProjectTypeDialog();
    ~ZConsoleProjectTypeDialog() override;

    /** Replaces the pictures (an invalid image is not drawn). */
    void ZsetPictures(const juce::Image& upper, const juce::Image& lower);

    juce::Label& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::Label& ZgetUpperDescription() noexcept { return upperDescription; }
    juce::Label& ZgetLowerDescription() noexcept { return lowerDescription; }
    juce::TextButton& ZgetUpperButton() noexcept { return upperButton; }
    juce::TextButton& ZgetLowerButton() noexcept { return lowerButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    juce::Image lowerPicture;
    juce::Image upperPicture;
    juce::Label titleLabel;
    juce::Label lowerDescription;
    juce::Label upperDescription;
    juce::TextButton lowerButton;
    juce::TextButton upperButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleProjectTypeDialog)
};
