#pragma once

#include "dialogs/devicesetup/ZMakerDeviceSetupDialog.h"
#include "gui/ZDialogSingleton.h"

#include <array>
#include <memory>

class ZDanteConnectionDetailDevice;

/** The setup dialog of the maker's devices that carry a Dante module: the four tabs of
    `ZDeviceSetupDialog` followed by "Dante", "Dante Network Setup", "Dante Config" and "Dante
    Channel Setup", whose pages show the device's Dante part through a Dante detail object the
    dialog makes for the device and owns.

    Every `ZsetDevice` makes a new detail object (the previous one is disposed of), builds the tabs
    anew and opens on "General". Only the page of the current tab is attached (see
    `ZSetupTabbedDialog`); the detail object goes when the dialog lets go of the device. One
    instance for the run, deleted by the dialog sweep. Message thread only. */
class ZDeviceWithDanteSetupDialog final
    : public ZMakerDeviceSetupDialog,
      public ZDialogSingleton<ZDeviceWithDanteSetupDialog, ZConsoleDialogSlot::deviceWithDanteSetup>
{
public:
    static constexpr int firstDanteTab = 4;

    ZDeviceWithDanteSetupDialog();
    ~ZDeviceWithDanteSetupDialog() override;

    /** Lets go of the device shown before (its detail object disposed of), then shows the device:
        a new detail object for it, the tabs, "General" current and attached. Without a device or
        when no detail object can be made, nothing is shown. */
    void ZsetDevice(ZPhysicalDevice* device);

    /** The detail object the Dante pages attach to; null while no device is shown. */
    ZDanteConnectionDetailDevice* ZgetDanteDetail() const noexcept { return detail.get(); }
    /** The Dante page of tab 4 + index (index 0 to 3). */
    ZDanteDeviceSetupScreen& ZgetDanteScreen(int index) const { return *dantePages[(size_t) index]; }

protected:
    bool zisReadyToAttach() const override;
    void zattachPage(int tab) override;
    void zdetachPage(int tab) override;
    void zforgetDevice() override;

private:
    std::array<ZDanteDeviceSetupScreen*, 4> dantePages {};
    std::unique_ptr<ZDanteConnectionDetailDevice> detail;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceWithDanteSetupDialog)
};
