#include "gui/controls/ZControlSliderThumb.h"

#include "app/ZLog.h"
#include "gui/ZGUIDragableComponent.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZMouseOffsets.h"
#include "gui/ZSharedFacePictures.h"
#include "gui/controls/ZGUIControlColours.h"

#include <cmath>

namespace
{
namespace C = ZGUIColours::Controls;

constexpr int thumbPressAction = 0;
constexpr int thumbReleaseAction = 1;
constexpr int thumbDragAction = 2;

/** A drag this many times finer for each click beyond the first. */
constexpr int thumbFinePerClick = 8;

bool isCircularThumb(int type)
{
    return type == ZControlSliderThumb::dialKnob || type == ZControlSliderThumb::customDialKnob;
}

/** Types that draw the same picture until their size, colours or highlight change. */
bool isCachedThumb(int type)
{
    switch (type)
    {
        case ZControlSliderThumb::verticalHandle:
        case ZControlSliderThumb::horizontalHandle:
        case ZControlSliderThumb::upArrow:
        case ZControlSliderThumb::downArrow:
        case ZControlSliderThumb::scaleOne:
        case ZControlSliderThumb::scaleFive:
        case ZControlSliderThumb::scaleTen:
        case ZControlSliderThumb::customVerticalHandle:
        case ZControlSliderThumb::customHorizontalHandle:
            return true;
        default:
            return false;
    }
}

juce::MouseCursor::StandardCursorType thumbCursorOf(int type)
{
    switch (type)
    {
        case ZControlSliderThumb::verticalHandle:
        case ZControlSliderThumb::dialKnob:
        case ZControlSliderThumb::textDialBar:
        case ZControlSliderThumb::customVerticalHandle:
        case ZControlSliderThumb::customDialKnob:
            return juce::MouseCursor::UpDownResizeCursor;
        case ZControlSliderThumb::horizontalHandle:
        case ZControlSliderThumb::dragBar:
        case ZControlSliderThumb::customHorizontalHandle:
            return juce::MouseCursor::LeftRightResizeCursor;
        default:
            return juce::MouseCursor::PointingHandCursor;
    }
}

const char* thumbScaleText(int type)
{
    switch (type)
    {
        case ZControlSliderThumb::scaleOne:
            return "1x";
        case ZControlSliderThumb::scaleFive:
            return "5x";
        default:
            return "10x";
    }
}

juce::ColourGradient thumbKnobGradient(float toX, float toY)
{
    return juce::ColourGradient(juce::Colour(C::darkSlate), 0.0f, 0.0f, juce::Colour(C::thumbBlack), toX, toY, true);
}
} // namespace

bool ZControlSliderThumb::ZisValidType(int type) noexcept
{
    return (type >= verticalHandle && type <= scaleTen) || (type >= customVerticalHandle && type <= customDialKnob);
}

ZControlSliderThumb::ZControlSliderThumb(int type, ZGUIDragableComponent* ownerToUse, bool readOnlyToUse)
    : thumbType(type), owner(ownerToUse), readOnly(readOnlyToUse), knobColour(C::defaultKnob),
      railColour(C::defaultRail)
{
    if (! ZisValidType(type))
        ZwriteLog(ZLOG_ERROR, "ZControlSliderThumb->ZControlSliderThumb: Invalid thumb type!");
    buildArrow();
    setBufferedToImage(isCachedThumb(type));
    applyCursor();
}

ZControlSliderThumb::~ZControlSliderThumb()
{
    // The filter would otherwise deliver to a freed listener.
    leaveFilter();
}

void ZControlSliderThumb::leaveFilter()
{
    if (! inFilter)
        return;
    inFilter = false;
    ZMouseMoveEventFilter::ZgetInstance().ZremoveListener(this);
}

void ZControlSliderThumb::applyCursor()
{
    setMouseCursor(readOnly ? juce::MouseCursor::NormalCursor : thumbCursorOf(thumbType));
}

void ZControlSliderThumb::buildArrow()
{
    if (thumbType != upArrow && thumbType != downArrow)
        return;
    arrow = std::make_unique<juce::Path>();
    const auto w = (float) width;
    const auto h = (float) height;
    const auto middle = (float) (width / 2);
    if (thumbType == upArrow)
        arrow->addTriangle(5.0f, h - 5.0f, middle, 5.0f, w - 5.0f, h - 5.0f);
    else
        arrow->addTriangle(5.0f, 5.0f, middle, h - 5.0f, w - 5.0f, 5.0f);
}

