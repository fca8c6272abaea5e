#pragma once

#include "mainwindow/ZNVQuarvineDeviceGUIComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZPhysicalDevice;
class ZTolvenPhysicalDevice;

/** The family tile for the devices of the Tolven text-protocol family, whose proxy is a
    Quarvine-family proxy: the family's menu and actions, and the recovery boot, which only these
    devices know. Message thread only. */
class ZNVTolvenDeviceGUIComponent : public ZNVQuarvineDeviceGUIComponent
{
public:
    using ZNVQuarvineDeviceGUIComponent::ZNVQuarvineDeviceGUIComponent;

    void ZperformPopupAction(int itemId) override;

protected:
    ZTolvenPhysicalDevice* zgetTolvenDevice() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVTolvenDeviceGUIComponent)
};

/** The tile of a Tolven processor: the family tile with the export of the processor's design,
    mute with a question, the upgrades of the main firmware, of the I/O cards and of the front
    panel, the network firmware recovery, and the "Open Device Configuration" button.

    A processor that runs its recovery firmware offers nothing but "Firmware Recovery". The
    firmware part an upgrade is for lives in the tile between the prompt and its answer. Message
    thread only. */
class ZNVTolvenDSPDeviceGUIComponent : public ZNVTolvenDeviceGUIComponent
{
public:
    /** The parts of a processor that take firmware. */
    enum FirmwarePart
    {
        mainFirmwarePart = 2,
        singleCardOrBiosPart = 3,
        allCardsPart = 7
    };

    /** The id of the version choice the tile waits for. */
    static constexpr int firmwareVersionPrompt = 1;
    /** The firmware list of the I/O cards. */
    static constexpr std::uint16_t ioCardFirmwareList = 1;
    /** Status word 1: the device runs its recovery firmware. */
    static constexpr std::uint32_t recoveryFirmwareBit = 0x800;

    explicit ZNVTolvenDSPDeviceGUIComponent(ZPhysicalDevice* device);
    ~ZNVTolvenDSPDeviceGUIComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZmodalDialogResultCallback(int dialogId, int result) override;
    /** The family tooltip, then the button as the Quarvine processor's tile sets it. */
    void ZrefreshControls() override;

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    juce::TextButton& ZgetOpenButton() noexcept { return openButton; }
    int ZgetFirmwarePart() const noexcept { return firmwarePart; }

protected:
    bool zoffersCardAndBiosUpgrades() const override { return true; }
    void zafterStateNotice() override { ZrefreshControls(); }
    /** Status word 1 of the device's identity says it runs its recovery firmware. */
    bool zrunsRecoveryFirmware() const;

    juce::TextButton openButton;

private:
    void startFirmwareUpgrade(int part, std::uint16_t listKey);
    void finishFirmwareUpgrade();

    int firmwarePart = mainFirmwarePart;
    bool awaitingFirmwareChoice = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVTolvenDSPDeviceGUIComponent)
};
