#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The question whether to leave the control panel: "Cancel" on the left ends with `stay`,
    "Exit" on the right with `leave`; the window's close button stays. One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZControlExitDialog final : public ZBaseDialog,
                                 public juce::Component,
                                 public juce::Button::Listener,
                                 public ZDialogSingleton<ZControlExitDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int stay = 0;
    static constexpr int leave = 1;
    static constexpr int dialogWidth = 360;
    static constexpr int dialogHeight = 160;

    ZControlExitDialog();
    ~ZControlExitDialog() override;

    juce::Label& ZgetQuestionLabel() noexcept { return questionLabel; }
    juce::TextButton& ZgetLeftButton() noexcept { return leftButton; }
    juce::TextButton& ZgetRightButton() noexcept { return rightButton; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    juce::Label questionLabel;
    juce::TextButton leftButton;
    juce::TextButton rightButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlExitDialog)
};
