#pragma once

#include "gui/ZGUISystemIO.h"
#include "gui/ZMouseFilterEventListener.h"

#include <memory>

class ZDanteConnectionDetailDevice;
class ZPhysicalDevice;
class ZSystemIO;

/** The view of a Dante channel in the connection-detail view.

    In a row of the routing matrix (orientation 3, given by the editor) the view is a band across
    the matrix: while the pointer is over it, it follows the pointer through the mouse-move filter
    and lights up its own channel and the channel of the crossing column; a click on a cell asks
    the receiving device to route the receive channel to the column's transmit channel, and a
    translucent red marker stands at that column until the route's link arrives. Rows also make
    and delete the route squares of the links that leave them. In the other orientations the view
    is a channel symbol that links are dragged from and dropped on; in orientation 2 its tooltip
    lists the sources routed to the channel.

    The route request checks both devices' Dante sampling rates first (a mismatch warns through the
    alert seam and requests nothing) and goes only to a receiving device that can reach Dante; for
    one that cannot, the marker is taken away again. The view leaves the mouse-move filter when
    the pointer leaves it and when it is destroyed. Message thread only.
*/
class ZGUISystemDanteConnectionDetailIO : public ZGUISystemIO,
                                          public ZMouseFilterEventListener,
                                          public juce::TooltipClient
{
public:
    static constexpr int columnOrientation = 1;
    static constexpr int tooltipOrientation = 2;
    static constexpr int rowOrientation = 3;
    /** The event kind the filter carries for a row under the pointer. */
    static constexpr int hoverEventKind = 1;

    static constexpr juce::uint32 lightColour = 0xFF1187D4;
    static constexpr juce::uint32 highlightColour = 0xFFFF0000;
    static constexpr juce::uint32 connectedColour = 0xFF4AB436;
    static constexpr juce::uint32 freeColour = 0xFFFFA500;
    static constexpr juce::uint32 rowColour = 0xFF84A0E8;
    static constexpr juce::uint32 tooltipMarkColour = 0xFFD3D3D3;
    static constexpr juce::uint32 pendingColour = 0xFFFF0000;
    static constexpr float translucent = 0.4f;
    static constexpr int markerSize = 12;
    static constexpr float markerCorner = 4.0f;
    static constexpr int samplingRateMessage = 220;

    explicit ZGUISystemDanteConnectionDetailIO(ZComponent* model);

    /** Leaves the mouse-move filter and puts out the highlights it lit. */
    ~ZGUISystemDanteConnectionDetailIO() override;

    //==============================================================================
    /** In a row, the pending marker follows the model's pending column; then the point's values. */
    void ZobtainDataFromModel() override;

    /** As every point, except that a receive channel takes a source only while it has no link and
        lists no source. */
    bool ZcanConnect(const PointRecord& other) override;

    /** Asks the receiving device to route the receive channel of this point or `item` to the
        transmit channel of the other (see the class comment). */
    void ZhandleDropItem(ZGUIIO* item) override;

    /** The pending route: the model's pending column, which the rows draw as a marker. */
    void ZsetPendingConnection(int x);
    void ZclearPendingConnection();

    //==============================================================================
    /** Link views are made and deleted in rows only: elsewhere routes are shown as text. */
    void ZIONewInputAndOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId, int sourceIndex,
                                                      juce::uint16 destinationId, int destinationIndex) override;
    void ZIONewOutputSourceLinkCreatedHandler(ZLink* link, juce::uint16 sourceId, int sourceIndex,
                                              juce::uint16 destinationId, int destinationIndex) override;
    void ZIOInputAndOutputSourceLinkDeletedHandler(ZLink* link) override;
    void ZIOOutputSourceLinkDeletedHandler(ZLink* link) override;

    /** The sources routed to the channel, one line each: emptied, then added line by line. */
    void ZIOConnectionInfoClearedHandler() override;
    void ZIOConnectionInfoAddedHandler(const juce::String& text) override;

    //==============================================================================
    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;

    /** The crossing channel under the pointer (canvas position) becomes the lit one. */
    void ZmouseFilterEvent(int kind, int value1, int value2, int value3, int value4) override;

    juce::String getTooltip() override;

    //==============================================================================
    bool ZisRowMode() const noexcept { return ZgetOrientation() == rowOrientation; }
    const juce::String& ZgetTooltipText() const noexcept { return tooltipText; }
    ZGUISystemDanteConnectionDetailIO* ZgetHoveredCrossPoint() const noexcept { return hovered.getComponent(); }
    juce::DrawablePath* ZgetPendingMarker() const noexcept { return marker.get(); }
    bool ZisListeningToFilter() const noexcept { return listeningToFilter; }

    /** In a row, whether the canvas draws the band for this view (the routing grid draws all its
        bands in one pass, crossings included); the view then paints none itself. */
    void ZsetBandDrawnByCanvas(bool drawnByCanvas) noexcept { bandDrawnByCanvas = drawnByCanvas; }
    bool ZisBandDrawnByCanvas() const noexcept { return bandDrawnByCanvas; }

    /** The model as a Dante connection-detail point; null for any other model. */
    ZSystemIO* ZgetDetailPoint() const;

    /** The device block that owns a detail point; null when there is none. */
    static ZDanteConnectionDetailDevice* ZgetDetailDevice(const ZSystemIO* point);

    /** The physical device that takes the route requests of a receiving device: its mapped device
        when that one has a Dante proxy or is a Dante device; null otherwise. */
    static ZPhysicalDevice* ZgetRoutingDevice(const ZDanteConnectionDetailDevice* device);

private:
    /** The point view the editor finds at a canvas position; null when there is none. */
    ZGUIIO* locate(juce::Point<int> canvasPosition);
    void setHovered(ZGUISystemDanteConnectionDetailIO* crossPoint);
    void setOwnHighlight(bool on);
    void leaveFilter();
    juce::Point<int> canvasPosition(const juce::MouseEvent& event) const;

    juce::String tooltipText;
    juce::Component::SafePointer<ZGUISystemDanteConnectionDetailIO> hovered;
    std::unique_ptr<juce::DrawablePath> marker;
    bool listeningToFilter = false;
    bool bandDrawnByCanvas = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUISystemDanteConnectionDetailIO)
};
