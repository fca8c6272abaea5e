#include "gui/ZInt64InputTextBox.h"

#include <limits>

ZInt64InputTextBox::ZInt64InputTextBox()
    : ZNumberInputTextBox(std::numeric_limits<juce::int64>::min(), std::numeric_limits<juce::int64>::max())
{
}

ZInt64InputTextBox::~ZInt64InputTextBox() = default;

void ZInt64InputTextBox::ZsetValue(juce::int64 value)
{
    zsetNumber(value);
}

juce::var ZInt64InputTextBox::zvalueToReport(juce::int64 value) const
{
    return value;
}