void ZControlSliderThumb::ZsetThumbSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    buildArrow();
    setSize(juce::jmax(0, width), juce::jmax(0, height));
    repaint();
}

void ZControlSliderThumb::ZsetThumbPosition(int x, int y)
{
    setBounds(x, y, juce::jmax(0, width), juce::jmax(0, height));
}

void ZControlSliderThumb::ZsetNonControllable(bool shouldBeReadOnly)
{
    readOnly = shouldBeReadOnly;
    if (! ZisValidType(thumbType))
    {
        ZwriteLog(ZLOG_ERROR, "ZControlSliderThumb->ZsetNonControllable: Invalid thumb type!");
        return;
    }
    if (! readOnly && isCachedThumb(thumbType))
        setBufferedToImage(true);
    applyCursor();
}

void ZControlSliderThumb::ZsetPosition(float newPosition)
{
    if (newPosition == position)
        return;
    position = newPosition;
    repaint();
}

void ZControlSliderThumb::ZsetHighlighted(bool shouldBeHighlighted)
{
    highlighted = shouldBeHighlighted;
    repaint();
}

void ZControlSliderThumb::ZsetKnobColour(juce::Colour colour)
{
    knobColour = colour;
    repaint();
}

void ZControlSliderThumb::ZsetRailColour(juce::Colour colour)
{
    railColour = colour;
    repaint();
}

juce::Colour ZControlSliderThumb::ZgetDragColour() const
{
    if (! dragging)
        return juce::Colours::transparentBlack;
    if (divisor <= 1)
        return juce::Colour(C::pressed).withAlpha(C::pressedOpacity);
    return juce::Colour(C::fineDrag).withAlpha(divisor <= thumbFinePerClick ? C::fineDragOpacity : C::finerDragOpacity);
}

//==============================================================================
bool ZControlSliderThumb::hitTest(int x, int y)
{
    if (! isCircularThumb(thumbType))
        return true;
    const double radius = width / 2.0;
    const double cx = x - width / 2.0;
    const double cy = y - height / 2.0;
    return cx * cx + cy * cy < radius * radius;
}

void ZControlSliderThumb::mouseDown(const juce::MouseEvent& event)
{
    if (! readOnly)
    {
        const int clicks = event.getNumberOfClicks();
        divisor = clicks > 1 ? thumbFinePerClick * clicks - thumbFinePerClick : 1;
        if (thumbType == textDialBar)
            divisor *= thumbFinePerClick;
    }
    if (owner == nullptr)
        return;
    if (event.mods.isCtrlDown())
    {
        owner->ZhandleChildMouseEvent(ZGUIDragableComponent::childDown, event.getEventRelativeTo(owner));
        return;
    }
    if (readOnly || ! event.mods.isLeftButtonDown())
        return;

    if (! inFilter)
    {
        ZMouseMoveEventFilter::ZgetInstance().ZaddListener(this);
        inFilter = true;
    }
    owner->ZperformThumbAction(thumbType, thumbPressAction, 0.0, 0.0, 0);
    dragging = true;
    firstDrag = true;
    repaint();
}

void ZControlSliderThumb::performDrag(int dx, int dy)
{
    if (owner != nullptr)
        owner->ZperformThumbAction(thumbType, thumbDragAction, (double) dx / divisor, (double) dy / divisor, 0);
}

void ZControlSliderThumb::mouseDrag(const juce::MouseEvent& event)
{
    if (owner == nullptr)
        return;
    if (event.mods.isCtrlDown())
    {
        owner->ZhandleChildMouseEvent(ZGUIDragableComponent::childDrag, event.getEventRelativeTo(owner));
        return;
    }
    if (readOnly || ! event.mods.isLeftButtonDown() || ! dragging)
        return;

    const auto offset = ZwholePixelDragOffset(event);
    if (firstDrag)
    {
        firstDrag = false;
        performDrag(offset.x, offset.y);
        return;
    }
    ZMouseMoveEventFilter::ZgetInstance().ZpostMouseEvent(dragEventKind, offset.x, offset.y, 0, 0);
}

