#pragma once

#include "gui/ZGUIComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ZSelectableDisplay;
class ZGUIConnectivityComponent;
class ZGUIIO;
class ZGUIThumb;
class ZLink;

/** The view of one link: a polyline of horizontal and vertical segments with rounded corners from
    an output (or in-out) point of one block to an input (or in-out) point of another.

    The route is the source end, up to six route points P0 ... Pn-1 and the destination end; the
    first and last segments are horizontal and the others alternate, so an even-indexed point
    starts a vertical segment. The view routes itself round its two blocks the first time it is
    shown and keeps the route in its model link (through the link's route setters only), so a saved
    schematic shows the same route. It follows its ends when a block moves, takes bends dragged into
    it and bend points moved with its thumbs, simplifies itself after a move, and can stand as a
    pair of named wire tags instead of a line.

    The source point view owns the view (its parent object); the view registers itself with its
    destination point. Both block views are held weakly: a block may go before the link. Thumbs
    and tag labels sit on the editor's canvas but belong to the link and go with it. Message thread
    only.
*/
class ZGUILink : public ZGUIComponent, public juce::DrawablePath
{
public:
    static constexpr int maxRoutePoints = 6;
    static constexpr int tagNameProperty = 199;
    static constexpr int cornerRadius = 10;
    static constexpr int tagStub = 10;
    static constexpr int tagLabelWidth = 50;
    static constexpr int tagLabelHeight = 10;
    static constexpr int hitAllowance = 6;

    static constexpr juce::uint32 baseLineColour = 0xFF000000;
    static constexpr juce::uint32 kindLineColour = 0xFF00008B;
    static constexpr juce::uint32 wholeSelectedColour = 0xFFFFA500;
    static constexpr juce::uint32 markedColour = 0xFFFF0000;
    static constexpr juce::uint32 thumbColour = 0xFFFF0000;
    static constexpr juce::uint32 tagSelectedColour = 0xFFFF0000;
    static constexpr juce::uint32 tagColour = 0xFFB22222;
    static constexpr juce::uint32 tagTextColour = 0xFFFFFFFF;

    enum PopupItem
    {
        deleteItem = 40,
        breakIntoTagItem = 110,
        resumeWireItem = 111
    };

    enum RouteKind
    {
        notRouted = 0,
        straight = 1,
        twoPoints = 2,
        fourPoints = 3,
        sixPoints = 4,
        /** A shape of its own (a route square of the routing matrix): never routed. */
        fixedShape = 5
    };

    /** A route point, its count and kind: what the model link stores. */
    struct Route
    {
        int kind = notRouted;
        int count = 0;
        std::array<juce::Point<int>, maxRoutePoints> points {};
        std::array<bool, maxRoutePoints> selected {};
    };

    explicit ZGUILink(ZComponent* model);
    ~ZGUILink() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    bool ZtriggerContainerAutoSelectNewComponent(bool autoSelect) override;
    bool ZtriggerContainerMultiObjectUndo(bool open) override;
    void ZrequestSelect() override;
    void ZrequestToggleSelect() override;
    void ZnotifyGUIChanged() override;
    void ZrequestMultipleSelect() override;
    void ZrequestPropertyRefresh() override;
    void ZrequestDeSelect() override;
    void ZattachGUI() override;

    /** Takes the thumbs and tag labels off the canvas: nothing of the link stays behind there. */
    void ZdetachGUI() override;
    void ZrefreshGUI() override;
    ZComponent* ZgetParentComponent() override;
    void ZsetSelected(bool selected) override;
    void ZgetBoundingBox(int& minX, int& minY, int& maxX, int& maxY, int& growWidth, int& growHeight, int& shrinkWidth,
                         int& shrinkHeight) override;
    bool ZselectIfInArea(int x1, int y1, int x2, int y2, bool additive) override;
    void ZbeginMove() override;
    void ZendMove() override;
    void ZsetComponentSizeAndPosition(int dx, int dy, int dw, int dh, bool apply) override;
    void ZperformThumbAction(int thumbKind, int action, double dx, double dy, int index) override;
    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZupdateSizePositionToDataModel() override;
    void ZobtainDataFromModel() override;

    /** Lets go of both points; the source point that owns the view deletes it. */
    void ZdisconnectGUI() override;

    //==============================================================================
    /** Finds both block views on the editor and registers with the destination point (input or
        in-out list by that point's direction). A link already on the canvas is then attached anew,
        so that links made before their blocks were shown route and draw once they are. */
    virtual bool ZreConnectGUILinks();

    /** On: the signal-loop colour and width 4; off: the kind's look. */
    virtual void ZsetLinkHighlight(bool on);
    virtual void ZupdatePathPosition();

    /** The ends follow their points; false without the block view or the point. */
    virtual bool ZupdateSourceEnd();
    virtual bool ZupdateDestinationEnd();

    /** After a move of an end block: a route of two or four points that runs through either end
        block (a column inside it, or any segment across it) is routed afresh, as a new link is; a
        route clear of both keeps its columns. True when it was routed again. */
    bool ZrouteAroundEndBlocks();

    /** Whether a segment of the drawn line, ends included, passes through the inside of the area
        (canvas coordinates); the block edges the ends sit on do not count. */
    bool ZcrossesArea(juce::Rectangle<int> area) const;

