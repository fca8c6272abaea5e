#include "gui/ZBooleanComboBox.h"

namespace
{
constexpr int truePosition = 1, falsePosition = 2;
} // namespace

ZBooleanComboBox::ZBooleanComboBox()
{
    static const juce::StringArray texts { "True", "False" };
    static const juce::Array<int> ids { 1, 2 };
    ZsetItems(texts, ids);
    // Shown without a change notice: nothing is there to report, and none is left in the queue
    // of a box that may go at once.
    ZgetBox().setSelectedItemIndex(falsePosition, juce::dontSendNotification);
    ZselectPosition(falsePosition);
}

ZBooleanComboBox::~ZBooleanComboBox() = default;

void ZBooleanComboBox::ZsetValue(bool value)
{
    if (! ztakeValue(value, lastValue))
        return;
    ZselectPosition(value ? truePosition : falsePosition);
}

void ZBooleanComboBox::ZcommitSelection(juce::ComboBox& changed)
{
    const int position = changed.getSelectedItemIndex();
    if (position <= 0 || position > ZgetItemTexts().size() || ZgetItemTexts()[position - 1] == ZmixedValueText)
        return;
    const bool value = position == truePosition;
    if (value == lastValue && ! ZisMixed())
        return;
    lastValue = value;
    zreportValue(value);
}
