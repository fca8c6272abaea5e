#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZDeviceCardConfigScreen;
class ZScrollWindow;

/** The card configuration dialog of a new project device: its screen in a scroll window above
    "Ok". The choices reach the device as they are made; "Ok" imports the selected design template
    and ends the dialog with 0, which is also what its window's close button gives (Escape does
    not close it), so the caller learns nothing from the result.

    The caller fills the screen with `ZsetDevice`, then shows the dialog's component with
    `ZshowModalDialog`, dialog id 2. When its window closes the screen lets go of the device. One
    instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZDeviceCardConfigDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      private juce::ComponentListener,
      public ZDialogSingleton<ZDeviceCardConfigDialog, ZConsoleDialogSlot::deviceCardConfig>
{
public:
    static constexpr int dialogWidth = 750;
    static constexpr int dialogHeight = 760;
    static constexpr int dialogId = 2;
    /** UI text 674, the title the caller shows the dialog with. */
    static constexpr int titleTextId = 674;
    static constexpr int okWidth = 70, okHeight = 30, bottomArea = 40;

    ZDeviceCardConfigDialog();
    ~ZDeviceCardConfigDialog() override;

    ZDeviceCardConfigScreen& ZgetScreen() const noexcept { return *screen; }
    ZScrollWindow& ZgetScrollWindow() const noexcept { return *scrollWindow; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }

    /** "Ok": the selected template is imported, then the dialog ends with 0. */
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    /** A window that goes leaves the screen without a device. */
    void parentHierarchyChanged() override;

private:
    /** The screen's height follows its device: the width left beside a scroll bar follows it. */
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    std::unique_ptr<ZDeviceCardConfigScreen> screen;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceCardConfigDialog)
};
