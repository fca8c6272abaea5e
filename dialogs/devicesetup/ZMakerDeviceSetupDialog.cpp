#include "dialogs/devicesetup/ZMakerDeviceSetupDialog.h"

#include "dialogs/devicesetup/ZDeviceSetupBluetoothScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupCardConfigScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupFeldiAmpScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupResourceScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupUSBScreen.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "text/ZTextLookup.h"

namespace
{
// The pages leave this much of a dialog 504 pixels wide or wider.
constexpr int makerPageWidthMargin = 24;
} // namespace

ZMakerDeviceSetupDialog::ZMakerDeviceSetupDialog(bool withModelPages)
    : ZSetupTabbedDialog(makerPageWidthMargin), generalScreen(zaddPage(std::make_unique<ZDeviceSetupGeneralScreen>())),
      networkScreen(zaddPage(std::make_unique<ZDeviceSetupNetworkScreen>())),
      cardScreen(zaddPage(std::make_unique<ZDeviceSetupCardConfigScreen>())),
      resourceScreen(zaddPage(std::make_unique<ZDeviceSetupResourceScreen>()))
{
    if (withModelPages)
    {
        bluetoothScreen = zaddPage(std::make_unique<ZDeviceSetupBluetoothScreen>());
        usbScreen = zaddPage(std::make_unique<ZDeviceSetupUSBScreen>());
        ampScreen = zaddPage(std::make_unique<ZDeviceSetupFeldiAmpScreen>());
    }
}

ZMakerDeviceSetupDialog::~ZMakerDeviceSetupDialog() = default;

ZDeviceSetupScreen* ZMakerDeviceSetupDialog::ZgetMakerScreen(int tab) const
{
    switch (tab)
    {
        case generalTab:
            return generalScreen;
        case networkTab:
            return networkScreen;
        case optionCardTab:
            return cardScreen;
        case modelTab:
            return modelScreen;
        default:
            return nullptr;
    }
}

void ZMakerDeviceSetupDialog::zaddFirstTabs()
{
    // "General", "Network", "Device Option Configuration".
    zaddTab(ZgetUIText(214), *generalScreen);
    zaddTab(ZgetUIText(215), *networkScreen);
    zaddTab(ZgetUIText(674), *cardScreen);
}

void ZMakerDeviceSetupDialog::zaddModelTab()
{
    modelScreen = nullptr;
    const auto model = device != nullptr ? device->ZgetModelName() : juce::String();
    // The two fixed titles are English in every language.
    if (bluetoothScreen != nullptr && model == bluetoothModel)
    {
        modelScreen = bluetoothScreen;
        zaddTab(ZgetUIText(962), *bluetoothScreen);
    }
    else if (usbScreen != nullptr && model == usbModel)
    {
        modelScreen = usbScreen;
        zaddTab("USB Config", *usbScreen);
    }
    else if (ampScreen != nullptr && model == amplifierModel)
    {
        modelScreen = ampScreen;
        zaddTab("Amp Config", *ampScreen);
    }
    else
    {
        modelScreen = resourceScreen;
        zaddTab(ZgetUIText(102), *resourceScreen);
    }
}

void ZMakerDeviceSetupDialog::zshowOnNewTabs(ZPhysicalDevice* shown, const std::function<void()>& addMoreTabs)
{
    device = shown;
    zwatchDevice(shown);
    clearTabs();
    // The first tab added becomes the current one, which attaches the General page.
    zaddFirstTabs();
    zaddModelTab();
    if (addMoreTabs)
        addMoreTabs();
    const int current = getCurrentTabIndex();
    if (auto* page = ZgetMakerScreen(current); page != nullptr && page->ZgetDevice() != shown)
        zattachTab(current);
}

void ZMakerDeviceSetupDialog::zshowOnCurrentTab(ZPhysicalDevice* shown)
{
    device = shown;
    zwatchDevice(shown);
    zattachTab(getCurrentTabIndex());
}

void ZMakerDeviceSetupDialog::zattachPage(int tab)
{
    auto* page = ZgetMakerScreen(tab);
    if (page == nullptr || device == nullptr)
        return;
    page->ZsetDevice(device);
    if (page == cardScreen)
        cardScreen->ZupdateOptionDisplay();
}

void ZMakerDeviceSetupDialog::zdetachPage(int tab)
{
    if (auto* page = ZgetMakerScreen(tab))
        page->ZdetachDevice();
}
