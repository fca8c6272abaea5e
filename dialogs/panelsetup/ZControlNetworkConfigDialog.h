#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZControlConfirmScreen;
class ZControlNetworkConfigScreen;
class ZScrollWindow;

/** The choice of this computer's control-panel design from the designs on the network: the design
    list in a scroll window above "Ok" and "Cancel"; a design's button asks for confirmation (and
    its load password when it has one) in place of the list. A confirmed design that is written as
    "ControlPanelConfig.xml" ends the dialog with `applied`; a wrong password (message 47), a design
    that changed on the device or a failed write shows the list again. "Ok" ends with `applied`,
    "Cancel" and the window's close button with 0. The caller refreshes the list
    (`ZrefreshDesigns`) before it shows the dialog. One instance for the run (`ZgetInstance`),
    deleted by the dialog sweep. Message thread only. */
class ZControlNetworkConfigDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZControlNetworkConfigDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int applied = 1;
    static constexpr int dialogWidth = 640;
    static constexpr int dialogHeight = 480;

    ZControlNetworkConfigDialog();
    ~ZControlNetworkConfigDialog() override;

    /** Asks the devices for their designs again. */
    void ZrefreshDesigns();

    /** The list with its buttons (true) or the confirmation alone. */
    void ZshowDesignList(bool show);

    /** The codes of the list (a design chosen) and of the confirmation (confirmed, cancelled). */
    void ZscreenResult(int code) override;

    ZControlNetworkConfigScreen& ZgetNetworkScreen() noexcept { return *screen; }
    ZControlConfirmScreen& ZgetConfirmScreen() noexcept { return *confirmScreen; }
    ZScrollWindow& ZgetPageHolder() noexcept { return *holder; }
    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    std::unique_ptr<ZControlNetworkConfigScreen> screen;
    std::unique_ptr<ZControlConfirmScreen> confirmScreen;
    std::unique_ptr<ZScrollWindow> holder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlNetworkConfigDialog)
};
