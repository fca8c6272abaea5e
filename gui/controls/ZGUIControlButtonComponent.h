#pragma once

#include "gui/controls/ZGUIControlComponent.h"

#include <functional>

class ZControlButtonComponent;

/** The view of a button control: push ("action") buttons send their configured value on each
    release, toggle buttons switch the control between its minimum and maximum, momentary buttons
    send the pressed value while held. A short momentary press still holds the pressed value for
    the minimum ON time; with a repeat time the held button pulses, off for the hold time once per
    period (the larger of the repeat time and twice the hold time).

    Faces by type: gradient, round, picture and flat custom faces with their text, darkened or in
    the off colour while off, pink while pressed. Pictures are decoded once per change of the
    model's bytes; a picture missing or not decodable is the blank built-in one.

    Momentary timing reads a monotonic millisecond clock through a seam that tests replace. The
    view owns its timer and pictures, not its model. Message thread only. */
class ZGUIControlButtonComponent : public ZGUIControlComponent, private juce::Timer
{
public:
    /** The minimum ON time of buttons that are not momentary. */
    static constexpr int defaultHoldTime = 50;

    using Clock = std::function<juce::int64()>;

    explicit ZGUIControlButtonComponent(ZComponent* model);
    ~ZGUIControlButtonComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;

    /** Toggle and momentary types read the device's value back; every type writes. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;
    void ZobtainDataFromModel() override;
    void zcontrolMouseDown(const juce::MouseEvent& event) override;
    void zcontrolMouseUp(const juce::MouseEvent& event) override;

    /** Repaints, showing or not. */
    void ZcontrolValueChanged(ZControlBaseComponent& control) override;
    void paint(juce::Graphics& g) override;

    /** An overlay or child came or went: the cached picture of the widget is drawn anew. */
    void childrenChanged() override;

    /** The pulse and delayed-release steps of momentary buttons; tests call it in place of the
        framework's timer. */
    void timerCallback() override;

    /** Decodes the pictures of image types from the model's bytes, the blank picture in their
        place when there are none or they do not decode. */
    void ZloadImages();

    //==============================================================================
    /** Replaces the clock (milliseconds, monotonic); an empty one restores the default. */
    void ZsetClock(Clock clock);

    int ZgetButtonType() const noexcept { return buttonType; }
    bool ZisPressed() const noexcept { return pressed; }
    int ZgetHoldTime() const noexcept { return holdTime; }
    int ZgetRepeatTime() const noexcept { return repeatTime; }
    juce::Colour ZgetOffColour() const noexcept { return offColour; }
    juce::int64 ZgetHoldUntil() const noexcept { return holdUntil; }
    juce::int64 ZgetNextPress() const noexcept { return nextPress; }
    juce::int64 ZgetReleaseTime() const noexcept { return releaseTime; }
    const juce::Image& ZgetOffPicture() const noexcept { return offPicture; }
    const juce::Image& ZgetOnPicture() const noexcept { return onPicture; }

    /** Whether the timer runs, and the interval it was last started with. */
    bool ZisTimerRunning() const { return isTimerRunning(); }
    int ZgetTimerInterval() const { return getTimerInterval(); }

    /** The control's value counts as on (REVERSE: as off). */
    bool ZisOn() const;

    /** The value a momentary press sends, and the one its release sends. */
    int ZgetPressedValue() const;
    int ZgetReleasedValue() const;

private:
    ZControlButtonComponent* buttonModel() const;
    void readTimes(const ZControlButtonComponent& model);
    void applyCursor();
    void startAfter(juce::int64 milliseconds);
    void send(int value);
    juce::int64 now() const;
    juce::int64 period() const;
    void logUnknownType(const char* operation) const;

    int effectiveMin() const;
    int effectiveMax() const;

    int buttonType = 0;
    bool pressed = false;
    juce::Image onPicture;
    juce::Image offPicture;
    int holdTime = defaultHoldTime;
    int repeatTime = 0;
    juce::Colour offColour;
    juce::int64 holdUntil = 0;
    juce::int64 nextPress = 0;
    juce::int64 releaseTime = 0;
    Clock clock;

    // The bytes the pictures were decoded from: a refresh with the same bytes decodes (and logs)
    // nothing again.
    juce::MemoryBlock decodedOffBytes;
    juce::MemoryBlock decodedOnBytes;
    bool offDecoded = false;
    bool onDecoded = false;
    bool offPictureShows = false;
    bool onPictureShows = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlButtonComponent)
};
