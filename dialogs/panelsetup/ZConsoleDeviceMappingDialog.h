#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The frame of the device mapping: no content of its own; any button a caller places on it ends
    it with 0, as the window's close button does. One instance for the run (`ZgetInstance`),
    deleted by the dialog sweep. Message thread only. */
class ZConsoleDeviceMappingDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsoleDeviceMappingDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int dialogWidth = 400;
    static constexpr int dialogHeight = 300;

    ZConsoleDeviceMappingDialog();
    ~ZConsoleDeviceMappingDialog() override;

    void paint(juce::Graphics&) override {}
    void resized() override {}
    void buttonClicked(juce::Button*) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDeviceMappingDialog)
};
