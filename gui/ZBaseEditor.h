#pragma once

#include "gui/ZDragCanvas.h"
#include "gui/ZSelectableDisplay.h"
#include "model/ZBaseObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

/** The base of the editors: the parent object of the views on its canvas. Views add their resize
    thumbs to the canvas, and views that come and go with the model (links) are added and removed
    through ZaddChild and ZremoveChild. The canvas is this object's; a concrete editor places it in
    its window (usually inside a viewport). The canvas is the drag container of the drags its views
    start (links drawn from points, views dragged out). Message thread only.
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

    /** The view on the canvas that shows the model component with this id and is a `View`; null
        when there is none. */
    template <typename View>
    View* ZgetChildViewAs(juce::uint16 componentId) const
    {
        const auto range = viewsById.equal_range(componentId);
        for (auto it = range.first; it != range.second; ++it)
            if (auto* view = dynamic_cast<View*>(it->second))
                return view;
        return dynamic_cast<View*>(
            findChildView(componentId, [](ZGUIComponent* v) { return dynamic_cast<View*>(v) != nullptr; }));
    }

    /** The canvas's own area. */
    juce::Rectangle<int> ZgetCanvasArea() const override { return canvas.getLocalBounds(); }

private:
    /** A view that was added before it knew its model's id is found on the canvas. */
    ZGUIComponent* findChildView(juce::uint16 componentId, bool (*accept)(ZGUIComponent*)) const;

    ZDragCanvas canvas;
    // Link views look their blocks up by id; a schematic of thousands of blocks must not be
    // searched once per link.
    std::unordered_multimap<juce::uint16, ZGUIComponent*> viewsById;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseEditor)
};
