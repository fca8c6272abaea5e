#include "gui/ZNumberInputTextBox.h"

#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"

#include <cstring>

ZNumberInputTextBox::ZNumberInputTextBox(juce::int64 lowestValue, juce::int64 highestValue)
    : lowest(lowestValue), highest(highestValue)
{
}

juce::int64 ZNumberInputTextBox::ZreadTypedNumber(const juce::String& text) noexcept
{
    const auto* bytes = text.toRawUTF8();
    juce::int64 value = 0;
    ZparseInteger({ bytes, std::strlen(bytes) }, value); // false past 64 bits, with value at the bound
    return value;
}

bool ZNumberInputTextBox::ZisValidText(const juce::String& text)
{
    if (text.isNotEmpty() && ! ZisSignedIntegerText(text))
        return false;
    const auto value = ZreadTypedNumber(text);
    return value >= minimum && value <= maximum;
}

void ZNumberInputTextBox::ZcommitText(juce::TextEditor& field)
{
    const auto text = field.getText();
    if (text == ZmixedValueText)
        return;
    const auto value = juce::jlimit(lowest, highest, ZreadTypedNumber(text));
    if (value == lastValue && ! ZisMixed())
        return;
    lastValue = value;
    zreportValue(zvalueToReport(value));
}

void ZNumberInputTextBox::zsetNumber(juce::int64 value)
{
    if (ZisMixed())
    {
        ZshowMixedValue();
        lastValue.reset();
        return;
    }
    if (value == lastValue)
        return;
    lastValue = value;
    ZsetValueText(juce::String(value)); // the framework writes integers without the locale
}
