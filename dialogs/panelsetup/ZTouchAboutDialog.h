#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZTouchAboutScreen;

/** The touch About page on the whole dialog; its button ends the dialog with 0. One instance for
    the run (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZTouchAboutDialog final : public ZBaseDialog,
                                public juce::Component,
                                public ZDialogSingleton<ZTouchAboutDialog, ZConsoleDialogSlot::extra>
{
public:
    ZTouchAboutDialog();
    ~ZTouchAboutDialog() override;

    ZTouchAboutScreen& ZgetScreen() noexcept { return *screen; }

    void ZscreenResult(int code) override;
    void resized() override;

private:
    std::unique_ptr<ZTouchAboutScreen> screen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchAboutDialog)
};
