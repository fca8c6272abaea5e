#include "gui/ZGUISystemDanteConnectionDetailIO.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZMouseOffsets.h"
#include "model/ZSystemIO.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr const char* invalidPointText = "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: Invalid IO point";
constexpr const char* missingInformationText =
    "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: Error obtaining IO information. Dante Config Abort!";
} // namespace

ZGUISystemDanteConnectionDetailIO::ZGUISystemDanteConnectionDetailIO(ZComponent* model) : ZGUISystemIO(model) {}

ZGUISystemDanteConnectionDetailIO::~ZGUISystemDanteConnectionDetailIO()
{
    // Highlights this view lit would otherwise stay on after it went.
    const bool wasHovered = listeningToFilter;
    leaveFilter();
    setHovered(nullptr);
    if (wasHovered)
        setOwnHighlight(false);
}

ZSystemIO* ZGUISystemDanteConnectionDetailIO::ZgetDetailPoint() const
{
    auto* point = dynamic_cast<ZSystemIO*>(ZgetPoint());
    return point != nullptr && point->ZgetPointType() == ZSystemIO::danteDetailPointType ? point : nullptr;
}

ZDanteConnectionDetailDevice* ZGUISystemDanteConnectionDetailIO::ZgetDetailDevice(const ZSystemIO* point)
{
    return point != nullptr ? dynamic_cast<ZDanteConnectionDetailDevice*>(point->ZgetParentConnectivity()) : nullptr;
}

ZPhysicalDevice* ZGUISystemDanteConnectionDetailIO::ZgetRoutingDevice(const ZDanteConnectionDetailDevice* device)
{
    auto* physical = device != nullptr ? device->ZgetMappedPhysicalDevice() : nullptr;
    return physical != nullptr && physical->ZisDanteCapable() ? physical : nullptr;
}

//==============================================================================
void ZGUISystemDanteConnectionDetailIO::ZobtainDataFromModel()
{
    auto* point = ZgetDetailPoint();
    if (ZisRowMode() && point != nullptr && point->ZgetDirection() == ZIO::input)
    {
        const int column = point->ZgetPendingColumn();
        if (column < 1)
        {
            marker.reset();
        }
        else
        {
            if (marker == nullptr)
            {
                marker = std::make_unique<juce::DrawablePath>();
                const auto fill = juce::Colour(pendingColour).withAlpha(translucent);
                marker->setFill(juce::FillType(fill));
                marker->setStrokeFill(juce::FillType(fill));
                marker->setStrokeType(juce::PathStrokeType(1.0f));
                marker->setInterceptsMouseClicks(true, false);
                marker->setMouseCursor(juce::MouseCursor::PointingHandCursor);
                addAndMakeVisible(marker.get());
            }
            juce::Path square;
            square.addRoundedRectangle(static_cast<float>(column), 0.0f, static_cast<float>(markerSize),
                                       static_cast<float>(markerSize), markerCorner);
            marker->setPath(square);
            marker->toFront(false);
        }
    }
    ZGUISystemIO::ZobtainDataFromModel();
}

bool ZGUISystemDanteConnectionDetailIO::ZcanConnect(const PointRecord& other)
{
    if (! ZGUISystemIO::ZcanConnect(other))
        return false;
    return ZgetDirection() != ZIO::input || tooltipText.isEmpty();
}

void ZGUISystemDanteConnectionDetailIO::ZsetPendingConnection(int x)
{
    if (auto* point = ZgetDetailPoint())
        point->ZsetPendingColumn(x);
}

void ZGUISystemDanteConnectionDetailIO::ZclearPendingConnection()
{
    if (auto* point = ZgetDetailPoint())
        point->ZsetPendingColumn(-1);
}

