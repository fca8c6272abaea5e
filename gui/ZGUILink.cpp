#include "gui/ZGUILink.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUIIO.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZMouseOffsets.h"
#include "gui/ZSelectableDisplay.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <cstdlib>

namespace
{
int linkTrunc10(int value)
{
    return value / 10 * 10;
}

int linkRound10(int value)
{
    return (value + 5) / 10 * 10;
}

bool linkStrictlyBetween(int value, int a, int b)
{
    return std::min(a, b) < value && value < std::max(a, b);
}

bool linkWithin(int value, int a, int b)
{
    return std::min(a, b) <= value && value <= std::max(a, b);
}

bool linkNear(juce::Point<int> a, juce::Point<int> b, int allowance)
{
    return std::abs(a.x - b.x) <= allowance && std::abs(a.y - b.y) <= allowance;
}

int linkPointCountOf(int kind)
{
    switch (kind)
    {
        case ZGUILink::twoPoints:
            return 2;
        case ZGUILink::fourPoints:
            return 4;
        case ZGUILink::sixPoints:
            return 6;
        default:
            return 0;
    }
}

// One link edit runs at a time, whichever link view it belongs to.
bool linkPointDrag = false;
bool linkThumbFollow = false;
} // namespace

ZGUILink::ZGUILink(ZComponent* model) : ZGUIComponent(model)
{
    // Drawables let clicks through by default; a link is pressed, dragged and given bends.
    setInterceptsMouseClicks(true, false);
    setFill(juce::FillType(juce::Colours::transparentBlack));
    setStrokeType(juce::PathStrokeType(1.0f));
    setStrokeFill(juce::FillType(zgetLineColour()));
}

ZGUILink::~ZGUILink()
{
    ZdisconnectGUI();
    deleteThumbs();
    deleteTagLabels();
}

bool ZGUILink::ZisPointDragRunning() noexcept
{
    return linkPointDrag;
}

ZLink* ZGUILink::ZgetLinkModel() const
{
    return dynamic_cast<ZLink*>(ZgetDataModel());
}

ZGUIIO* ZGUILink::ZgetSourcePoint() const
{
    return dynamic_cast<ZGUIIO*>(ZgetParent());
}

ZGUIConnectivityComponent* ZGUILink::ZgetSourceBlock() const
{
    return dynamic_cast<ZGUIConnectivityComponent*>(sourceBlock.getComponent());
}

ZGUIConnectivityComponent* ZGUILink::ZgetDestinationBlock() const
{
    return dynamic_cast<ZGUIConnectivityComponent*>(destinationBlock.getComponent());
}

ZSelectableDisplay* ZGUILink::editor() const
{
    auto* source = ZgetSourcePoint();
    return source != nullptr ? source->ZgetEditor() : nullptr;
}

juce::Point<int> ZGUILink::ZgetRoutePoint(int index) const noexcept
{
    return index >= 0 && index < route.count ? route.points[static_cast<size_t>(index)] : juce::Point<int>();
}

bool ZGUILink::ZisRoutePointSelected(int index) const noexcept
{
    return index >= 0 && index < route.count && route.selected[static_cast<size_t>(index)];
}

ZGUIThumb* ZGUILink::ZgetThumb(int index) const noexcept
{
    return index >= 0 && index < maxRoutePoints ? thumbs[static_cast<size_t>(index)].get() : nullptr;
}

juce::Label* ZGUILink::ZgetTagLabel(int index) const noexcept
{
    return index >= 0 && index < 2 ? tagLabels[static_cast<size_t>(index)].get() : nullptr;
}

void ZGUILink::ZsetRoutePoints(const juce::Array<juce::Point<int>>& points)
{
    route = {};
    route.count = std::min(points.size(), maxRoutePoints);
    for (int i = 0; i < route.count; ++i)
        route.points[static_cast<size_t>(i)] = points[i];
    setRouteKindFromCount();
}

void ZGUILink::tellListeners(void (ZGUIComponentListener::*request)(ZGUILink*))
{
    zcallGUIComponentListeners([this, request](ZGUIComponentListener& l) { (l.*request)(this); });
}

void ZGUILink::tellListenersSelectionRequest(void (ZGUIComponentListener::*request)(ZGUILink*))
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZguiComponentChangedHandler(); });
    tellListeners(request);
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZrefreshPropertyPanels(); });
}

//==============================================================================
void ZGUILink::ZobjectInitialize()
{
    setFill(juce::FillType(juce::Colours::transparentBlack));
    setStrokeType(juce::PathStrokeType(1.0f));
    wholeLinkSelected = false;
    sourceKind = 0;
    sourceEnd = destinationEnd = origin = grabPosition = dragBase = {};
    route = {};
    savedRoute = {};
    moveStart = {};
    routeComputed = false;
    tagMode = false;
    tagName = {};
    sourceEndSelected = destinationEndSelected = false;
    linkHighlighted = false;
    deleteThumbs();
    deleteTagLabels();
    sourceBlock = nullptr;
    destinationBlock = nullptr;
    if (auto* link = ZgetLinkModel())
    {
        sourceComponentId = link->ZgetSourceID();
        destinationComponentId = link->ZgetDestinationID();
        sourceIndex = link->ZgetSourceIndex();
        destinationIndex = link->ZgetDestinationIndex();
    }
    ZGUIComponent::ZobjectInitialize();
}

void ZGUILink::ZobjectClone(ZBaseObject&, bool)
{
    ZwriteLog(ZLOG_ERROR, "ZGUILink::ZobjectClone: Does NOT support object clone for GUI Link!");
}

bool ZGUILink::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (propertyId != tagNameProperty)
        return ZGUIComponent::ZsetPropertyValue(propertyId, value);

    auto* link = ZgetLinkModel();
    if (link == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUILink::ZsetPropertyValue: No link to name");
        return false;
    }
    const auto name = value.toString().trim();
    if (name.isEmpty())
    {
        ZwriteLog(ZLOG_WARNING, "ZGUILink::ZsetPropertyValue: An empty wire tag name is refused");
        return true;
    }
    if (! link->ZisLinkTagNameFree(name))
    {
        warnTagNameTaken(name);
        return true;
    }
    if (auto* source = link->ZgetSourcePoint(); source != nullptr && source->ZapplyLinkTagName(name))
        link->ZmarkModified(true);
    return true;
}

