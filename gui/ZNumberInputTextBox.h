#pragma once

#include "gui/ZBaseInputTextBox.h"

#include <optional>

/** The base of the integer text boxes: signed decimal text within ±(2^60 − 1) while typing, and
    a committed value saturated to the box's own integer range.

    Typed text is read by the silent, locale-free integer reader: typing never writes to the log,
    and a text too long for 64 bits reads as the nearer 64-bit limit instead of wrapping round to a
    small number that would pass the range check.
*/
class ZNumberInputTextBox : public ZBaseInputTextBox
{
public:
    static constexpr juce::int64 largestTypedValue = (juce::int64(1) << 60) - 1;

    /** Only "+-0123456789", a sign only first, and a value within the limits; an empty text or a
        lone sign stands for 0. */
    bool ZisValidText(const juce::String& text) override;

    /** Reports the field's value when it differs from the last one, or when the box is mixed. */
    void ZcommitText(juce::TextEditor& editor) override;

    juce::int64 ZgetMinimum() const noexcept { return minimum; }
    juce::int64 ZgetMaximum() const noexcept { return maximum; }

    /** What the box last reported or was given; none after it showed the mixed state. */
    std::optional<juce::int64> ZgetLastValue() const noexcept { return lastValue; }

    /** The text read as a 64-bit integer, saturated at the 64-bit limits; empty text and a lone
        sign read as 0. */
    static juce::int64 ZreadTypedNumber(const juce::String& text) noexcept;

protected:
    /** For values of [lowest, highest], the range of the leaf's integer type. */
    ZNumberInputTextBox(juce::int64 lowest, juce::int64 highest);

    /** The leaves' `ZsetValue`. */
    void zsetNumber(juce::int64 value);

    /** The value as the leaf reports it (an int or a 64-bit int). */
    virtual juce::var zvalueToReport(juce::int64 value) const = 0;

private:
    const juce::int64 lowest;
    const juce::int64 highest;
    juce::int64 maximum = largestTypedValue;
    juce::int64 minimum = -largestTypedValue;
    std::optional<juce::int64> lastValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZNumberInputTextBox)
};