void ZGUISystemDanteConnectionDetailIO::ZhandleDropItem(ZGUIIO* item)
{
    auto* other = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(item);
    auto* ownPoint = ZgetDetailPoint();
    if (ownPoint == nullptr || other == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, invalidPointText);
        return;
    }

    ZGUISystemDanteConnectionDetailIO* receiveView = nullptr;
    ZGUISystemDanteConnectionDetailIO* transmitView = nullptr;
    if (ownPoint->ZgetDirection() == ZIO::input)
    {
        receiveView = this;
        transmitView = other;
    }
    else if (ownPoint->ZgetDirection() == ZIO::output)
    {
        receiveView = other;
        transmitView = this;
    }
    else
        return;

    auto* receivePoint = receiveView->ZgetDetailPoint();
    auto* transmitPoint = transmitView->ZgetDetailPoint();
    auto* receiver = ZgetDetailDevice(receivePoint);
    auto* transmitter = ZgetDetailDevice(transmitPoint);
    // Both sides must really be what they stand for: a receive channel fed by a transmit channel.
    if (receiver == nullptr || transmitter == nullptr || receivePoint->ZgetDirection() != ZIO::input
        || transmitPoint->ZgetDirection() != ZIO::output)
    {
        ZwriteLog(ZLOG_ERROR, missingInformationText);
        return;
    }

    receiveView->ZsetPendingConnection(transmitView->ZgetOrientation() == columnOrientation
                                           ? transmitView->ZgetPointCanvasPosition().x
                                           : transmitView->getX());

    const auto transmitRate = transmitter->ZgetDanteSamplingRate();
    const auto receiveRate = receiver->ZgetDanteSamplingRate();
    if (transmitRate != 0 && receiveRate != 0 && transmitRate != receiveRate)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: mismatch on sampling rate :"
                            + juce::String(transmitRate) + "->" + juce::String(receiveRate));
        // The box waits for the user; the views may be gone by the time it returns.
        const SafePointer<ZGUISystemDanteConnectionDetailIO> receiveLeft(receiveView), transmitLeft(transmitView);
        ZwarnOkCancel(ZgetMessageText(samplingRateMessage) + juce::String(transmitRate) + " -- "
                      + juce::String(receiveRate));
        for (auto* view : { receiveLeft.getComponent(), transmitLeft.getComponent() })
            if (view != nullptr)
                view->ZclearPendingConnection();
        return;
    }

    auto* routing = ZgetRoutingDevice(receiver);
    if (routing == nullptr)
    {
        // Nothing will ever confirm the route, so the marker must not promise one.
        ZwriteLog(ZLOG_WARNING,
                  "ZGUISystemDanteConnectionDetailIO::ZhandleDropItem: The receiving device cannot be "
                  "reached through Dante. No route requested");
        receiveView->ZclearPendingConnection();
        return;
    }
    routing->ZconfigConnectDeviceReceiveChannel(
        receivePoint->ZgetPointNumber(), transmitter->ZgetDanteDeviceName(),
        transmitter->ZgetDanteTransmitChannelName(transmitPoint->ZgetPointNumber()));
}

//==============================================================================
void ZGUISystemDanteConnectionDetailIO::ZIONewInputAndOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId,
                                                                                     int sourceIndex,
                                                                                     juce::uint16 destinationId,
                                                                                     int destinationIndex)
{
    if (ZisRowMode())
        ZGUISystemIO::ZIONewInputAndOutputSourceLinkCreatedHandler(link, sourceId, sourceIndex, destinationId,
                                                                   destinationIndex);
}

void ZGUISystemDanteConnectionDetailIO::ZIONewOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId,
                                                                             int sourceIndex,
                                                                             juce::uint16 destinationId,
                                                                             int destinationIndex)
{
    if (ZisRowMode())
        ZGUISystemIO::ZIONewOutputSourceLinkCreatedHandler(link, sourceId, sourceIndex, destinationId,
                                                           destinationIndex);
}

void ZGUISystemDanteConnectionDetailIO::ZIOInputAndOutputSourceLinkDeletedHandler(ZLink* link)
{
    if (ZisRowMode())
        ZGUISystemIO::ZIOInputAndOutputSourceLinkDeletedHandler(link);
}

void ZGUISystemDanteConnectionDetailIO::ZIOOutputSourceLinkDeletedHandler(ZLink* link)
{
    if (ZisRowMode())
        ZGUISystemIO::ZIOOutputSourceLinkDeletedHandler(link);
}

void ZGUISystemDanteConnectionDetailIO::ZIOConnectionInfoClearedHandler()
{
    tooltipText.clear();
    repaint();
}

void ZGUISystemDanteConnectionDetailIO::ZIOConnectionInfoAddedHandler(const juce::String& text)
{
    if (tooltipText.isNotEmpty())
        tooltipText << "\n";
    tooltipText << text;
    repaint();
}

