#pragma once

#include "mainwindow/ZNVDeviceGUIComponent.h"

class ZPhysicalDevice;

/** The tile of a serial-to-IP bridge: the base tile with "Device Setup...", which opens
    the bridge's setup dialog on the page that was shown last, now showing this bridge. A double click does the same. Message thread only. */
class ZNVIP232DeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    explicit ZNVIP232DeviceGUIComponent(ZPhysicalDevice* device);

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVIP232DeviceGUIComponent)
};
