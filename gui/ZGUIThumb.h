#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZGUIComponent;

/** The 8 x 8 handle with which the user resizes a selected block or reshapes a link. It reports
    left-button press, drag and release to its owner view as thumb actions 0, 2 and 1; the owner
    decides what the kind means. It is a child of the editor's canvas, not of its owner, so its
    position is in canvas coordinates. Message thread only.
*/
class ZGUIThumb : public juce::DrawableRectangle
{
public:
    /** Kinds whose mouse cursor is set; other kinds keep the default cursor. */
    enum Kind
    {
        topLeft = 0,
        topRight = 1,
        bottomLeft = 2,
        bottomRight = 3,
        leftRight = 4,
        upDown = 5,
        fourWay = 6,
        pointingHand = 17
    };

    enum Action
    {
        pressed = 0,
        released = 1,
        dragged = 2
    };

    static constexpr int size = 8;

    /** `owner` (not owned, may be null) receives the thumb actions. */
    ZGUIThumb(int kind, juce::Colour fillColour, ZGUIComponent* owner);

    /** Moves the thumb's top-left corner; false (and nothing repainted) when it is already there. */
    bool ZsetThumbPosition(int x, int y);

    int ZgetKind() const noexcept { return kind; }
    juce::Colour ZgetFillColour() const noexcept { return fillColour; }
    int ZgetIndex() const noexcept { return index; }

    /** The owner's number for this thumb (a link's route point), passed back with every action. */
    void ZsetIndex(int newIndex) noexcept { index = newIndex; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    const int kind;
    const juce::Colour fillColour;
    ZGUIComponent* const owner;
    int index = -1;
    juce::Point<int> position;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIThumb)
};
