#pragma once

#include "dialogs/devicesetup/ZSetupTabbedDialog.h"
#include "gui/ZDialogSingleton.h"
#include "model/ZComponentDestroyedListener.h"

#include <array>
#include <memory>

class ZDanteConnectionDetailDevice;

/** The setup dialog of a device on the Dante network: the tabs "Dante", "Dante Network Setup",
    "Dante Config" and "Dante Channel Setup", each a Dante page in a scroll window, and "Done".

    The pages attach to a Dante detail object: one the dialog makes for a found device
    (`ZsetDevice`, owned and disposed of when the dialog lets go of the device) or one that already
    exists in the project (`ZsetDanteDevice`, not owned; when it is destroyed the dialog forgets
    it). Only the page of the current tab is attached (see `ZSetupTabbedDialog`); the tabs never
    change, so the dialog opens on the tab that was current when it was last closed. One instance
    for the run, deleted by the dialog sweep. Message thread only. */
class ZDanteDeviceSetupDialog final
    : public ZSetupTabbedDialog,
      private ZComponentDestroyedListener,
      public ZDialogSingleton<ZDanteDeviceSetupDialog, ZConsoleDialogSlot::danteDeviceSetup>
{
public:
    enum Tab
    {
        generalTab,
        networkTab,
        configTab,
        channelTab,
        numTabs
    };

    /** UI text 185 "Dante Device Setup", the title the dialog is shown with. */
    static constexpr int titleTextId = 185;

    ZDanteDeviceSetupDialog();
    ~ZDanteDeviceSetupDialog() override;

    /** What a device of the Dante overview does: the dialog set to the project's detail object and
        shown on its current tab in a resizable modal window that Escape closes, titled "Dante Device
        Setup", no result wanted. */
    static void ZopenForDanteDevice(ZDanteConnectionDetailDevice* detail);

    /** Lets go of what was shown before, then shows the found device through a detail object
        made for it, the current tab's page attached. Null, or no detail object, shows nothing. */
    void ZsetDevice(ZPhysicalDevice* device);
    /** Lets go of what was shown before, then shows the detail object of the project (not owned),
        the current tab's page attached. Null shows nothing. */
    void ZsetDanteDevice(ZDanteConnectionDetailDevice* detail);

    /** The found device given to `ZsetDevice`, null otherwise. */
    ZPhysicalDevice* ZgetDevice() const noexcept { return device; }
    /** The detail object the pages attach to: the project's one, else the one made here. */
    ZDanteConnectionDetailDevice* ZgetShownDetail() const noexcept;
    /** The detail object made here for the found device, null otherwise. */
    ZDanteConnectionDetailDevice* ZgetOwnDetail() const noexcept { return ownDetail.get(); }

    ZDanteDeviceSetupScreen& ZgetScreen(int tab) const { return *pages[(size_t) tab]; }

protected:
    bool zisReadyToAttach() const override { return ZgetShownDetail() != nullptr; }
    void zattachPage(int tab) override;
    void zdetachPage(int tab) override;
    void zforgetDevice() override;

private:
    void ZcomponentDestroyed(ZComponent& component) override;
    void watchExternal(ZDanteConnectionDetailDevice* detail);

    std::array<ZDanteDeviceSetupScreen*, numTabs> pages {};
    ZPhysicalDevice* device = nullptr;
    ZDanteConnectionDetailDevice* externalDetail = nullptr;
    // The external object as its plain component part, which is all that is left of it when its
    // destruction is announced.
    ZComponent* watchedExternal = nullptr;
    std::unique_ptr<ZDanteConnectionDetailDevice> ownDetail;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteDeviceSetupDialog)
};
