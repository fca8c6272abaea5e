#pragma once

#include "dialogs/devicesetup/ZMakerDeviceSetupDialog.h"
#include "gui/ZDialogSingleton.h"

class ZDeviceSetupForceDanteNetworkScreen;

/** The setup dialog of the maker's devices whose model declares Dante while no Dante module of
    theirs was found: the fixed tabs "General", "Network", "Device Option Configuration",
    "Resource Usage" and "Dante Network Setup", the last a page that sets the Dante interface
    through the device's own protocol.

    Its tabs never change, so it opens on the tab that was current when it was last closed. Only
    the page of the current tab is attached (see `ZSetupTabbedDialog`). One instance for the run,
    deleted by the dialog sweep. Message thread only. */
class ZDeviceForceDanteSetupDialog final
    : public ZMakerDeviceSetupDialog,
      public ZDialogSingleton<ZDeviceForceDanteSetupDialog, ZConsoleDialogSlot::deviceForceDanteSetup>
{
public:
    static constexpr int danteNetworkTab = 4;

    ZDeviceForceDanteSetupDialog();
    ~ZDeviceForceDanteSetupDialog() override;

    /** Lets go of the device shown before, then attaches the current tab's page to the device
        (null shows none). */
    void ZsetDevice(ZPhysicalDevice* device);

    ZDeviceSetupForceDanteNetworkScreen& ZgetForceDanteNetworkScreen() const noexcept { return *forceDanteScreen; }

protected:
    void zattachPage(int tab) override;
    void zdetachPage(int tab) override;

private:
    ZDeviceSetupForceDanteNetworkScreen* forceDanteScreen = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceForceDanteSetupDialog)
};