    void ZsetSourceEndSelected(bool selected);
    void ZsetDestinationEndSelected(bool selected);

    void zsetThumbVisible(bool visible);
    void ZshowThumbs(bool show);
    void ZpositionThumbs();

    void ZcomputeRoute();
    bool ZneedsReroute();
    bool ZinsertBend(int grabX, int grabY, int newX, int newY);
    bool ZsimplifyRoute();

    /** The destination point is going and has already let go of the link: forget that end without
        calling back. */
    void ZforgetDestinationEnd() noexcept;

    //==============================================================================
    ZLink* ZgetLinkModel() const;
    ZGUIIO* ZgetSourcePoint() const;
    ZGUIConnectivityComponent* ZgetSourceBlock() const;
    ZGUIConnectivityComponent* ZgetDestinationBlock() const;

    int ZgetRouteKind() const noexcept { return route.kind; }
    int ZgetNumRoutePoints() const noexcept { return route.count; }
    juce::Point<int> ZgetRoutePoint(int index) const noexcept;
    bool ZisRoutePointSelected(int index) const noexcept;
    juce::Point<int> ZgetSourceEnd() const noexcept { return sourceEnd; }
    juce::Point<int> ZgetDestinationEnd() const noexcept { return destinationEnd; }
    bool ZisWholeLinkSelected() const noexcept { return wholeLinkSelected; }
    bool ZisTagMode() const noexcept { return tagMode; }
    const juce::String& ZgetTagName() const noexcept { return tagName; }
    bool ZgetLinkHighlight() const noexcept { return linkHighlighted; }

    /** Sets the route points (the kind follows their count), without drawing: for lane tests. */
    void ZsetRoutePoints(const juce::Array<juce::Point<int>>& points);

    ZGUIThumb* ZgetThumb(int index) const noexcept;
    juce::Label* ZgetTagLabel(int index) const noexcept;

    //==============================================================================
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    bool hitTest(int x, int y) override;

    /** The stroke's bounds widened by the hit allowances: the framework offers a press to the
        hit test only inside the component's bounds, which would otherwise hug the line. */
    juce::Rectangle<float> getDrawableBounds() const override;

    /** The link point-drag flag (a press on a route point or a bend insertion, until the left
        button is released) and the thumb-follow flag (a press on a route point, until any release):
        one link edit runs at a time. */
    static bool ZisPointDragRunning() noexcept;

protected:
    /** The colour of the line when neither wholly selected nor highlighted. */
    virtual juce::Colour zgetLineColour() const { return juce::Colour(baseLineColour); }

    /** Sets the stroke for the current selection and highlight. */
    void zapplyStroke();

    /** Views that draw a shape of their own keep `fixedShape` through every read of the model,
        so the base never routes them. */
    void zsetFixedShape() noexcept
    {
        route = {};
        route.kind = fixedShape;
        routeComputed = true;
    }

private:
    struct MoveStart
    {
        int sourceIndex = 0, destinationIndex = 0;
        juce::Point<int> sourceEnd, destinationEnd;
        std::array<juce::Point<int>, maxRoutePoints> points {};
        bool recorded = false;
    };

    ZSelectableDisplay* editor() const;
    template <size_t count, typename Piece>
    static void deleteCanvasPieces(std::array<std::unique_ptr<Piece>, count>& pieces);
    void deleteThumbs();
    void deleteTagLabels();
    juce::Label* makeTagLabel();
    juce::Point<int> canvasPosition(const juce::MouseEvent& event) const;
    bool isNearEndOrPoint(juce::Point<int> position) const;
    bool hitsRoute(juce::Point<int> position, bool& nearPoint) const;
    void setRouteKindFromCount();
    void removePointPair(int index);
    void tellListeners(void (ZGUIComponentListener::*request)(ZGUILink*));
    void tellListenersSelectionRequest(void (ZGUIComponentListener::*request)(ZGUILink*));
    bool askTagName(juce::String& name);
    void warnTagNameTaken(const juce::String& name);
    void readEndsFromModel();

    juce::Component::SafePointer<juce::Component> sourceBlock;
    juce::Component::SafePointer<juce::Component> destinationBlock;
    ZGUIIO* registeredDestination = nullptr; // the point view that lists this link, while it lives
    bool destinationInOut = false;
    bool wholeLinkSelected = false;
    int sourceKind = 0;
    juce::uint16 sourceComponentId = 0;
    juce::uint16 destinationComponentId = 0;
    int sourceIndex = 0;
    int destinationIndex = 0;
    juce::Point<int> sourceEnd;
    juce::Point<int> destinationEnd;
    Route route;
    bool tagMode = false;
    juce::String tagName;
    bool sourceEndSelected = false;
    bool destinationEndSelected = false;
    std::array<std::unique_ptr<ZGUIThumb>, maxRoutePoints> thumbs;
    std::array<std::unique_ptr<juce::Label>, 2> tagLabels;
    juce::Point<int> origin;
    bool routeComputed = false;
    Route savedRoute;
    MoveStart moveStart;
    juce::Point<int> grabPosition;
    juce::Point<int> dragBase; // the part of the drag a bend insertion already placed
    bool linkHighlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUILink)
};
