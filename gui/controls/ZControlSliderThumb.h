#pragma once

#include "gui/ZMouseFilterEventListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZGUIDragableComponent;

/** The moving or pressable part of a dial widget: the knob of a dial, the handle of a slider, the
    drag bar of a text dial, the arrows of a stepper and its 1x/5x/10x scale keys. It draws itself
    by its type and turns presses, drags and releases into thumb actions of its owner view
    (ZperformThumbAction with action 0 press, 1 release, 2 drag and the offsets from the press).

    A double click before a drag makes it eight times finer, a triple click sixteen times; the
    text dial's bar is always eight times finer still. The first drag step after the press reaches
    the owner at once, later ones through the shared mouse-move filter (the latest at most every
    40 ms), and the last position at the release. With Ctrl held every event goes to the owner's
    child mouse handling instead, so the widget is selected and moved, never operated.

    The owner owns its thumbs and outlives them. Message thread only. */
class ZControlSliderThumb final : public ZMouseFilterEventListener, public juce::Component
{
public:
    enum Type
    {
        verticalHandle = 7,
        horizontalHandle = 8,
        dialKnob = 9,
        textDialBar = 10,
        dragBar = 11,
        upArrow = 12,
        downArrow = 13,
        scaleOne = 14,
        scaleFive = 15,
        scaleTen = 16,
        customVerticalHandle = 18,
        customHorizontalHandle = 19,
        customDialKnob = 20
    };

    /** The kind of the filtered drag events a thumb posts. */
    static constexpr int dragEventKind = 3;

    /** Whether the type is one of the table's; other types draw nothing and log. */
    static bool ZisValidType(int type) noexcept;

    /** The owner may be null: such a thumb draws but acts on nothing. */
    ZControlSliderThumb(int type, ZGUIDragableComponent* owner, bool readOnly);
    ~ZControlSliderThumb() override;

    void ZsetThumbSize(int width, int height);

    /** The top-left corner in the owner's coordinates, with the stored size. */
    void ZsetThumbPosition(int x, int y);

    /** A read-only thumb ignores presses (Ctrl-presses still move the widget) and shows the normal
        cursor. */
    void ZsetNonControllable(bool readOnly);

    /** The value's place in [0, 1]: dials (max - value) / span, drag bars (value - min) / span. */
    void ZsetPosition(float position);
    void ZsetHighlighted(bool highlighted);
    void ZsetKnobColour(juce::Colour colour);
    void ZsetRailColour(juce::Colour colour);

    int ZgetThumbType() const noexcept { return thumbType; }
    int ZgetThumbWidth() const noexcept { return width; }
    int ZgetThumbHeight() const noexcept { return height; }
    float ZgetPosition() const noexcept { return position; }
    bool ZisHighlighted() const noexcept { return highlighted; }
    bool ZisNonControllable() const noexcept { return readOnly; }
    bool ZisDragging() const noexcept { return dragging; }
    int ZgetFineDragDivisor() const noexcept { return divisor; }
    juce::Colour ZgetKnobColour() const noexcept { return knobColour; }
    juce::Colour ZgetRailColour() const noexcept { return railColour; }
    const juce::Path* ZgetArrowPath() const noexcept { return arrow.get(); }

    /** The colour painted over the thumb while it is dragged, transparent while it is not. */
    juce::Colour ZgetDragColour() const;

    //==============================================================================
    /** Dial knobs take only points strictly inside their circle; other thumbs every point. */
    bool hitTest(int x, int y) override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    void ZmouseFilterEvent(int kind, int dx, int dy, int value3, int value4) override;

private:
    void applyCursor();
    void buildArrow();
    void performDrag(int dx, int dy);
    void leaveFilter();

    void paintHandle(juce::Graphics& g, bool vertical);
    void paintKnob(juce::Graphics& g);
    void paintPositionDot(juce::Graphics& g);
    void paintScaleKey(juce::Graphics& g);
    void paintCustomHandle(juce::Graphics& g);
    void paintDragColour(juce::Graphics& g);

    const int thumbType;
    ZGUIDragableComponent* owner;
    bool readOnly;
    int width = 0;
    int height = 0;
    float position = 0.0f;
    bool dragging = false;
    bool firstDrag = false;
    bool inFilter = false;
    bool highlighted = false;
    std::unique_ptr<juce::Path> arrow;
    int divisor = 1;
    juce::Colour knobColour;
    juce::Colour railColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlSliderThumb)
};
