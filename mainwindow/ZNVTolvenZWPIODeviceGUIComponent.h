#pragma once

#include "mainwindow/ZNVTolvenDSPDeviceGUIComponent.h"

class ZPhysicalDevice;

/** The tile of a ZWP I/O wall plate: the Tolven processor's tile whose button opens the plate's
    control panel or, while the plate reports settings that differ from this program's version,
    reloads them ("Reload Device Settings"). Message thread only. */
class ZNVTolvenZWPIODeviceGUIComponent : public ZNVTolvenDSPDeviceGUIComponent
{
public:
    /** Status word 2: the plate's settings differ from what this program's version writes. */
    static constexpr std::uint32_t settingsDifferBit = 0x80;

    using ZNVTolvenDSPDeviceGUIComponent::ZNVTolvenDSPDeviceGUIComponent;

    void ZsetDeviceExtendedStatus(std::uint32_t status) override;
    void ZrefreshControls() override;
    void buttonClicked(juce::Button* button) override;

    /** The button reloads the settings instead of opening the panel. */
    bool ZoffersSettingsReload() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVTolvenZWPIODeviceGUIComponent)
};