bool ZGUILink::ZtriggerContainerAutoSelectNewComponent(bool)
{
    ZwriteLog(ZLOG_ERROR,
              "ZGUILink::ZtriggerContainerAutoSelectNewComponent: Should not be called. Programming error!");
    return false;
}

bool ZGUILink::ZtriggerContainerMultiObjectUndo(bool)
{
    ZwriteLog(ZLOG_ERROR, "ZGUILink::ZtriggerContainerMultiObjectUndo: Should not be called. Programming error!");
    return false;
}

void ZGUILink::ZrequestSelect()
{
    route.selected.fill(true);
    tellListenersSelectionRequest(&ZGUIComponentListener::ZselectLink);
}

void ZGUILink::ZrequestToggleSelect()
{
    route.selected.fill(! ZisSelected());
    tellListenersSelectionRequest(&ZGUIComponentListener::ZguiLinkToggleSelectRequestHandler);
}

void ZGUILink::ZnotifyGUIChanged()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZguiComponentChangedHandler(); });
}

void ZGUILink::ZrequestMultipleSelect()
{
    tellListeners(&ZGUIComponentListener::ZguiLinkDeSelectRequestHandler);
}

void ZGUILink::ZrequestPropertyRefresh()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZrefreshPropertyPanels(); });
}

void ZGUILink::ZrequestDeSelect()
{
    route.selected.fill(false);
    tellListenersSelectionRequest(&ZGUIComponentListener::ZguiLinkDeSelectRequestHandler);
}

void ZGUILink::ZattachGUI()
{
    ZobtainDataFromModel();
    if (route.kind == notRouted)
        ZcomputeRoute();
    ZupdatePathPosition();
}

void ZGUILink::ZdetachGUI()
{
    deleteThumbs();
    deleteTagLabels();
}

void ZGUILink::ZrefreshGUI()
{
    const bool sourceUpdated = ZupdateSourceEnd();
    const bool destinationUpdated = ZupdateDestinationEnd();
    if (! sourceUpdated && ! destinationUpdated)
        ZupdatePathPosition();
}

ZComponent* ZGUILink::ZgetParentComponent()
{
    if (! parentComponentLookedUp)
    {
        auto* source = ZgetSourcePoint();
        ZGUIComponent::parentComponent = source != nullptr ? source->ZgetParentComponent() : nullptr;
        parentComponentLookedUp = source != nullptr;
    }
    return ZGUIComponent::parentComponent;
}

void ZGUILink::ZdisconnectGUI()
{
    if (auto* block = ZgetDestinationBlock(); block != nullptr && registeredDestination != nullptr)
    {
        if (destinationInOut)
            block->ZdisconnectInOutDestPoint(destinationIndex, this);
        else
            block->ZdisconnectInputPoint(destinationIndex, this);
    }
    registeredDestination = nullptr;
    destinationBlock = nullptr;
    destinationComponentId = 0;
    destinationIndex = 0;

    // Only while the source point still lists the view: when the point gives its links up it has
    // taken them out of its lists already, and an index lookup could name a new point by then.
    if (auto* source = ZgetSourcePoint(); source != nullptr && source->ZholdsLink(this))
    {
        if (sourceKind == 0)
            source->ZremoveOutputLink(this);
        else
            source->ZremoveInOutSourceLink(this);
    }
    sourceBlock = nullptr;
    sourceComponentId = 0;
    sourceIndex = 0;
}

void ZGUILink::ZforgetDestinationEnd() noexcept
{
    registeredDestination = nullptr;
    destinationBlock = nullptr;
}

//==============================================================================
void ZGUILink::readEndsFromModel()
{
    auto* link = ZgetLinkModel();
    if (link == nullptr)
        return;
    sourceComponentId = link->ZgetSourceID();
    destinationComponentId = link->ZgetDestinationID();
    sourceIndex = link->ZgetSourceIndex();
    destinationIndex = link->ZgetDestinationIndex();
    sourceKind = link->ZisInOut() ? 1 : 0;
}

bool ZGUILink::ZreConnectGUILinks()
{
    auto* canvasOwner = editor();
    if (canvasOwner == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUILink::ZreConnectGUILinks: Error connecting GUI link. No editor found!");
        return false;
    }
    readEndsFromModel();

    if (sourceComponentId != 0)
        if (auto* block = canvasOwner->ZgetChildViewAs<ZGUIConnectivityComponent>(sourceComponentId))
        {
            if (ZgetSourceBlock() != nullptr && ZgetSourceBlock() != block)
                ZwriteLog(ZLOG_WARNING, "ZGUILink::ZreConnectGUILinks: Reconnecting with a different source object");
            sourceBlock = block;
        }

    if (destinationComponentId == 0)
        return true;

    const auto id = juce::String(destinationComponentId);
    auto* block = canvasOwner->ZgetChildViewAs<ZGUIConnectivityComponent>(destinationComponentId);
    if (block != nullptr && ZgetDestinationBlock() != nullptr && ZgetDestinationBlock() != block)
        ZwriteLog(ZLOG_WARNING, "ZGUILink::ZreConnectGUILinks: Reconnecting with a different destination object");
    auto* point = block != nullptr ? block->ZgetInputPoint(destinationIndex) : nullptr;
    if (point == nullptr || point->ZgetPoint() == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZGUILink::ZreConnectGUILinks: Input point index Not found for ID :" + id);
        return false;
    }

    const int direction = point->ZgetPoint()->ZgetDirection();
    if (direction != ZIO::inOut && direction != ZIO::input)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUILink::ZreConnectGUILinks: Invlid type. Error connecting inputs for destination ID :" + id);
        return false;
    }

    // Registered once: a point that already lists the view is left as it is, another one that
    // did lets go first.
    if (registeredDestination != point)
    {
        if (registeredDestination != nullptr && ZgetDestinationBlock() != nullptr)
        {
            if (destinationInOut)
                registeredDestination->ZremoveInOutDestLink(this);
            else
                registeredDestination->ZremoveInputLink(this);
        }
        registeredDestination = nullptr;
        const bool inOut = direction == ZIO::inOut;
        const bool connected = inOut ? block->ZconnectInOutDestPoint(destinationIndex, this)
                                     : block->ZconnectInputPoint(destinationIndex, this);
        if (! connected)
        {
            ZwriteLogString(ZLOG_ERROR,
                            juce::String("ZGUILink::ZreConnectGUILinks: Error connecting ")
                                + (inOut ? "inout" : "inputs") + " for destination object :" + id);
            return false;
        }
        registeredDestination = point;
        destinationInOut = inOut;
    }
    destinationBlock = block;

    if (getParentComponent() != nullptr)
    {
        // Over the blocks it joins, whichever of them was shown last: its ends lie on their edges.
        toFront(false);
        ZattachGUI();
    }
    return true;
}

