#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZGUIDragableComponent;

/** One of the three transparent overlays a control widget view lays over its whole area to decide
    who gets the mouse: the offline veil (kind 0), which swallows every event so that a widget
    whose device cannot be operated is not operated; the selection tint (kind 1) and the design
    cover (kind 2), which pass presses, drags, releases and double clicks to the owner's child
    mouse handling, so the view is selected and moved as in design mode. Only the design cover is
    a drop target: it takes control views dragged onto the widget when the owner wants them, and
    turns green while they hover.

    The owner owns its overlays and outlives them. Message thread only. */
class ZControlSelectThumb final : public juce::DrawableRectangle, public juce::DragAndDropTarget
{
public:
    enum Kind
    {
        offlineVeil = 0,
        selectionTint = 1,
        designCover = 2
    };

    ZControlSelectThumb(int kind, ZGUIDragableComponent& owner);
    ~ZControlSelectThumb() override;

    /** The rectangle from (0, 0), in the owner's coordinates. */
    void ZsetThumbSize(int width, int height);

    /** Lays the overlay (made of the kind when there is none yet) over the whole owner, in front
        of its other children, without taking the focus. */
    static void Zshow(std::unique_ptr<ZControlSelectThumb>& overlay, int kind, ZGUIDragableComponent& owner);

    /** Takes the overlay off its owner; it stays allocated, so the next Zshow shows it again. */
    static void Zhide(ZControlSelectThumb* overlay, juce::Component& owner);

    int ZgetKind() const noexcept { return kind; }
    bool ZisDragHovering() const noexcept { return dragHover; }

    /** The colour the overlay fills its rectangle with now. */
    juce::Colour ZgetFillColour() const;

    //==============================================================================
    /** Every point of the rectangle is the overlay's. */
    bool hitTest(int x, int y) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

private:
    void passOn(int childKind, const juce::MouseEvent& event);
    void setDragHover(bool hovering);

    int kind;
    ZGUIDragableComponent& owner;
    int width = 0;
    int height = 0;
    bool dragHover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlSelectThumb)
};
