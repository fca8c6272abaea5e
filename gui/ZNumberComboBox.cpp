#include "gui/ZNumberComboBox.h"

ZNumberComboBox::ZNumberComboBox() = default;

ZNumberComboBox::~ZNumberComboBox() = default;

void ZNumberComboBox::ZsetValue(int id)
{
    if (! ztakeValue(id, lastValue))
        return;
    const int index = ZgetItemIDs().indexOf(id);
    if (index >= 0 && index < ZgetItemTexts().size())
        ZselectPosition(index + 1);
}

void ZNumberComboBox::ZcommitSelection(juce::ComboBox& changed)
{
    const int position = changed.getSelectedItemIndex();
    if (position <= 0 || position > ZgetItemTexts().size())
        return;
    const int id = ZgetItemIDs()[position - 1]; // 0 past the end of a shorter id list
    if (id == placeholderID || (id == lastValue && ! ZisMixed()))
        return;
    lastValue = id;
    zreportValue(id);
}
