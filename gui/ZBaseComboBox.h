#pragma once

#include "gui/ZPropertyInputBox.h"

/** The base of the property editors that pick one value out of a list.

    Position 0 of the box is always the placeholder `ZmixedValueText`, shown disabled so that the
    user cannot pick it; position p of 1 or more stands for the (p-1)th stored text and id. The box
    reports only a user's pick: a selection made from outside comes back as a posted change notice
    by which time the selected position already names it, so it reports nothing.

    The framework's box identifies items by id, and skips an item with an empty text or id 0. The
    box therefore numbers its own items by position and keeps the holder's ids beside them, so
    ids that repeat, are 0 or are missing cannot shift or merge the items the positions stand
    for. Message thread only.
*/
class ZBaseComboBox : public ZPropertyInputBox, public juce::ComboBox::Listener
{
public:
    static constexpr juce::uint32 enabledBackground = 0xFFEDEDED;
    static constexpr juce::uint32 disabledBackground = 0xFF9A9A9A;
    /** The id of the placeholder item at position 0. */
    static constexpr int placeholderID = -2147483647;

    ZBaseComboBox();
    ~ZBaseComboBox() override;

    void ZsetEnabled(bool shouldBeEnabled) override;
    juce::Component* ZgetComponent() override { return &box; }
    /** Selects the placeholder; reports nothing. */
    void ZshowMixedValue() override;

    /** The user picked the item the box shows: report its value if that is due. */
    virtual void ZcommitSelection(juce::ComboBox& box) = 0;

    /** Replaces the items with the placeholder and one item per text, and selects nothing. Lists
        equal to the stored ones keep the box and its selection untouched. */
    void ZsetItems(const juce::StringArray& texts, const juce::Array<int>& ids);

    /** Selects the item at the position (none when there is no such item); a mixed box shows the
        placeholder instead. */
    void ZselectPosition(int position);

    int ZgetSelectedPosition() const noexcept { return selectedPosition; }
    const juce::StringArray& ZgetItemTexts() const noexcept { return itemTexts; }
    const juce::Array<int>& ZgetItemIDs() const noexcept { return itemIDs; }
    juce::ComboBox& ZgetBox() noexcept { return box; }

    void comboBoxChanged(juce::ComboBox* changed) override;

    /** Texts and ids, with one image per item (null for none) that the box's items get copies
        of. A fixed list is built once and handed to every box of its class. */
    struct ItemList
    {
        juce::StringArray texts;
        juce::Array<int> ids;
        std::vector<std::unique_ptr<juce::Drawable>> images;
    };

protected:
    /** As ZsetItems, with the images of the list. */
    void zsetItems(const ItemList& list);

    /** The start every value setter shares: false when the box is not to select the value (a
        mixed box shows the placeholder instead; the box already shows this value); otherwise the
        value becomes the last value and true. */
    template <typename Value>
    bool ztakeValue(const Value& value, Value& lastValue)
    {
        if (ZisMixed())
        {
            ZshowMixedValue();
            return false;
        }
        if (value == lastValue && selectedPosition != 0)
            return false;
        lastValue = value;
        return true;
    }

    /** The commit of the boxes that report the picked item's text: reports it when it differs
        from the last value, or when the box is mixed. */
    void zcommitItemText(juce::ComboBox& changed, juce::String& lastValue);

private:
    void fillBox(const juce::StringArray& texts, const std::vector<std::unique_ptr<juce::Drawable>>* images);

    juce::ComboBox box;
    int selectedPosition = 0;
    juce::StringArray itemTexts;
    juce::Array<int> itemIDs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseComboBox)
};
