#include "mainwindow/ZNetworkViewPanel.h"

#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "gui/ZScrollWindow.h"
#include "mainwindow/ZControlPanel.h"
#include "mainwindow/ZEditorPanel.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewPanelListener.h"
#include "model/ZBaseContainer.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"
#include "platform/ZThreadCheck.h"
#include "services/ZQuarvineService.h"
#include "text/ZTextLookup.h"

namespace
{
// Texts and tooltips of the five buttons.
constexpr int newProjectText = 172;
constexpr int newProjectTip = 5;
constexpr int removeOfflineText = 347;
constexpr int removeOfflineTip = 6;
constexpr int clockSyncText = 764;
constexpr int clockSyncTip = 42;
constexpr int remoteSearchText = 929;
constexpr int remoteSearchTip = 218;
constexpr int refreshTip = 23;

juce::Image loadRefreshPicture()
{
    int size = 0;
    const char* data = ZgetNamedResource("RefreshButton_png", size);
    // Not through the framework's image cache, whose timer would keep looking at it.
    return data != nullptr ? juce::ImageFileFormat::loadFrom(data, (size_t) size) : juce::Image();
}

void setUpTextButton(juce::TextButton& button, int textId, int tipId)
{
    button.setButtonText(ZgetUIText(textId));
    button.setTooltip(ZgetStatusText(tipId));
}
} // namespace

/** A read-only view of the design a device runs, with the document it shows. */
struct ZNetworkViewPanel::DesignWindow
{
    // The document is declared first so that it outlives the panel that shows it.
    std::unique_ptr<ZBaseContainer> document;
    std::unique_ptr<ZEditorPanel> panel;
    ZPhysicalDevice* device = nullptr;
};

/** A device's control panel, with the container it shows and the device object that filled it. */
struct ZNetworkViewPanel::ConfigurationWindow
{
    std::unique_ptr<ZBaseObject> projectDevice;
    std::unique_ptr<ZBaseContainer> container;
    std::unique_ptr<ZControlPanel> panel;
    ZPhysicalDevice* device = nullptr;
};

/** Closes a device's windows when the device goes: the manager tells of some removals, and every
    device tells its own status listeners as it is deleted. */
class ZNetworkViewPanel::DeviceWatch : public ZPhysicalDeviceListener, public ZPhysicalDeviceStatusListener
{
public:
    explicit DeviceWatch(ZNetworkViewPanel& owner) : panel(owner)
    {
        auto* manager = ZPhysicalDeviceManager::ZgetInstance();
        manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, this);
    }

    ~DeviceWatch() override
    {
        // The manager does not tell its listeners when it is deleted itself.
        if (auto* manager = ZPhysicalDeviceManager::ZgetExistingInstance())
            manager->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, this);
        for (auto* device : watched)
            device->ZremoveStatusListener(this);
    }

    void watch(ZPhysicalDevice* device)
    {
        if (device != nullptr && ! watched.contains(device))
        {
            watched.add(device);
            device->ZaddStatusListener(this);
        }
    }

    void forget(ZPhysicalDevice* device)
    {
        if (watched.contains(device))
        {
            watched.removeFirstMatchingValue(device);
            device->ZremoveStatusListener(this);
        }
    }

    void ZphysicalDeviceUpdated(ZPhysicalDevice*) override {}
    void ZphysicalDeviceAdded(ZPhysicalDevice*) override {}
    void ZphysicalDeviceRemoved(ZPhysicalDevice* device) override { panel.closeWindowsOf(device); }
    void ZdeviceDestroyed(ZPhysicalDevice* device) override
    {
        // The device clears its lists itself after this notice.
        watched.removeFirstMatchingValue(device);
        panel.closeWindowsOf(device);
    }

private:
    ZNetworkViewPanel& panel;
    juce::Array<ZPhysicalDevice*> watched;
};

