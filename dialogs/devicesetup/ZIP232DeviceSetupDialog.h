#pragma once

#include "dialogs/devicesetup/detail/ZSetupDialogLayout.h"
#include "gui/ZBaseDialog.h"
#include "gui/ZDialogSingleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ZDeviceSetupScreen;
class ZIP232DeviceSetupGeneralScreen;
class ZIP232DeviceSetupNetworkScreen;
class ZIP232DeviceSetupSerialScreen;
class ZPhysicalDevice;
class ZScrollWindow;

/** The setup dialog of a serial-to-IP bridge: the tabs "General", "Network" and "Serial
    Interface", each a setup page in a scroll window, and "Done".

    Only the page of the shown tab is attached to the bridge: a tab change detaches the page left
    and attaches the page shown, and "Done" detaches the shown page, forgets the bridge and closes
    the window with 0. Closing the window otherwise leaves the page attached until the next
    `ZsetDevice`, tab change or the bridge's removal. The bridge's tile opens it with
    `ZopenForDevice`. One instance for the run, deleted by the dialog sweep. Message thread only. */
class ZIP232DeviceSetupDialog final
    : public ZBaseDialog,
      public juce::TabbedComponent,
      public juce::Button::Listener,
      public ZDialogSingleton<ZIP232DeviceSetupDialog, ZConsoleDialogSlot::ip232DeviceSetup>
{
public:
    enum Tab
    {
        generalTab,
        networkTab,
        serialTab,
        numTabs
    };

    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 500;
    static constexpr int tabBarDepth = 25;
    /** UI text 216, the title the dialog is shown with. */
    static constexpr int titleTextId = 216;
    static constexpr juce::uint32 outlineColour = ZSetupDialogLayout::outlineColour;

    ZIP232DeviceSetupDialog();
    ~ZIP232DeviceSetupDialog() override;

    /** What the bridge's tile does: the dialog set to the bridge and shown in a resizable modal
        window that Escape closes, no result wanted. */
    static void ZopenForDevice(ZPhysicalDevice* device);

    /** Sets the bridge (null forgets it) and attaches the shown tab's page to it. */
    void ZsetDevice(ZPhysicalDevice* device);
    /** Detaches the attached page and forgets the bridge. */
    void ZdetachDevice();

    ZPhysicalDevice* ZgetDevice() const noexcept { return device; }
    /** The tab whose page is attached, -1 when none is. */
    int ZgetAttachedIndex() const noexcept { return attachedIndex; }

    ZIP232DeviceSetupGeneralScreen& ZgetGeneralScreen() const noexcept { return *generalScreen; }
    ZIP232DeviceSetupNetworkScreen& ZgetNetworkScreen() const noexcept { return *networkScreen; }
    ZIP232DeviceSetupSerialScreen& ZgetSerialScreen() const noexcept { return *serialScreen; }
    ZDeviceSetupScreen& ZgetScreen(int tab) const;
    ZScrollWindow& ZgetScrollWindow(int tab) const { return *scrollWindows[(size_t) tab]; }
    juce::TextButton& ZgetDoneButton() noexcept { return doneButton; }

    void buttonClicked(juce::Button* button) override;
    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** The attached page lost its bridge (its removal): the dialog forgets the bridge too, so it
        never attaches a page to a device that is gone. */
    void forgetRemovedDevice();

    juce::TextButton doneButton;
    ZPhysicalDevice* device = nullptr;
    int attachedIndex = -1;

    std::unique_ptr<ZIP232DeviceSetupGeneralScreen> generalScreen;
    std::unique_ptr<ZIP232DeviceSetupNetworkScreen> networkScreen;
    std::unique_ptr<ZIP232DeviceSetupSerialScreen> serialScreen;
    std::array<std::unique_ptr<ZScrollWindow>, numTabs> scrollWindows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZIP232DeviceSetupDialog)
};
