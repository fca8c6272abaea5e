#pragma once

#include "gui/ZModalDialogResultListener.h"
#include "mainwindow/ZNVDeviceActions.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZPhysicalDevice;
class ZQuarvineDeviceProxy;
class ZQuarvinePhysicalDevice;

/** The tile of a Tolven control device (a panel or controller without DSP): a smaller menu than
    the Quarvine family's, with log-in, set-up, mute, flash, clearing, the firmware upgrade with
    its version choice (packages of type 4 too), the recovery boot, WAN re-connection and reboot.
    No lock badge and no tooltip. The tile listens for the version choice's answer only while it is
    open. Message thread only. */
class ZNVTolvenControlDeviceGUIComponent : public ZNVDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    /** The id of the version choice the tile waits for. */
    static constexpr int firmwareVersionPrompt = 3;
    /** The firmware part a control device's upgrade is for. */
    static constexpr int firmwarePart = 1;

    explicit ZNVTolvenControlDeviceGUIComponent(ZPhysicalDevice* device);
    ~ZNVTolvenControlDeviceGUIComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZmodalDialogResultCallback(int dialogId, int result) override;

    const ZNVFirmwareChoice& ZgetFirmwareChoice() const noexcept { return firmwareChoice; }

protected:
    ZQuarvinePhysicalDevice* zgetQuarvineDevice() const;
    ZQuarvineDeviceProxy* zgetQuarvineProxy() const;

private:
    void startFirmwareUpgrade(ZQuarvinePhysicalDevice& device);
    void finishFirmwareUpgrade();

    ZNVFirmwareChoice firmwareChoice;
    bool awaitingFirmwareChoice = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVTolvenControlDeviceGUIComponent)
};
