#pragma once

#include "dialogs/devicesetup/ZSetupTabbedDialog.h"

class ZDeviceSetupBluetoothScreen;
class ZDeviceSetupCardConfigScreen;
class ZDeviceSetupFeldiAmpScreen;
class ZDeviceSetupGeneralScreen;
class ZDeviceSetupNetworkScreen;
class ZDeviceSetupResourceScreen;
class ZDeviceSetupScreen;
class ZDeviceSetupUSBScreen;

/** What the setup dialogs of the maker's own devices share: the device shown, the pages behind
    tabs 0 to 3 (General, Network, Device Option Configuration and, behind tab 3, a model page or
    the Resource Usage page) and, for the dialogs that choose a model page, the three model pages.

    The option card page is brought up to date each time it is attached. Message thread only. */
class ZMakerDeviceSetupDialog : public ZSetupTabbedDialog
{
public:
    enum Tab
    {
        generalTab,
        networkTab,
        optionCardTab,
        modelTab
    };

    /** The model page by the identity's `MODEL_NAME`, compared whole and case-sensitively. */
    static constexpr const char* bluetoothModel = "ZWP-IO-BT";
    static constexpr const char* usbModel = "ZWP-IO-USB";
    static constexpr const char* amplifierModel = "FELDI-AMP";

    ~ZMakerDeviceSetupDialog() override;

    /** The device shown, null when none is. */
    ZPhysicalDevice* ZgetDevice() const noexcept { return device; }

    ZDeviceSetupGeneralScreen& ZgetGeneralScreen() const noexcept { return *generalScreen; }
    ZDeviceSetupNetworkScreen& ZgetNetworkScreen() const noexcept { return *networkScreen; }
    ZDeviceSetupCardConfigScreen& ZgetCardConfigScreen() const noexcept { return *cardScreen; }
    ZDeviceSetupResourceScreen& ZgetResourceScreen() const noexcept { return *resourceScreen; }
    /** Null in a dialog without model pages. */
    ZDeviceSetupBluetoothScreen* ZgetBluetoothScreen() const noexcept { return bluetoothScreen; }
    ZDeviceSetupUSBScreen* ZgetUSBScreen() const noexcept { return usbScreen; }
    ZDeviceSetupFeldiAmpScreen* ZgetFeldiAmpScreen() const noexcept { return ampScreen; }
    /** The page behind tab 3; null until a device chose one. */
    ZDeviceSetupScreen* ZgetModelScreen() const noexcept { return modelScreen; }

    /** The page behind the tab among tabs 0 to 3; null for another tab or an empty tab 3. */
    ZDeviceSetupScreen* ZgetMakerScreen(int tab) const;

protected:
    /** Makes the General, Network, option card and Resource pages, then, with withModelPages, the
        Bluetooth, USB and amplifier pages. */
    ZMakerDeviceSetupDialog(bool withModelPages);

    /** Tabs 0 to 2; the first becomes the current tab. */
    void zaddFirstTabs();
    /** Chooses the model page for the device's model name and adds its tab. */
    void zaddModelTab();
    /** Shows the device (not null) on tabs built anew: tabs 0 to 3, then those that `addMoreTabs`
        adds; the first tab becomes the current one and its page is attached. */
    void zshowOnNewTabs(ZPhysicalDevice* device, const std::function<void()>& addMoreTabs = {});
    /** Shows the device (not null) on the tabs as they are, the current tab's page attached. */
    void zshowOnCurrentTab(ZPhysicalDevice* device);
    /** The page behind tab 3 from now on. */
    void zsetModelScreen(ZDeviceSetupScreen* screen) noexcept { modelScreen = screen; }

    bool zisReadyToAttach() const override { return device != nullptr; }
    void zattachPage(int tab) override;
    void zdetachPage(int tab) override;
    void zforgetDevice() override { device = nullptr; }

private:
    ZPhysicalDevice* device = nullptr;
    ZDeviceSetupScreen* modelScreen = nullptr;
    ZDeviceSetupGeneralScreen* generalScreen = nullptr;
    ZDeviceSetupNetworkScreen* networkScreen = nullptr;
    ZDeviceSetupCardConfigScreen* cardScreen = nullptr;
    ZDeviceSetupResourceScreen* resourceScreen = nullptr;
    ZDeviceSetupBluetoothScreen* bluetoothScreen = nullptr;
    ZDeviceSetupUSBScreen* usbScreen = nullptr;
    ZDeviceSetupFeldiAmpScreen* ampScreen = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZMakerDeviceSetupDialog)
};
