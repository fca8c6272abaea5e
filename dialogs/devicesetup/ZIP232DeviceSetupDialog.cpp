#include "dialogs/devicesetup/ZIP232DeviceSetupDialog.h"

#include "dialogs/devicesetup/ZIP232DeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupSerialScreen.h"
#include "dialogs/devicesetup/detail/ZSetupDialogLayout.h"
#include "gui/ZGUIColours.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZScrollWindow.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int bridgePageWidthMargin = 24;
} // namespace

ZIP232DeviceSetupDialog::ZIP232DeviceSetupDialog()
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop),
      generalScreen(std::make_unique<ZIP232DeviceSetupGeneralScreen>()),
      networkScreen(std::make_unique<ZIP232DeviceSetupNetworkScreen>()),
      serialScreen(std::make_unique<ZIP232DeviceSetupSerialScreen>())
{
    doneButton.setButtonText(ZgetUIText(219));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);

    const int titles[] = { 214, 215, 605 };
    for (int tab = 0; tab < numTabs; ++tab)
    {
        auto& page = ZgetScreen(tab);
        page.setSize(dialogWidth - bridgePageWidthMargin, 10);
        auto& window = scrollWindows[(size_t) tab];
        window = std::make_unique<ZScrollWindow>();
        window->setViewedComponent(&page, false);
        addTab(ZgetUIText(titles[tab]), juce::Colour(ZGUIColours::DeviceSetup::pageBackground), window.get(), false);
    }
    setTabBarDepth(tabBarDepth);
    setSize(dialogWidth, dialogHeight);
}

ZIP232DeviceSetupDialog::~ZIP232DeviceSetupDialog()
{
    ZdetachDevice();
    clearTabs();
    // Each page, then its window, in tab order; the windows show the pages without owning them.
    for (int tab = 0; tab < numTabs; ++tab)
    {
        scrollWindows[(size_t) tab]->setViewedComponent(nullptr, false);
        if (tab == generalTab)
            generalScreen.reset();
        else if (tab == networkTab)
            networkScreen.reset();
        else
            serialScreen.reset();
        scrollWindows[(size_t) tab].reset();
    }
}

void ZIP232DeviceSetupDialog::ZopenForDevice(ZPhysicalDevice* bridge)
{
    auto* dialog = ZgetInstance();
    dialog->ZsetDevice(bridge);
    ZshowModalDialog(dialog, ZgetUIText(titleTextId), true, true, 0);
}

ZDeviceSetupScreen& ZIP232DeviceSetupDialog::ZgetScreen(int tab) const
{
    if (tab == generalTab)
        return *generalScreen;
    if (tab == networkTab)
        return *networkScreen;
    return *serialScreen;
}

//==============================================================================
void ZIP232DeviceSetupDialog::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    if (newDevice == nullptr)
    {
        ZdetachDevice();
        return;
    }
    const int shown = getCurrentTabIndex();
    // A page left attached by a window closed without "Done" lets go before another is attached.
    if (attachedIndex >= 0 && attachedIndex != shown)
        ZgetScreen(attachedIndex).ZdetachDevice();
    device = newDevice;
    attachedIndex = shown;
    if (attachedIndex >= 0)
        ZgetScreen(attachedIndex).ZsetDevice(device);
}

void ZIP232DeviceSetupDialog::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (attachedIndex >= 0)
        ZgetScreen(attachedIndex).ZdetachDevice();
    device = nullptr;
    attachedIndex = -1;
}

void ZIP232DeviceSetupDialog::forgetRemovedDevice()
{
    if (attachedIndex >= 0 && ZgetScreen(attachedIndex).ZgetDevice() != device)
    {
        device = nullptr;
        attachedIndex = -1;
    }
}

//==============================================================================
void ZIP232DeviceSetupDialog::currentTabChanged(int newIndex, const juce::String&)
{
    // Called while the tabs are added, before the pages are complete.
    if (serialScreen == nullptr)
        return;
    forgetRemovedDevice();
    if (device == nullptr || newIndex < 0 || newIndex >= numTabs)
        return;
    if (attachedIndex >= 0 && attachedIndex != newIndex)
        ZgetScreen(attachedIndex).ZdetachDevice();
    attachedIndex = newIndex;
    ZgetScreen(newIndex).ZsetDevice(device);
}

void ZIP232DeviceSetupDialog::buttonClicked(juce::Button* button)
{
    if (button != &doneButton)
        return;
    ZdetachDevice();
    ZcloseDialog(0);
}

void ZIP232DeviceSetupDialog::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    ZSetupDialogLayout::ZpaintOutline(g, *this);
}

void ZIP232DeviceSetupDialog::resized()
{
    juce::TabbedComponent::resized();
    std::vector<ZSetupDialogLayout::WindowAndPage> shown;
    // Called while the pages are made and after they went.
    for (int tab = 0; tab < numTabs; ++tab)
        if (scrollWindows[(size_t) tab] != nullptr)
            shown.emplace_back(scrollWindows[(size_t) tab].get(), &ZgetScreen(tab));
    ZSetupDialogLayout::ZlayOut(*this, doneButton, shown, bridgePageWidthMargin);
}
