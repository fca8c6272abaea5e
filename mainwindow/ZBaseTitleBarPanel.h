#pragma once

#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZSelectableDisplayListener.h"
#include "gui/ZTitleBar.h"
#include "mainwindow/ZPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZAttributeValueList;
class ZComponentEditingAttributes;
class ZScrollWindow;

/** A floating window inside the main window: a title bar along the top (buttons, an optional combo
    box and a zoom slider), a scrolled content area below it and, for a window that lives inside
    another panel, a border to resize it by. The user drags it by its title bar on a 10-pixel grid,
    maximises it to its parent, tiles two to four of them side by side, hides, shows, activates and
    zooms it. The panel keeps itself inside its parent and, in design mode, writes its position,
    size and zoom into the editing attributes of the model object it shows, so it re-opens where
    the user left it.

    The panel listens to its title bar and to the display in its content area and tells its own
    listeners (ZPanelListener) what the user asked for; what a close means is theirs to decide.
    Subclasses put their editor or display into the content holder. Editing attributes, parent
    panel, listeners and driver attributes are not owned. Message thread only.
*/
class ZBaseTitleBarPanel : public ZTitleBarListener,
                           public ZSelectableDisplayListener,
                           public juce::Component,
                           public juce::ChangeListener
{
public:
    enum TitleBarKind
    {
        plainTitleBar = 0,
        projectTitleBar = 1,
        luaEditorTitleBar = 2,
        noTitleBar = 3
    };

    static constexpr int minimumWidth = 120;
    static constexpr int minimumHeight = 50;
    static constexpr int borderThickness = 3;
    static constexpr int outlineThickness = 2;
    static constexpr int gridStep = 10;
    static constexpr int startSize = 400;

    static constexpr juce::uint32 designTitleColour = 0xff606060;
    static constexpr juce::uint32 onlineTitleColour = 0xffd06060;
    static constexpr juce::uint32 contentBackground = 0xffcdcdcd;
    static constexpr juce::uint32 outlineColour = 0xff555555;
    static constexpr juce::uint32 dragColour = 0xb2ffc0cb;

    /** A panel inside `parent` (null for a top-level panel) with a title bar of the kind. */
    ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent, int titleBarKind);
    explicit ZBaseTitleBarPanel(ZBaseTitleBarPanel* parent) : ZBaseTitleBarPanel(parent, plainTitleBar) {}
    ~ZBaseTitleBarPanel() override;

    /** No effect without a title bar. */
    void ZsetTitle(const juce::String& title);

    /** Null and a listener already present are ignored. */
    void ZaddPanelListener(ZPanelListener* listener);
    void ZremovePanelListener(ZPanelListener* listener);

    /** Places the panel inside the area its parent offers, giving way first in position, then in
        size (never below the minimum size, which may stick out to the left or top). In design
        mode the editing attributes follow. */
    void ZsetBoundsInsideParent(int x, int y, int width, int height);

    /** Takes the area the parent offers again and pulls the panel back into it. */
    void ZfitInParent();

    /** Refused with a log line when maximised, top-level or without a title bar, or for a count
        outside 2 to 4 or a position beyond the count. */
    void ZtilePanel(int count, int position);
    void ZuntilePanel();
    void ZmaximisePanel();
    void ZrestorePanel();
    /** Places a tiled panel again for its count and position, against the available size. */
    void ZreapplyTileLayout();

    /** Not hidden, and neither is any panel it lies in. */
    bool ZisShown() const;
    int ZgetTitleBarHeight() const noexcept { return titleBarHeightOf(kind); }
    /** The title bar's zoom; 1.0 without a title bar. */
    double ZgetZoom() const;

    /** Attached by whoever makes the panel for a model object; null for none. */
    void ZsetEditingAttributes(ZComponentEditingAttributes* attributes) noexcept { editingAttributes = attributes; }
    ZComponentEditingAttributes* ZgetEditingAttributes() const noexcept { return editingAttributes; }

    //==============================================================================
    void ZtitleBarPressed() override;
    void ZtitleBarReleased() override;
    void ZtitleBarDragged(int dx, int dy) override;
    void ZtitleBarReserved() override {}
    void ZtitleBarClicked() override;
    void ZtitleButtonActionHandler(int buttonId) override;
    void ZtitleComboBoxActionHandler(int) override {}
    void ZtitleZoomChanged(double zoom) override;

    virtual void ZshowPanel();
    /** A maximised panel is restored as it hides, so it re-opens in its normal state. */
    virtual void ZhidePanel();
    /** The active panel comes to the front and its title bar is highlighted. */
    virtual void ZsetActive(bool active);
    virtual void ZactivateIfSame(ZBaseTitleBarPanel* panel);
    virtual void ZhighlightPreset(int) {}
    virtual void ZhighlightPresetMembers() {}
    /** `onLine` 0 design mode, 1 on line; the id is the physical device that on-line controls bind
        to. The title bar takes the mode's colour. */
    virtual void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes);
    virtual void ZreadPeriodicParameters() {}
    /** Called after the panel changed its editing attributes. */
    virtual void ZgeometryChanged() {}
    /** The title bar's slider follows; in design mode SCALE takes a zoom that moved by 1 % or more. */
    virtual void ZsetZoom(double zoom);

    //==============================================================================
    void ZselectionChanged(ZSelectableDisplay* display) override;
    void ZpresetChanged(int presetNumber) override;
    void ZswipeGesture(int) override {}
    void ZzoomStep(float step) override;

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}

    //==============================================================================
    void resized() override;
    void paint(juce::Graphics& g) override;

    //==============================================================================
    int ZgetTitleBarKind() const noexcept { return kind; }
    ZTitleBar* ZgetTitleBar() const noexcept { return titleBar.get(); }
    ZScrollWindow* ZgetScrollWindow() const noexcept { return scrollWindow.get(); }
    juce::Component& ZgetContentHolder() noexcept { return *contentHolder; }
    ZBaseTitleBarPanel* ZgetParentPanel() const noexcept { return parentPanel; }
    juce::ResizableBorderComponent* ZgetResizableBorder() const noexcept { return border.get(); }
    const juce::ComponentBoundsConstrainer* ZgetConstrainer() const noexcept { return constrainer.get(); }
    int ZgetOnlineMode() const noexcept { return onLine; }
    juce::int64 ZgetDeviceId() const noexcept { return deviceId; }
    ZAttributeValueList* ZgetDriverAttributes() const noexcept { return driverAttributes; }
    bool ZisHidden() const noexcept { return hidden; }
    bool ZisActive() const noexcept { return active; }
    bool ZisMaximised() const noexcept { return maximised; }
    bool ZisTiled() const noexcept { return tiled; }
    bool ZisDragging() const noexcept { return dragging; }
    bool ZisMovable() const noexcept { return movable; }
    int ZgetTileCount() const noexcept { return tileCount; }
    int ZgetTilePosition() const noexcept { return tilePosition; }
    juce::Rectangle<int> ZgetNormalBounds() const noexcept { return normalBounds; }
    juce::Rectangle<int> ZgetAvailableSize() const noexcept { return { availableWidth, availableHeight }; }
    juce::Rectangle<int> ZgetTileSize() const noexcept { return { tileWidth, tileHeight }; }

    static int titleBarHeightOf(int titleBarKind) noexcept;