//==============================================================================
void ZGUILink::setRouteKindFromCount()
{
    switch (route.count)
    {
        case 2:
            route.kind = twoPoints;
            break;
        case 4:
            route.kind = fourPoints;
            break;
        case 6:
            route.kind = sixPoints;
            break;
        default:
            route.count = 0;
            route.kind = straight;
            break;
    }
}

void ZGUILink::ZcomputeRoute()
{
    auto* source = ZgetSourceBlock();
    auto* destination = ZgetDestinationBlock();
    if (source == nullptr || destination == nullptr)
        return;

    if (auto* link = ZgetLinkModel())
        destinationIndex = link->ZgetDestinationIndex();
    int sx = 0, sy = 0, ex = 0, ey = 0;
    if (! destination->ZgetInputPointContainerPosition(destinationIndex, ex, ey))
        return;
    const bool sourceKnown = sourceKind == 0 ? source->ZgetOutputPointContainerPosition(sourceIndex, sx, sy)
                                             : source->ZgetInputPointContainerPosition(sourceIndex, sx, sy);
    if (! sourceKnown)
        return;
    sourceEnd = { linkTrunc10(sx), linkTrunc10(sy) };
    destinationEnd = { linkTrunc10(ex), linkTrunc10(ey) };
    sx = sourceEnd.x;
    sy = sourceEnd.y;
    ex = destinationEnd.x;
    ey = destinationEnd.y;

    if (! routeComputed || ZneedsReroute())
    {
        constexpr int steps = ZGUIConnectivityComponent::routingSearchSteps;
        if (sy == ey && sx < ex)
        {
            route.kind = straight;
            route.count = 0;
        }
        else if (savedRoute.kind != notRouted)
        {
            route = savedRoute;
            route.points[0].y = sy;
            route.points[static_cast<size_t>(route.count - 1)].y = ey;
            savedRoute.kind = notRouted;
        }
        else if (sx < ex || sourceKind == 1)
        {
            int column = 0;
            if (sx < ex && sourceKind == 0)
            {
                column = source->ZfindFreeColumnRight(sx + 20);
                for (int n = 0; n < steps && destination->ZisColumnUsedAtInputs(column); ++n)
                    column = source->ZfindFreeColumnRight(column);
            }
            else if (sx < ex)
            {
                column = source->ZfindFreeColumnLeftOfInputs(sx - 20);
                for (int n = 0; n < steps && destination->ZisColumnUsedAtInputs(column); ++n)
                    column = source->ZfindFreeColumnLeftOfInputs(column);
            }
            else
            {
                column = destination->ZfindFreeColumnLeftOfInputs(sx - 20);
                for (int n = 0; n < steps && source->ZisColumnUsedAtInputs(column); ++n)
                    column = destination->ZfindFreeColumnLeftOfInputs(column);
            }
            route.kind = twoPoints;
            route.count = 2;
            route.points[0] = { column, sy };
            route.points[1] = { column, ey };
        }
        else
        {
            // Out to the right of the source block, along a free row past it, in from the left.
            const int bx = source->getX();
            const int bw = source->getWidth();
            const int outputs = source->ZgetNumOutputPointViews();
            int c1 = sx + 20 < 0 ? (bx + bw + 10) / 10 * 10 : ((sx + 21) / 10 + 1) * 10;
            const int c1Limit = (bx + 10 * outputs + bw + 10) / 10 * 10;
            for (int n = 0; n < steps && c1 < c1Limit && source->ZisColumnUsedAtOutputs(c1); ++n)
                c1 += 10;

            const bool above = ey < sy;
            int row = above ? source->ZfindFreeRowAbove(-1) : source->ZfindFreeRowBelow(-1);
            for (int n = 0; n < steps && destination->ZisRowUsedAtInputs(row); ++n)
                row = above ? source->ZfindFreeRowAbove(row) : source->ZfindFreeRowBelow(row);

            const int dx = destination->getX();
            const int inputs = destination->ZgetNumInputPointViews();
            int c2 = 0;
            if (linkStrictlyBetween(row, sy, ey))
            {
                c2 = (dx - 10 * inputs) / 10 * 10;
                const int last = (dx - 10) / 10 * 10;
                for (int n = 0; n < steps && c2 + 10 <= last && destination->ZisColumnUsedAtInputs(c2); ++n)
                    c2 += 10;
            }
            else
            {
                c2 = (dx - 10) / 10 * 10;
                const int last = (dx - 10 * inputs - 10) / 10 * 10;
                for (int n = 0; n < steps && c2 - 10 >= last && destination->ZisColumnUsedAtInputs(c2); ++n)
                    c2 -= 10;
            }
            c2 = std::max(0, c2);

            route.kind = fourPoints;
            route.count = 4;
            route.points[0] = { c1, sy };
            route.points[1] = { c1, row };
            route.points[2] = { c2, row };
            route.points[3] = { c2, ey };
        }
        routeComputed = true;
    }

    for (auto& point : route.points)
        point = { linkRound10(point.x), linkRound10(point.y) };
    ZupdateSizePositionToDataModel();
}

bool ZGUILink::ZneedsReroute()
{
    if (route.kind == straight)
        return sourceEnd.y != destinationEnd.y;
    if (route.kind == twoPoints && sourceEnd.y == destinationEnd.y)
    {
        savedRoute = route;
        return true;
    }
    return false;
}

bool ZGUILink::ZupdateSourceEnd()
{
    auto* block = ZgetSourceBlock();
    int x = 0, y = 0;
    if (block == nullptr
        || ! (sourceKind == 0 ? block->ZgetOutputPointContainerPosition(sourceIndex, x, y)
                              : block->ZgetInputPointContainerPosition(sourceIndex, x, y)))
        return false;
    sourceEnd = { linkTrunc10(x), linkTrunc10(y) };
    if (route.count > 0)
        route.points[0].y = sourceEnd.y;
    if (ZneedsReroute())
        ZcomputeRoute();
    ZupdatePathPosition();
    ZupdateSizePositionToDataModel();
    return true;
}