//==============================================================================
void ZGUISystemDanteConnectionDetailIO::paint(juce::Graphics& g)
{
    if (ZisRowMode())
    {
        if (! bandDrawnByCanvas)
        {
            g.setColour(juce::Colour(rowColour).withAlpha(translucent));
            g.fillRect(getLocalBounds());
        }
        return;
    }
    auto* point = ZgetDetailPoint();
    if (point == nullptr)
    {
        ZGUISystemIO::paint(g);
        return;
    }

    juce::Colour colour = juce::Colour(freeColour).withAlpha(translucent);
    if (ZhasDropHighlight())
        colour = juce::Colour(lightColour);
    else if (point->ZisHighlighted())
        colour = juce::Colour(highlightColour);
    else if (ZisSelected())
        colour = juce::Colour(lightColour);
    else if (point->ZhasLinks())
        colour = juce::Colour(connectedColour);

    const int direction = ZgetDirection();
    if (direction == ZIO::input || direction == ZIO::output)
    {
        g.setColour(colour);
        g.fillPath(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::audio, direction));
    }
    else
        ZGUISystemIO::paint(g);

    if (tooltipText.isNotEmpty())
    {
        g.setColour(juce::Colour(tooltipMarkColour));
        if (direction == ZIO::input)
        {
            const float middle = static_cast<float>(getHeight()) / 2.0f;
            g.drawLine(static_cast<float>(getWidth()), middle, static_cast<float>(getWidth()) / 3.0f, middle, 1.0f);
        }
    }
}

juce::String ZGUISystemDanteConnectionDetailIO::getTooltip()
{
    return ZgetOrientation() == tooltipOrientation ? tooltipText : juce::String();
}

bool ZGUISystemDanteConnectionDetailIO::isInterestedInDragSource(const SourceDetails& details)
{
    return ! ZisRowMode() && ZGUISystemIO::isInterestedInDragSource(details);
}

juce::Point<int> ZGUISystemDanteConnectionDetailIO::canvasPosition(const juce::MouseEvent& event) const
{
    const auto local = event.getEventRelativeTo(const_cast<ZGUISystemDanteConnectionDetailIO*>(this)).position;
    return ZgetPointCanvasPosition() + juce::Point<int>(ZwholePixels(local.x), ZwholePixels(local.y));
}

ZGUIIO* ZGUISystemDanteConnectionDetailIO::locate(juce::Point<int> position)
{
    return zrequestDanteLocate(position.x, position.y);
}

void ZGUISystemDanteConnectionDetailIO::setOwnHighlight(bool on)
{
    if (auto* point = ZgetDetailPoint())
        point->ZsetHighlight(on);
}

void ZGUISystemDanteConnectionDetailIO::setHovered(ZGUISystemDanteConnectionDetailIO* crossPoint)
{
    if (crossPoint == hovered.getComponent())
        return;
    if (auto* old = hovered.getComponent())
        old->setOwnHighlight(false);
    hovered = crossPoint;
    if (crossPoint != nullptr)
        crossPoint->setOwnHighlight(true);
}

void ZGUISystemDanteConnectionDetailIO::leaveFilter()
{
    if (! listeningToFilter)
        return;
    listeningToFilter = false;
    auto& filter = ZMouseMoveEventFilter::ZgetInstance();
    filter.ZcancelPendingEvent();
    filter.ZremoveListener(this);
}

void ZGUISystemDanteConnectionDetailIO::ZmouseFilterEvent(int kind, int x, int y, int, int)
{
    if (kind != hoverEventKind || ! listeningToFilter)
        return;
    setHovered(dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(locate({ x, y })));
}

void ZGUISystemDanteConnectionDetailIO::mouseMove(const juce::MouseEvent& event)
{
    if (! ZisRowMode())
        return;
    const auto position = canvasPosition(event);
    ZMouseMoveEventFilter::ZgetInstance().ZpostMouseEvent(hoverEventKind, position.x, position.y, 0, 0);
}

void ZGUISystemDanteConnectionDetailIO::mouseEnter(const juce::MouseEvent& event)
{
    if (! ZisRowMode())
        return;
    setOwnHighlight(true);
    setHovered(dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(locate(canvasPosition(event))));
    if (! listeningToFilter)
    {
        ZMouseMoveEventFilter::ZgetInstance().ZaddListener(this);
        listeningToFilter = true;
    }
}

void ZGUISystemDanteConnectionDetailIO::mouseExit(const juce::MouseEvent&)
{
    if (! ZisRowMode())
        return;
    leaveFilter();
    setOwnHighlight(false);
    setHovered(nullptr);
}

void ZGUISystemDanteConnectionDetailIO::mouseDown(const juce::MouseEvent& event)
{
    if (! ZisRowMode())
    {
        ZGUISystemIO::mouseDown(event);
        return;
    }
    if (ZgetDetailPoint() == nullptr)
        return;
    if (auto* found = locate(canvasPosition(event)))
        ZhandleDropItem(found);
}

void ZGUISystemDanteConnectionDetailIO::mouseDrag(const juce::MouseEvent& event)
{
    if (! ZisRowMode())
        ZGUISystemIO::mouseDrag(event);
}
