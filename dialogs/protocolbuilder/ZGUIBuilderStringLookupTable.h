#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderComponentListener.h"
#include "gui/ZBaseTableScreen.h"
#include "gui/ZOwnerSafeListenerList.h"

#include <vector>

class ZGenericStringToValueTable;

/** The protocol builder's editor of one string lookup table (text to number): a title with the
    table's id, a "New Table Entry" button and a table of text, number and "Delete" per entry.

    Every edit goes into the table at once, through the table's own editing operations, which keep
    texts and numbers unique: a refused edit shows the reason and the cell its previous text. The
    row order is the table's order at construction; new entries are appended. The widget sizes
    itself (560 wide, 25 a row plus 60) and tells its listeners after every added or deleted entry.

    The table is not owned and must outlive the widget. Message thread only.
*/
class ZGUIBuilderStringLookupTable : public ZBaseTableScreen, private juce::Button::Listener
{
public:
    enum Column
    {
        textColumn = 1,
        numberColumn = 2,
        deleteColumn = 3
    };

    static constexpr int widgetWidth = 560, rowStep = 25, chromeHeight = 60;

    // The texts shown in the warning box; the builder's texts are English.
    static constexpr const char* tableErrorText = "Error updating the string table";
    static constexpr const char* textInUseText = "String value already in use.";
    static constexpr const char* emptyTextText = "Value cannot be empty string.";
    static constexpr const char* nonDecimalText = "Value contain non-decimal characters.";
    static constexpr const char* tooSmallText = "Value cannot be less than -2147483647.";
    static constexpr const char* tooLargeText = "Value cannot be greater than 2147483648.";
    static constexpr const char* numberInUseText = "Integer key already in use";

    explicit ZGUIBuilderStringLookupTable(ZGenericStringToValueTable* table);
    ~ZGUIBuilderStringLookupTable() override;

    /** Appends the listener; null and one already registered are ignored. */
    void ZaddListener(ZGUIBuilderComponentListener* listener);
    int ZgetNumListeners() const { return listeners.Zsize(); }

    ZGenericStringToValueTable* ZgetTable() const noexcept { return lookupTable; }

    /** Shows the table's id again in the title, after the holder renumbered the tables. */
    void ZrefreshTitle();

    /** Takes 560 x (rows x 25 + 60), keeping the position. */
    void ZupdateSize();

    /** Tells every listener, last registered first, that the size changed; the widget may be
        gone afterwards. */
    void ZnotifySizeChanged();

    /** The entry numbers in row order. */
    const std::vector<int>& ZgetRowNumbers() const noexcept { return numbers; }

    juce::Label& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& ZgetNewEntryButton() noexcept { return newEntryButton; }
    juce::TableListBox& ZgetTableListBox() noexcept { return table; }

    int getNumRows() override { return (int) numbers.size(); }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    void resized() override;

    bool ZcellTextChanged(int row, int column, const juce::String& text) override;
    bool ZcellButtonClicked(int row, int column, int buttonCode) override;

private:
    void buttonClicked(juce::Button* button) override;

    void addNewEntry();
    juce::String textChange(int row, const juce::String& text);
    juce::String numberChange(int row, const juce::String& text);

    juce::Label titleLabel;
    juce::TextButton newEntryButton { "New Table Entry" };
    juce::TableListBox table;
    ZGenericStringToValueTable* lookupTable;
    int highestNumber = 0;
    // Rows hold numbers only: a row's text is always the table's text for its number, looked up
    // when shown, so no row can point at a text the table has replaced.
    std::vector<int> numbers;
    ZOwnerSafeListenerList<ZGUIBuilderComponentListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIBuilderStringLookupTable)
};
