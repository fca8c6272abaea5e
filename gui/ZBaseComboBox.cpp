#include "gui/ZBaseComboBox.h"

ZBaseComboBox::ZBaseComboBox()
{
    box.addListener(this);
    box.setVisible(false);
}

ZBaseComboBox::~ZBaseComboBox()
{
    box.removeListener(this);
}

void ZBaseComboBox::ZsetEnabled(bool shouldBeEnabled)
{
    box.setEnabled(shouldBeEnabled);
    box.setColour(juce::ComboBox::backgroundColourId,
                  juce::Colour(shouldBeEnabled ? enabledBackground : disabledBackground));
}

void ZBaseComboBox::ZshowMixedValue()
{
    selectedPosition = 0;
    box.setSelectedItemIndex(0, juce::sendNotificationAsync);
}

void ZBaseComboBox::ZsetItems(const juce::StringArray& texts, const juce::Array<int>& ids)
{
    if (texts == itemTexts && ids == itemIDs)
        return;
    itemTexts = texts;
    itemIDs = ids;
    fillBox(texts, nullptr);
}

void ZBaseComboBox::zsetItems(const ItemList& list)
{
    if (list.texts == itemTexts && list.ids == itemIDs)
        return;
    itemTexts = list.texts;
    itemIDs = list.ids;
    fillBox(list.texts, &list.images);
}

void ZBaseComboBox::fillBox(const juce::StringArray& texts, const std::vector<std::unique_ptr<juce::Drawable>>* images)
{
    box.clear(juce::dontSendNotification);
    auto& menu = *box.getRootMenu();
    menu.addItem(placeholderID, ZmixedValueText, false);
    for (int i = 0; i < texts.size(); ++i)
    {
        // The framework leaves out an item without text, which would shift every later position;
        // a blank keeps its place.
        const auto text = texts[i].isNotEmpty() ? texts[i] : juce::String(" ");
        std::unique_ptr<juce::Drawable> image;
        if (images != nullptr && (size_t) i < images->size() && (*images)[(size_t) i] != nullptr)
            image = (*images)[(size_t) i]->createCopy();
        menu.addItem(i + 1, text, true, false, std::move(image));
    }
    selectedPosition = 0;
}

void ZBaseComboBox::ZselectPosition(int position)
{
    if (ZisMixed())
    {
        ZshowMixedValue();
        return;
    }
    // After new items the box shows nothing while the selected position is 0: a value not in the
    // new list must still bring up the placeholder.
    if (position == selectedPosition && box.getSelectedItemIndex() == position)
        return;
    selectedPosition = position;
    if (position >= 0 && position < box.getNumItems())
        box.setSelectedItemIndex(position, juce::sendNotificationAsync);
    else
        box.setSelectedId(0, juce::sendNotificationAsync);
}

void ZBaseComboBox::comboBoxChanged(juce::ComboBox* changed)
{
    if (changed != &box)
        return;
    const int position = box.getSelectedItemIndex();
    if (position == selectedPosition || position == 0)
        return;
    selectedPosition = position;
    ZcommitSelection(box);
}

void ZBaseComboBox::zcommitItemText(juce::ComboBox& changed, juce::String& lastValue)
{
    const int position = changed.getSelectedItemIndex();
    if (position <= 0 || position > itemTexts.size())
        return;
    const auto text = itemTexts[position - 1];
    if (text == ZmixedValueText || (text == lastValue && ! ZisMixed()))
        return;
    lastValue = text;
    zreportValue(text);
}
