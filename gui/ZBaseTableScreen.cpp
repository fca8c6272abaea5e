#include "gui/ZBaseTableScreen.h"

ZBaseTableScreen::ZBaseTableScreen() = default;

ZBaseTableScreen::~ZBaseTableScreen() = default;

bool ZBaseTableScreen::ZcellTextChanged(int, int, const juce::String&)
{
    return false;
}

bool ZBaseTableScreen::ZcellComboBoxChanged(int, int, int)
{
    return false;
}

bool ZBaseTableScreen::ZcellButtonClicked(int, int, int)
{
    return false;
}

void ZBaseTableScreen::zattachTable(juce::TableListBox& table, juce::uint32 lineColour)
{
    table.setModel(this);
    table.setColour(juce::ListBox::outlineColourId, juce::Colour(lineColour));
    table.setOutlineThickness(1);
    table.getHeader().setPopupMenuActive(true);
}
