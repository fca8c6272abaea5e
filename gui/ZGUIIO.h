#pragma once

#include "gui/ZGUIComponent.h"
#include "gui/ZGUIIOListener.h"
#include "model/ZIOListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class ZSelectableDisplay;
class ZGUIConnectivityComponent;
class ZGUILink;
class ZIO;

/** The points one link drag carries and the points it lit up, shared by all point views: only one
    point drag runs at a time. Both lists hold weak references, because a model change during the
    drag may rebuild a block and delete its point views; a deleted point is skipped. Message thread
    only.
*/
class ZPointDrag final
{
public:
    struct Entry
    {
        ZGUIIO* point;
        /** Distance of the point's index from the first dragged point's index. */
        int offset;
    };

    static ZPointDrag& ZgetShared();

    bool ZisRunning() const noexcept { return running; }
    void ZsetRunning(bool isRunning) noexcept
    {
        running = isRunning;
        pressedPoint = nullptr;
    }

    /** The drag runs from the point that took the press, until the release. */
    void ZstartRunning(const ZGUIIO* pressed) noexcept
    {
        running = true;
        pressedPoint = pressed;
    }

    /** A point view is going. When it took the press of the running drag, the drag ends with it:
        the framework sends that press's release nowhere and drops the drag, so nothing else would
        clear the lit points or let the next drag start. */
    void ZforgetPoint(const ZGUIIO* point);

    void ZclearDragged() { dragged.clear(); }
    void ZaddDragged(ZGUIIO* point, int offset);

    /** The dragged points that still exist, in the order they were added. */
    std::vector<Entry> ZgetDragged() const;

    void ZaddHighlighted(ZGUIIO* point);

    /** Clears the drop highlight of every listed point that still exists and empties the list. */
    void ZclearHighlights();
    int ZgetNumHighlighted() const noexcept { return static_cast<int>(highlighted.size()); }

private:
    struct WeakEntry
    {
        juce::Component::SafePointer<juce::Component> component;
        ZGUIIO* point = nullptr; // read only while `component` lives
        int offset = 0;
    };
    std::vector<WeakEntry> dragged;
    std::vector<WeakEntry> highlighted;
    bool running = false;
    const ZGUIIO* pressedPoint = nullptr; // compared only, never followed
};

/** The view of one input, output or in-out point of a block: a small glyph at the block's edge.

    It owns the views of the links that leave it (output links, in-out source links) and knows the
    link arriving at it, keeps them in step with the model point's notifications, and is where the
    user draws links: a drag from it (or from the selected points of its side of the block) onto a
    point of another block asks the model points to create the links, one undo group per drop,
    after the kind and direction test of every pair and the signal-loop test.

    The block view (its parent object) lays it out and is its usual ZGUIIOListener. The kinds by
    GUI type id differ in their look; physical points add two connection rules. Message thread
    only.
*/
class ZGUIIO : public ZGUIComponent, public ZIOListener, public juce::Component, public juce::DragAndDropTarget
{
public:
    static constexpr int defaultWidth = 15;
    static constexpr int defaultHeight = 10;

    /** What a point is asked to accept: the other point's kind, direction and index. */
    struct PointRecord
    {
        int kind = 0;
        int direction = 0;
        int index = 0;
    };

    explicit ZGUIIO(ZComponent* model);

    /** Detaches the owned link views from their destinations and deletes them. */
    ~ZGUIIO() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZtriggerContainerAutoSelectNewComponent(bool autoSelect) override;
    bool ZtriggerContainerMultiObjectUndo(bool open) override;
    void ZrequestSelect() override;
    void ZrequestToggleSelect() override;
    void ZnotifyGUIChanged() override;
    void ZrequestMultipleSelect() override;
    void ZrequestPropertyRefresh() override;
    void ZrequestDeSelect() override;
    void ZattachGUI() override;
    void ZdetachGUI() override;
    void ZrefreshGUI() override;
    ZComponent* ZgetParentComponent() override;
    void ZsetDisplayMode(int mode, bool interactive) override;
    void ZsetSelected(bool selected) override;
    bool ZselectIfInArea(int x1, int y1, int x2, int y2, bool containedOnly) override;
    void ZupdateSizePositionToDataModel() override {}
    void ZobtainDataFromModel() override;

    /** Owned link views are detached and deleted; an arriving link view belongs to its source point
        and is only let go here. */
    void ZdisconnectGUI() override;

    //==============================================================================
    virtual bool ZcanConnect(const PointRecord& other);
    virtual bool ZcanLinkComponents(ZComponent* sourceOwner, ZComponent* targetOwner);

    /** Asks the right model point to create the link between this drop target and `dragged`. */
    virtual void ZhandleDropItem(ZGUIIO* dragged);

    //==============================================================================
    bool ZaddOutputLink(ZGUILink* link);
    bool ZaddInOutSourceLink(ZGUILink* link);
    bool ZaddInOutDestLink(ZGUILink* link);
    bool ZaddInputLink(ZGUILink* link);
    bool ZremoveOutputLink(ZGUILink* link);
    bool ZremoveInOutSourceLink(ZGUILink* link);
    bool ZremoveInOutDestLink(ZGUILink* link);
    bool ZremoveInputLink(ZGUILink* link);