bool ZGUILink::ZupdateDestinationEnd()
{
    auto* block = ZgetDestinationBlock();
    int x = 0, y = 0;
    if (block == nullptr || ! block->ZgetInputPointContainerPosition(destinationIndex, x, y))
        return false;
    destinationEnd = { linkTrunc10(x), linkTrunc10(y) };
    if (route.count > 0)
        route.points[static_cast<size_t>(route.count - 1)].y = destinationEnd.y;
    if (ZneedsReroute())
        ZcomputeRoute();
    ZupdatePathPosition();
    ZupdateSizePositionToDataModel();
    return true;
}

bool ZGUILink::ZcrossesArea(juce::Rectangle<int> area) const
{
    // The ends lie on the block edges, up to a pixel inside after the cut to the 10-pixel grid.
    constexpr int edgeAllowance = 2;
    const auto inside = area.reduced(edgeAllowance);
    if (inside.isEmpty())
        return false;
    auto from = sourceEnd;
    for (int i = 0; i <= route.count; ++i)
    {
        const auto to = i < route.count ? route.points[static_cast<size_t>(i)] : destinationEnd;
        if (std::min(from.x, to.x) < inside.getRight() && std::max(from.x, to.x) > inside.getX()
            && std::min(from.y, to.y) < inside.getBottom() && std::max(from.y, to.y) > inside.getY())
            return true;
        from = to;
    }
    return false;
}

bool ZGUILink::ZrouteAroundEndBlocks()
{
    auto* source = ZgetSourceBlock();
    auto* destination = ZgetDestinationBlock();
    if ((route.kind != twoPoints && route.kind != fourPoints) || source == nullptr || destination == nullptr
        || ! (ZcrossesArea(source->getBounds()) || ZcrossesArea(destination->getBounds())))
        return false;

    // Routed as a new link: the old points must not count as a lane taken by this very link.
    route = {};
    savedRoute = {};
    routeComputed = false;
    ZcomputeRoute();
    ZupdatePathPosition();
    if (auto* link = ZgetLinkModel())
        link->ZmarkModified(true);
    return true;
}

void ZGUILink::ZupdateSizePositionToDataModel()
{
    auto* link = ZgetLinkModel();
    if (link == nullptr)
        return;
    link->ZsetStartPoint(sourceEnd);
    link->ZsetEndPoint(destinationEnd);
    link->ZsetRouteType(routeComputed ? route.kind : notRouted);
    // Slots past the count are cleared, so a simplified route leaves no stale points in the file.
    for (int i = 0; i < maxRoutePoints; ++i)
        link->ZsetBendPoint(i, i < route.count ? route.points[static_cast<size_t>(i)] : juce::Point<int>());
}

void ZGUILink::ZobtainDataFromModel()
{
    auto* link = ZgetLinkModel();
    if (link == nullptr)
        return;
    readEndsFromModel();
    route.kind = link->ZgetRouteType();
    route.count = linkPointCountOf(route.kind);
    routeComputed = route.kind != notRouted;
    sourceEnd = link->ZgetStartPoint();
    destinationEnd = link->ZgetEndPoint();
    origin = { std::min(sourceEnd.x, destinationEnd.x), std::min(sourceEnd.y, destinationEnd.y) };
    for (int i = 0; i < maxRoutePoints; ++i)
    {
        route.points[static_cast<size_t>(i)] = i < route.count ? link->ZgetBendPoint(i) : juce::Point<int>();
        if (i < route.count)
            origin = { std::min(origin.x, route.points[static_cast<size_t>(i)].x),
                       std::min(origin.y, route.points[static_cast<size_t>(i)].y) };
    }
    tagMode = link->ZisTagged();
    tagName = link->ZgetTagName();
    if (tagMode)
        for (auto& label : tagLabels)
            if (label != nullptr)
            {
                label->setText(tagName, juce::dontSendNotification);
                label->setTooltip(tagName);
            }
    if (! moveStart.recorded)
        zsetThumbVisible(ZisSelected());
}

//==============================================================================
void ZGUILink::zapplyStroke()
{
    const bool wide = linkHighlighted || wholeLinkSelected;
    juce::Colour colour = zgetLineColour();
    if (linkHighlighted)
        colour = juce::Colour(markedColour);
    else if (wholeLinkSelected)
        colour = juce::Colour(wholeSelectedColour);
    const float width = wide ? 4.0f : 1.0f;
    if (getStrokeType().getStrokeThickness() != width)
        setStrokeType(juce::PathStrokeType(width));
    if (getStrokeFill().colour != colour)
    {
        setStrokeFill(juce::FillType(colour));
        repaint();
    }
}

void ZGUILink::ZsetLinkHighlight(bool on)
{
    linkHighlighted = on;
    zapplyStroke();
}

void ZGUILink::ZsetSelected(bool shouldBeSelected)
{
    if (shouldBeSelected == ZisSelected())
        return;
    ZGUIComponent::ZsetSelected(shouldBeSelected);
    if (shouldBeSelected)
    {
        wholeLinkSelected = true;
        for (int i = 0; i < route.count; ++i)
            wholeLinkSelected = wholeLinkSelected && route.selected[static_cast<size_t>(i)];
    }
    else
    {
        route.selected.fill(false);
        wholeLinkSelected = false;
    }
    zsetThumbVisible(shouldBeSelected);
    zapplyStroke();
}

void ZGUILink::ZsetSourceEndSelected(bool selected)
{
    sourceEndSelected = selected;
    tellListeners(sourceEndSelected || destinationEndSelected
                      ? &ZGUIComponentListener::ZguiLinkStartEndSelectRequestHandler
                      : &ZGUIComponentListener::ZguiLinkStartEndDeSelectRequestHandler);
}

void ZGUILink::ZsetDestinationEndSelected(bool selected)
{
    destinationEndSelected = selected;
    tellListeners(sourceEndSelected || destinationEndSelected
                      ? &ZGUIComponentListener::ZguiLinkStartEndSelectRequestHandler
                      : &ZGUIComponentListener::ZguiLinkStartEndDeSelectRequestHandler);
}

