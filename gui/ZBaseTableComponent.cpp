#include "gui/ZBaseTableComponent.h"

ZBaseTableComponent::ZBaseTableComponent(int rowNumber, int columnID, ZBaseTableScreen* screen)
    : owner(screen), row(rowNumber), column(columnID)
{
}

ZBaseTableComponent::~ZBaseTableComponent() = default;

void ZBaseTableComponent::ZsetCell(int newRow, int newColumn) noexcept
{
    row = newRow;
    column = newColumn;
}

void ZBaseTableComponent::ZsetBackgroundColour(juce::Colour colour)
{
    if (colour == background)
        return;
    background = colour;
    setOpaque(background.isOpaque());
    repaint();
}

void ZBaseTableComponent::paint(juce::Graphics& g)
{
    if (! background.isTransparent())
        g.fillAll(background);
    // On the last pixel row and column: a line on the edge itself would fall half outside the
    // cell and show as a pale half-covered line.
    const auto width = getWidth();
    const auto height = getHeight();
    g.setColour(juce::Colour(gridColour));
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
}

void ZBaseTableComponent::resized()
{
    if (auto* widget = ZgetCellWidget())
        widget->setBounds(getLocalBounds().reduced(widgetInset));
}
