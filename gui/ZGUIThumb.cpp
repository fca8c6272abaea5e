#include "gui/ZGUIThumb.h"

#include "gui/ZGUIComponent.h"
#include "gui/ZMouseOffsets.h"

namespace
{
juce::MouseCursor::StandardCursorType thumbCursorOf(int kind, bool& known)
{
    known = true;
    switch (kind)
    {
        case ZGUIThumb::topLeft:
            return juce::MouseCursor::TopLeftCornerResizeCursor;
        case ZGUIThumb::topRight:
            return juce::MouseCursor::TopRightCornerResizeCursor;
        case ZGUIThumb::bottomLeft:
            return juce::MouseCursor::BottomLeftCornerResizeCursor;
        case ZGUIThumb::bottomRight:
            return juce::MouseCursor::BottomRightCornerResizeCursor;
        case ZGUIThumb::leftRight:
            return juce::MouseCursor::LeftRightResizeCursor;
        case ZGUIThumb::upDown:
            return juce::MouseCursor::UpDownResizeCursor;
        case ZGUIThumb::fourWay:
            return juce::MouseCursor::UpDownLeftRightResizeCursor;
        case ZGUIThumb::pointingHand:
            return juce::MouseCursor::PointingHandCursor;
        default:
            break;
    }
    known = false;
    return juce::MouseCursor::NormalCursor;
}
} // namespace

ZGUIThumb::ZGUIThumb(int thumbKind, juce::Colour fill, ZGUIComponent* thumbOwner)
    : kind(thumbKind), fillColour(fill), owner(thumbOwner)
{
    setFill(juce::FillType(fillColour));
    setRectangle(juce::Rectangle<float>(0.0f, 0.0f, (float) size, (float) size));

    bool known = false;
    const auto cursor = thumbCursorOf(kind, known);
    if (known)
        setMouseCursor(cursor);

    // Drawables let clicks through by default; a thumb exists to take them.
    setInterceptsMouseClicks(true, false);
}

bool ZGUIThumb::ZsetThumbPosition(int x, int y)
{
    const juce::Point<int> newPosition(x, y);
    if (newPosition == position)
        return false;

    position = newPosition;
    setRectangle(juce::Rectangle<float>((float) x, (float) y, (float) size, (float) size));
    repaint();
    return true;
}

void ZGUIThumb::mouseDown(const juce::MouseEvent& event)
{
    if (owner != nullptr && event.mods.isLeftButtonDown())
        owner->ZperformThumbAction(kind, pressed, 0.0, 0.0, index);
}

void ZGUIThumb::mouseDrag(const juce::MouseEvent& event)
{
    if (owner == nullptr || ! event.mods.isLeftButtonDown())
        return;

    const auto offset = ZwholePixelDragOffset(event);
    owner->ZperformThumbAction(kind, dragged, offset.x, offset.y, index);
}

void ZGUIThumb::mouseUp(const juce::MouseEvent& event)
{
    if (owner != nullptr && event.mods.isLeftButtonDown())
        owner->ZperformThumbAction(kind, released, 0.0, 0.0, index);
}