template <size_t count, typename Piece>
void ZGUILink::deleteCanvasPieces(std::array<std::unique_ptr<Piece>, count>& pieces)
{
    for (auto& piece : pieces)
        if (piece != nullptr)
        {
            if (auto* parent = piece->getParentComponent())
                parent->removeChildComponent(piece.get());
            piece.reset();
        }
}

void ZGUILink::deleteThumbs()
{
    deleteCanvasPieces(thumbs);
}

void ZGUILink::deleteTagLabels()
{
    deleteCanvasPieces(tagLabels);
}

void ZGUILink::zsetThumbVisible(bool visible)
{
    auto* canvasOwner = editor();
    if (canvasOwner == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUILink->zsetThumbVisible : Null container to show Thumb");
        return;
    }
    if (tagMode)
    {
        deleteThumbs();
        for (auto& label : tagLabels)
            if (label != nullptr)
                label->setColour(juce::Label::backgroundColourId,
                                 juce::Colour(visible ? tagSelectedColour : tagColour));
        return;
    }
    deleteThumbs();
    if (! visible)
        return;
    for (int i = 0; i < route.count; ++i)
    {
        auto& thumb = thumbs[static_cast<size_t>(i)];
        thumb = std::make_unique<ZGUIThumb>(ZGUIThumb::fourWay, juce::Colour(thumbColour), this);
        thumb->ZsetIndex(i);
        const auto at = route.points[static_cast<size_t>(i)];
        thumb->ZsetThumbPosition(at.x - 4, at.y - 4);
        canvasOwner->ZgetCanvas().addChildComponent(thumb.get());
        thumb->toFront(false);
        thumb->setVisible(route.selected[static_cast<size_t>(i)]);
    }
}

void ZGUILink::ZshowThumbs(bool show)
{
    for (int i = 0; i < maxRoutePoints; ++i)
        if (auto& thumb = thumbs[static_cast<size_t>(i)])
            thumb->setVisible(show && route.selected[static_cast<size_t>(i)]);
}

void ZGUILink::ZpositionThumbs()
{
    for (int i = 0; i < maxRoutePoints; ++i)
    {
        auto& thumb = thumbs[static_cast<size_t>(i)];
        if (thumb == nullptr)
            continue;
        if (i >= route.count)
        {
            thumb->setVisible(false);
            continue;
        }
        const auto at = route.points[static_cast<size_t>(i)];
        thumb->ZsetThumbPosition(at.x - 4, at.y - 4);
        thumb->setVisible(route.selected[static_cast<size_t>(i)]);
    }
}

void ZGUILink::ZgetBoundingBox(int& minX, int& minY, int& maxX, int& maxY, int&, int&, int&, int&)
{
    if (sourceEndSelected)
    {
        minX = std::min(minX, sourceEnd.x);
        minY = std::min(minY, sourceEnd.y);
    }
    if (destinationEndSelected)
    {
        maxX = std::max(maxX, destinationEnd.x);
        maxY = std::max(maxY, destinationEnd.y);
    }
    // A moved point must stay on the canvas at either side, so it widens the box both ways.
    for (int i = 0; i < route.count; ++i)
        if (route.selected[static_cast<size_t>(i)])
        {
            const auto at = route.points[static_cast<size_t>(i)];
            minX = std::min(minX, at.x);
            minY = std::min(minY, at.y);
            maxX = std::max(maxX, at.x);
            maxY = std::max(maxY, at.y);
        }
}

bool ZGUILink::ZselectIfInArea(int x1, int y1, int x2, int y2, bool additive)
{
    const auto inside = [&](juce::Point<int> p) { return linkWithin(p.x, x1, x2) && linkWithin(p.y, y1, y2); };
    bool anyInside = false;
    for (int i = 0; i < route.count; ++i)
        if (inside(route.points[static_cast<size_t>(i)]))
        {
            route.selected[static_cast<size_t>(i)] = true;
            anyInside = true;
        }

    bool answer = anyInside;
    if (! anyInside && additive)
        return false;
    if (! anyInside)
    {
        const auto horizontalTouched = [&](int y, int xa, int xb)
        { return linkWithin(y, y1, y2) && (linkWithin(x1, xa, xb) || linkWithin(x2, xa, xb)); };
        const auto verticalTouched = [&](int x, int ya, int yb)
        { return linkWithin(x, x1, x2) && (linkWithin(y1, ya, yb) || linkWithin(y2, ya, yb)); };
        if (route.count > 0)
        {
            const auto first = route.points[0];
            const auto last = route.points[static_cast<size_t>(route.count - 1)];
            answer = horizontalTouched(sourceEnd.y, sourceEnd.x, first.x)
                || horizontalTouched(destinationEnd.y, last.x, destinationEnd.x);
            for (int i = 0; ! answer && i + 1 < route.count; ++i)
            {
                const auto a = route.points[static_cast<size_t>(i)];
                const auto b = route.points[static_cast<size_t>(i + 1)];
                answer = i % 2 == 0 ? verticalTouched(a.x, a.y, b.y) : horizontalTouched(a.y, a.x, b.x);
            }
            if (answer)
                route.selected.fill(true);
        }
        else
        {
            answer = (inside(sourceEnd) && inside(destinationEnd))
                || horizontalTouched(sourceEnd.y, sourceEnd.x, destinationEnd.x);
        }
    }
    if (answer)
        tellListeners(&ZGUIComponentListener::ZguiLinkMultipleSelectRequestHandler);
    return answer;
}

//==============================================================================
void ZGUILink::ZbeginMove()
{
    ZshowThumbs(false);
    moveStart.sourceIndex = sourceIndex;
    moveStart.destinationIndex = destinationIndex;
    moveStart.sourceEnd = sourceEnd;
    moveStart.destinationEnd = destinationEnd;
    moveStart.points = route.points;
    moveStart.recorded = true;
}

