#include "mainwindow/ZNetworkViewDisplay.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZObjectFactory.h"
#include "gui/ZLookAndFeel.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplayListener.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

ZNetworkViewDisplay::ZNetworkViewDisplay()
{
    ZASSERT_MESSAGE_THREAD();
    header.setColour(juce::Label::textColourId, juce::Colour(0xff808080));
    header.setFont(juce::Font(ZgetStandardFontHeights().h12));
    header.setBorderSize({});
    addAndMakeVisible(header);
    updateHeader();

    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, this);
    manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, this);
    // Devices found before the view existed get their tiles now; the walk runs under the
    // manager's lock, so the tiles are made after it.
    juce::Array<ZPhysicalDevice*> known;
    manager->ZforEachPhysicalDevice([&known](ZPhysicalDevice& device) { known.add(&device); });
    for (auto* device : known)
        ZphysicalDeviceUpdated(device);
}

ZNetworkViewDisplay::~ZNetworkViewDisplay()
{
    stopTimer();
    if (auto* manager = ZPhysicalDeviceManager::ZgetExistingInstance())
    {
        manager->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, this);
        manager->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, this);
    }
    cancelPendingUpdate();
    selection.clear();
    for (auto& tile : tiles)
    {
        if (auto* device = tile->ZgetPhysicalDevice())
            device->ZremoveStatusListener(this);
        tile->ZremoveGUIComponentListener(this);
        tile->ZremoveListener(this);
    }
    removeAllChildren();
    tiles.clear();
}

void ZNetworkViewDisplay::ZaddListener(ZNetworkViewDisplayListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZNetworkViewDisplay::ZremoveListener(ZNetworkViewDisplayListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

ZNVDeviceGUIComponent* ZNetworkViewDisplay::ZgetTile(int index) const noexcept
{
    return index >= 0 && index < (int) tiles.size() ? tiles[(size_t) index].get() : nullptr;
}

ZNVDeviceGUIComponent* ZNetworkViewDisplay::ZfindTile(const ZPhysicalDevice* device) const noexcept
{
    for (const auto& tile : tiles)
        if (device != nullptr && tile->ZgetPhysicalDevice() == device)
            return tile.get();
    return nullptr;
}

//==============================================================================
void ZNetworkViewDisplay::updateHeader()
{
    juce::String text = ZgetUIText(176);
    const auto interfaces = ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses();
    if (interfaces.isEmpty())
        text += "No interface detected.";
    for (const auto& address : interfaces)
        text += "  [" + address + "]";
    header.setText(text, juce::dontSendNotification);
}

void ZNetworkViewDisplay::resized()
{
    header.setBounds(20, 2, getWidth() - 120, 15);
}

void ZNetworkViewDisplay::ZsetViewSize(int width, int height)
{
    viewWidth = width;
    viewHeight = height;
    ZupdateLayout();
}

void ZNetworkViewDisplay::ZupdateLayout()
{
    int x = 20, y = 35, rowBottom = 20;
    for (auto& tile : tiles)
    {
        const int w = tile->getWidth();
        const int h = tile->getHeight();
        if (viewWidth - 25 < x + w + 20)
        {
            x = 20;
            y = rowBottom;
            rowBottom = 0;
        }
        tile->setTopLeftPosition(x, y);
        rowBottom = std::max(rowBottom, y + 10 + h);
        x += w + 15;
    }
    const bool overflow = viewHeight < rowBottom;
    setBounds(0, 0, viewWidth - 5 - (overflow ? 20 : 0), overflow ? rowBottom : viewHeight - 5);
}

//==============================================================================
void ZNetworkViewDisplay::ZaddChild(std::unique_ptr<ZNVDeviceGUIComponent> tile)
{
    ZASSERT_MESSAGE_THREAD();
    if (tile == nullptr)
        return;
    tile->ZaddGUIComponentListener(this);
    tile->ZaddListener(this);
    if (auto* device = tile->ZgetPhysicalDevice())
        device->ZaddStatusListener(this);
    addAndMakeVisible(*tile);
    tiles.push_back(std::move(tile));
    ZupdateLayout();
    repaint();
}

void ZNetworkViewDisplay::ZremoveChild(ZNVDeviceGUIComponent* tile)
{
    ZASSERT_MESSAGE_THREAD();
    const auto found = std::find_if(tiles.begin(), tiles.end(), [tile](const auto& t) { return t.get() == tile; });
    if (found == tiles.end())
        return;
    if (selection.contains(tile))
    {
        deselect(*tile);
        tellSelectionState();
    }
    if (auto* device = tile->ZgetPhysicalDevice())
        device->ZremoveStatusListener(this);
    tile->ZremoveGUIComponentListener(this);
    tile->ZremoveListener(this);
    removeChildComponent(tile);
    auto gone = std::move(*found);
    tiles.erase(found);
    ZupdateLayout();
    repaint();
}

void ZNetworkViewDisplay::ZphysicalDeviceUpdated(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr || ZfindTile(device) != nullptr)
        return;
    const int type = device->ZgetNetworkViewGUIObjectID();
    std::unique_ptr<ZNVDeviceGUIComponent> tile(dynamic_cast<ZNVDeviceGUIComponent*>(
        ZObjectFactory::Zget().ZcreateObject(type, nullptr, ZFactoryArgument(device))));
    if (tile == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZNetworkViewDisplay::ZphysicalDeviceUpdated : No tile for view type " + juce::String(type));
        return;
    }
    tile->setSize(tileWidth, tileHeight);
    tile->ZobtainDataFromModel();
    ZaddChild(std::move(tile));
}

void ZNetworkViewDisplay::ZphysicalDeviceRemoved(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* tile = ZfindTile(device))
        ZremoveChild(tile);
}

