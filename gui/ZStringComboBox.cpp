#include "gui/ZStringComboBox.h"

ZStringComboBox::ZStringComboBox() = default;

ZStringComboBox::~ZStringComboBox() = default;

void ZStringComboBox::ZsetValueText(const juce::String& text)
{
    if (! ztakeValue(text, lastValue))
        return;
    ZselectPosition(1 + ZgetItemTexts().indexOf(text, false));
}

void ZStringComboBox::ZcommitSelection(juce::ComboBox& changed)
{
    zcommitItemText(changed, lastValue);
}
