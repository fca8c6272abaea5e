#pragma once

#include "gui/ZGUIComponentListener.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ZNVDeviceGUIComponent;
class ZNetworkViewDisplayListener;
class ZPhysicalDeviceManager;

/** The canvas of the network view: one tile per physical device the manager holds, laid out in
    rows, with a selection of tiles and the requests of the tiles answered.

    The display owns its tiles. It follows the physical-device manager: a device the manager adds
    (or that the display finds there at construction) gets its tile, made by the factory from the
    device's network-view type; a device the manager removes loses it. Never two tiles for one
    device. A device deleted without the manager's removal notice takes its tile with it soon after
    (the display hears the device's own removal notice). The display leaves the manager's lists in its destructor, because the manager does not
    tell its listeners when it is deleted itself. Message thread only.
*/
class ZNetworkViewDisplay : public juce::Component,
                            public ZNVDeviceGUIComponentListener,
                            public ZPhysicalDeviceListener,
                            public ZGUIComponentListener,
                            private ZPhysicalDeviceStatusListener,
                            private juce::Timer,
                            private juce::AsyncUpdater
{
public:
    static constexpr int tileWidth = 320;
    static constexpr int tileHeight = 160;

    ZNetworkViewDisplay();
    ~ZNetworkViewDisplay() override;

    void ZaddListener(ZNetworkViewDisplayListener* listener);
    void ZremoveListener(ZNetworkViewDisplayListener* listener);

    /** The visible size the hosting panel gives; the layout follows. */
    void ZsetViewSize(int width, int height);
    virtual void ZupdateLayout();

    /** Takes the tile over, listens to it and shows it. */
    void ZaddChild(std::unique_ptr<ZNVDeviceGUIComponent> tile);
    /** Drops the tile from the selection, its listeners and the display, and deletes it. */
    void ZremoveChild(ZNVDeviceGUIComponent* tile);

    int ZgetNumTiles() const noexcept { return (int) tiles.size(); }
    ZNVDeviceGUIComponent* ZgetTile(int index) const noexcept;
    ZNVDeviceGUIComponent* ZfindTile(const ZPhysicalDevice* device) const noexcept;

    bool ZhasSelection() const noexcept { return ! selection.isEmpty(); }
    const juce::Array<ZNVDeviceGUIComponent*>& ZgetSelection() const noexcept { return selection; }
    void ZclearSelection();
    /** The device ids of the selected tiles in selection order (0 for a tile without device). */
    void ZgetSelectedDeviceIDs(juce::Array<juce::int64>& ids) const;

    /** Asks, then forgets every off-line device; a failure warns and the rest go on. */
    void ZremoveAllOfflineDevices();
    /** Asks, then lets every tile set its device's clock. */
    void ZsyncClockToAllDevices();

    juce::String ZgetHeaderText() const { return header.getText(); }

    //==============================================================================
    void ZremoveDeviceRequest(ZNVDeviceGUIComponent* tile) override;
    void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int x, int y) override;
    void ZidentifyDeviceRequest(ZPhysicalDevice* device) override;
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice* device, int x, int y) override;

    void ZphysicalDeviceUpdated(ZPhysicalDevice* device) override;
    void ZphysicalDeviceRemoved(ZPhysicalDevice* device) override;
    void ZphysicalDeviceAdded(ZPhysicalDevice* device) override;

    //==============================================================================
    void ZsetAutoSelectNewComponent(bool) override {}
    void ZsetUndoGroup(bool) override {}
    void ZguiComponentChangedHandler() override {}
    void ZrefreshPropertyPanels() override {}
    void ZguiComponentDeSelectRequestHandler(ZGUIComponent* view) override;
    void ZselectComponent(ZGUIComponent* view) override;
    void ZguiComponentMultipleSelectRequestHandler(ZGUIComponent*) override {}
    void ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view) override;
    void ZguiIODeSelectRequestHandler(ZGUIIO*) override {}
    void ZselectIO(ZGUIIO*) override {}
    void ZguiIOMultipleSelectRequestHandler(ZGUIIO*) override {}
    void ZguiIOToggleSelectRequestHandler(ZGUIIO*) override {}
    void ZguiLinkDeSelectRequestHandler(ZGUILink*) override {}
    void ZselectLink(ZGUILink*) override {}
    void ZguiLinkMultipleSelectRequestHandler(ZGUILink*) override {}
    void ZguiLinkToggleSelectRequestHandler(ZGUILink*) override {}
    void ZguiLinkStartEndSelectRequestHandler(ZGUILink*) override {}
    void ZguiLinkStartEndDeSelectRequestHandler(ZGUILink*) override {}
    void ZguiComponentDoubleClickHandler(ZGUIComponent*) override {}
    void ZguiComponentEditRequestHandler(ZGUIComponent*, int, ZBaseObject*) override {}
    void ZcloseParameterPanel(ZGUIComponent*) override {}
    void ZisParameterPanelOpen(ZGUIComponent*, bool& isOpen) override { isOpen = false; }
    void ZforgetComponent(ZGUIComponent* view) override;
    void ZforgetIO(ZGUIIO*) override {}
    void ZforgetLink(ZGUILink*) override {}
    void ZguiComponentDanteConnectionRequestHandler(ZGUIComponent*, int, int) override {}
    void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent*, int, int, ZGUIIO*& found) override
    {
        found = nullptr;
    }
    void ZrepaintDisplay() override { repaint(); }
    void ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views) override;
    void ZnotifySelectionChanged() override { tellSelectionState(); }
    void ZbeginSelectionMove() override {}
    void ZendSelectionMove() override {}
    void ZmoveSelection(int, int, int, int) override {}
    void ZdeleteSelection() override {}
    void ZcopySelection() override {}
    void ZpasteSelection() override {}
    void ZbringSelectionToFront() override {}
    void ZsendSelectionToBack() override {}
    void ZcopyValueToPreset(int) override {}
    void ZremovePreset(int) override {}

    void paint(juce::Graphics&) override {}
    void resized() override;

private:
    void timerCallback() override;
    void ZdeviceDestroyed(ZPhysicalDevice* device) override;
    void handleAsyncUpdate() override;
    void tellSelectionState();
    /** The view as a tile; otherwise the request's log line is written and null answered. */
    static ZNVDeviceGUIComponent* tileOrLog(ZGUIComponent* view, const char* requestLogLine);
    void deselect(ZNVDeviceGUIComponent& tile);
    void updateHeader();
    bool removeOfflineDevice(ZNVDeviceGUIComponent& tile);
    static bool isOffline(const ZNVDeviceGUIComponent& tile);

    juce::Label header;
    juce::Array<ZNetworkViewDisplayListener*> listeners;
    juce::Array<ZNVDeviceGUIComponent*> selection;
    std::vector<std::unique_ptr<ZNVDeviceGUIComponent>> tiles;
    int viewWidth = 0;
    int viewHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNetworkViewDisplay)
};