    bool ZcreateNewOutputLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId, int destinationIndex);
    bool ZcreateNewInputAndOutputSourceLink(juce::uint16 sourceId, int sourceIndex, juce::uint16 destinationId,
                                            int destinationIndex);

    bool ZreConnectGUIIOLinks();
    void ZupdateLinkPaths();

    void ZsetPointPosition(int newX, int newY);
    void ZsetPointSize(int newWidth, int newHeight);
    void ZsetOrientation(int newOrientation);
    int ZgetOrientation() const noexcept { return orientation; }

    juce::String ZgetPointLabel() const;

    /** The owner's component id and the point's index; (0, 0) without a model point. */
    std::pair<juce::uint16, int> ZgetPointAddress() const;
    int ZgetPointIndex() const;
    juce::Point<int> ZgetPointCanvasPosition() const;

    void ZsetDropHighlight(bool highlight);
    bool ZhasDropHighlight() const noexcept { return dropHighlight; }

    /** Whether the view is one of this point's own (output or in-out source) link views. */
    bool ZholdsLink(const ZGUILink* link) const;

    bool ZisRowUsedByLinks(int y) const;
    bool ZisColumnUsedByLinks(int x) const;

    void ZaddGUIIOListener(ZGUIIOListener* listener);
    void ZremoveGUIIOListener(ZGUIIOListener* listener);
    int ZgetNumGUIIOListeners() const noexcept { return ioListeners.size(); }

    //==============================================================================
    ZIO* ZgetPoint() const;
    int ZgetDirection() const noexcept { return direction; }
    ZGUIConnectivityComponent* ZgetBlock() const;
    ZSelectableDisplay* ZgetEditor() const;

    int ZgetNumOutputLinks() const noexcept { return outputLinks.size(); }
    ZGUILink* ZgetOutputLink(int index) const noexcept { return outputLinks[index]; }
    int ZgetNumInOutSourceLinks() const noexcept { return inOutSourceLinks.size(); }
    ZGUILink* ZgetInOutSourceLink(int index) const noexcept { return inOutSourceLinks[index]; }
    ZGUILink* ZgetInputLink() const noexcept { return inputLink; }
    const juce::Array<ZGUILink*>& ZgetInOutDestLinks() const noexcept { return inOutDestLinks; }

    //==============================================================================
    void ZIONewInputAndOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId, int sourceIndex,
                                                      juce::uint16 destinationId, int destinationIndex) override;
    void ZIONewOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId, int sourceIndex,
                                              juce::uint16 destinationId, int destinationIndex) override;
    void ZIOInputAndOutputSourceLinkDeletedHandler(ZLink* link) override;
    void ZIOOutputSourceLinkDeletedHandler(ZLink* link) override;

    //==============================================================================
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;

    /** The point without a look of its own, and every kind without a model point: a red block. */
    void paint(juce::Graphics& g) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    static constexpr juce::uint32 missingModelColour = 0xFFFF0000;

protected:
    /** Hands the description to the framework's drag, started from the canvas that holds this
        point and every point it may be dropped on. */
    virtual void zstartDragging(const juce::var& description);

    /** The fill of the point by the precedence of its states; `connected` and `idle` are the
        colours of the kind. */
    juce::Colour zstateColour(juce::uint32 connected) const;

    /** Fills the glyph of the direction in the state colour; false (nothing drawn) for a direction
        that has no glyph. */
    bool zfillGlyph(juce::Graphics& g, int glyphKind, juce::uint32 connectedColour, int shapeDirection);

    /** The look of the local and control-logic kinds: the glyph of the point's direction in the
        local colours, or the red block when there is no glyph to draw. */
    void zpaintLocalGlyph(juce::Graphics& g, int glyphKind);

    /** The point view that the GUI-IO listeners (last registered first; the first that finds one
        answers) see at a canvas position; null when none does. */
    ZGUIIO* zrequestDanteLocate(int canvasX, int canvasY);

public:
    static constexpr juce::uint32 dropHighlightColour = 0xFFFF0000;
    static constexpr juce::uint32 selectedColour = 0xFFC6802F;
    static constexpr juce::uint32 localColour = 0xFFFFC0CB;
    static constexpr juce::uint32 physicalColour = 0xFF009000;

private:
    /** The point of the drop rule: `offset` indices on from this point, in its block's list. */
    ZGUIIO* dropTargetFor(int offset) const;
    bool acceptsEachOther(ZGUIIO& target, ZGUIIO& dragged) const;
    PointRecord record() const;
    ZGUILink* makeLinkView(ZLink* link, const char* operation);
    void deleteOwnedLink(juce::OwnedArray<ZGUILink>& list, ZLink* link, const char* operation);
    template <typename Call>
    void callIOListeners(Call&& call);

    int width = defaultWidth;
    int height = defaultHeight;
    int x = 0;
    int y = 0;
    int orientation = 0;
    int direction = 0;
    bool dropHighlight = false;
    juce::Array<ZGUIIOListener*> ioListeners;
    juce::OwnedArray<ZGUILink> outputLinks;
    ZGUILink* inputLink = nullptr;
    juce::OwnedArray<ZGUILink> inOutSourceLinks;
    juce::Array<ZGUILink*> inOutDestLinks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIIO)
};
