#pragma once

#include "gui/ZBaseTableScreen.h"

#include <functional>
#include <memory>
#include <span>

class ZBaseContainer;
class ZBaseObject;
class ZButtonTableComponent;
class ZEditorListResizedListener;
class ZTextEditorTableComponent;

/** The table screens of the site master's list editors: a help text over two sort buttons ("Sort
    by Name" and a second order) and a table list with one 22-pixel row per entry, whose first
    column numbers the rows and whose last holds a Delete button. The screen is as high as its
    rows and tells the hosting editor after every reload. Message thread only.

    A schedule may hold thousands of events with a dozen cell components each, so the table list
    itself only spans the part of the screen that its window or hosting viewport shows: its own
    viewport, scrolled along, then makes and reuses cells for the rows in sight alone.
*/
class ZEditorTableScreen : public ZBaseTableScreen,
                           private juce::Button::Listener
{
public:
    static constexpr int rowHeight = 22;
    /** The help text, the sort buttons and the table header above the rows. */
    static constexpr int headerHeight = 110;
    static constexpr int tableTop = 80;

    static constexpr juce::uint32 selectedRowColour = 0xFFADD8E6;
    static constexpr juce::uint32 oddRowColour = 0xFFEEEEEE;
    static constexpr juce::uint32 evenRowColour = 0xFFFFFFFF;
    static constexpr juce::uint32 gridColour = 0xFF808080;
    static constexpr juce::uint32 chosenSortColour = 0xFF808080;
    static constexpr juce::uint32 otherSortColour = 0xFFD3D3D3;

    /** A column of the table list: its heading is the UI text, or the given text for id 0. */
    struct Column
    {
        int id;
        int uiTextId;
        const char* heading;
        int width;
        int minimum;
    };

    /** The screen of the width, its help label `helpHeight` high with the message text; the
        columns in id order, the last one a fixed Delete column. */
    ZEditorTableScreen(int width, int helpHeight, int helpMessageId, int otherSortTextId,
                       std::span<const Column> columns);
    ~ZEditorTableScreen() override;

    void ZaddListResizedListener(ZEditorListResizedListener* listener);
    void ZremoveListResizedListener(ZEditorListResizedListener* listener);

    /** Rebuilds the rows in the chosen order, resizes to them and tells the listeners (the last
        registered first) unless told not to. */
    void zreloadRows(bool notifyListeners = true);

    int ZgetTableWidth() const noexcept { return tableWidth; }
    /** The screen's height for that many rows. */
    static int ZheightForRows(int rows) noexcept { return rows * rowHeight + headerHeight; }

    bool ZisSortedByName() const noexcept { return sortByName; }
    /** The sort buttons' choice: shows it and reloads the rows in that order. */
    void ZsetSortedByName(bool byName);
    juce::TableListBox& ZgetTableList() noexcept { return table; }
    juce::Label& ZgetHelpLabel() noexcept { return helpLabel; }
    /** The rows inside the area a hosting viewport or window shows. Only these, and the few the
        list keeps ready below them, have cells. */
    juce::Range<int> ZgetRowsInSight();
    juce::TextButton& ZgetSortByNameButton() noexcept { return sortByNameButton; }
    juce::TextButton& ZgetOtherSortButton() noexcept { return otherSortButton; }

    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    /** The list scrolled itself to show a row (arrow keys, a click on a half-shown row): the
        hosting viewport scrolls by as much instead, so the rows stay where a full-height list
        draws them. */
    void listWasScrolled() override;
    /** A row chosen next to the shown ones (a click on a half-shown row, an arrow key) is scrolled
        wholly into sight by the hosting viewport. */
    void selectedRowsChanged(int lastRowSelected) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    /** Refills the row list from the container in the chosen order. */
    virtual void zfillRows() = 0;

    /** The lines along a cell's bottom and right edges. */
    static void zpaintCellGrid(juce::Graphics& g, int width, int height);
    /** A painted cell's text: the first column centred, the others left-justified. */
    static void zpaintCellText(juce::Graphics& g, const juce::String& text, bool centred, int width, int height);

    /** The checks of a typed name before its container's own: an empty name and one holding "=",
        a double quote or a blank are refused with a box that names the characters. */
    static bool zisAcceptableName(const juce::String& text);
    /** A removal question: the text, two line feeds and "Do you want to proceed?". */
    static bool zaskToProceed(const juce::String& text);

    /** A name typed into a row's name cell, checked in order: empty or invalid characters, then
        longer than `maximumLength` characters (0: no limit; refused with the message of
        `tooLongMessageId`), then the container's own rename, whose message a refusal shows. An
        accepted name moves the row when the table is sorted by name. */
    bool zrenameRow(int row, const juce::String& currentName, const juce::String& text, int maximumLength,
                    int tooLongMessageId, const std::function<bool(juce::String& message)>& rename);

    /** Removes a row's entry after the question was answered Yes; the box let the program run, so
        an entry that has gone meanwhile is reported with the message of `notFoundMessageId`. */
    bool zremoveRowEntry(ZBaseContainer& container, ZBaseObject* entry, int notFoundMessageId);

    /** The name cell, showing the name. */
    ZTextEditorTableComponent* zmakeNameCell(juce::Component* existing, int row, int column, const juce::String& name);
    /** The Delete cell, in the row's colour. */
    ZButtonTableComponent* zmakeDeleteCell(juce::Component* existing, int row, int column, bool selected);
    /** What the row shows behind its cells: selected, odd or the list's own light background. */
    static juce::Colour zrowColour(int row, bool selected) noexcept;

    juce::TableListBox table;

private:
    class PositionWatcher;

    void buttonClicked(juce::Button* button) override;
    void showSortChoice();

    /** The part of the screen inside every parent, in its own coordinates. */
    juce::Rectangle<int> zvisibleArea() const;
    /** Places the table list over the shown rows and scrolls its content to match. */
    void zlayoutTable();

    const int tableWidth;
    juce::Label helpLabel;
    juce::TextButton otherSortButton;
    juce::TextButton sortByNameButton;
    bool sortByName = true;
    juce::Array<ZEditorListResizedListener*> listResizedListeners;
    int tableScroll = 0;
    /** The height of the list's rows area that the screen shows. */
    int shownRowsHeight = 0;
    /** While the screen itself places or refills the list, whose scrolls are then its own. */
    bool arrangingList = false;
    std::unique_ptr<PositionWatcher> positionWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZEditorTableScreen)
};
