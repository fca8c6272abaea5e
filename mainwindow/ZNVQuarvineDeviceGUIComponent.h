#pragma once

#include "gui/ZModalDialogResultListener.h"
#include "mainwindow/ZNVDeviceActions.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ZQuarvinePhysicalDevice;

/** The network tile of a device of the Quarvine protocol family: its popup menu of log-in,
    set-up, mute, flash, clearing, clock, firmware upgrade (network or USB), re-synchronisation,
    WAN re-connection and reboot, the lock badge, the clock and firmware icons, and the overlay
    while new firmware goes in.

    Which items the menu offers follows the model's definition (held by the proxy), the on-line
    flag, the proxy's data state and the status words; an item is enabled only when its action can
    run. The tile listens for a prompt's answer only while that prompt is open. Message thread
    only. */
class ZNVQuarvineDeviceGUIComponent : public ZNVDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    /** The ids of the prompts the tile waits for. */
    enum PromptId
    {
        serialPortPrompt = 1,
        usbProgressPrompt = 2,
        firmwareVersionPrompt = 3
    };

    explicit ZNVQuarvineDeviceGUIComponent(ZPhysicalDevice* device);
    ~ZNVQuarvineDeviceGUIComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZobtainDataFromModel() override;
    void ZsetDeviceExtendedStatus(std::uint32_t status) override;

    /** The tile's tooltip: whether the user is logged in to a device that asks for it. */
    virtual void ZrefreshControls();

    void ZmodalDialogResultCallback(int dialogId, int result) override;
    void paint(juce::Graphics& g) override;

    /** The firmware file kept for the USB recovery between its prompts. */
    const juce::File& ZgetUSBRecoveryFile() const noexcept { return usbRecoveryFile; }

    /** Where the serial ports offered for the USB recovery come from (the computer's ports unless
        set; an empty function restores them). */
    static void ZsetSerialPortSource(std::function<juce::StringPairArray()> source);

protected:
    ZQuarvinePhysicalDevice* zgetQuarvineDevice() const;
    ZQuarvineDeviceProxy* zgetQuarvineProxy() const;
    bool zhasCapability(ZQuarvineDeviceProxy::Capability capability) const;
    /** The proxy's data state (0 unknown, 1 ready, 2 TCP error, 3 upload requested). */
    int zgetDataState() const;
    bool zisLoggedIn() const;

    /** The family's menu without the leading items a subclass puts first. */
    void zfillFamilyMenu(juce::PopupMenu& menu);

    /** Whether the tile has actions for "I/O Card Update" and "Front Panel BIOS Upgrade"; their
        items are offered only then. No for the Quarvine devices themselves. */
    virtual bool zoffersCardAndBiosUpgrades() const { return false; }

    /** Enables an "Open Device Configuration" button when the device is on line, ready, runs a
        firmware the program supports and is logged in to, and tells in its tooltip what is
        missing. */
    void zrefreshConfigurationButton(juce::Button& button) const;

    /** Saves the device's design to a "*.sxml" file the user picks, with `write`, and tells the
        outcome. */
    void zexportDesign(const std::function<bool(const juce::File&)>& write);

    ZNVFirmwareChoice firmwareChoice;

private:
    void startFirmwareUpgrade();
    void finishFirmwareUpgrade();
    void startUSBRecovery();
    void finishUSBRecovery();
    void awaitPrompt(int dialogId);

    juce::File usbRecoveryFile;
    juce::StringPairArray usbPorts;
    int awaitedPrompt = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVQuarvineDeviceGUIComponent)
};

/** The tiles of touch panels, site masters, PC panels and mini panels: the family tile as it is. */
class ZNVQuarvineTouchDeviceGUIComponent : public ZNVQuarvineDeviceGUIComponent
{
public:
    using ZNVQuarvineDeviceGUIComponent::ZNVQuarvineDeviceGUIComponent;
};

class ZNVQuarvineSMDeviceGUIComponent : public ZNVQuarvineDeviceGUIComponent
{
public:
    using ZNVQuarvineDeviceGUIComponent::ZNVQuarvineDeviceGUIComponent;
};

class ZNVQuarvinePCDeviceGUIComponent : public ZNVQuarvineDeviceGUIComponent
{
public:
    using ZNVQuarvineDeviceGUIComponent::ZNVQuarvineDeviceGUIComponent;
};

class ZNVQuarvineMiniDeviceGUIComponent : public ZNVQuarvineDeviceGUIComponent
{
public:
    using ZNVQuarvineDeviceGUIComponent::ZNVQuarvineDeviceGUIComponent;
};

/** The tile of a Quarvine processor: the family tile with the export of the device's design, mute
    with a question, and the "Open Device Configuration" button that opens the device's design. */
class ZNVQuarvineDSPDeviceGUIComponent : public ZNVQuarvineDeviceGUIComponent
{
public:
    explicit ZNVQuarvineDSPDeviceGUIComponent(ZPhysicalDevice* device);
    ~ZNVQuarvineDSPDeviceGUIComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZrefreshControls() override;

    void ZdeviceOnlineStatusChanged(ZPhysicalDevice* device, bool online) override;
    void ZdeviceLinkStateChanged(ZPhysicalDevice* device, int state) override;
    void ZsetSelected(bool selected) override;

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    juce::TextButton& ZgetOpenButton() noexcept { return openButton; }

private:
    juce::TextButton openButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNVQuarvineDSPDeviceGUIComponent)
};
