#pragma once

#include "editors/ZDanteOverviewEditor.h"

#include <vector>

class ZGUIConnectivityComponent;
class ZGUIIO;

/** The transmit channels of every Dante device, side by side across the top of the routing grid,
    each device as wide as its column band of the grid. Whatever height the hosting panel gives it,
    the strip stays between 50 and 600 pixels high and as wide as its views plus 20. Message thread
    only.
*/
class ZDanteHorTransmitterEditor : public ZDanteDevicePositionEditor
{
public:
    static constexpr int viewType = 420002;

    explicit ZDanteHorTransmitterEditor(ZBaseContainer* container = nullptr);

    void ZlayoutColumns();
    void ZlayoutDevices() override { ZlayoutColumns(); }
    void ZrepaintDisplay() override;
    void resized() override;

private:
    bool layingOut = false;
};

/** The receive channels of every Dante device, one above the other down the left of the routing
    grid, each device as high as its row band of the grid; the strip stays between 50 and 600 pixels
    wide and as high as its views plus 20. Message thread only.
*/
class ZDanteVerReceiverEditor : public ZDanteDevicePositionEditor
{
public:
    static constexpr int viewType = 420003;

    explicit ZDanteVerReceiverEditor(ZBaseContainer* container = nullptr);

    void ZlayoutRows();
    void ZlayoutDevices() override { ZlayoutRows(); }
    void ZrepaintDisplay() override;
    void resized() override;

private:
    bool layingOut = false;
};

/** The cross-points of the routing grid: one column band per device for its transmit channels and
    one row band per device for its receive channels. Every device view covers the whole grid and
    draws its own channels from its origins, so a route is the link between a row of one device and
    a column of another. The editor answers the point views' question which channel of another
    device lies under the mouse. Message thread only.
*/
class ZDanteDetailConnectionEditor : public ZDanteDevicePositionEditor
{
public:
    static constexpr int viewType = 420001;
    static constexpr int channelPitch = 13;
    static constexpr int bandExtra = 23;
    static constexpr int minimumBand = 50;
    static constexpr int originOffset = 10;

    explicit ZDanteDetailConnectionEditor(ZBaseContainer* container = nullptr);

    /** The band of a device of that many channels: 13 a channel plus 23, at least 50, rounded up
        to a multiple of 10. */
    static int ZgetBandSize(int channels);

    /** The band of a device view's transmit columns and of its receive rows; 50 for a view whose
        model is not a connection-detail device. The strips give their views the same extents, so
        that every channel label stands beside its row or above its column of the grid. */
    static int ZgetColumnBand(const ZGUIComponent* view);
    static int ZgetRowBand(const ZGUIComponent* view);

    void ZlayoutGrid();
    void ZlayoutDevices() override { ZlayoutGrid(); }
    void ZrepaintDisplay() override;
    void resized() override;

    /** Draws the translucent bands of the channel views it laid out, each pixel once: a crossing
        of a row and a column takes the colour the two bands would give one over the other. Only
        the part in the clip is drawn, and nothing under an opaque part of a device view. */
    void paint(juce::Graphics& g) override;

    void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent* view, int x, int y, ZGUIIO*& found) override;
    void ZguiComponentDanteConnectionRequestHandler(ZGUIComponent* view, int x, int y) override;

protected:
    juce::Rectangle<int> zinitialViewBounds() const override { return { 0, 0, 270, 120 }; }

private:
    static int bandOf(const ZGUIComponent* view, bool transmitColumns);

    /** The point of another device at canvas (x, y) that the asking point would route to; null for
        a point of both directions, and outside every band. */
    ZGUIIO* counterpartOf(ZGUIIO& asking, int x, int y) const;

    /** Rows and columns of one height and width each, as the layout makes them: drawn from lines
        of a pattern, one scan line kind at a time. */
    void paintRegularBands(juce::Graphics& g, juce::Rectangle<int> clip, const std::vector<juce::Rectangle<int>>& rows,
                           const std::vector<juce::Rectangle<int>>& columns);

    bool layingOut = false;
    /** Reused between repaints: a few lines of the pattern per scan line kind. */
    juce::Image bandPattern;
};
