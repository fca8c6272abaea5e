#pragma once

#include "gui/ZGUIComponentListener.h"
#include "gui/ZGUIRectangle.h"
#include "gui/ZMouseFilterEventListener.h"
#include "gui/ZSelectableDisplayListener.h"
#include "model/ZBaseContainer.h"
#include "model/ZComponent.h"
#include "model/ZContainerListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <climits>
#include <optional>
#include <unordered_map>

class ZGUIComponent;
class ZGUIIO;
class ZGUILink;
class ZGUISizableComponent;
class ZProjectPresetContainer;

/** How far the sizes may change in a resize of a selection: the largest growth any selected view
    still has (maximum - size) and the smallest (minimum - size, the nearest to its minimum). */
struct ZSelectionSizeLimits
{
    int growWidth = INT_MAX, growHeight = INT_MAX;
    int shrinkWidth = INT_MIN, shrinkHeight = INT_MIN;
};

/** The canvas on which one container of the model is shown: one view per child, placed on the
    display itself, which is also the drag container of every gesture on it (links drawn from
    points, views dragged out). It keeps the selection of views, IO points and links, answers the
    views' requests, lets the user select with a rubber band, zooms with Ctrl and the wheel, turns
    drags into swipes on touch-style displays, marks preset and 3rd-party modules and tells its own
    listeners (the hosting panel) when the selection changed.

    The display is a container whose children are the views, kept and found by the component id of
    their models, and it owns them: a view it builds, or one handed to ZaddChild, goes when it is
    removed or when the display goes. A caller that keeps a view itself lends it (ZaddLentChild)
    and takes it back with ZremoveChild. Link views are owned by the point views they leave; the
    display only shows them. The selection lists own nothing.

    A move of the selection arrives as offsets from where it began. The display keeps the whole
    selection inside its canvas, snaps each offset toward zero to the 10-unit grid and applies it to
    every selected view at the pace of the mouse-move filter; the end of the move applies the last
    offset if the filter has not yet delivered it.

    The displayed container must outlive the display, which holds it without owning it. Message
    thread only.
*/
class ZSelectableDisplay : public ZBaseContainer,
                           public ZComponent,
                           public ZGUIComponentListener,
                           public ZMouseFilterEventListener,
                           public ZContainerListener,
                           public juce::Component,
                           public juce::Button::Listener,
                           public juce::DragAndDropContainer
{
public:
    static constexpr int gridStep = 10;

    /** A drag shorter than this on either axis selects nothing. */
    static constexpr int areaSelectionThreshold = 10;

    /** A swipe must go at least this far on one axis. */
    static constexpr int swipeThreshold = 50;
    enum SwipeDirection
    {
        swipeUp = 0,
        swipeDown = 1,
        swipeLeft = 2,
        swipeRight = 3
    };

    static constexpr float zoomStepSize = 0.01f;
    static constexpr juce::uint32 rubberBandColour = 0xFF0000FF;
    static constexpr float rubberBandThickness = 1.0f;
    static constexpr float printedPageFrameThickness = 5.0f;

    /** The preset number that clears every preset mark, and the first that no module holds. */
    static constexpr int noPreset = 1000;
    static constexpr int presetCount = 200;

    /** Registers with the container (may be null) and takes its size; builds no views: the creator
        calls ZinstantiateContainerGUIComponent. */
    explicit ZSelectableDisplay(ZBaseContainer* container = nullptr);
    ~ZSelectableDisplay() override;

    //==============================================================================
    /** The container part's size, then the component's bounds at its current place. */
    void ZsetContainerSize(int width, int height) override;

    /** A sizable view is kept as a child (owned), shown in front of the others and joins the
        selection while new views are auto-selected; a link view is shown while links are shown.
        Anything else is logged and refused (and stays the caller's). */
    void ZaddChild(ZBaseObject* child) override;

    /** Shows a sizable view that its caller keeps owning, as ZaddChild does otherwise. */
    virtual void ZaddLentChild(ZGUISizableComponent* view);

    /** Takes a view off the display; an owned one is deleted, a lent one goes back to its owner. A
        link view stays with its point. */
    void ZremoveChild(ZBaseObject* child) override;

    /** Builds the views of the displayed container in display order; a gap in the orders ends the
        walk. */
    virtual void ZinstantiateContainerGUIComponent();

    /** Every view takes the mode and the interactive flag, in child order. */
    virtual void ZsetDisplayMode(int mode);
    virtual void ZsetInteractive(bool interactive);

    /** The empty canvas's menu: the base adds nothing and answers false (no menu). */
    virtual bool ZfillDisplayPopupMenu(juce::PopupMenu& menu);
    virtual void ZperformDisplayPopupAction(int itemId);

    /** Every connectivity view connects its link views again; false when any failed (each
        logged). */
    bool ZreConnectGUIChildComponentLinks();

    //==============================================================================
    /** Deselects every view, point and link; tells nobody. */
    void ZclearSelection();

    void ZaddListener(ZSelectableDisplayListener* listener);
    void ZremoveListener(ZSelectableDisplayListener* listener);
    using ZComponent::ZaddListener;
    using ZComponent::ZremoveListener;

    /** Marks the displayed container modified when it is a named container. */
    void ZmarkContainerModified();

    /** Hands the selection to the shared property sheet and the container's library kind to the
        shared component library (gui/ZSideDisplays.h); nothing for what is not there. */
    void ZupdatePropertyAndLibraryPanels(bool editable);

    /** Removes the children of the displayed container that have views here; their views go with
        the container's notifications. No undo entry is made. */
    void ZremoveAllComponents();

    /** The first view, in child order, whose model has display order n; n advances either way. */
    ZGUIComponent* ZgetViewByDisplayOrder(int& n) const;

    ZProjectPresetContainer* ZgetProjectPresetContainer() const;

    /** Marks the module views that take part in preset n; noPreset clears every mark. */
    void ZhighlightPresetModules(int presetNumber);

    /** Marks the module views whose modules carry 3rd-party control entries. */
    void ZhighlightThirdPartyModules();
    void ZhighlightModulesInAnyPreset() { ZhighlightThirdPartyModules(); }

    //==============================================================================
    ZBaseContainer* ZgetDisplayedContainer() const noexcept { return displayedContainer; }
    int ZgetDisplayMode() const noexcept { return displayMode; }
    bool ZisInteractive() const noexcept { return interactive; }

    /** The display itself: the views, their thumbs and labels are its child components. */
    juce::Component& ZgetCanvas() noexcept { return *this; }

    /** The area the selection must stay in, in the views' coordinates. */
    virtual juce::Rectangle<int> ZgetCanvasArea() const { return getLocalBounds(); }

    void ZsetPrintPage(bool flag);
    bool ZisPrintPage() const noexcept { return printPage; }
    void ZsetSwipeGestures(bool flag) noexcept { swipeGestures = flag; }
    void ZsetLinksShown(bool flag) noexcept { linksShown = flag; }
    void ZsetGridShown(bool flag);
    void ZsetOpaqueBackground(bool flag);
    void ZsetBackgroundColour(bool fill, juce::Colour colour);
    void ZsetDirectionDependentAreaSelection(bool flag) noexcept { directionDependentAreaSelection = flag; }
    bool ZisAutoSelecting() const noexcept { return autoSelect; }
    bool ZhasColourFill() const noexcept { return colourFill; }
    juce::Colour ZgetBackgroundColour() const noexcept { return backgroundColour; }
    bool ZisOpaqueBackground() const noexcept { return opaqueBackground; }
    bool ZareLinksShown() const noexcept { return linksShown; }
    bool ZisGridShown() const noexcept { return gridShown; }

    int ZgetNumSelectedComponents() const noexcept { return selectedViews.size(); }
    int ZgetNumSelectedIOPoints() const noexcept { return selectedPoints.size(); }
    int ZgetNumSelectedLinks() const noexcept { return selectedLinks.size(); }
    juce::Array<ZGUIComponent*> ZgetSelection() const;
    const juce::Array<ZGUISizableComponent*>& ZgetSelectedViews() const noexcept { return selectedViews; }
    const juce::Array<ZGUIIO*>& ZgetSelectedIOPoints() const noexcept { return selectedPoints; }
    const juce::Array<ZGUILink*>& ZgetSelectedLinks() const noexcept { return selectedLinks; }
    const juce::Array<ZGUILink*>& ZgetLinkEnds() const noexcept { return linkEnds; }
    bool ZisSelectionMoving() const noexcept { return moveUnderWay; }

    /** The band while a rubber-band drag is under way (it is a child then). */
    const ZGUIRectangle& ZgetRubberBand() const noexcept { return rubberBand; }

    /** The view on the display that shows the model component with this id and is a `View`; null
        when there is none. */
    template <typename View>
    View* ZgetChildViewAs(juce::uint16 componentId) const
    {
        const auto range = viewsById.equal_range(componentId);
        for (auto it = range.first; it != range.second; ++it)
            if (auto* view = dynamic_cast<View*>(it->second))
                return view;
        return dynamic_cast<View*>(
            findChildView(componentId, [](ZGUIComponent* v) { return dynamic_cast<View*>(v) != nullptr; }));
    }

    //==============================================================================
    void ZsetAutoSelectNewComponent(bool autoSelect) override;
    void ZsetUndoGroup(bool open) override;
    void ZguiComponentChangedHandler() override {}
    void ZrefreshPropertyPanels() override {}
    void ZguiComponentDeSelectRequestHandler(ZGUIComponent* view) override;
    void ZselectComponent(ZGUIComponent* view) override;
    void ZguiComponentMultipleSelectRequestHandler(ZGUIComponent* view) override;
    void ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view) override;
    void ZguiIODeSelectRequestHandler(ZGUIIO* point) override;
    void ZselectIO(ZGUIIO* point) override;
    void ZguiIOMultipleSelectRequestHandler(ZGUIIO* point) override;
    void ZguiIOToggleSelectRequestHandler(ZGUIIO* point) override;
    void ZguiLinkDeSelectRequestHandler(ZGUILink* link) override;
    void ZselectLink(ZGUILink* link) override;
    void ZguiLinkMultipleSelectRequestHandler(ZGUILink* link) override;
    void ZguiLinkToggleSelectRequestHandler(ZGUILink* link) override;
    void ZguiLinkStartEndSelectRequestHandler(ZGUILink* link) override;
    void ZguiLinkStartEndDeSelectRequestHandler(ZGUILink* link) override;
    void ZguiComponentDoubleClickHandler(ZGUIComponent*) override {}
    void ZguiComponentEditRequestHandler(ZGUIComponent*, int, ZBaseObject*) override {}
    void ZcloseParameterPanel(ZGUIComponent*) override {}
    void ZisParameterPanelOpen(ZGUIComponent*, bool& isOpen) override { isOpen = false; }
    void ZforgetComponent(ZGUIComponent* view) override;
    void ZforgetIO(ZGUIIO* point) override;
    void ZforgetLink(ZGUILink* link) override;
    void ZguiComponentDanteConnectionRequestHandler(ZGUIComponent*, int, int) override {}
    void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent*, int, int, ZGUIIO*& found) override
    {
        found = nullptr;
    }
    void ZrepaintDisplay() override { repaint(); }
    void ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views) override;

    /** Tells every display listener, the last registered first. */
    void ZnotifySelectionChanged() override;

    /** Starts a move of every selected view whose model may be edited. */
    void ZbeginSelectionMove() override;

    /** Applies a pending offset at once, then ends the move of every view that took part. */
    void ZendSelectionMove() override;

    /** Offsets from the start of the move; limited to the canvas and snapped, then applied at the
        filter's next delivery. */
    void ZmoveSelection(int dx, int dy, int dw, int dh) override;

    /** Deletes the selected links from their models (their views go with them); the views of a
        concrete editor's containers are its own business. */
    void ZdeleteSelection() override;
    void ZcopySelection() override {}
    void ZpasteSelection() override {}
    void ZbringSelectionToFront() override {}
    void ZsendSelectionToBack() override {}

    /** The selected module and control views' current values become preset n; the listeners hear
        of it. */
    void ZcopyValueToPreset(int presetNumber) override;

    /** The selected module and control views leave preset n; the listeners hear of it. */
    void ZremovePreset(int presetNumber) override;

    //==============================================================================
    void ZchildAdded(ZBaseObject* child) override;
    void ZchildRemoved(ZBaseObject* child) override;
    void ZcontainerSizeChanged(int width, int height) override;
    void ZundoStarted() override;
    void ZundoFinished() override;

    //==============================================================================
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button*) override {}

    using SizeLimits = ZSelectionSizeLimits;

    /** Limits offsets to the canvas for a selection whose box at the start of the move is `box`,
        then the size offsets to `limits`, then cuts each toward zero to a multiple of the grid step.
        Width and height offsets move the right and bottom edges; when an edge would leave the
        canvas the size gives way first. A size held back from a drag of the left or top edge keeps
        the opposite edge where it was. */
    static juce::Rectangle<int> ZlimitAndSnap(juce::Rectangle<int> offsets, juce::Rectangle<int> box,
                                              juce::Rectangle<int> canvas, SizeLimits limits = {});

