#include "gui/ZGUILink.h"

#include "gui/ZBaseEditor.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUIIO.h"
#include "model/ZIO.h"
#include "model/ZLink.h"

ZGUILink::ZGUILink(ZComponent* model) : ZGUIComponent(model)
{
    setInterceptsMouseClicks(false, false);
}

ZGUILink::~ZGUILink()
{
    ZdisconnectGUI();
}

ZLink* ZGUILink::ZgetLinkModel() const
{
    return dynamic_cast<ZLink*>(ZgetDataModel());
}

ZGUIIO* ZGUILink::ZgetSourcePoint() const
{
    return dynamic_cast<ZGUIIO*>(ZgetParent());
}

ZGUIConnectivityComponent* ZGUILink::ZgetDestinationBlock() const
{
    return dynamic_cast<ZGUIConnectivityComponent*>(destinationBlock.getComponent());
}

ZBaseEditor* ZGUILink::editor() const
{
    auto* source = ZgetSourcePoint();
    return source != nullptr ? source->ZgetEditor() : nullptr;
}

//==============================================================================
bool ZGUILink::ZtriggerContainerAutoSelectNewComponent(bool autoSelect)
{
    zcallGUIComponentListeners([autoSelect](ZGUIComponentListener& l) { l.ZsetAutoSelectNewComponent(autoSelect); });
    return true;
}

bool ZGUILink::ZtriggerContainerMultiObjectUndo(bool open)
{
    zcallGUIComponentListeners([open](ZGUIComponentListener& l) { l.ZsetUndoGroup(open); });
    return true;
}

void ZGUILink::ZrequestSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZselectLink(this); });
}

void ZGUILink::ZrequestToggleSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiLinkToggleSelectRequestHandler(this); });
}

void ZGUILink::ZnotifyGUIChanged()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZguiComponentChangedHandler(); });
}

void ZGUILink::ZrequestMultipleSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiLinkMultipleSelectRequestHandler(this); });
}

void ZGUILink::ZrequestPropertyRefresh()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZrefreshPropertyPanels(); });
}

void ZGUILink::ZrequestDeSelect()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiLinkDeSelectRequestHandler(this); });
}

void ZGUILink::ZattachGUI()
{
    ZupdatePathPosition();
}

void ZGUILink::ZdetachGUI() {}

void ZGUILink::ZrefreshGUI()
{
    ZupdatePathPosition();
    repaint();
}

void ZGUILink::ZdisconnectGUI()
{
    auto* block = ZgetDestinationBlock();
    destinationBlock = nullptr;
    if (block == nullptr)
        return;
    if (destinationInOut)
        block->ZdisconnectInOutDestPoint(destinationIndex, this);
    else
        block->ZdisconnectInputPoint(destinationIndex, this);
}

//==============================================================================
bool ZGUILink::ZreConnectGUILinks()
{
    auto* link = ZgetLinkModel();
    auto* canvasOwner = editor();
    if (link == nullptr || canvasOwner == nullptr || ZgetSourcePoint() == nullptr)
        return false;

    ZdisconnectGUI();
    auto* destination = link->ZgetDestinationComponent();
    auto* point = link->ZgetDestinationPoint();
    if (destination == nullptr || point == nullptr)
        return false;
    for (auto* child : canvasOwner->ZgetCanvas().getChildren())
    {
        auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child);
        if (block == nullptr || block->ZgetDataModel() != destination)
            continue;
        destinationIndex = link->ZgetDestinationIndex();
        destinationInOut = point->ZgetDirection() == ZIO::inOut;
        const bool attached = destinationInOut ? block->ZconnectInOutDestPoint(destinationIndex, this)
                                               : block->ZconnectInputPoint(destinationIndex, this);
        if (! attached)
            return false;
        destinationBlock = block;
        ZupdatePathPosition();
        return true;
    }
    return false;
}

void ZGUILink::ZupdateSourceEnd()
{
    ZupdatePathPosition();
}

void ZGUILink::ZupdateDestinationEnd()
{
    ZupdatePathPosition();
}

void ZGUILink::ZupdatePathPosition()
{
    auto* source = ZgetSourcePoint();
    auto* sourceBlock = source != nullptr ? source->ZgetBlock() : nullptr;
    auto* block = ZgetDestinationBlock();
    if (sourceBlock == nullptr || block == nullptr)
        return;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    const bool sourceKnown = source->ZgetDirection() == ZIO::output
        ? sourceBlock->ZgetOutputPointContainerPosition(source->ZgetPointIndex(), sx, sy)
        : sourceBlock->ZgetInputPointContainerPosition(source->ZgetPointIndex(), sx, sy);
    if (! sourceKnown || ! block->ZgetInputPointContainerPosition(destinationIndex, ex, ey))
        return;
    // The anchors sit 10 below the point's top; the line runs through the middle of the point.
    sy -= 5;
    ey -= 5;
    const int column = (sx + ex) / 2;
    juce::Array<juce::Point<int>> points;
    for (const auto corner : { juce::Point<int>(sx, sy), juce::Point<int>(column, sy), juce::Point<int>(column, ey),
                               juce::Point<int>(ex, ey) })
        points.add(corner);
    ZsetRoutePoints(points);
}

void ZGUILink::ZsetRoutePoints(const juce::Array<juce::Point<int>>& points)
{
    route = points;
    placeOnCanvas();
    repaint();
}

void ZGUILink::placeOnCanvas()
{
    if (route.isEmpty())
        return;
    // Rectangles of no size take no part in a union, so the corners are gathered by hand.
    auto low = route.getFirst();
    auto high = low;
    for (const auto& point : route)
    {
        low = { std::min(low.x, point.x), std::min(low.y, point.y) };
        high = { std::max(high.x, point.x), std::max(high.y, point.y) };
    }
    setBounds(juce::Rectangle<int>(low, high).expanded(2));
}

void ZGUILink::ZsetSourceSelected(bool selected)
{
    sourceSelected = selected;
    repaint();
}

void ZGUILink::ZsetDestinationSelected(bool selected)
{
    destinationSelected = selected;
    repaint();
}

void ZGUILink::ZsetLinkHighlight(int mark)
{
    linkHighlight = mark;
    repaint();
}

void ZGUILink::paint(juce::Graphics& g)
{
    if (route.size() < 2)
        return;
    juce::Path path;
    // Half-pixel centres keep a one-pixel line on one row or column of pixels.
    const auto origin = getPosition().toFloat() - juce::Point<float>(0.5f, 0.5f);
    path.startNewSubPath(route.getFirst().toFloat() - origin);
    for (int i = 1; i < route.size(); ++i)
        path.lineTo(route[i].toFloat() - origin);
    juce::uint32 colour = lineColour;
    if (linkHighlight != 0)
        colour = markedColour;
    else if (sourceSelected || destinationSelected)
        colour = selectedColour;
    g.setColour(juce::Colour(colour));
    g.strokePath(path, juce::PathStrokeType(1.0f));
}
