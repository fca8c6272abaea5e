#pragma once

#include <juce_core/juce_core.h>

/** One row of the property sheet as merged over the selected objects: the first value entered, and
    whether more objects entered values, whether they all agreed, whether any entered it read-only,
    plus the choices and range that list and number editors offer.

    Slots live inside a ZObjectPropertySet and are used on the message thread.
*/
class ZObjectPropertySlot
{
public:
    ZObjectPropertySlot() = default;

    /** Back to "no value": flags cleared, choice lists released, range at its unset bounds. The
        stored value itself is kept (stale) until the next value replaces it. */
    void Zreset();

    /** Merges one object's value; returns the multiple flag.
        Read-only sticks until reset. The first value is stored; later ones only set "multiple" and
        clear "equal" when they differ (by juce::var's equality). */
    bool ZsetValue(bool readOnly, const juce::var& newValue);

    /** Merges one object's choice lists. The first call takes both lists; later calls keep, in their
        order, only the names the new list also has, each with the value it had (0 when the value
        list was shorter than the name list). */
    void ZsetChoices(const juce::StringArray& names, const juce::Array<int>& values);

    /** Sets the numeric range that a number editor offers. */
    void ZsetRange(int minimum, int maximum, int thirdValue) noexcept;

    //==============================================================================
    int ZgetPropertyID() const noexcept { return propertyId; }
    const juce::var& ZgetValue() const noexcept { return value; }
    bool ZhasValue() const noexcept { return hasValue; }
    bool ZisMultiple() const noexcept { return multiple; }
    bool ZisReadOnly() const noexcept { return readOnly; }
    bool ZisEqual() const noexcept { return equal; }
    bool ZhasChoices() const noexcept { return choicesSet; }
    const juce::StringArray& ZgetChoiceNames() const noexcept { return choiceNames; }
    const juce::Array<int>& ZgetChoiceValues() const noexcept { return choiceValues; }
    bool ZhasRange() const noexcept { return rangeSet; }
    int ZgetRangeMinimum() const noexcept { return rangeMinimum; }
    int ZgetRangeMaximum() const noexcept { return rangeMaximum; }
    int ZgetRangeThirdValue() const noexcept { return rangeThirdValue; }

    /** What the sheet shows: the value when the selection agrees, the placeholder "<-->" when not. */
    juce::String ZgetDisplayText() const;

    static constexpr const char* mixedValuesPlaceholder = "<-->";

private:
    friend class ZObjectPropertySet;

    int propertyId = 0;
    juce::var value;
    bool hasValue = false;
    bool multiple = false;
    bool readOnly = false;
    bool equal = false;
    bool choicesSet = false;
    juce::StringArray choiceNames;
    juce::Array<int> choiceValues;
    bool rangeSet = false;
    int rangeMinimum = std::numeric_limits<int>::max();
    int rangeMaximum = -std::numeric_limits<int>::max();
    int rangeThirdValue = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZObjectPropertySlot)
};
