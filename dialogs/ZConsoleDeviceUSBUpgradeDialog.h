#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZPhysicalDevice;

/** The progress of a firmware transfer over a USB serial link, and its outcome.

    The opener starts the transfer on the physical device, attaches the dialog to the device with
    the kind of board being loaded (`ZsetBoard`) and shows it with dialog id 2. The dialog listens
    to the device's transfer notices: the bar and the status text follow the transfer of the
    device's Quarvine-family proxy; the end is told in a box, with the board's success text or the
    failure message. Its button (and the window's close button and Escape alike) asks before a
    running transfer is aborted and keeps the dialog open; otherwise it lets go of the device and
    closes with 0. A device removed while watched is let go of at once, so the dialog never
    outlives a device it listens to. One instance for the run. Message thread only. */
class ZConsoleDeviceUSBUpgradeDialog final
    : public ZBaseDialog,
      public juce::Component,
      public ZPhysicalDeviceStatusListener,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsoleDeviceUSBUpgradeDialog, ZConsoleDialogSlot::consoleDeviceUSBUpgrade>
{
public:
    static constexpr int dialogWidth = 500;
    static constexpr int dialogHeight = 250;
    /** The dialog id the openers show it with. */
    static constexpr int dialogId = 2;
    static constexpr int titleText = 681;

    ZConsoleDeviceUSBUpgradeDialog();
    ~ZConsoleDeviceUSBUpgradeDialog() override;

    /** Lets go of the device watched so far, watches the given one (none for null) and titles the
        dialog after the board kind. With a device the transfer state is read and the button reads
        "Cancel". */
    void ZsetBoard(ZPhysicalDevice* device, int boardKind);

    /** The title of a board kind ("Unknown component" for one the table does not have). */
    static juce::String ZgetBoardTitle(int boardKind);
    /** The text told after a board kind's transfer succeeded. */
    static juce::String ZgetBoardSuccessText(int boardKind);

    ZPhysicalDevice* ZgetAttachedDevice() const noexcept { return device; }
    double ZgetProgress() const noexcept { return progress; }
    juce::Label& ZgetTitleLabel() noexcept { return title; }
    juce::Label& ZgetStatusLabel() noexcept { return status; }
    juce::TextButton& ZgetButton() noexcept { return button; }

    //==============================================================================
    void ZtransferStatusChanged(ZPhysicalDevice* device, bool finished, bool failed) override;
    void ZdeviceDestroyed(ZPhysicalDevice* device) override;

    /** The window's close button and Escape act as the button. */
    bool ZanswerCloseRequest() override;

    void buttonClicked(juce::Button* clicked) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void readTransferState();
    void detach();
    void answerButton();

    ZPhysicalDevice* device = nullptr;
    int boardKind = 0;
    double progress = 0.0;
    juce::Label title, status;
    juce::ProgressBar bar { progress };
    juce::TextButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDeviceUSBUpgradeDialog)
};
