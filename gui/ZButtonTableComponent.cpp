#include "gui/ZButtonTableComponent.h"

#include "gui/ZBaseTableScreen.h"

ZButtonTableComponent::ZButtonTableComponent(int rowNumber, int columnID, ZBaseTableScreen* screen,
                                             const juce::String& buttonText, int valueToPass)
    : ZBaseTableComponent(rowNumber, columnID, screen), button(buttonText), value(valueToPass)
{
    button.addListener(this);
    addAndMakeVisible(button);
}

ZButtonTableComponent::~ZButtonTableComponent()
{
    button.removeListener(this);
}

void ZButtonTableComponent::buttonClicked(juce::Button*)
{
    if (owner != nullptr)
        owner->ZcellButtonClicked(row, column, value);
}
