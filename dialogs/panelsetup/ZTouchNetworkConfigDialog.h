#pragma once

#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZScrollWindow;
class ZTouchConfigConfirmScreen;
class ZTouchNetworkConfigConfirmScreen;
class ZTouchNetworkConfigScreen;

/** Loads a control-panel design from the network on a touch screen: the list of designs, then
    the password prompt when the design has a load password, then the confirmation. OK there
    writes "ControlPanelConfig.xml" and ends the dialog with `applied` only when the file was
    written (otherwise the list comes back); cancel ends it with `cancelled`. It always opens on
    the list. One instance for the run (`ZgetInstance`), deleted by the dialog sweep. Message
    thread only. */
class ZTouchNetworkConfigDialog final : public ZBaseDialog,
                                        public juce::Component,
                                        public ZDialogSingleton<ZTouchNetworkConfigDialog, ZConsoleDialogSlot::extra>
{
public:
    static constexpr int cancelled = 0;
    static constexpr int applied = 1;

    ZTouchNetworkConfigDialog();
    ~ZTouchNetworkConfigDialog() override;

    /** The list when `showList`; else the password prompt or the confirmation. */
    void ZshowScreens(bool showList, bool showPasswordPrompt);

    ZTouchNetworkConfigScreen& ZgetListScreen() noexcept { return *listScreen; }
    ZTouchNetworkConfigConfirmScreen& ZgetConfirmScreen() noexcept { return *confirmScreen; }
    ZTouchConfigConfirmScreen& ZgetPasswordPrompt() noexcept { return *passwordPrompt; }
    ZScrollWindow& ZgetListHolder() noexcept { return *listHolder; }

    void ZscreenResult(int code) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showConfirmation();

    std::unique_ptr<ZTouchNetworkConfigScreen> listScreen;
    std::unique_ptr<ZTouchNetworkConfigConfirmScreen> confirmScreen;
    std::unique_ptr<ZTouchConfigConfirmScreen> passwordPrompt;
    std::unique_ptr<ZScrollWindow> listHolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchNetworkConfigDialog)
};
