#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZTouchConfigConfirmScreen;

/** The touch password prompt on the whole dialog: an entered password ends it with `entered`,
    Cancel, Escape and the window's close button with `cancelled`; the opener reads the password
    from the screen. One instance for the run (`ZgetInstance`), deleted by the dialog sweep.
    Message thread only. */
class ZTouchPasswordDialog final : public ZBaseDialog,
                                   public juce::Component,
                                   public ZDialogSingleton<ZTouchPasswordDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int entered = 0;
    static constexpr int cancelled = 1;

    ZTouchPasswordDialog();
    ~ZTouchPasswordDialog() override;

    ZTouchConfigConfirmScreen& ZgetScreen() noexcept { return *screen; }

    void ZscreenResult(int code) override;
    void resized() override;

private:
    std::unique_ptr<ZTouchConfigConfirmScreen> screen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchPasswordDialog)
};
