#pragma once

#include "gui/ZMouseFilterEventListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZGUIControlGraphComponent;

/** The handle of one band on a response graph, which the user drags to change the band.

    Its handle type says what a drag changes: 0 gain, 1 frequency, 2 gain and frequency, 3 gain
    and frequency with side handles for the bandwidth, 4 frequency with side handles for the
    angle, 5 frequency with side handles for the bandwidth. A selected handle of types 3 to 5 is
    200 pixels wide and shows its two side handles.

    The first drag after a press acts at once; later ones go through the mouse-move filter, which
    hands on the latest at most every 40 ms, so a fast drag recomputes the curve 25 times a second
    at most. A double click (or more) makes the next drag 8 (16, ...) times finer. The handle is a
    child of its graph view, which owns it. Message thread only. */
class ZControlGraphThumb final : public ZMouseFilterEventListener, public juce::DrawableRectangle
{
public:
    enum HandleType
    {
        gainHandle = 0,
        frequencyHandle = 1,
        gainFrequencyHandle = 2,
        bandwidthHandle = 3,
        angleHandle = 4,
        frequencyBandwidthHandle = 5
    };

    static constexpr int handleSize = 40;
    static constexpr int selectedWidth = 42;
    static constexpr int selectedSideWidth = 200;
    /** Presses closer than this to a handle's centre or side handle take it. */
    static constexpr int grabRadius = 20;
    static constexpr int initialSideOffset = 50;
    /** The side-handle offset of a normalised value v is v * sideScale + sideMinimum. */
    static constexpr int sideMinimum = 30;
    static constexpr int sideScale = 55;

    /** The mouse-filter kind of a handle drag. */
    static constexpr int dragEventKind = 3;

    ZControlGraphThumb(int handleType, ZGUIControlGraphComponent* owner, bool readOnly, int graphKind, int band);
    ~ZControlGraphThumb() override;

    /** Moves the handle's centre (in the graph's coordinates) when it changed or a move is forced. */
    void ZsetThumbCentre(int x, int y);

    /** Selects or deselects the handle, with the width that goes with it, re-centred. */
    void ZsetSelected(bool selected);

    /** Takes a normalised side-handle value; the offset follows when it changed. */
    void ZsetSideValue(double value);

    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    /** A drag (kind 3): dx and dy in pixels from the press; the other values are not used. */
    void ZmouseFilterEvent(int kind, int dx, int dy, int value3, int value4) override;

    int ZgetHandleType() const noexcept { return handleType; }
    int ZgetGraphKind() const noexcept { return graphKind; }
    int ZgetBand() const noexcept { return band; }
    const juce::String& ZgetLabel() const noexcept { return label; }
    juce::Point<int> ZgetCentre() const noexcept { return centre; }
    bool ZisSelected() const noexcept { return selected; }
    bool ZisPressed() const noexcept { return pressed; }
    int ZgetSideOffset() const noexcept { return sideOffset; }
    double ZgetSideValue() const noexcept { return sideValue; }
    int ZgetDivisor() const noexcept { return divisor; }
    bool ZhasSideHandles() const noexcept;

private:
    void place();
    juce::Colour pressColour() const;

    const int handleType;
    const int graphKind;
    const int band;
    const juce::String label;
    ZGUIControlGraphComponent* const owner;
    juce::Point<int> centre;
    int width = handleSize;
    int height = handleSize;
    bool pressed = false;
    bool firstDragPending = false;
    bool selected = false;
    bool forceMove = true;
    double sideValue = 0.0;
    int sideOffset = initialSideOffset;
    bool sideDrag = false;
    int sideOffsetAtPress = 0;
    bool rightSide = false;
    int divisor = 1;
    const bool readOnly;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlGraphThumb)
};
