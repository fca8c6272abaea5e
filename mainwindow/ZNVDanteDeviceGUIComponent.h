#pragma once

#include "mainwindow/ZNVDeviceGUIComponent.h"

class ZPhysicalDevice;

/** The tile of a device known only on the Dante network: the base tile with "Device
    Setup...", which opens the Dante setup dialog for it. A double click does the same. Message thread only. */
class ZNVDanteDeviceGUIComponent : public ZNVDeviceGUIComponent
{
public:
    explicit ZNVDanteDeviceGUIComponent(ZPhysicalDevice* device);

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVDanteDeviceGUIComponent)
};