void ZGUILink::ZsetComponentSizeAndPosition(int dx, int dy, int, int, bool apply)
{
    if (! moveStart.recorded)
        return;
    bool moved = false;
    const auto& start = moveStart.points;
    const auto isSelected = [this](int i) { return route.selected[static_cast<size_t>(i)]; };
    for (int i = 0; i < route.count; ++i)
    {
        if (! isSelected(i))
            continue;
        const auto at = static_cast<size_t>(i);
        route.points[at].x = start[at].x + dx;
        const int xPartner = i % 2 == 0 ? i + 1 : i - 1;
        if (xPartner >= 0 && xPartner < route.count && ! isSelected(xPartner))
            route.points[static_cast<size_t>(xPartner)].x = start[static_cast<size_t>(xPartner)].x + dx;
        // The first and last points carry the ends' heights: they never move up or down.
        if (i != 0 && i != route.count - 1)
        {
            route.points[at].y = start[at].y + dy;
            const int yPartner = i % 2 == 0 ? i - 1 : i + 1;
            if (yPartner >= 0 && yPartner < route.count && ! isSelected(yPartner))
                route.points[static_cast<size_t>(yPartner)].y = start[static_cast<size_t>(yPartner)].y + dy;
        }
        moved = true;
    }
    if (moved && apply)
        ZupdatePathPosition();
}

void ZGUILink::ZendMove()
{
    if (! moveStart.recorded)
        return;
    bool changed = moveStart.sourceEnd != sourceEnd || moveStart.destinationEnd != destinationEnd;
    for (int i = 0; i < route.count; ++i)
        changed = changed || moveStart.points[static_cast<size_t>(i)] != route.points[static_cast<size_t>(i)];
    if (changed)
        if (auto* link = ZgetLinkModel())
            link->ZmarkModified(true);
    if (ZsimplifyRoute())
        ZupdatePathPosition();
    ZupdateSizePositionToDataModel();
    moveStart = {};
    ZshowThumbs(true);
    ZpositionThumbs();
}

void ZGUILink::ZperformThumbAction(int, int action, double dx, double dy, int)
{
    switch (action)
    {
        case ZGUIThumb::pressed:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZbeginSelectionMove(); });
            return;
        case ZGUIThumb::released:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZendSelectionMove(); });
            return;
        case ZGUIThumb::dragged:
        {
            const int mx = static_cast<int>(dx);
            const int my = static_cast<int>(dy);
            zcallGUIComponentListeners([mx, my](ZGUIComponentListener& l) { l.ZmoveSelection(mx, my, 0, 0); });
            return;
        }
        default:
            ZwriteLogString(ZLOG_ERROR, "ZGUILink->ZperformThumbAction : Invalid Thumb action:" + juce::String(action));
            return;
    }
}

void ZGUILink::removePointPair(int index)
{
    for (int i = index; i + 2 < route.count; ++i)
    {
        route.points[static_cast<size_t>(i)] = route.points[static_cast<size_t>(i + 2)];
        route.selected[static_cast<size_t>(i)] = route.selected[static_cast<size_t>(i + 2)];
    }
    route.count -= 2;
    for (int i = route.count; i < maxRoutePoints; ++i)
    {
        route.points[static_cast<size_t>(i)] = {};
        route.selected[static_cast<size_t>(i)] = false;
    }
}

bool ZGUILink::ZsimplifyRoute()
{
    if (route.kind == straight || route.count == 0)
        return false;
    bool removed = false;
    bool allInLine = sourceEnd.y == destinationEnd.y;
    for (int i = 0; allInLine && i < route.count; ++i)
        allInLine = route.points[static_cast<size_t>(i)].y == sourceEnd.y;
    if (allInLine)
    {
        route.count = 0;
        route.points.fill({});
        route.selected.fill(false);
        removed = true;
    }
    else
    {
        for (int i = 1; i <= route.count - 2;)
        {
            const auto& a = route.points[static_cast<size_t>(i - 1)];
            const auto& b = route.points[static_cast<size_t>(i)];
            const auto& c = route.points[static_cast<size_t>(i + 1)];
            const bool redundant = i % 2 == 1 ? (a.x == b.x && b.x == c.x) : (a.y == b.y && b.y == c.y);
            if (! redundant)
            {
                ++i;
                continue;
            }
            removePointPair(i);
            removed = true;
        }
    }
    if (removed)
        setRouteKindFromCount();
    return removed;
}

bool ZGUILink::ZinsertBend(int a, int b, int c, int d)
{
    if (route.kind == notRouted || route.kind == sixPoints)
        return false;
    if (route.kind == straight)
    {
        if (b != sourceEnd.y || ! linkStrictlyBetween(a, sourceEnd.x, destinationEnd.x))
            return false;
        route.count = 4;
        route.kind = fourPoints;
        route.points.fill({});
        route.points[0] = { a, b };
        route.points[1] = { a, d };
        route.points[2] = { c, d };
        route.points[3] = { c, b };
        route.selected.fill(false);
        route.selected[2] = true;
        return true;
    }

    const int n = route.count;
    const auto& p = route.points;
    int g = -1;
    bool horizontal = true;
    if (b == sourceEnd.y && linkStrictlyBetween(a, sourceEnd.x, p[0].x))
        g = 0;
    if (b == destinationEnd.y && linkStrictlyBetween(a, p[static_cast<size_t>(n - 1)].x, destinationEnd.x))
        g = n;
    for (int i = 0; i <= n - 2; ++i)
    {
        const auto from = p[static_cast<size_t>(i)];
        const auto to = p[static_cast<size_t>(i + 1)];
        if (i % 2 == 1 && b == from.y && linkStrictlyBetween(a, from.x, to.x))
        {
            g = i + 1;
            horizontal = true;
        }
        else if (i % 2 == 0 && a == from.x && linkStrictlyBetween(b, from.y, to.y))
        {
            g = i + 1;
            horizontal = false;
        }
    }
    if (g < 0)
        return false;

    for (int i = n - 1; i >= g; --i)
        route.points[static_cast<size_t>(i + 2)] = route.points[static_cast<size_t>(i)];
    auto& q = route.points;
    const auto at = [](int i) { return static_cast<size_t>(i); };
    int chosen = g;
    if (g == 0)
    {
        q[0] = { a, b };
        q[1] = { a, d };
        q[2].y = d;
        chosen = 1;
    }
    else if (g == n)
    {
        q[at(g)] = { a, d };
        q[at(g + 1)] = { a, b };
        q[at(g - 1)].y = d;
        chosen = g;
    }
    else if (! horizontal)
    {
        q[at(g)] = { a, b };
        q[at(g + 1)] = { c, b };
        q[at(g + 2)].x = c;
        const bool rightwards = sourceEnd.x < destinationEnd.x;
        const bool leftwards = destinationEnd.x < sourceEnd.x;
        chosen = (rightwards && a < c) || (leftwards && c < a) ? g + 1 : g;
    }
    else
    {
        q[at(g)] = { a, b };
        q[at(g + 1)] = { a, d };
        q[at(g + 2)].y = d;
        const bool downwards = sourceEnd.y < destinationEnd.y;
        const bool upwards = destinationEnd.y < sourceEnd.y;
        chosen = (downwards && b < d) || (upwards && d < b) ? g + 1 : g;
    }
    route.count = n + 2;
    route.kind = route.kind == twoPoints ? fourPoints : sixPoints;
    route.selected.fill(false);
    route.selected[at(chosen)] = true;
    return true;
}

