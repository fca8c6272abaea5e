#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZBaseDevice;
class ZConsoleDesignTemplateSelectionScreen;
class ZScrollWindow;

/** The choice of a ready-made design for one DSP device: the template page in a scroll window
    above "Ok". "Ok" imports the selected template and closes with -1; the window's close button
    closes with 0 and imports nothing. Whether a template was imported is kept for the requester
    (`ZwasTemplateApplied`), since the code is -1 for "Blank Design" and a refused import too.
    One instance for the run (`ZgetInstance`), deleted by the dialog sweep after its page was
    cleared. Message thread only. */
class ZConsoleDesignTemplateSelectionDialog final
    : public ZBaseDialog,
      public juce::Component,
      public juce::Button::Listener,
      public ZDialogSingleton<ZConsoleDesignTemplateSelectionDialog, ZConsoleDialogSlot::consoleDesignTemplateSelection>
{
public:
    static constexpr int dialogWidth = 730;
    static constexpr int dialogHeight = 330;
    static constexpr int okCode = -1;
    static constexpr int titleTextId = 854;

    /** The page of the dialog; null while there is no dialog. */
    static ZConsoleDesignTemplateSelectionScreen* ZgetScreen() noexcept;

    /** The sweep's step before the dialog goes: the page lets go of its templates and device. */
    static void ZclearScreenForSweep();

    /** Fills the dialog for the device and shows it (title "Select Design Template", resizable,
        Escape does not close) with the dialog id its result is reported under. */
    static void ZshowForDevice(ZBaseDevice* device, int dialogId);

    ZConsoleDesignTemplateSelectionDialog();
    ~ZConsoleDesignTemplateSelectionDialog() override;

    /** Builds the page for the device and forgets any earlier import. */
    void ZsetTemplates(ZBaseDevice* device);

    /** True when the last "Ok" imported a template into the device. */
    bool ZwasTemplateApplied() const noexcept { return templateApplied; }

    juce::TextButton& ZgetOkButton() noexcept { return okButton; }
    ZScrollWindow& ZgetScrollWindow() noexcept { return *scrollWindow; }

    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<ZConsoleDesignTemplateSelectionScreen> screen;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    juce::TextButton okButton;
    bool templateApplied = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDesignTemplateSelectionDialog)
};
