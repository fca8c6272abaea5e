#pragma once

#include "gui/ZSelectableDisplay.h"
#include "model/ZBaseObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the editors: the parent object of the views on its canvas. Views add their resize
    thumbs to the canvas, and views that come and go with the model (links) are added and removed
    through ZaddChild and ZremoveChild. The canvas is this object's; a concrete editor places it in
    its window (usually inside a viewport). Message thread only.
*/
class ZBaseEditor : public ZBaseObject, public ZSelectableDisplay
{
public:
    ZBaseEditor();
    ~ZBaseEditor() override;

    juce::Component& ZgetCanvas() noexcept { return canvas; }

    /** Shows the view on the canvas and registers with it; a view that is no component is only
        registered. */
    void ZaddChild(ZGUIComponent* view);

    /** Takes the view off the canvas and forgets it; the caller may delete it afterwards. */
    void ZremoveChild(ZGUIComponent* view);

    /** The canvas's own area. */
    juce::Rectangle<int> ZgetCanvasArea() const override { return canvas.getLocalBounds(); }

private:
    juce::Component canvas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseEditor)
};
