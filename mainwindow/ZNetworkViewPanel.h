#pragma once

#include "mainwindow/ZBaseTitleBarPanel.h"
#include "mainwindow/ZNetworkViewDisplayListener.h"
#include "mainwindow/ZPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

class ZBaseContainer;
class ZBaseObject;
class ZControlPanel;
class ZEditorPanel;
class ZNetworkViewDisplay;
class ZNetworkViewPanelListener;
class ZPhysicalDevice;

/** The main-window panel of the network view: it scrolls the display of found devices, carries
    the view's five buttons along its top edge (new project from the selected devices, clock sync,
    remote device search, remove offline devices, refresh) and hosts the floating windows that
    tiles open: a read-only view of the design a processor runs and the control panel ("device
    configuration") of a wall plate or Kelbrandor processor.

    The panel has no title bar of its own. The display is lent by the main window; the floating
    windows, their documents and the device objects behind the configuration panels are owned here,
    one of each kind per device id. A window goes when its close button is pressed and when its
    device leaves the physical-device manager; whatever was made for it goes with it.
    Message thread only.
*/
class ZNetworkViewPanel : public ZBaseTitleBarPanel,
                          public ZPanelListener,
                          public ZNetworkViewDisplayListener,
                          public juce::Button::Listener
{
public:
    static constexpr int designPanelWidth = 500;
    static constexpr int designPanelHeight = 400;
    static constexpr double designPanelZoom = 0.7;
    static constexpr juce::uint32 removeOfflineColour = 0xffffc0cb;

    ZNetworkViewPanel();
    ~ZNetworkViewPanel() override;

    /** Shows the display (null for none) in the panel's scroll area and listens to it; the old
        display is left. Not owned. */
    virtual void ZsetDisplay(ZNetworkViewDisplay* display);
    ZNetworkViewDisplay* ZgetDisplay() const noexcept { return display; }

    /** Null and a listener already present are ignored. */
    void ZaddListener(ZNetworkViewPanelListener* listener);
    void ZremoveListener(ZNetworkViewPanelListener* listener);

    /** What "Search for Remote Device" opens: the main window installs the remote-device dialog
        here. Without one the button only logs. */
    void ZsetRemoteSearchOpener(std::function<void()> opener) { remoteSearchOpener = std::move(opener); }

    /** The windows open for a device id; null when none is. */
    ZEditorPanel* ZgetDesignPanel(juce::int64 deviceId) const;
    ZBaseContainer* ZgetDesignDocument(juce::int64 deviceId) const;
    ZControlPanel* ZgetConfigurationPanel(juce::int64 deviceId) const;
    ZBaseContainer* ZgetConfigurationContainer(juce::int64 deviceId) const;
    int ZgetNumDesignPanels() const noexcept { return (int) designs.size(); }
    int ZgetNumConfigurationPanels() const noexcept { return (int) configurations.size(); }

    /** Closes the windows of the device id and deletes what was made for them. */
    void ZcloseDevicePanels(juce::int64 deviceId);

    juce::TextButton& ZgetNewProjectButton() noexcept { return newProjectButton; }
    juce::TextButton& ZgetRemoveOfflineButton() noexcept { return removeOfflineButton; }
    juce::TextButton& ZgetClockSyncButton() noexcept { return clockSyncButton; }
    juce::TextButton& ZgetRemoteSearchButton() noexcept { return remoteSearchButton; }
    juce::ImageButton& ZgetRefreshButton() noexcept { return refreshButton; }

    //==============================================================================
    void buttonClicked(juce::Button* button) override;
    void resized() override;

    //==============================================================================
    void ZpanelSaveHandler(juce::Component*) override {}
    /** A design or configuration window's close button deletes it with everything made for it. */
    void ZpanelCloseHandler(juce::Component* panel) override;
    void ZpanelActivateHandler(juce::Component*) override {}
    void ZpanelPresetHandler(int) override {}

    //==============================================================================
    void ZselectionStateChanged(bool anySelected) override;
    void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int x, int y) override;
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice* device, int x, int y) override;

private:
    struct DesignWindow;
    struct ConfigurationWindow;
    class DeviceWatch;

    void sendNewProjectRequest();
    void refreshNetworkView();
    void openRemoteSearch();
    void placeButtons();
    template <typename Windows>
    void closeIn(Windows& windows, juce::int64 deviceId);
    void closeDesign(juce::int64 deviceId);
    void closeConfiguration(juce::int64 deviceId);
    /** Closes every window of the device, under whatever id it was opened. */
    void closeWindowsOf(ZPhysicalDevice* device);
    /** Stops watching the device once no window of it is left. */
    void forgetIfUnused(ZPhysicalDevice* device);

    juce::TextButton newProjectButton;
    juce::TextButton removeOfflineButton;
    juce::TextButton clockSyncButton;
    juce::TextButton remoteSearchButton;
    juce::ImageButton refreshButton;
    ZNetworkViewDisplay* display = nullptr;
    juce::Array<ZNetworkViewPanelListener*> listeners;
    std::function<void()> remoteSearchOpener;
    std::map<juce::int64, std::unique_ptr<DesignWindow>> designs;
    std::map<juce::int64, std::unique_ptr<ConfigurationWindow>> configurations;
    std::unique_ptr<DeviceWatch> deviceWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNetworkViewPanel)
};
