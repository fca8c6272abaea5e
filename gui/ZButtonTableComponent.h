#pragma once

#include "gui/ZBaseTableComponent.h"

/** A table cell holding a button; a click tells the screen the cell's place and the value the
    cell was made with (a row's record number, say). */
class ZButtonTableComponent : public ZBaseTableComponent, private juce::Button::Listener
{
public:
    ZButtonTableComponent(int row, int column, ZBaseTableScreen* owner, const juce::String& buttonText, int value);
    ~ZButtonTableComponent() override;

    int ZgetValue() const noexcept { return value; }
    juce::Component* ZgetCellWidget() override { return &button; }
    juce::TextButton& ZgetButton() noexcept { return button; }

private:
    void buttonClicked(juce::Button*) override;

    juce::TextButton button;
    const int value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZButtonTableComponent)
};
