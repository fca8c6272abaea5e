#pragma once

#include "mainwindow/ZNVTolvenControlDeviceGUIComponent.h"

class ZPhysicalDevice;

/** The tile of a ZWall panel: the Tolven control tile, which offers only "Firmware Recovery"
    while the panel runs its recovery firmware, and covers itself with a notice while new firmware
    goes in. Message thread only. */
class ZNVZwallDeviceGUIComponent : public ZNVTolvenControlDeviceGUIComponent
{
public:
    /** Status word 1: the panel runs its recovery firmware. */
    static constexpr std::uint32_t recoveryFirmwareBit = 0x800;

    using ZNVTolvenControlDeviceGUIComponent::ZNVTolvenControlDeviceGUIComponent;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void paint(juce::Graphics& g) override;

private:
    bool runsRecoveryFirmware() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVZwallDeviceGUIComponent)
};
