#pragma once

#include "gui/ZBaseEditor.h"
#include "gui/ZGUISizableComponent.h"

#include <memory>
#include <vector>

class ZDanteConnectionDetailDevice;
class ZGUISizableComponent;

/** What the Dante overview tells the panel that hosts the four Dante editors: the order of the
    devices or the size of one changed, so the strips and the routing grid must be laid out again. */
class ZDanteConnectionPanelListener
{
public:
    virtual ~ZDanteConnectionPanelListener() = default;
    virtual void ZdanteLayoutChanged() = 0;
};

/** The base of the Dante editors that show one view per device of a Dante connection document and
    place those views themselves. Every device of the document gets a view of the editor's own view
    type (not the device's usual one), so four editors can show the same document four ways.
    Message thread only.
*/
class ZDanteDevicePositionEditor : public ZBaseEditor
{
public:
    explicit ZDanteDevicePositionEditor(ZBaseContainer* container, int viewTypeId);

    /** Places the device views and sizes the editor around them. */
    virtual void ZlayoutDevices() = 0;

    /** The first device view whose device's mapped physical device has that Dante name; a device
        without a physical device has the empty name. Null when there is none. */
    virtual ZGUISizableComponent* ZfindDeviceView(const juce::String& danteName) const;

    /** Builds one view per device in display order; a gap in the orders ends the walk. */
    void ZinstantiateContainerGUIComponent() override;

    void ZchildAdded(ZBaseObject* child) override;

    /** The grid stays off whatever the interactive state: the views are placed by the layout. */
    void ZsetInteractive(bool interactive) override;

    int ZgetViewTypeId() const noexcept { return viewTypeId; }

    /** The device a view shows, or null. */
    static ZDanteConnectionDetailDevice* ZgetDeviceOf(const ZGUIComponent* view);

    /** The Dante name of the view's device; empty without a device or a mapped physical device. */
    static juce::String ZgetDanteNameOf(const ZGUIComponent* view);

    /** The device views in display order. */
    juce::Array<ZGUISizableComponent*> ZgetDeviceViewsInOrder() const;

    /** A view's place and size as laid out: the model's when the view follows its model (raised to
        the view's minimum size), else the view's own. */
    static juce::Rectangle<int> ZgetLaidOutBounds(const ZGUISizableComponent& view);

protected:
    /** The size a new view gets before it is attached; empty keeps what the view chose. */
    virtual juce::Rectangle<int> zinitialViewBounds() const { return {}; }

private:
    void makeDeviceView(ZDanteConnectionDetailDevice& device);

    const int viewTypeId;
};

/** The column of Dante device tiles. Selecting a tile highlights it and every device it exchanges
    audio with, and draws a green bracket on the right of the tiles from the selected one to each
    of them; the brackets are rebuilt from the live subscriptions at every layout. The overview has
    no multiple selection. Message thread only.
*/
class ZDanteOverviewEditor : public ZDanteDevicePositionEditor
{
public:
    static constexpr int viewType = 420000;
    static constexpr int tileWidth = 270;
    static constexpr int tileHeight = 120;
    static constexpr int tileX = 5;
    static constexpr int firstTileY = 10;
    static constexpr int tileGap = 20;
    static constexpr int editorWidth = 320;
    static constexpr int bracketStartX = 266;
    static constexpr int bracketX = 285;
    static constexpr int bracketY = 50;
    static constexpr float bracketCornerRadius = 10.0f;
    static constexpr juce::uint32 bracketColour = 0xFF008000;

    explicit ZDanteOverviewEditor(ZBaseContainer* container = nullptr);
    ~ZDanteOverviewEditor() override;

    /** The hosting panel registers itself once; a listener is held once and not owned. */
    void ZaddPanelListener(ZDanteConnectionPanelListener* listener);
    void ZremovePanelListener(ZDanteConnectionPanelListener* listener);

    void ZlayoutDevices() override;

    /** Rebuilds the highlights and brackets of the selected device from the live subscriptions. */
    void ZshowDeviceConnections();
    void ZclearConnectionPaths();

    ZGUISizableComponent* ZgetSelectedDevice() const noexcept { return selectedDevice.getComponent(); }
    int ZgetNumConnectionPaths() const noexcept { return static_cast<int>(connectionPaths.size()); }
    const juce::DrawablePath* ZgetConnectionPath(int index) const;

    //==============================================================================
    void ZguiComponentDeSelectRequestHandler(ZGUIComponent* view) override;
    void ZselectComponent(ZGUIComponent* view) override;
    void ZguiComponentMultipleSelectRequestHandler(ZGUIComponent*) override {}
    void ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view) override;

    /** A tile's content, size or order changed: lay out, repaint, and tell the panel. */
    void ZrepaintDisplay() override;

    void ZchildRemoved(ZBaseObject* child) override;

    void mouseUp(const juce::MouseEvent& event) override;
    void resized() override;

protected:
    juce::Rectangle<int> zinitialViewBounds() const override { return { 0, 0, tileWidth, tileHeight }; }

private:
    /** Unselects and unhighlights the selected device; it stops being the selected device. */
    void dropSelectedDevice();
    void becomeSelectedDevice(ZGUIComponent* view);
    void addPath(juce::Rectangle<int> from, juce::Rectangle<int> to);

    // Not owned: the view belongs to the display, and may go without the display being told first.
    juce::Component::SafePointer<ZGUISizableComponent> selectedDevice;
    std::vector<std::unique_ptr<juce::DrawablePath>> connectionPaths;
    juce::Array<ZDanteConnectionPanelListener*> panelListeners;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteOverviewEditor)
};