void ZNetworkViewDisplay::ZphysicalDeviceAdded(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    // The manager tells only this notice when it finds a device, so the tile is made here; a
    // device that merely gained a proxy keeps its tile.
    ZphysicalDeviceUpdated(device);
    startTimer(1);
}

void ZNetworkViewDisplay::ZdeviceDestroyed(ZPhysicalDevice*)
{
    ZASSERT_MESSAGE_THREAD();
    // The device is telling its listeners, the tile among them, from a copy of its list: the tile
    // must outlive that walk, so it goes on the next turn of the message loop.
    triggerAsyncUpdate();
}

void ZNetworkViewDisplay::handleAsyncUpdate()
{
    juce::Array<ZNVDeviceGUIComponent*> orphans;
    for (auto& tile : tiles)
        if (tile->ZgetPhysicalDevice() == nullptr)
            orphans.add(tile.get());
    for (auto* tile : orphans)
        ZremoveChild(tile);
}

void ZNetworkViewDisplay::timerCallback()
{
    stopTimer();
    for (auto& tile : tiles)
    {
        tile->ZobtainDataFromModel();
        tile->repaint();
    }
}

//==============================================================================
void ZNetworkViewDisplay::tellSelectionState()
{
    const bool any = ZhasSelection();
    const auto toTell = listeners;
    for (auto* listener : toTell)
        listener->ZselectionStateChanged(any);
}

void ZNetworkViewDisplay::ZclearSelection()
{
    for (auto* tile : selection)
        tile->ZsetSelected(false);
    selection.clear();
    tellSelectionState();
}

void ZNetworkViewDisplay::ZgetSelectedDeviceIDs(juce::Array<juce::int64>& ids) const
{
    ids.clear();
    for (auto* tile : selection)
        ids.add(tile->ZgetDeviceID());
}

void ZNetworkViewDisplay::ZselectComponent(ZGUIComponent* view)
{
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(view);
    if (tile == nullptr)
        return;
    if (! selection.contains(tile))
    {
        for (auto* selected : selection)
            selected->ZsetSelected(false);
        selection.clear();
        tile->ZsetSelected(true);
        selection.add(tile);
    }
    tellSelectionState();
}

ZNVDeviceGUIComponent* ZNetworkViewDisplay::tileOrLog(ZGUIComponent* view, const char* requestLogLine)
{
    auto* tile = dynamic_cast<ZNVDeviceGUIComponent*>(view);
    if (tile == nullptr)
        ZwriteLog(ZLOG_ERROR, requestLogLine);
    return tile;
}

void ZNetworkViewDisplay::deselect(ZNVDeviceGUIComponent& tile)
{
    tile.ZsetSelected(false);
    selection.removeFirstMatchingValue(&tile);
}

void ZNetworkViewDisplay::ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view)
{
    auto* tile = tileOrLog(
        view,
        "ZNetworkViewDisplay::ZguiComponentToggleSelectRequestHandler: Trying to handle non-GUI object. Skipped!");
    if (tile == nullptr)
        return;
    if (selection.contains(tile))
    {
        deselect(*tile);
    }
    else
    {
        tile->ZsetSelected(true);
        selection.add(tile);
    }
    tellSelectionState();
}

