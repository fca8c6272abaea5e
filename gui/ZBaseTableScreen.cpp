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
