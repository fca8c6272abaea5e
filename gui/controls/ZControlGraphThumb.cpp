#include "gui/controls/ZControlGraphThumb.h"

#include "app/ZLog.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "panels/ZControlGraphComponent.h"

namespace
{
namespace G = ZGUIColours::Controls::Graph;

juce::String labelOf(int graphKind, int band)
{
    if (graphKind == 5)
        return "HP";
    if (graphKind == 6)
        return "LP";
    return juce::String(band + 1);
}

double distance(juce::Point<int> a, juce::Point<int> b)
{
    return a.toDouble().getDistanceFrom(b.toDouble());
}

// Single-precision constants of the side-handle scales, as the handles have always sent them.
constexpr float bandwidthLow = 0.01f;
constexpr float bandwidthSpan = 3.99f;
constexpr double angleSpan = 179.9;
constexpr double sideValueLimit = 100.0;
} // namespace

ZControlGraphThumb::ZControlGraphThumb(int type, ZGUIControlGraphComponent* ownerToUse, bool isReadOnly, int kind,
                                       int bandToUse)
    : handleType(type), graphKind(kind), band(bandToUse), label(labelOf(kind, bandToUse)), owner(ownerToUse),
      readOnly(isReadOnly)
{
    setStrokeThickness(0.0f);
    setFill(juce::Colours::transparentBlack);
    // Drawables let clicks through by default; a handle exists to take them, its children not.
    setInterceptsMouseClicks(true, false);
    setBufferedToImage(true);

    if (readOnly)
        setMouseCursor(juce::MouseCursor::NormalCursor);
    else
        switch (handleType)
        {
            case gainHandle:
                setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
                break;
            case frequencyHandle:
            case angleHandle:
            case frequencyBandwidthHandle:
                setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
                break;
            case gainFrequencyHandle:
            case bandwidthHandle:
                setMouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor);
                break;
            default:
                ZwriteLog(ZLOG_ERROR, "ZControlGraphThumb->ZControlGraphThumb: Invalid thumb type!");
                break;
        }
}

ZControlGraphThumb::~ZControlGraphThumb()
{
    if (listening)
    {
        auto& filter = ZMouseMoveEventFilter::ZgetInstance();
        filter.ZcancelPendingEvent();
        filter.ZremoveListener(this);
    }
}

bool ZControlGraphThumb::ZhasSideHandles() const noexcept
{
    return handleType == bandwidthHandle || handleType == angleHandle || handleType == frequencyBandwidthHandle;
}

void ZControlGraphThumb::place()
{
    const juce::Rectangle<float> area((float) (centre.x - width / 2), (float) (centre.y - height / 2), (float) width,
                                      (float) height);
    setRectangle(juce::Parallelogram<float>(area));
    // The drawable sizes itself to its shape; the bounds are set too, so that an unchanged shape
    // still lands where it should.
    setBounds(area.toNearestInt());
}

void ZControlGraphThumb::ZsetThumbCentre(int x, int y)
{
    if (centre == juce::Point<int>(x, y) && ! forceMove)
        return;
    centre = { x, y };
    place();
    forceMove = false;
}

void ZControlGraphThumb::ZsetSelected(bool shouldBeSelected)
{
    selected = shouldBeSelected;
    width = selected ? (ZhasSideHandles() ? selectedSideWidth : selectedWidth) : handleSize;
    forceMove = true;
    ZsetThumbCentre(centre.x, centre.y);
    repaint();
}

void ZControlGraphThumb::ZsetSideValue(double value)
{
    if (value == sideValue)
        return;
    sideValue = value;
    sideOffset = (int) (value * sideScale + sideMinimum);
    repaint();
}

//==============================================================================
bool ZControlGraphThumb::hitTest(int x, int y)
{
    const juce::Point<int> at(x, y), middle(getWidth() / 2, getHeight() / 2);
    if (! selected)
        return distance(at, middle) < height / 2.0;
    if (distance(at, middle) < grabRadius)
        return true;
    return ZhasSideHandles()
        && (distance(at, middle + juce::Point<int>(sideOffset, 0)) < grabRadius
            || distance(at, middle - juce::Point<int>(sideOffset, 0)) < grabRadius);
}

