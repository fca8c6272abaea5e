#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZScrollWindow;
class ZTouchNetworkSelectionScreen;

/** The touch choice of the network interface: the next button ends the dialog with the chosen
    item's id (0 when none is chosen). One instance for the run (`ZgetInstance`), deleted by the
    dialog sweep. Message thread only. */
class ZTouchNetworkSelectionDialog final
    : public ZBaseDialog,
      public juce::Component,
      public ZDialogSingleton<ZTouchNetworkSelectionDialog, ZConsoleDialogSlot::extra>
{
public:
    ZTouchNetworkSelectionDialog();
    ~ZTouchNetworkSelectionDialog() override;

    ZTouchNetworkSelectionScreen& ZgetScreen() noexcept { return *screen; }

    void ZscreenResult(int code) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<ZTouchNetworkSelectionScreen> screen;
    std::unique_ptr<ZScrollWindow> holder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchNetworkSelectionDialog)
};
