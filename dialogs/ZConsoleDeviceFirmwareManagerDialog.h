#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZConsoleDeviceFirmwareManagerScreen;
class ZScrollWindow;

/** The firmware manager: its page of firmware rows in a scroll window above "Done".

    "Done" and the window's close button both end the page's listening to its loader first and
    close with 0; downloads still running go on and set their entries' flags. Shown resizable with
    Escape not closing and dialog id 0 (nobody hears its result). One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep, which clears the page's rows first. Message
    thread only. */
class ZConsoleDeviceFirmwareManagerDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsoleDeviceFirmwareManagerDialog, ZConsoleDialogSlot::consoleDeviceFirmwareManager>
{
public:
    static constexpr int dialogWidth = 580;
    static constexpr int dialogHeight = 420;
    static constexpr int titleTextId = 701;
    static constexpr int doneTextId = 219;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleDeviceFirmwareManagerScreen* ZgetScreen() noexcept;

    /** Builds the rows afresh and shows the manager titled "Device Firmware Manager" (a window of
        it still open goes first). */
    static void ZshowManager();

    /** The sweep's first step: the page's rows go before the dialog. */
    static void ZclearScreenForSweep();

    ZConsoleDeviceFirmwareManagerDialog();
    ~ZConsoleDeviceFirmwareManagerDialog() override;

    /** Rebuilds the page's rows from the firmware list. */
    void Zrefresh();

    ZConsoleDeviceFirmwareManagerScreen& ZgetPage() const noexcept { return *screen; }
    ZScrollWindow& ZgetScrollWindow() const noexcept { return *scrollWindow; }
    juce::TextButton& ZgetDoneButton() noexcept { return doneButton; }

    void ZwindowCloseRequested() override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<ZConsoleDeviceFirmwareManagerScreen> screen;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::TextButton doneButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDeviceFirmwareManagerDialog)
};
