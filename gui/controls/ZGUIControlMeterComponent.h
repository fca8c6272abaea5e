#pragma once

#include "gui/controls/ZGUIControlComponent.h"

class ZControlMeterComponent;

/** The view of a level meter: a bar of LEDs, upright (LED 1 at the bottom) or lying (LED 1 at the
    left), lit in proportion to the control's raw value within its effective range, and a value
    label below the bar. The peak kinds hold the highest LED reached in red for two seconds after
    the last rise, then drop it at once.

    A value change repaints only the LEDs that changed and the label, never the whole widget, and
    the paint draws only the LEDs inside the clip: meters of a busy panel change many times a
    second. The meter shows a value and never sends one. Message thread only; the peak timer is a
    message-thread timer. */
class ZGUIControlMeterComponent : public ZGUIControlComponent, private juce::Timer
{
public:
    static constexpr int minimumMeterWidth = 20;
    static constexpr int minimumMeterHeight = 40;
    /** Margin round the bar, gap between LEDs, and what an LED shrinks to when the bar is too small. */
    static constexpr int margin = 5;
    static constexpr int gap = 2;
    static constexpr int smallestLED = 2;
    /** How long the peak LED stays after the last rise. */
    static constexpr int peakHoldMs = 2000;
    static constexpr juce::uint32 defaultOnColour = 0xFF00A0DC;
    static constexpr juce::uint32 defaultOffColour = 0xFF003232;
    static constexpr juce::uint32 peakColour = 0xFFFF0000;
    /** "Not painted yet" of the painted level and "none" of the peak. */
    static constexpr int unknownLevel = -1;

    explicit ZGUIControlMeterComponent(ZComponent* model);
    ~ZGUIControlMeterComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;

    /** The control's rows, with Detail Config for 3rd-party and generic bindings (reading only). */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** Takes LED count, type, colours and labels; a new count or type lays the bar out again.
        Everything is painted afresh afterwards. */
    void ZobtainDataFromModel() override;

    void ZcontrolValueChanged(ZControlBaseComponent& control) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The peak timer's end: the held peak LED goes out. Public so that a test can end the hold
        without waiting. */
    void timerCallback() override;

    //==============================================================================
    /** How many LEDs a raw value lights, 0 to the LEDs shown: proportionally between the effective
        minimum and maximum, computed in 64 bits (the default range spans nearly 2^32); a range of
        one value lights nothing. */
    int ZgetLitCount(int rawValue) const noexcept;

    /** LED i (1 to the LEDs shown) in the view's coordinates. */
    juce::Rectangle<int> ZgetLEDBounds(int index) const noexcept;

    /** Where the value label is drawn. */
    juce::Rectangle<int> ZgetLabelArea() const noexcept;

    /** The label's text for the control's value: the maximum or minimum label at or beyond the
        bounds when one is set, else the value's text (the bound's text beyond it). */
    juce::String ZgetLabelText() const;

    int ZgetLEDsShown() const noexcept { return ledsShown; }
    int ZgetLEDWidth() const noexcept { return ledWidth; }
    int ZgetLEDHeight() const noexcept { return ledHeight; }
    int ZgetPaintedLevel() const noexcept { return paintedLevel; }
    int ZgetPeakLED() const noexcept { return peakLED; }
    bool ZisPeakTimerRunning() const noexcept { return isTimerRunning(); }
    juce::Colour ZgetOnColour() const noexcept { return onColour; }
    juce::Colour ZgetOffColour() const noexcept { return offColour; }

protected:
    /** Every partial repaint the meter asks for passes here. */
    virtual void zrepaintArea(juce::Rectangle<int> area) { repaint(area); }

private:
    ZControlMeterComponent* meterModel() const;
    void layOut();
    bool isVertical() const noexcept;
    bool holdsPeak() const noexcept;
    /** The area that LEDs lo + 1 to hi cover, with the gaps between them. */
    juce::Rectangle<int> ledSpan(int lo, int hi) const noexcept;

    int ledCount = 0;
    int meterType = 0;
    juce::String maximumLabel, minimumLabel;
    int paintedLevel = unknownLevel;
    int peakLED = unknownLevel;
    int ledWidth = 0, ledHeight = 0;
    int areaWidth = 0, areaHeight = 0;
    int ledsShown = 0;
    juce::Colour onColour { defaultOnColour };
    juce::Colour offColour { defaultOffColour };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlMeterComponent)
};