protected:
    /** Extra room left of and above the content area (a page list, a tab bar). */
    void zsetContentInsets(int left, int top);

    /** Every panel listener's call, last registered first. False when a listener deleted the
        panel: the caller must then return without touching it. */
    template <typename Call>
    bool zcallPanelListeners(Call&& call)
    {
        const juce::Component::SafePointer<juce::Component> alive(this);
        panelListeners.ZcallLastToFirst(std::forward<Call>(call));
        return alive != nullptr;
    }

    bool zisDesignMode() const noexcept { return onLine == 0; }

private:
    /** The size the panel has in its state: available size maximised, tile size tiled, else its
        normal size. */
    juce::Rectangle<int> stateSize() const noexcept;
    /** How far down a child's area starts: the title-bar height of the parent panel, or of this
        panel without a parent. */
    int parentTitleBarHeight() const noexcept;
    void setTitleBarButtons(int show, int hide);

    int kind;
    std::unique_ptr<ZScrollWindow> scrollWindow;
    std::unique_ptr<ZTitleBar> titleBar;
    std::unique_ptr<juce::Component> contentHolder;
    ZBaseTitleBarPanel* parentPanel;
    int onLine = 0;
    juce::int64 deviceId = 0;
    ZAttributeValueList* driverAttributes = nullptr;
    int leftInset = 0;
    int topInset = 0;
    bool hidden = false;
    bool active = false;
    bool maximised = false;
    bool tiled = false;
    ZOwnerSafeListenerList<ZPanelListener> panelListeners;
    ZComponentEditingAttributes* editingAttributes = nullptr;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> border;
    juce::Rectangle<int> normalBounds { 0, 0, startSize, startSize };
    int availableWidth = startSize;
    int availableHeight = startSize;
    int tileWidth = startSize;
    int tileHeight = startSize;
    bool movable;
    int tileCount = 0;
    int tilePosition = 0;
    bool dragging = false;
    juce::Point<int> dragOrigin;
    // Set while the panel places itself, so that the resize it causes does not fit it again.
    bool placing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseTitleBarPanel)
};
