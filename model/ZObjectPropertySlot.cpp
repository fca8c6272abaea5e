#include "model/ZObjectPropertySlot.h"

void ZObjectPropertySlot::Zreset()
{
    hasValue = false;
    multiple = false;
    readOnly = false;
    equal = false;
    choicesSet = false;
    choiceNames.clearQuick();
    choiceNames.minimiseStorageOverheads();
    choiceValues.clear();
    rangeSet = false;
    rangeMinimum = std::numeric_limits<int>::max();
    rangeMaximum = -std::numeric_limits<int>::max();
    rangeThirdValue = 0;
}

bool ZObjectPropertySlot::ZsetValue(bool isReadOnly, const juce::var& newValue)
{
    if (isReadOnly)
        readOnly = true;

    if (! hasValue)
    {
        value = newValue;
        hasValue = true;
        equal = true;
    }
    else
    {
        multiple = true;
        if (! (value == newValue))
            equal = false;
    }

    return multiple;
}

void ZObjectPropertySlot::ZsetChoices(const juce::StringArray& names, const juce::Array<int>& values)
{
    if (! choicesSet)
    {
        choicesSet = true;
        choiceNames = names;
        choiceValues.clearQuick();
        for (int i = 0; i < names.size(); ++i)
            choiceValues.add(i < values.size() ? values.getUnchecked(i) : 0);
        return;
    }

    juce::StringArray keptNames;
    juce::Array<int> keptValues;

    for (int i = 0; i < choiceNames.size(); ++i)
    {
        if (names.contains(choiceNames[i]))
        {
            keptNames.add(choiceNames[i]);
            keptValues.add(choiceValues[i]);
        }
    }

    choiceNames.swapWith(keptNames);
    choiceValues.swapWith(keptValues);
}

void ZObjectPropertySlot::ZsetRange(int minimum, int maximum, int thirdValue) noexcept
{
    rangeSet = true;
    rangeMinimum = minimum;
    rangeMaximum = maximum;
    rangeThirdValue = thirdValue;
}

juce::String ZObjectPropertySlot::ZgetDisplayText() const
{
    if (! hasValue)
        return {};

    if (multiple && ! equal)
        return mixedValuesPlaceholder;

    return value.toString();
}
