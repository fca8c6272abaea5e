#pragma once

#include "dialogs/devicesetup/ZMakerDeviceSetupDialog.h"
#include "gui/ZDialogSingleton.h"

/** The setup dialog of the maker's devices without Dante: the tabs "General", "Network", "Device
    Option Configuration" and the model's own page ("Bluetooth Configuration", "USB Config", "Amp
    Config" or "Resource Usage"), each a setup page in a scroll window, and "Done".

    Every `ZsetDevice` builds the tabs anew for the device's model and opens on "General". Only the
    page of the current tab is attached (see `ZSetupTabbedDialog`). One instance for the run,
    deleted by the dialog sweep. Message thread only. */
class ZDeviceSetupDialog final : public ZMakerDeviceSetupDialog,
                                 public ZDialogSingleton<ZDeviceSetupDialog, ZConsoleDialogSlot::deviceSetup>
{
public:
    ZDeviceSetupDialog();
    ~ZDeviceSetupDialog() override;

    /** Lets go of the device shown before, then shows the device (null shows none): the tabs for
        its model, "General" current and attached. */
    void ZsetDevice(ZPhysicalDevice* device);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeviceSetupDialog)
};
