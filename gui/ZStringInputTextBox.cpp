#include "gui/ZStringInputTextBox.h"

ZStringInputTextBox::ZStringInputTextBox() = default;

ZStringInputTextBox::~ZStringInputTextBox() = default;

void ZStringInputTextBox::ZsetValue(const juce::String& text)
{
    if (ZisMixed())
    {
        ZshowMixedValue();
        lastValue = ZmixedValueText;
        return;
    }
    if (text == lastValue && lastValue != ZmixedValueText)
        return;
    lastValue = text;
    ZsetValueText(text);
}

bool ZStringInputTextBox::ZisValidText(const juce::String&)
{
    return true;
}

void ZStringInputTextBox::ZcommitText(juce::TextEditor& field)
{
    const auto text = field.getText();
    if (text == ZmixedValueText)
        return;
    if (text == lastValue && ! ZisMixed())
        return;
    lastValue = text;
    zreportValue(text);
}
