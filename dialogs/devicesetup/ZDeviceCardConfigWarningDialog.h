#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZDeviceCardConfigWarningScreen;
class ZScrollWindow;

/** The card configuration warning: the comparison screen in a scroll window, a red line saying
    that the cards differ, and "Ok", which closes it with 0. It changes nothing.

    The caller (the system view, after a mapping) fills the screen with `ZsetDevice`, then shows the
    dialog's component with `ZshowModalDialog`, dialog id 0. When its window closes, by "Ok",
    Escape or the close button, the screen lets go of both devices. One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZDeviceCardConfigWarningDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      private juce::ComponentListener,
      public ZDialogSingleton<ZDeviceCardConfigWarningDialog, ZConsoleDialogSlot::deviceCardConfigWarning>
{
public:
    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 460;
    /** UI text 700, the title the caller shows the dialog with. */
    static constexpr int titleTextId = 700;

    ZDeviceCardConfigWarningDialog();
    ~ZDeviceCardConfigWarningDialog() override;

    ZDeviceCardConfigWarningScreen& ZgetScreen() const noexcept { return *screen; }
    ZScrollWindow& ZgetScrollWindow() const noexcept { return *scrollWindow; }
    juce::Label& ZgetWarningLine() noexcept { return warningLine; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    /** A window that goes leaves the screen without devices. */
    void parentHierarchyChanged() override;

private:
    /** The screen's height follows its devices: the width left beside a scroll bar follows it. */
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    std::unique_ptr<ZDeviceCardConfigWarningScreen> screen;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::Label warningLine;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceCardConfigWarningDialog)
};