//==============================================================================
juce::Point<int> ZGUILink::canvasPosition(const juce::MouseEvent& event) const
{
    // Tag labels forward their mouse events here; their positions are their own.
    const auto local = event.getEventRelativeTo(const_cast<ZGUILink*>(this)).position;
    return getPosition() + juce::Point<int>(ZwholePixels(local.x), ZwholePixels(local.y));
}

bool ZGUILink::isNearEndOrPoint(juce::Point<int> position) const
{
    if (linkNear(position, sourceEnd, 5) || linkNear(position, destinationEnd, 5))
        return true;
    for (int i = 0; i < route.count; ++i)
        if (linkNear(position, route.points[static_cast<size_t>(i)], 5))
            return true;
    return false;
}

void ZGUILink::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        tellListenersSelectionRequest(&ZGUIComponentListener::ZselectLink);
        ZshowPopupMenu(*this);
        return;
    }
    if (! event.mods.isLeftButtonDown())
        return;

    if (event.mods.isCtrlDown())
    {
        route.selected.fill(! ZisSelected());
        tellListenersSelectionRequest(&ZGUIComponentListener::ZguiLinkToggleSelectRequestHandler);
        return;
    }

    const auto position = canvasPosition(event);
    const juce::Point<int> grab(linkRound10(position.x), linkRound10(position.y));
    dragBase = {};
    bool hitPoint = false;
    for (int i = 0; i < route.count; ++i)
    {
        const bool hit = linkNear(position, route.points[static_cast<size_t>(i)], 5);
        route.selected[static_cast<size_t>(i)] = hit;
        hitPoint = hitPoint || hit;
    }
    if (hitPoint)
    {
        linkPointDrag = true;
        wholeLinkSelected = false;
        tellListenersSelectionRequest(&ZGUIComponentListener::ZselectLink);
        zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZbeginSelectionMove(); });
        linkThumbFollow = true;
        zsetThumbVisible(true);
        zapplyStroke();
        grabPosition = grab;
        return;
    }
    route.selected.fill(true);
    if (ZisSelected())
    {
        // Already selected (then the editor keeps it as it is): the whole route is now in play.
        wholeLinkSelected = true;
        zsetThumbVisible(true);
        zapplyStroke();
    }
    tellListenersSelectionRequest(&ZGUIComponentListener::ZselectLink);
    grabPosition = grab;
}

void ZGUILink::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    const auto offset = ZwholePixelDragOffset(event);
    if (linkPointDrag)
    {
        // A bend inserted during this drag already stands where the drag had got to.
        const auto delta = offset - dragBase;
        zcallGUIComponentListeners([delta](ZGUIComponentListener& l) { l.ZmoveSelection(delta.x, delta.y, 0, 0); });
        return;
    }
    auto* canvasOwner = editor();
    if (canvasOwner == nullptr || canvasOwner->ZgetNumSelectedLinks() != 1 || route.kind < straight
        || route.kind > fourPoints)
        return;
    if (std::abs(offset.x) <= 5 && std::abs(offset.y) <= 5)
        return;
    if (isNearEndOrPoint(grabPosition))
        return;
    const juce::Point<int> bend(linkRound10(grabPosition.x + offset.x), linkRound10(grabPosition.y + offset.y));
    if (! ZinsertBend(grabPosition.x, grabPosition.y, bend.x, bend.y))
        return;
    wholeLinkSelected = false;
    zsetThumbVisible(true);
    zapplyStroke();
    ZupdatePathPosition();
    linkPointDrag = true;
    dragBase = bend - grabPosition;
    tellListenersSelectionRequest(&ZGUIComponentListener::ZguiLinkMultipleSelectRequestHandler);
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZbeginSelectionMove(); });
}

void ZGUILink::mouseUp(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown() && linkPointDrag)
    {
        linkPointDrag = false;
        dragBase = {};
        zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZendSelectionMove(); });
        grabPosition = {};
    }
    linkThumbFollow = false;
}

bool ZGUILink::hitsRoute(juce::Point<int> p, bool& nearPoint) const
{
    nearPoint = false;
    if (route.count == 0)
        return std::abs(p.y - sourceEnd.y) <= 3 && linkWithin(p.x, sourceEnd.x, destinationEnd.x);

    const auto onSegment = [p](juce::Point<int> a, juce::Point<int> b)
    {
        if (a.y == b.y)
            return std::abs(p.y - a.y) <= 3 && p.x >= std::min(a.x, b.x) - 3 && p.x <= std::max(a.x, b.x) + 3;
        return std::abs(p.x - a.x) <= 3 && p.y >= std::min(a.y, b.y) - 3 && p.y <= std::max(a.y, b.y) + 3;
    };
    const auto first = route.points[0];
    const auto last = route.points[static_cast<size_t>(route.count - 1)];
    bool hit = false;
    if (onSegment(sourceEnd, first))
    {
        hit = true;
        nearPoint = nearPoint || std::abs(p.x - first.x) <= 5;
    }
    if (onSegment(last, destinationEnd))
    {
        hit = true;
        nearPoint = nearPoint || std::abs(p.x - last.x) <= 5;
    }
    for (int i = 0; i + 1 < route.count; ++i)
    {
        const auto a = route.points[static_cast<size_t>(i)];
        const auto b = route.points[static_cast<size_t>(i + 1)];
        if (! onSegment(a, b))
            continue;
        hit = true;
        const bool vertical = i % 2 == 0;
        const int along = vertical ? p.y : p.x;
        nearPoint =
            nearPoint || std::abs(along - (vertical ? a.y : a.x)) <= 5 || std::abs(along - (vertical ? b.y : b.x)) <= 5;
    }
    return hit;
}

juce::Rectangle<float> ZGUILink::getDrawableBounds() const
{
    return juce::DrawablePath::getDrawableBounds().expanded(static_cast<float>(hitAllowance));
}