//==============================================================================
ZNetworkViewPanel::ZNetworkViewPanel() : ZBaseTitleBarPanel(nullptr, noTitleBar)
{
    ZASSERT_MESSAGE_THREAD();
    setUpTextButton(newProjectButton, newProjectText, newProjectTip);
    newProjectButton.setEnabled(false);
    setUpTextButton(removeOfflineButton, removeOfflineText, removeOfflineTip);
    removeOfflineButton.setColour(juce::TextButton::buttonColourId, juce::Colour(removeOfflineColour));
    setUpTextButton(clockSyncButton, clockSyncText, clockSyncTip);
    setUpTextButton(remoteSearchButton, remoteSearchText, remoteSearchTip);

    const auto refreshPicture = loadRefreshPicture();
    refreshButton.setImages(false, true, true, refreshPicture, 0.7f, {}, refreshPicture, 1.0f, {}, refreshPicture,
                            0.7f, {});
    refreshButton.setTooltip(ZgetStatusText(refreshTip));

    for (juce::Button* button : { (juce::Button*) &newProjectButton, (juce::Button*) &clockSyncButton,
                                  (juce::Button*) &remoteSearchButton, (juce::Button*) &removeOfflineButton,
                                  (juce::Button*) &refreshButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    deviceWatch = std::make_unique<DeviceWatch>(*this);
}

ZNetworkViewPanel::~ZNetworkViewPanel()
{
    ZsetDisplay(nullptr);
    deviceWatch.reset();
    // Design windows first, then the configuration windows, each before what it shows.
    for (auto& entry : designs)
        entry.second->panel.reset();
    designs.clear();
    for (auto& entry : configurations)
        entry.second->panel.reset();
    configurations.clear();
    for (juce::Button* button : { (juce::Button*) &newProjectButton, (juce::Button*) &clockSyncButton,
                                  (juce::Button*) &remoteSearchButton, (juce::Button*) &removeOfflineButton,
                                  (juce::Button*) &refreshButton })
        button->removeListener(this);
}

void ZNetworkViewPanel::ZsetDisplay(ZNetworkViewDisplay* newDisplay)
{
    ZASSERT_MESSAGE_THREAD();
    if (display != nullptr)
        display->ZremoveListener(this);
    display = newDisplay;
    if (display != nullptr)
        display->ZaddListener(this);
    ZgetScrollWindow()->setViewedComponent(display != nullptr ? (juce::Component*) display : &ZgetContentHolder(),
                                           false);
    if (display != nullptr)
    {
        display->ZsetViewSize(getWidth(), getHeight());
        ZselectionStateChanged(display->ZhasSelection());
    }
    else
    {
        ZselectionStateChanged(false);
    }
}

void ZNetworkViewPanel::ZaddListener(ZNetworkViewPanelListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZNetworkViewPanel::ZremoveListener(ZNetworkViewPanelListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

//==============================================================================
void ZNetworkViewPanel::resized()
{
    ZBaseTitleBarPanel::resized();
    if (display != nullptr)
        display->ZsetViewSize(getWidth(), getHeight());
    placeButtons();
    for (auto& entry : designs)
    {
        auto& panel = *entry.second->panel;
        panel.ZsetBoundsInsideParent(panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight());
    }
}

void ZNetworkViewPanel::placeButtons()
{
    const int w = getWidth();
    newProjectButton.setBounds(w - 462, 2, 130, 30);
    clockSyncButton.setBounds(w - 332, 2, 100, 30);
    remoteSearchButton.setBounds(w - 232, 2, 100, 30);
    removeOfflineButton.setBounds(w - 132, 2, 100, 30);
    refreshButton.setBounds(w - 32, 2, 30, 30);
}

void ZNetworkViewPanel::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (button == &newProjectButton)
        sendNewProjectRequest();
    else if (button == &removeOfflineButton && display != nullptr)
        display->ZremoveAllOfflineDevices();
    else if (button == &clockSyncButton && display != nullptr)
        display->ZsyncClockToAllDevices();
    else if (button == &remoteSearchButton)
        openRemoteSearch();
    else if (button == &refreshButton)
        refreshNetworkView();
}

void ZNetworkViewPanel::sendNewProjectRequest()
{
    if (display == nullptr)
        return;
    juce::Array<juce::int64> ids;
    display->ZgetSelectedDeviceIDs(ids);
    if (ids.isEmpty())
        return;
    const auto toTell = listeners;
    for (auto* listener : toTell)
        if (listeners.contains(listener))
            listener->ZcreateProjectFromDevicesRequest(ids);
}

void ZNetworkViewPanel::refreshNetworkView()
{
    // After shutdown the service is gone and there is nobody to ask; found devices come back
    // through the normal discovery path.
    if (auto* service = ZQuarvineService::ZgetInstance())
        if (! service->ZsendDeviceInfoRequest())
            ZwriteLog(ZLOG_WARNING, "ZNetworkViewPanel : the device information request could not be sent");
}

void ZNetworkViewPanel::openRemoteSearch()
{
    if (remoteSearchOpener)
        remoteSearchOpener();
    else
        ZwriteLog(ZLOG_WARNING, "ZNetworkViewPanel : no remote device search is installed");
}

//==============================================================================
void ZNetworkViewPanel::ZselectionStateChanged(bool anySelected)
{
    newProjectButton.setEnabled(anySelected);
}

void ZNetworkViewPanel::ZopenDeviceDesignRequest(ZPhysicalDevice*, int, int) {}

void ZNetworkViewPanel::ZopenDeviceConfigurationRequest(ZPhysicalDevice*, int, int) {}

//==============================================================================
ZEditorPanel* ZNetworkViewPanel::ZgetDesignPanel(juce::int64 deviceId) const
{
    const auto found = designs.find(deviceId);
    return found != designs.end() ? found->second->panel.get() : nullptr;
}

ZBaseContainer* ZNetworkViewPanel::ZgetDesignDocument(juce::int64 deviceId) const
{
    const auto found = designs.find(deviceId);
    return found != designs.end() ? found->second->document.get() : nullptr;
}

ZControlPanel* ZNetworkViewPanel::ZgetConfigurationPanel(juce::int64 deviceId) const
{
    const auto found = configurations.find(deviceId);
    return found != configurations.end() ? found->second->panel.get() : nullptr;
}

ZBaseContainer* ZNetworkViewPanel::ZgetConfigurationContainer(juce::int64 deviceId) const
{
    const auto found = configurations.find(deviceId);
    return found != configurations.end() ? found->second->container.get() : nullptr;
}

void ZNetworkViewPanel::ZcloseDevicePanels(juce::int64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();
    closeDesign(deviceId);
    closeConfiguration(deviceId);
}

template <typename Windows>
void ZNetworkViewPanel::closeIn(Windows& windows, juce::int64 deviceId)
{
    const auto found = windows.find(deviceId);
    if (found == windows.end())
        return;
    // Out of the map before anything is deleted, so a call back from the dying panel finds nothing.
    auto window = std::move(found->second);
    windows.erase(found);
    removeChildComponent(window->panel.get());
    window->panel.reset();
    auto* device = window->device;
    window.reset();
    forgetIfUnused(device);
}

void ZNetworkViewPanel::closeDesign(juce::int64 deviceId)
{
    closeIn(designs, deviceId);
}

void ZNetworkViewPanel::closeConfiguration(juce::int64 deviceId)
{
    closeIn(configurations, deviceId);
}

void ZNetworkViewPanel::closeWindowsOf(ZPhysicalDevice* device)
{
    juce::Array<juce::int64> ids;
    for (auto& entry : designs)
        if (entry.second->device == device)
            ids.addIfNotAlreadyThere(entry.first);
    for (auto& entry : configurations)
        if (entry.second->device == device)
            ids.addIfNotAlreadyThere(entry.first);
    for (auto id : ids)
        ZcloseDevicePanels(id);
}

void ZNetworkViewPanel::forgetIfUnused(ZPhysicalDevice* device)
{
    for (auto& entry : designs)
        if (entry.second->device == device)
            return;
    for (auto& entry : configurations)
        if (entry.second->device == device)
            return;
    deviceWatch->forget(device);
}

void ZNetworkViewPanel::ZpanelCloseHandler(juce::Component* closed)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto& entry : designs)
        if (entry.second->panel.get() == closed)
            return closeDesign(entry.first);
    for (auto& entry : configurations)
        if (entry.second->panel.get() == closed)
            return closeConfiguration(entry.first);
}
