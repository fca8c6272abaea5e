#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZConsoleWanDeviceScreen;

/** The search for a device outside the computer's own network segment, by its address: the page
    fills the dialog (2 pixels in from each edge) and holds the search; "Connect to device" closes
    the dialog with 0 once the connection is asked for, "Cancel" with -1, the window's close button
    with 0 (nothing else happens then; the page keeps its proxy).

    The network view opens it with `ZshowForNetworkView`. One instance for the run
    (`ZgetInstance`), deleted by the dialog sweep. Message thread only. */
class ZConsoleWanDeviceDialog final
    : public ZBaseDialog,
      public juce::Component,
      public ZDialogSingleton<ZConsoleWanDeviceDialog, ZConsoleDialogSlot::consoleWanDevice>
{
public:
    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 280;
    static constexpr int titleTextId = 929;
    /** The id the network view shows the dialog with. */
    static constexpr int networkViewDialogId = 1;
    static constexpr int cancelResult = -1;

    /** The page; null while there is no dialog. */
    static ZConsoleWanDeviceScreen* ZgetScreen() noexcept;

    /** Resets the page for a new search; nothing while there is no dialog. */
    static void Zreset();

    /** Resets the page and shows the dialog (made when there is none) as dialog 1, resizable, not
        closed by Escape; returns at once. The requester hears the result through the
        process-wide result list; the dialog does its work itself, so nobody needs to. */
    static void ZshowForNetworkView();

    ZConsoleWanDeviceDialog();
    ~ZConsoleWanDeviceDialog() override;

    /** The page's connect code closes with 0, its cancel code with -1; others are ignored. */
    void ZscreenResult(int code) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<ZConsoleWanDeviceScreen> screen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleWanDeviceDialog)
};
