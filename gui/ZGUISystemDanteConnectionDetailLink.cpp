#include "gui/ZGUISystemDanteConnectionDetailLink.h"

#include "app/ZLog.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUISystemDanteConnectionDetailIO.h"
#include "model/ZSystemIO.h"
#include "model/ZSystemLink.h"
#include "physical/devices/ZPhysicalDevice.h"

ZGUISystemDanteConnectionDetailLink::ZGUISystemDanteConnectionDetailLink(ZComponent* model) : ZGUISystemLink(model)
{
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

juce::Colour ZGUISystemDanteConnectionDetailLink::ZgetSquareFill() const
{
    const auto* cable = zgetCableModel();
    if (cable != nullptr && cable->ZisRemovalRequested())
        return juce::Colour(removalFill).withAlpha(removalAlpha);
    return juce::Colour(establishedFill);
}

void ZGUISystemDanteConnectionDetailLink::applyFill()
{
    const auto fill = ZgetSquareFill();
    if (getFill().colour != fill)
    {
        setFill(juce::FillType(fill));
        repaint();
    }
}

void ZGUISystemDanteConnectionDetailLink::ZobjectInitialize()
{
    ZGUISystemLink::ZobjectInitialize();
    setFill(juce::FillType(ZgetSquareFill()));
    setStrokeType(juce::PathStrokeType(1.0f));
    setInterceptsMouseClicks(true, false);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    zsetFixedShape();
}

void ZGUISystemDanteConnectionDetailLink::ZobtainDataFromModel()
{
    ZGUISystemLink::ZobtainDataFromModel();
    zsetFixedShape();
}

void ZGUISystemDanteConnectionDetailLink::ZrefreshGUI()
{
    applyFill();
    ZGUISystemLink::ZrefreshGUI();
}

ZGUISystemDanteConnectionDetailIO* ZGUISystemDanteConnectionDetailLink::destinationView() const
{
    auto* block = ZgetDestinationBlock();
    auto* link = ZgetLinkModel();
    if (block == nullptr || link == nullptr)
        return nullptr;
    return dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(block->ZgetInputPoint(link->ZgetDestinationIndex()));
}

bool ZGUISystemDanteConnectionDetailLink::ZreConnectGUILinks()
{
    if (! ZGUISystemLink::ZreConnectGUILinks())
        return false;
    if (auto* destination = destinationView())
        destination->ZclearPendingConnection();
    return true;
}

void ZGUISystemDanteConnectionDetailLink::ZupdatePathPosition()
{
    auto* source = ZgetSourceBlock();
    auto* destination = ZgetDestinationBlock();
    auto* link = ZgetLinkModel();
    if (source == nullptr || destination == nullptr || link == nullptr)
        return;
    int x = 0, y = 0, unused = 0;
    // Each lookup logs the point it misses.
    if (! source->ZgetOutputPointContainerStartPosition(link->ZgetSourceIndex(), x, unused)
        || ! destination->ZgetInputPointContainerStartPosition(link->ZgetDestinationIndex(), unused, y))
        return;
    juce::Path square;
    square.addRoundedRectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(squareSize),
                               static_cast<float>(squareSize), squareCorner);
    setPath(square);
}

ZSystemIO* ZGUISystemDanteConnectionDetailLink::endPoint(bool source) const
{
    // The points the square joins on the canvas; the model link's own lookup where a view is
    // missing (links of card-based devices may not know their ends).
    ZIO* point = nullptr;
    if (auto* view = source ? ZgetSourcePoint() : destinationView())
        point = view->ZgetPoint();
    if (point == nullptr)
        if (auto* link = ZgetLinkModel())
            point = source ? link->ZgetSourcePoint() : link->ZgetDestinationPoint();
    return dynamic_cast<ZSystemIO*>(point);
}

void ZGUISystemDanteConnectionDetailLink::highlightEnds(bool on)
{
    for (auto* point : { endPoint(true), endPoint(false) })
        if (point != nullptr)
            point->ZsetHighlight(on);
}

void ZGUISystemDanteConnectionDetailLink::mouseEnter(const juce::MouseEvent&)
{
    highlightEnds(true);
}

void ZGUISystemDanteConnectionDetailLink::mouseExit(const juce::MouseEvent&)
{
    highlightEnds(false);
}

void ZGUISystemDanteConnectionDetailLink::mouseDown(const juce::MouseEvent&) {}

void ZGUISystemDanteConnectionDetailLink::mouseDrag(const juce::MouseEvent&) {}

void ZGUISystemDanteConnectionDetailLink::mouseUp(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    auto* cable = zgetCableModel();
    auto* receivePoint = endPoint(false);
    auto* routing = ZGUISystemDanteConnectionDetailIO::ZgetRoutingDevice(
        ZGUISystemDanteConnectionDetailIO::ZgetDetailDevice(receivePoint));
    if (routing == nullptr || cable == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZGUISystemDanteConnectionDetailLink::mouseUp: Cannot obtain dante information to "
                  "remove link. Abort!");
        return;
    }
    routing->ZconfigClearDeviceReceiveChannel(receivePoint->ZgetPointNumber());
    cable->ZsetRemovalRequested(true);
}

bool ZGUISystemDanteConnectionDetailLink::hitTest(int, int)
{
    return true;
}

juce::Rectangle<float> ZGUISystemDanteConnectionDetailLink::getDrawableBounds() const
{
    return juce::DrawablePath::getDrawableBounds();
}
