#pragma once

#include "gui/ZBaseTableComponent.h"

/** A table cell holding a combo box. A choice is offered to the screen, which keeps it or brings
    the last accepted item back. */
class ZComboBoxTableComponent : public ZBaseTableComponent, private juce::ComboBox::Listener
{
public:
    /** Tables use this id for entries such as a heading or "none available" that must never
        become the cell's value. */
    static constexpr int neverAcceptedID = 9999;

    ZComboBoxTableComponent(int row, int column, ZBaseTableScreen* owner);
    ~ZComboBoxTableComponent() override;

    /** Replaces the items with the first `count` texts and ids, leaving out empty texts, id 0 (the
        box's "nothing chosen") and ids already given. Nothing is reported. */
    void ZsetItems(const juce::StringArray& texts, const juce::Array<int>& ids, int count);

    /** Makes the id the accepted one and shows it without telling anyone. */
    void ZsetSelectedId(int id);
    int ZgetAcceptedID() const noexcept { return acceptedID; }

    juce::Component* ZgetCellWidget() override { return &comboBox; }
    juce::ComboBox& ZgetComboBox() noexcept { return comboBox; }

private:
    void comboBoxChanged(juce::ComboBox*) override;

    juce::ComboBox comboBox;
    int acceptedID = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZComboBoxTableComponent)
};
