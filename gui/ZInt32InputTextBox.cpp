#include "gui/ZInt32InputTextBox.h"

#include <limits>

ZInt32InputTextBox::ZInt32InputTextBox()
    : ZNumberInputTextBox(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
{
}

ZInt32InputTextBox::~ZInt32InputTextBox() = default;

void ZInt32InputTextBox::ZsetValue(int value)
{
    zsetNumber(value);
}

juce::var ZInt32InputTextBox::zvalueToReport(juce::int64 value) const
{
    return static_cast<int>(value); // within int: ZcommitText saturated it
}
