#pragma once

#include "gui/ZGUIExpandableComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the control-panel widget views and drawing-element views.

    In design mode (display mode 0) it behaves as a sizable view. In operate mode (1) the mouse
    belongs to the control: presses, drags, releases and double clicks go to the zcontrol hooks,
    unless Ctrl is held, which gives the design handling back (a Ctrl-drag drags the view out). In
    any other mode a drag drags the view out. A drag-out carries this view and the rest of the
    selection to a drop target (ZDraggedViews) on the canvas or around it, since it starts from the
    canvas's drag container; one drag at a time in the whole process, until the next release of a
    dragable view. Message thread only.
*/
class ZGUIDragableComponent : public ZGUIExpandableComponent
{
public:
    explicit ZGUIDragableComponent(ZComponent* model);
    ~ZGUIDragableComponent() override;

    /** Kinds of the mouse events children pass on. */
    enum ChildMouseEvent
    {
        childUp = 0,
        childDown = 1,
        childDoubleClick = 2,
        childDrag = 3
    };

    /** Children that take the mouse themselves (labels, editors) pass their events on here, so
        that the view can still be selected, moved or dragged out through them. */
    void ZhandleChildMouseEvent(int kind, const juce::MouseEvent& event) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    /** Whether a drag-out started since the last release of a dragable view. */
    static bool ZisDragInProgress() noexcept;

    //==============================================================================
    // The control's own mouse handling in operate mode; nothing here.
    virtual void zcontrolMouseDown(const juce::MouseEvent&) {}
    virtual void zcontrolMouseUp(const juce::MouseEvent&) {}
    virtual void zcontrolMouseDoubleClick(const juce::MouseEvent&) {}
    virtual void zcontrolMouseDrag(const juce::MouseEvent&) {}
    virtual void zcontrolMouseEnter(const juce::MouseEvent&) {}
    virtual void zcontrolMouseExit(const juce::MouseEvent&) {}
    virtual void zchildMouseDoubleClick(const juce::MouseEvent&) {}
    virtual void zchildMouseDrag(const juce::MouseEvent&) {}

protected:
    /** Starts the framework's drag with the description from the canvas; the drag image is empty. */
    virtual void zstartDragging(const juce::var& description);

private:
    bool operatesControl(const juce::MouseEvent& event) const;
    void dragOut();
    void endDrag();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDragableComponent)
};
