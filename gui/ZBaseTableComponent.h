#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZBaseTableScreen;

/** A table cell that holds one editable widget and draws the table's grid on its right and bottom
    edges. The cells of one table thus draw the whole grid between them, whatever the widget paints.

    The owning screen is not owned and may be null: a cell without a screen takes every change.
    Cells are made and deleted by their table; message thread only.
*/
class ZBaseTableComponent : public juce::Component
{
public:
    static constexpr juce::uint32 gridColour = 0xFF808080;
    static constexpr int widgetInset = 2;

    ZBaseTableComponent(int row, int column, ZBaseTableScreen* owner);
    ~ZBaseTableComponent() override;

    /** The cell's widget, which fills the cell inside a margin of `widgetInset`. */
    virtual juce::Component* ZgetCellWidget() = 0;

    /** For a cell the table hands back for reuse in another place. */
    void ZsetCell(int newRow, int newColumn) noexcept;
    int ZgetRow() const noexcept { return row; }
    int ZgetColumn() const noexcept { return column; }
    ZBaseTableScreen* ZgetOwner() const noexcept { return owner; }

    /** The row's colour, filled under the widget: an opaque colour makes the cell opaque, so that
        its kept picture (see setBufferedToImage) is drawn as a plain copy. Transparent (the
        default) leaves the row's own painting showing around the widget. */
    void ZsetBackgroundColour(juce::Colour colour);

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    ZBaseTableScreen* const owner;
    int row;
    int column;

private:
    juce::Colour background { juce::Colours::transparentBlack };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseTableComponent)
};

/** The cell of the wanted class for a table model's `refreshComponentForCell`: the one the table
    offers when it is of that class (moved to its new place), else a new one from `make`, the
    offered one deleted as the table expects of its model. */
template <typename Cell, typename Make>
Cell* ZreuseOrMakeTableCell(juce::Component* existing, int row, int column, Make&& make)
{
    if (auto* cell = dynamic_cast<Cell*>(existing))
    {
        cell->ZsetCell(row, column);
        return cell;
    }
    std::unique_ptr<juce::Component> unwanted(existing);
    return make();
}