void ZControlGraphThumb::mouseDown(const juce::MouseEvent& event)
{
    // Only the left button drags; a handle pressed with another would stay pressed, since only a
    // left release ends a press.
    if (readOnly || ! event.mods.isLeftButtonDown())
        return;
    const int clicks = event.getNumberOfClicks();
    divisor = clicks <= 1 ? 1 : 8 * clicks - 8;

    ZMouseMoveEventFilter::ZgetInstance().ZaddListener(this);
    listening = true;
    const juce::Point<int> at = event.getPosition(), middle(getWidth() / 2, getHeight() / 2);
    if (! ZhasSideHandles() || distance(at, middle) < grabRadius)
    {
        if (owner != nullptr)
        {
            owner->ZselectBand(graphKind, band);
            owner->ZsetDragOrigin(centre.toDouble());
        }
    }
    else
    {
        rightSide = distance(at, middle + juce::Point<int>(sideOffset, 0)) < grabRadius;
        sideOffsetAtPress = sideOffset;
        sideDrag = true;
    }
    pressed = true;
    firstDragPending = true;
    toFront(false);
    repaint();
}

void ZControlGraphThumb::mouseDrag(const juce::MouseEvent& event)
{
    if (readOnly || ! event.mods.isLeftButtonDown() || ! pressed)
        return;
    // Screen distances: the handle itself moves while it is dragged.
    const auto offset = event.getScreenPosition() - event.getMouseDownScreenPosition();
    if (firstDragPending)
    {
        firstDragPending = false;
        ZmouseFilterEvent(dragEventKind, offset.x, offset.y, 0, 0);
        return;
    }
    ZMouseMoveEventFilter::ZgetInstance().ZpostMouseEvent(dragEventKind, offset.x, offset.y, 0, 0);
}

void ZControlGraphThumb::mouseUp(const juce::MouseEvent& event)
{
    if (readOnly || ! event.mods.isLeftButtonDown())
        return;
    // The drag ends where the last delivered event left it.
    auto& filter = ZMouseMoveEventFilter::ZgetInstance();
    filter.ZcancelPendingEvent();
    filter.ZremoveListener(this);
    listening = false;
    if (owner != nullptr)
        owner->ZsetDragOrigin({});
    pressed = firstDragPending = sideDrag = false;
    divisor = 1;
    repaint();
}

void ZControlGraphThumb::ZmouseFilterEvent(int kind, int dx, int dy, int, int)
{
    // Other posters' kinds (an editor moving its selection) are not drags of this handle.
    if (owner == nullptr || kind != dragEventKind || ! pressed)
        return;
    const double fineX = (double) dx / divisor, fineY = (double) dy / divisor;
    if (! sideDrag)
    {
        owner->ZperformBandAction(ZGUIControlGraphComponent::dragAction, handleType, graphKind, band, fineX, fineY);
        return;
    }

    auto* graph = owner->ZgetGraphModel();
    if (graph == nullptr)
        return;
    const double v = juce::jlimit(0.0, sideValueLimit,
                                  (fineX * (rightSide ? 1.0 : -1.0) + sideOffsetAtPress - sideMinimum) / sideScale);
    // Beyond the parameter's range the graph holds the value in it.
    if (handleType == angleHandle)
        graph->ZupdateNetworkDSPValue(
            graphKind, ZGraphControlParameters::angleSlot, band,
            graph->ZrealToDSPValue(v * angleSpan, graphKind, ZGraphControlParameters::angleSlot));
    else
        graph->ZupdateNetworkDSPValue(graphKind, ZGraphControlParameters::bandSlot, band,
                                      graph->ZrealToDSPValue(v * (double) bandwidthSpan + (double) bandwidthLow,
                                                             graphKind, ZGraphControlParameters::bandSlot));
    owner->ZrefreshGraphKind(graphKind);
}