void ZNetworkViewDisplay::ZguiComponentDeSelectRequestHandler(ZGUIComponent* view)
{
    auto* tile = tileOrLog(
        view, "ZNetworkViewDisplay::ZguiComponentDeSelectRequestHandler: Trying to handle non-GUI object. Skipped!");
    if (tile == nullptr)
        return;
    if (selection.contains(tile))
        deselect(*tile);
    tellSelectionState();
}

void ZNetworkViewDisplay::ZforgetComponent(ZGUIComponent* view)
{
    selection.removeFirstMatchingValue(dynamic_cast<ZNVDeviceGUIComponent*>(view));
}

void ZNetworkViewDisplay::ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views)
{
    for (auto* tile : selection)
        views.addIfNotAlreadyThere(tile);
}

//==============================================================================
bool ZNetworkViewDisplay::isOffline(const ZNVDeviceGUIComponent& tile)
{
    return ! tile.ZisDeviceOnline();
}

bool ZNetworkViewDisplay::removeOfflineDevice(ZNVDeviceGUIComponent& tile)
{
    return ZPhysicalDeviceManager::ZgetInstance()->ZremoveOfflineProxy(tile.ZgetDeviceID());
}

void ZNetworkViewDisplay::ZremoveDeviceRequest(ZNVDeviceGUIComponent* tile)
{
    ZASSERT_MESSAGE_THREAD();
    if (tile == nullptr || ZfindTile(tile->ZgetPhysicalDevice()) != tile || ! isOffline(*tile))
        return;
    const juce::String name = tile->ZgetPhysicalDevice() != nullptr ? tile->ZgetPhysicalDevice()->ZgetDeviceName() : "";
    if (! removeOfflineDevice(*tile))
        ZwarnOkCancel(ZgetMessageText(30) + name);
    tellSelectionState();
}

void ZNetworkViewDisplay::ZremoveAllOfflineDevices()
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskYesCancel(ZgetMessageText(115)))
        return;
    // Each removal deletes a tile: walk a copy, and check that a tile still exists before use.
    juce::Array<ZNVDeviceGUIComponent*> copy;
    for (auto& tile : tiles)
        copy.add(tile.get());
    for (auto* tile : copy)
    {
        const bool stillShown =
            std::any_of(tiles.begin(), tiles.end(), [tile](const auto& t) { return t.get() == tile; });
        if (! stillShown || ! isOffline(*tile))
            continue;
        const juce::String name =
            tile->ZgetPhysicalDevice() != nullptr ? tile->ZgetPhysicalDevice()->ZgetDeviceName() : "";
        if (! removeOfflineDevice(*tile))
            ZwarnOkCancel(ZgetMessageText(30) + name);
    }
    tellSelectionState();
}

void ZNetworkViewDisplay::ZsyncClockToAllDevices()
{
    ZASSERT_MESSAGE_THREAD();
    const auto now = juce::Time::getCurrentTime().formatted("%Y-%m-%d %H:%M:%S");
    if (! ZaskOkCancel(ZgetMessageText(259) + "All Devices" + " -> " + now + ZgetMessageText(36)))
        return;
    juce::Array<ZNVDeviceGUIComponent*> copy;
    for (auto& tile : tiles)
        copy.add(tile.get());
    for (auto* tile : copy)
        tile->ZsyncDeviceClock();
}

void ZNetworkViewDisplay::ZidentifyDeviceRequest(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto& tile : tiles)
    {
        auto* quarvine = dynamic_cast<ZQuarvinePhysicalDevice*>(tile->ZgetPhysicalDevice());
        if (quarvine == nullptr || ! tile->ZisDeviceOnline())
            continue;
        const bool flashing = tile->ZisFlashing();
        if (quarvine == device)
        {
            if (! flashing)
                quarvine->ZsetDeviceFlash(true);
        }
        else if (flashing)
        {
            quarvine->ZsetDeviceFlash(false);
        }
    }
}

void ZNetworkViewDisplay::ZopenDeviceDesignRequest(ZPhysicalDevice* device, int x, int y)
{
    const auto toTell = listeners;
    for (auto* listener : toTell)
        listener->ZopenDeviceDesignRequest(device, x, y);
}

void ZNetworkViewDisplay::ZopenDeviceConfigurationRequest(ZPhysicalDevice* device, int x, int y)
{
    const auto toTell = listeners;
    for (auto* listener : toTell)
        listener->ZopenDeviceConfigurationRequest(device, x, y);
}