bool ZGUILink::hitTest(int x, int y)
{
    const auto p = getPosition() + juce::Point<int>(x, y);
    bool nearPoint = false;
    bool hit = false;
    if (tagMode)
        hit = (std::abs(p.y - sourceEnd.y) <= 5 && p.x >= sourceEnd.x && p.x <= sourceEnd.x + 60)
            || (std::abs(p.y - destinationEnd.y) <= 5 && p.x >= destinationEnd.x - 60 && p.x <= destinationEnd.x);
    else
        hit = hitsRoute(p, nearPoint);
    if (! hit)
        return false;

    auto* canvasOwner = editor();
    const bool oneLink = canvasOwner != nullptr && canvasOwner->ZgetNumSelectedLinks() == 1;
    if (oneLink && ! nearPoint && route.kind >= straight && route.kind <= fourPoints
        && ! isNearEndOrPoint(grabPosition))
    {
        const auto* copy = ZSharedGUIResources::ZgetCopyCursor();
        setMouseCursor(copy != nullptr ? *copy : juce::MouseCursor(juce::MouseCursor::CopyingCursor));
    }
    else if (wholeLinkSelected || nearPoint)
        setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
    else
        setMouseCursor(juce::MouseCursor::NormalCursor);
    return true;
}

//==============================================================================
bool ZGUILink::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZgetDisplayMode() == 1 || ! ZisInteractive())
        return true;
    auto* canvasOwner = editor();
    auto* link = ZgetLinkModel();
    if (canvasOwner != nullptr && canvasOwner->ZgetNumSelectedLinks() == 1 && link != nullptr
        && link->ZisOutputToInput())
    {
        if (tagMode)
            menu.addItem(resumeWireItem, ZgetUIText(888));
        else
            menu.addItem(breakIntoTagItem, ZgetUIText(887));
        menu.addSeparator();
    }
    menu.addItem(deleteItem, ZgetUIText(89));
    return true;
}

bool ZGUILink::askTagName(juce::String& name)
{
    name = {};
    return ZshowUserInputDialog(ZgetMessageText(430), ZgetMessageText(431), name, false);
}

void ZGUILink::warnTagNameTaken(const juce::String& name)
{
    ZwarnOkCancel("\"" + name + "\" " + ZgetMessageText(432));
}

void ZGUILink::ZperformPopupAction(int itemId)
{
    auto* link = ZgetLinkModel();
    switch (itemId)
    {
        case deleteItem:
            zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZdeleteSelection(); });
            return;
        case breakIntoTagItem:
        {
            if (link == nullptr)
                return;
            juce::String name;
            if (link->ZhasLinkTag(name))
            {
                link->ZsetLinkTag(true, name);
                return;
            }
            if (! askTagName(name))
                return;
            name = name.trim();
            if (name.isEmpty())
            {
                ZwriteLog(ZLOG_WARNING, "ZGUILink::ZperformPopupAction: An empty wire tag name is refused");
                return;
            }
            if (! link->ZisLinkTagNameFree(name))
            {
                warnTagNameTaken(name);
                return;
            }
            link->ZsetLinkTag(true, name);
            return;
        }
        case resumeWireItem:
            if (link != nullptr)
                link->ZsetLinkTag(false, {});
            return;
        default:
            ZGUIComponent::ZperformPopupAction(itemId);
    }
}

//==============================================================================
juce::Label* ZGUILink::makeTagLabel()
{
    auto label = std::make_unique<juce::Label>();
    label->setColour(juce::Label::backgroundColourId, juce::Colour(tagSelectedColour));
    label->setColour(juce::Label::textColourId, juce::Colour(tagTextColour));
    label->setJustificationType(juce::Justification::centred);
    label->setFont(juce::Font(9.0f));
    label->setBorderSize({});
    label->setText(tagName, juce::dontSendNotification);
    label->setTooltip(tagName);
    // A press on a tag is a press on the link.
    label->setInterceptsMouseClicks(true, false);
    label->addMouseListener(this, false);
    return label.release();
}

void ZGUILink::ZupdatePathPosition()
{
    origin = { std::min(sourceEnd.x, destinationEnd.x), std::min(sourceEnd.y, destinationEnd.y) };
    auto* canvasOwner = editor();
    if (canvasOwner == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZGUILink->ZupdatePathPosition : Null container to show label");
        return;
    }

    juce::Path path;
    const auto at = [](juce::Point<int> p) { return p.toFloat(); };
    if (tagMode)
    {
        path.startNewSubPath(at(sourceEnd));
        path.lineTo(at(sourceEnd + juce::Point<int>(tagStub, 0)));
        path.startNewSubPath(at(destinationEnd - juce::Point<int>(tagStub, 0)));
        path.lineTo(at(destinationEnd));
        const juce::Rectangle<int> bounds[] = {
            { sourceEnd.x + tagStub, sourceEnd.y - tagLabelHeight / 2, tagLabelWidth, tagLabelHeight },
            { destinationEnd.x - tagStub - tagLabelWidth, destinationEnd.y - tagLabelHeight / 2, tagLabelWidth,
              tagLabelHeight },
        };
        for (size_t i = 0; i < tagLabels.size(); ++i)
        {
            auto& label = tagLabels[i];
            if (label == nullptr)
            {
                label.reset(makeTagLabel());
                label->setColour(juce::Label::backgroundColourId,
                                 juce::Colour(ZisSelected() ? tagSelectedColour : tagColour));
                canvasOwner->ZgetCanvas().addAndMakeVisible(label.get());
                label->toFront(false);
            }
            label->setBounds(bounds[i]);
        }
    }
    else
    {
        path.startNewSubPath(at(sourceEnd));
        for (int i = 0; i < route.count; ++i)
        {
            const auto point = route.points[static_cast<size_t>(i)];
            origin = { std::min(origin.x, point.x), std::min(origin.y, point.y) };
            path.lineTo(at(point));
        }
        path.lineTo(at(destinationEnd));
        deleteTagLabels();
    }
    // Half-pixel centres keep a one-pixel line on one row or column of pixels.
    auto rounded = path.createPathWithRoundedCorners(static_cast<float>(cornerRadius));
    rounded.applyTransform(juce::AffineTransform::translation(0.5f, 0.5f));
    setPath(rounded);
    if (linkPointDrag || linkThumbFollow)
        ZpositionThumbs();
}