void ZControlSliderThumb::ZmouseFilterEvent(int kind, int dx, int dy, int, int)
{
    // Every listener of the filter hears every kind; a thumb that is not dragged was not asking.
    if (kind != dragEventKind || readOnly || ! dragging)
        return;
    performDrag(dx, dy);
}

void ZControlSliderThumb::mouseUp(const juce::MouseEvent& event)
{
    if (owner == nullptr)
        return;
    if (event.mods.isCtrlDown())
    {
        owner->ZhandleChildMouseEvent(ZGUIDragableComponent::childUp, event.getEventRelativeTo(owner));
        divisor = 1;
        return;
    }
    if (readOnly || ! event.mods.isLeftButtonDown() || ! dragging)
        return;

    auto& filter = ZMouseMoveEventFilter::ZgetInstance();
    // A move the filter still holds would be lost with the cancel: the value is to end where the
    // pointer was let go, so the release's own place is taken instead.
    const bool movedSinceDelivery = inFilter && filter.ZisEventPending();
    filter.ZcancelPendingEvent();
    leaveFilter();
    if (movedSinceDelivery)
    {
        const auto offset = ZwholePixelDragOffset(event);
        performDrag(offset.x, offset.y);
    }

    // The owner may rebuild its thumbs (this one among them) when told of the release.
    juce::Component::SafePointer<ZControlSliderThumb> self(this);
    dragging = false;
    divisor = 1;
    owner->ZperformThumbAction(thumbType, thumbReleaseAction, 0.0, 0.0, 0);
    if (self != nullptr)
        repaint();
}

//==============================================================================
void ZControlSliderThumb::paint(juce::Graphics& g)
{
    switch (thumbType)
    {
        case verticalHandle:
            paintHandle(g, true);
            break;
        case horizontalHandle:
            paintHandle(g, false);
            break;
        case dialKnob:
        case customDialKnob:
            paintKnob(g);
            paintPositionDot(g);
            break;
        case textDialBar:
            g.setColour(juce::Colour(C::positionGreen));
            g.fillRect(0, (int) ((1.0f - position) * (float) (height - 2)), juce::jmax(width, 1), 2);
            break;
        case dragBar:
            break;
        case upArrow:
        case downArrow:
            if (arrow != nullptr)
            {
                g.setColour(juce::Colour(C::darkSlate));
                g.fillPath(*arrow);
            }
            break;
        case scaleOne:
        case scaleFive:
        case scaleTen:
            paintScaleKey(g);
            break;
        case customVerticalHandle:
        case customHorizontalHandle:
            paintCustomHandle(g);
            break;
        default:
            ZwriteLog(ZLOG_ERROR, "ZControlSliderThumb->paint: Invalid thumb type!");
            return;
    }
    paintDragColour(g);
}

void ZControlSliderThumb::paintHandle(juce::Graphics& g, bool vertical)
{
    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour(juce::Colour(C::thumbGrey));
    if (vertical)
    {
        const auto c = (float) juce::jmax(width, 14);
        const auto side = juce::jmax(h, 4.0f);
        g.fillRoundedRectangle(0.0f, 0.0f, 4.0f, side, 5.0f);
        g.fillRoundedRectangle(0.0f, 0.0f, c, 4.0f, 5.0f);
        g.fillRoundedRectangle(w - 1.0f, 0.0f, 1.0f, side, 5.0f);
        g.fillRoundedRectangle(0.0f, h - 1.0f, c, 1.0f, 5.0f);
        g.setGradientFill(thumbKnobGradient(c, side));
        g.fillRoundedRectangle(2.0f, 2.0f, c - 3.0f, height < 4 ? 1.0f : h - 3.0f, 2.0f);
        g.setColour(juce::Colour(C::thumbWhite));
        g.fillRoundedRectangle(7.0f, (float) ((height - 3) / 2), c - 13.0f, 4.0f, 2.0f);
        return;
    }
    if (height < 1)
        return;
    const auto d = (float) juce::jmax(height, 14);
    const auto side = juce::jmax(w, 4.0f);
    g.fillRoundedRectangle(0.0f, 0.0f, 4.0f, d, 5.0f);
    g.fillRoundedRectangle(0.0f, 0.0f, side, 4.0f, 5.0f);
    g.fillRoundedRectangle(w - 1.0f, 0.0f, 1.0f, d, 5.0f);
    g.fillRoundedRectangle(0.0f, h - 1.0f, side, 1.0f, 5.0f);
    g.setGradientFill(thumbKnobGradient(side, d));
    g.fillRoundedRectangle(2.0f, 2.0f, w - 3.0f, d - 3.0f, 2.0f);
    if (height > 13)
    {
        g.setColour(juce::Colour(C::thumbWhite));
        g.fillRoundedRectangle((float) ((width - 3) / 2), 7.0f, 4.0f, h - 13.0f, 2.0f);
    }
}

