#pragma once

#include "gui/ZGUISystemLink.h"

class ZGUISystemDanteConnectionDetailIO;
class ZSystemIO;

/** A route of the Dante routing matrix: a small square at the crossing of the transmit channel's
    column and the receive channel's row, green while the route stands and translucent red once
    its removal was asked of the receiving device (the device's answer then deletes the model
    link, and the square with it).

    The square lights both channels while the pointer is over it; releasing the left button on it
    asks the receiving device to clear the receive channel's subscription. Its shape follows the
    two points, so nothing of it is routed or written back to the model link. Message thread only.
*/
class ZGUISystemDanteConnectionDetailLink : public ZGUISystemLink
{
public:
    static constexpr int squareSize = 12;
    static constexpr float squareCorner = 4.0f;
    static constexpr juce::uint32 establishedFill = 0xFF00FF00;
    static constexpr juce::uint32 removalFill = 0xFFFF0000;
    static constexpr float removalAlpha = 0.4f;

    explicit ZGUISystemDanteConnectionDetailLink(ZComponent* model);

    /** The link's initialisation, then the square's fill, stroke, cursor and fixed shape. */
    void ZobjectInitialize() override;

    /** The cable's values; the shape stays fixed. */
    void ZobtainDataFromModel() override;

    /** The fill follows the removal request, then the link's refresh. */
    void ZrefreshGUI() override;

    /** The link's reconnection; once the route's link stands, the receive row's pending marker
        goes. */
    bool ZreConnectGUILinks() override;

    /** The square at the transmit column and the receive row. */
    void ZupdatePathPosition() override;

    /** The square is drawn from the points: nothing to store. */
    void ZupdateSizePositionToDataModel() override {}

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    /** Anywhere on the square. */
    bool hitTest(int x, int y) override;

    /** The square itself: no allowance around it as a line needs. */
    juce::Rectangle<float> getDrawableBounds() const override;

    /** The fill of the square for the model's removal request. */
    juce::Colour ZgetSquareFill() const;

private:
    void applyFill();
    void highlightEnds(bool on);
    ZSystemIO* endPoint(bool source) const;
    ZGUISystemDanteConnectionDetailIO* destinationView() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUISystemDanteConnectionDetailLink)
};
