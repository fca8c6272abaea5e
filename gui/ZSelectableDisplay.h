#pragma once

#include "gui/ZGUIComponentListener.h"
#include "gui/ZMouseFilterEventListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class ZGUIComponent;

/** The display side of the view protocol: it registers with the views it shows, keeps their
    selection and moves or resizes the selection as one group.

    A move arrives as offsets from where it began. The display keeps the whole selection inside its
    canvas, snaps each offset toward zero to the 10-pixel grid and applies it to every selected view
    at the pace of the mouse-move filter, so a large selection follows the mouse without redrawing on
    every mouse event. The last offset is never lost: the end of the move applies it if the filter
    has not yet delivered it.

    The display does not own its views: whoever owns a view takes it away (ZforgetView) before
    deleting it. Requests that a concrete editor gives meaning to are ignored here. Message thread
    only.
*/
class ZSelectableDisplay : public ZGUIComponentListener, private ZMouseFilterEventListener
{
public:
    static constexpr int gridStep = 10;

    ZSelectableDisplay() = default;
    ~ZSelectableDisplay() override;

    /** Registers with the view; a view already shown is ignored. */
    void ZshowView(ZGUIComponent* view);

    /** Unregisters from the view and drops it from the selection and from a move under way. */
    void ZforgetView(ZGUIComponent* view);

    int ZgetNumSelectedComponents() const noexcept { return selection.size(); }
    int ZgetNumSelectedLinks() const noexcept { return selectedLinks.size(); }
    const juce::Array<ZGUIComponent*>& ZgetSelection() const noexcept { return selection; }
    bool ZisSelectionMoving() const noexcept { return moveUnderWay; }

    /** Deselects every view. */
    void ZclearSelection();

    /** The area the selection must stay in, in the views' coordinates. */
    virtual juce::Rectangle<int> ZgetCanvasArea() const = 0;

    //==============================================================================
    void ZsetAutoSelectNewComponent(bool) override {}
    void ZsetUndoGroup(bool) override {}
    void ZguiComponentChangedHandler() override {}
    void ZrefreshPropertyPanels() override {}
    void ZguiComponentDeSelectRequestHandler(ZGUIComponent* view) override;
    void ZselectComponent(ZGUIComponent* view) override;
    void ZguiComponentMultipleSelectRequestHandler(ZGUIComponent* view) override;
    void ZguiComponentToggleSelectRequestHandler(ZGUIComponent* view) override;
    void ZguiIODeSelectRequestHandler(ZGUIIO*) override {}
    void ZselectIO(ZGUIIO*) override {}
    void ZguiIOMultipleSelectRequestHandler(ZGUIIO*) override {}
    void ZguiIOToggleSelectRequestHandler(ZGUIIO*) override {}
    void ZguiLinkDeSelectRequestHandler(ZGUILink* link) override;
    void ZselectLink(ZGUILink* link) override;
    void ZguiLinkMultipleSelectRequestHandler(ZGUILink* link) override;
    void ZguiLinkToggleSelectRequestHandler(ZGUILink* link) override;
    void ZguiLinkStartEndSelectRequestHandler(ZGUILink*) override {}
    void ZguiLinkStartEndDeSelectRequestHandler(ZGUILink*) override {}
    void ZguiComponentDoubleClickHandler(ZGUIComponent*) override {}
    void ZguiComponentEditRequestHandler(ZGUIComponent*, int) override {}
    void ZcloseParameterPanel(ZGUIComponent*) override {}
    void ZisParameterPanelOpen(ZGUIComponent*, bool&) override {}
    void ZforgetComponent(ZGUIComponent* view) override;
    void ZforgetIO(ZGUIIO*) override {}
    void ZforgetLink(ZGUILink* link) override;
    void ZguiComponentDanteConnectionRequestHandler(ZGUIComponent*, int, int) override {}
    void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent*, int, int, ZGUIIO*& found) override
    {
        found = nullptr;
    }
    void ZrepaintDisplay() override {}
    void ZgetSelectedComponents(juce::Array<ZGUIComponent*>& views) override;
    void ZnotifySelectionChanged() override {}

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
    void ZcopyValueToPreset(int) override {}
    void ZremovePreset(int) override {}

    //==============================================================================
    /** Limits offsets to the canvas for a selection whose box at the start of the move is `box`,
        then cuts each toward zero to a multiple of the grid step. Width and height offsets move the
        right and bottom edges; when an edge would leave the canvas the size gives way first. */
    static juce::Rectangle<int> ZlimitAndSnap(juce::Rectangle<int> offsets, juce::Rectangle<int> box,
                                              juce::Rectangle<int> canvas);

private:
    void ZmouseFilterEvent(int kind, int value1, int value2, int value3, int value4) override;
    void applyMove(juce::Rectangle<int> offsets);
    void stopListeningToFilter();
    void select(ZGUIComponent* view, bool shouldBeSelected);
    void selectLink(ZGUILink* link, bool shouldBeSelected);

    juce::Array<ZGUIComponent*> shown;
    juce::Array<ZGUIComponent*> selection;
    juce::Array<ZGUILink*> selectedLinks;

    bool moveUnderWay = false;
    bool listeningToFilter = false;
    juce::Array<ZGUIComponent*> moving; // the views whose move began
    juce::Rectangle<int> boxAtStart;
    juce::Rectangle<int> lastApplied;
    std::optional<juce::Rectangle<int>> pendingMove; // x, y, width and height offsets

    // Holders that do not own the display (the property sheet) find out that it went.
    JUCE_DECLARE_WEAK_REFERENCEABLE(ZSelectableDisplay)
    JUCE_DECLARE_NON_COPYABLE(ZSelectableDisplay)
};