void ZControlSliderThumb::paintKnob(juce::Graphics& g)
{
    const int sides = juce::jmax(width, 17);
    const int tops = juce::jmax(height, 17);
    const auto s = (float) sides;
    const auto t = (float) tops;
    // Every knob of a size (and colours) looks alike until its position dot: drawn once, copied.
    if (thumbType == dialKnob)
    {
        ZSharedFacePictures::Zdraw(g, { ZSharedFacePictures::Kind::dialKnob, sides, tops },
                                   [s, t](juce::Graphics& target)
                                   {
                                       target.setColour(juce::Colour(C::thumbGrey));
                                       target.fillEllipse(2.0f, 2.0f, s - 4.0f, t - 4.0f);
                                       target.setGradientFill(thumbKnobGradient(s, t));
                                       target.fillEllipse(8.0f, 8.0f, s - 16.0f, t - 16.0f);
                                   });
        return;
    }
    ZSharedFacePictures::Zdraw(
        g, { ZSharedFacePictures::Kind::customDialKnob, sides, tops, railColour.getARGB(), knobColour.getARGB() },
        [this, s, t](juce::Graphics& target)
        {
            target.setColour(railColour);
            target.fillEllipse(2.0f, 2.0f, s - 4.0f, t - 4.0f);
            target.setColour(knobColour);
            target.fillEllipse(8.0f, 8.0f, s - 16.0f, t - 16.0f);
        });
}

void ZControlSliderThumb::paintPositionDot(juce::Graphics& g)
{
    // A 270-degree sweep: position 1 (the minimum) at the lower left, 0 (the maximum) at the
    // lower right.
    const double angle = position * 1.5 * juce::MathConstants<double>::pi - juce::MathConstants<double>::pi / 4.0;
    const int k = (width - 8) / 2;
    g.setColour(juce::Colour(C::positionGreen));
    g.fillEllipse((float) (int) ((std::cos(angle) + 1.0) * k), (float) (int) ((1.0 - std::sin(angle)) * k), 8.0f, 8.0f);
}

void ZControlSliderThumb::paintScaleKey(juce::Graphics& g)
{
    g.setColour(juce::Colour(highlighted ? C::darkSlate : C::thumbBlack));
    g.fillRoundedRectangle(0.0f, 0.0f, (float) juce::jmax(width, 1), (float) juce::jmax(height, 1), 2.0f);
    g.setColour(juce::Colour(C::thumbWhite));
    g.setFont((float) juce::jmax(1, height - 3));
    g.drawText(thumbScaleText(thumbType), 0, 0, width, height, juce::Justification::centred, true);
}

void ZControlSliderThumb::paintCustomHandle(juce::Graphics& g)
{
    g.setColour(knobColour);
    g.fillRoundedRectangle(0.0f, 0.0f, (float) juce::jmax(width, 3), (float) juce::jmax(height, 3), 6.0f);
    g.setColour(railColour);
    g.drawRoundedRectangle(1.0f, 1.0f, width < 3 ? 1.0f : (float) (width - 2), height < 3 ? 1.0f : (float) (height - 2),
                           6.0f, 1.0f);
}

void ZControlSliderThumb::paintDragColour(juce::Graphics& g)
{
    if (! dragging)
        return;
    g.setColour(ZgetDragColour());
    if (isCircularThumb(thumbType))
        g.fillEllipse(0.0f, 0.0f, (float) width, (float) height);
    else if (thumbType == dragBar)
        g.fillRect(0, 0, (int) ((float) width * position), height);
    else
        g.fillRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 2.0f);
}