//==============================================================================
juce::Colour ZControlGraphThumb::pressColour() const
{
    if (! pressed)
        return juce::Colour(G::handleSelected).withAlpha(G::handleSelectedOpacity);
    if (divisor <= 1)
        return juce::Colour(G::handlePressed).withAlpha(G::handlePressedOpacity);
    return juce::Colour(G::handleFineDrag).withAlpha(divisor <= 8 ? G::handleFineOpacity : G::handleFinerOpacity);
}

void ZControlGraphThumb::paint(juce::Graphics& g)
{
    const float cx = (float) (getWidth() / 2), cy = (float) (getHeight() / 2);
    const float offset = (float) sideOffset;
    const auto green = juce::Colour(G::handleSelected).withAlpha(G::handleSelectedOpacity);
    if (selected)
    {
        g.setColour(pressed && ! sideDrag ? pressColour() : green);
        g.fillEllipse(cx - 20.0f, cy - 20.0f, 40.0f, 40.0f);

        if (ZhasSideHandles())
        {
            g.setColour(pressed && sideDrag ? pressColour() : green);
            g.fillEllipse(cx + offset - 10.0f, cy - 10.0f, 20.0f, 20.0f);
            g.fillEllipse(cx - offset - 10.0f, cy - 10.0f, 20.0f, 20.0f);

            g.setColour(juce::Colour(G::handleRing).withAlpha(pressed ? 0.5f : 0.7f));
            if (cx - 20.0f - (cx - offset + 10.0f) > 0.0f)
                g.fillRect(cx - offset + 10.0f, cy, (cx - 20.0f) - (cx - offset + 10.0f), 1.0f);
            if (cx + offset - 10.0f - (cx + 20.0f) > 0.0f)
                g.fillRect(cx + 20.0f, cy, (cx + offset - 10.0f) - (cx + 20.0f), 1.0f);

            g.setColour(juce::Colour(G::captions));
            g.setFont(10.0f);
            const auto word = handleType == angleHandle ? juce::String("Angle") : juce::String("Bandwidth");
            // "Bandwidth" is a little wider than its 40 pixels at this height: narrowed, not cut.
            for (const float side : { cx - offset, cx + offset })
                g.drawFittedText(word, juce::Rectangle<float>(side - 20.0f, cy + 10.0f, 40.0f, 10.0f).toNearestInt(),
                                 juce::Justification::centred, 1, 0.8f);
        }

        g.setColour(juce::Colour(G::handleArrows));
        if (handleType == gainHandle || handleType == gainFrequencyHandle || handleType == bandwidthHandle)
        {
            g.drawLine(cx - 4, cy - 10, cx, cy - 14);
            g.drawLine(cx + 4, cy - 10, cx, cy - 14);
            g.drawLine(cx - 4, cy + 10, cx, cy + 14);
            g.drawLine(cx + 4, cy + 10, cx, cy + 14);
        }
        if (handleType >= frequencyHandle && handleType <= frequencyBandwidthHandle)
        {
            g.drawLine(cx - 10, cy - 4, cx - 14, cy);
            g.drawLine(cx - 10, cy + 4, cx - 14, cy);
            g.drawLine(cx + 10, cy - 4, cx + 14, cy);
            g.drawLine(cx + 10, cy + 4, cx + 14, cy);
        }
    }
    else
    {
        g.setColour(juce::Colour(G::handleRing).withAlpha(G::handleRingAlpha));
        g.fillEllipse(cx - 20.0f, cy - 20.0f, 40.0f, 40.0f);
        g.setColour(juce::Colour(G::handleDot));
        g.fillEllipse(cx - 8.0f, cy - 8.0f, 16.0f, 16.0f);
    }

    g.setColour(juce::Colour(G::handleLabel));
    g.setFont(15.0f);
    g.drawText(label, juce::Rectangle<float>(cx - 15.0f, cy - 10.0f, 30.0f, 20.0f), juce::Justification::centred,
               false);
}
