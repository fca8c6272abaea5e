#include "gui/ZRotatableLabelList.h"

ZRotatableLabelList::ZRotatableLabelList(juce::Colour background, juce::Colour textColourToUse)
    : ZRotatableLabel(background, textColourToUse)
{
}

ZRotatableLabelList::~ZRotatableLabelList() = default;

void ZRotatableLabelList::ZsetRows(const juce::String* texts, int count)
{
    rows = texts;
    rowCount = texts != nullptr ? juce::jmax(0, count) : 0;
    repaint();
}

void ZRotatableLabelList::ZsetAlternativeRows(const juce::String* texts, int count)
{
    if (texts == nullptr)
    {
        alternativeRows = nullptr;
        alternativeCount = 0;
    }
    else if (count == rowCount)
    {
        alternativeRows = texts;
        alternativeCount = count;
    }
    repaint();
}

juce::String ZRotatableLabelList::ZgetShownText(int row) const
{
    if (row < 0 || row >= rowCount)
        return {};
    // Alternatives of another count than the rows now shown (set before the rows changed) would
    // be read past their end.
    if (alternativeRows != nullptr && alternativeCount == rowCount && alternativeRows[row].isNotEmpty())
        return alternativeRows[row];
    return rows[row];
}

void ZRotatableLabelList::paint(juce::Graphics& g)
{
    if (rowCount == 0)
        return;
    const int w = getWidth(), rowHeight = ZgetRowHeight();
    g.setColour(ZgetBackgroundColour());
    for (int row = 0; row < rowCount; ++row)
        g.fillRect(1, row * rowHeight, w - 2, rowHeight - 1);

    g.setFont((float) rowHeight);
    g.setColour(ZgetTextColour());
    for (int row = 0; row < rowCount; ++row)
        g.drawText(ZgetShownText(row), 5, row * rowHeight, w - 8, rowHeight, zgetTextJustification(), true);
}
