#pragma once

#include "gui/controls/ZGUIDrawingComponent.h"

/** The view of a rectangle drawing element: an outline of the line thickness in the border colour,
    over a fill in the component colour when the model asks for one. It draws nothing of the
    framework's background, border or selection frame; only the selection tint shows that it is
    selected. In design mode an unselected, unfilled rectangle is hit only near its outline, so
    that what lies inside it can still be reached; in operate mode it lets every click through.
    Message thread only. */
class ZGUIDrawingRectangleComponent : public ZGUIDrawingInactiveComponent
{
public:
    explicit ZGUIDrawingRectangleComponent(ZComponent* model);

    /** The framework refresh, then the thickness and fill flag. */
    void ZobtainDataFromModel() override;

    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

    int ZgetLineThickness() const noexcept { return thickness; }
    bool ZisFilled() const noexcept { return filled; }

private:
    void readShape();

    int thickness = 1;
    bool filled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingRectangleComponent)
};