protected:
    /** Listeners walked last to first over a copy; one removed during the walk is not called. */
    template <typename Call>
    void zcallDisplayListeners(Call&& call)
    {
        const auto copy = displayListeners;
        for (int i = copy.size(); --i >= 0;)
            if (displayListeners.contains(copy.getUnchecked(i)))
                call(*copy.getUnchecked(i));
    }

    /** The views in child order: the container children, then the lent views. */
    juce::Array<ZGUIComponent*> zgetViews() const;

    /** The component library tree offered while the display is shown: the displayed container's.
        An editor that accepts no drops offers none (0). */
    virtual int zgetOfferedLibraryKind() const;

    /** Called with the offsets of every step of a move before they reach the views (the editors
        record their undo group at the first). */
    virtual void zwillApplyMoveStep(juce::Rectangle<int>) {}

private:
    void ZmouseFilterEvent(int kind, int value1, int value2, int value3, int value4) override;
    void applyMove(juce::Rectangle<int> offsets);
    void listenToFilter();
    void stopListeningToFilter();
    void showView(ZGUISizableComponent& view);
    void hideView(ZGUISizableComponent& view);
    void makeViewFor(ZBaseObject& model, bool fromNotification);
    void finishAreaSelection(juce::Point<int> offset);
    void finishSwipe(juce::Point<int> offset);
    ZGUIComponent* findChildView(juce::uint16 componentId, bool (*accept)(ZGUIComponent*)) const;
    const juce::Image& gridBlock();
    static void logNonGUIObject(const char* operation);

    // One selection list each for views, points and links, handled alike.
    template <typename Item>
    void deselectOne(juce::Array<Item*>& list, Item* item);
    template <typename Item>
    void selectAlone(juce::Array<Item*>& list, Item* item);
    template <typename Item>
    void addToSelection(juce::Array<Item*>& list, Item* item);
    template <typename Item>
    void toggleSelection(juce::Array<Item*>& list, Item* item);

    /** The view as a block view; another kind is logged under the operation (none: not logged). */
    static ZGUISizableComponent* blockViewOf(ZGUIComponent* view, const char* operation);

    ZBaseContainer* displayedContainer = nullptr;
    int displayMode = 0;
    bool interactive = true;
    bool printPage = false;
    bool swipeGestures = false;
    bool autoSelect = false;
    bool linksShown = true;
    bool gridShown = false;
    bool opaqueBackground = false;
    bool colourFill = false;
    juce::Colour backgroundColour;
    bool directionDependentAreaSelection = true;

    juce::Array<ZGUISizableComponent*> selectedViews;
    juce::Array<ZGUIIO*> selectedPoints;
    juce::Array<ZGUILink*> selectedLinks;
    juce::Array<ZGUILink*> linkEnds;
    juce::Array<ZSelectableDisplayListener*> displayListeners;

    ZGUIRectangle rubberBand;
    juce::Point<int> mouseDownPoint;
    bool bandUnderWay = false;

    // Views shown here but owned by their caller; they leave the container without being deleted.
    juce::Array<ZGUISizableComponent*> lentViews;

    // Link views look their blocks up by id; a schematic of thousands of blocks must not be
    // searched once per link. A view shown before it knew its model's id is kept aside and looked
    // for by the id it has by the time of the lookup.
    std::unordered_multimap<juce::uint16, ZGUIComponent*> viewsById;
    juce::Array<ZGUISizableComponent*> viewsWithoutId;

    // The grid tile repeated into a block of about 256 units, drawn by whole blocks: a window's
    // worth of grid is a few copies instead of a repeat per pixel.
    juce::Image gridTile, gridTileBlock;

    bool moveUnderWay = false;
    bool listeningToFilter = false;
    juce::Array<ZGUIComponent*> moving; // the views whose move began
    juce::Array<ZGUILink*> followingLinks; // unselected links whose ends move with the selection
    juce::Rectangle<int> boxAtStart;
    SizeLimits sizeLimitsAtStart;
    juce::Rectangle<int> lastApplied;
    std::optional<juce::Rectangle<int>> pendingMove; // x, y, width and height offsets

    // Holders that do not own the display (the property sheet, a popup's answer) find out that it
    // went.
    JUCE_DECLARE_WEAK_REFERENCEABLE(ZSelectableDisplay)
    JUCE_DECLARE_NON_COPYABLE(ZSelectableDisplay)
};
