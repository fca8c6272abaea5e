#pragma once

#include "gui/controls/ZGUIDrawingComponent.h"

#include <algorithm>

/** The view of a line drawing element: one of sixteen lines through the element's box, plain or
    with arrow heads, in the border colour (types outside 1 to 16 draw nothing). It draws nothing of
    the framework's background, border or selection frame. In design mode it is hit only in a band
    around the line, so that neighbours under its box can be reached; in operate mode it lets every
    click through. Message thread only. */
class ZGUIDrawingLineComponent : public ZGUIDrawingInactiveComponent
{
public:
    explicit ZGUIDrawingLineComponent(ZComponent* model);

    /** The framework refresh, then the line type and thickness. */
    void ZobtainDataFromModel() override;

    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

    int ZgetLineType() const noexcept { return lineType; }
    int ZgetLineThickness() const noexcept { return thickness; }

    /** The arrow heads of a thickness: at least 10 wide and 20 long, growing with thick lines. */
    static float ZarrowHeadWidth(int thickness) noexcept { return static_cast<float>(std::max(10, 2 * thickness)); }
    static float ZarrowHeadLength(int thickness) noexcept { return static_cast<float>(std::max(20, 4 * thickness)); }

private:
    void readLine();

    int lineType = 1;
    int thickness = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingLineComponent)
};
