#include "ZBuilderTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderStringLookupTable.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZGUIColours.h"
#include "gui/ZTextEditorTableComponent.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"

#include <gtest/gtest.h>

#include <map>

using namespace ZBuilderTest;
using Widget = ZGUIBuilderStringLookupTable;

namespace
{
using Entries = std::map<int, juce::String>;

class ZGUIBuilderStringLookupTableTest : public BuilderWidgetTest
{
public:
    /** A widget over a table of the entries (texts given by number), shown in the window. */
    Widget& makeWidget(const Entries& entries)
    {
        widget.reset();
        table = std::make_unique<ZGenericStringToValueTable>();
        table->ZsetTableID(3);
        for (const auto& [number, text] : entries)
        {
            table->ZaddNumber(number);
            table->ZsetText(number, text);
        }
        widget = std::make_unique<Widget>(table.get());
        widget->ZaddListener(&listener);
        listener.heard.clear();
        show(*widget);
        return *widget;
    }

    void TearDown() override
    {
        widget.reset();
        BuilderWidgetTest::TearDown();
    }

    ZTextEditorTableComponent& textCell(int row, int column)
    {
        auto* cell = dynamic_cast<ZTextEditorTableComponent*>(widget->ZgetTableListBox().getCellComponent(column, row));
        if (cell == nullptr)
            throw std::runtime_error("no text cell at row " + std::to_string(row));
        return *cell;
    }

    juce::Button& deleteButton(int row)
    {
        auto* cell = dynamic_cast<ZButtonTableComponent*>(
            widget->ZgetTableListBox().getCellComponent(Widget::deleteColumn, row));
        if (cell == nullptr)
            throw std::runtime_error("no delete cell at row " + std::to_string(row));
        return cell->ZgetButton();
    }

    void clickNewEntry() { window->click(widget->ZgetNewEntryButton()); }

    std::unique_ptr<ZGenericStringToValueTable> table;
    std::unique_ptr<Widget> widget;
    RecordingBuilderListener listener;
};
} // namespace

TEST_F(ZGUIBuilderStringLookupTableTest, showsTheTableWithItsTitleColumnsAndRows)
{
    auto& w = makeWidget({ { 7, "OFF" }, { 3, "ON" } });
    EXPECT_EQ(w.getWidth(), 560);
    EXPECT_EQ(w.getHeight(), 2 * 25 + 60);
    EXPECT_EQ(w.ZgetTitleLabel().getText(), "Table ID : 3");
    EXPECT_EQ(w.ZgetNewEntryButton().getButtonText(), "New Table Entry");
    EXPECT_EQ(w.ZgetNewEntryButton().getBounds(), juce::Rectangle<int>(450, 5, 100, 20));
    EXPECT_EQ(w.ZgetTableListBox().getBounds(), juce::Rectangle<int>(10, 25, 540, 85));

    auto& header = w.ZgetTableListBox().getHeader();
    ASSERT_EQ(header.getNumColumns(true), 3);
    const std::pair<const char*, int> columns[] = { { "Message String", 180 },
                                                    { "Internal INT Value", 280 },
                                                    { "Delete", 60 } };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(header.getColumnName(i + 1), columns[i].first);
        EXPECT_EQ(header.getColumnWidth(i + 1), columns[i].second);
    }

    EXPECT_EQ(w.ZgetRowNumbers(), (std::vector<int> { 3, 7 }));
    EXPECT_EQ(textCell(0, Widget::textColumn).ZgetEditor().getText(), "ON");
    EXPECT_EQ(textCell(1, Widget::numberColumn).ZgetEditor().getText(), "7");
    EXPECT_EQ(deleteButton(1).getButtonText(), "Delete");
    EXPECT_EQ(deleteButton(1).findColour(juce::TextButton::buttonColourId), juce::Colour(0xFFFFC0CB));

    // The second row (odd) has the grey band, which shows through the text cell beside its text.
    const auto& list = w.ZgetTableListBox();
    const auto image = window->snapshot();
    const auto inSecondRow = window->getLocalPoint(
        &list, juce::Point<int>(170, list.getHeaderHeight() + list.getRowHeight() + list.getRowHeight() / 2));
    EXPECT_TRUE(ZGUITest::pixelIsColour(image, inSecondRow.x, inSecondRow.y,
                                        juce::Colour(ZGUIColours::PanelSetup::controlBackground)));
    ZGUITest::writeSnapshotForReview(w.createComponentSnapshot(w.getLocalBounds(), true, 1.0f),
                                     "builder-string-lookup-table.png");
}

TEST_F(ZGUIBuilderStringLookupTableTest, aNewEntryTakesTheNextNumberAfterTheHighestUnlessItIsTaken)
{
    struct Case
    {
        const char* name;
        Entries entries;
        std::function<void(ZGUIBuilderStringLookupTableTest&)> before;
        Entries after;
    };
    const Case cases[] = {
        { "an empty table", {}, nullptr, { { 1, "1" } } },
        { "numbers 3 and 7", { { 3, "A" }, { 7, "B" } }, nullptr, { { 3, "A" }, { 7, "B" }, { 8, "8" } } },
        { "negative numbers only", { { -5, "M" } }, nullptr, { { -5, "M" }, { 1, "1" } } },
        { "the candidate's text is held", { { 2, "8" }, { 7, "B" } }, nullptr, { { 2, "8" }, { 7, "B" } } },
        { "an edit took the candidate number",
          { { 3, "A" }, { 7, "B" } },
          [](ZGUIBuilderStringLookupTableTest& t) { retype(t.textCell(0, Widget::numberColumn).ZgetEditor(), "8"); },
          { { 7, "B" }, { 8, "A" } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& w = makeWidget(c.entries);
        if (c.entries.empty())
        {
            EXPECT_EQ(w.getHeight(), 60);
        }
        if (c.before)
            c.before(*this);
        clickNewEntry();
        EXPECT_EQ(table->ZgetEntries(), c.after);
        EXPECT_EQ(w.ZgetRowNumbers().size(), c.after.size());
        EXPECT_EQ(w.getWidth(), 560);
        EXPECT_EQ(w.getHeight(), (int) c.after.size() * 25 + 60);
        EXPECT_EQ(listener.heard, std::vector<std::string> { "size" }) << "told also when nothing was added";
    }
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ZGUIBuilderStringLookupTableTest, numberEditsKeepNumbersUniqueWithinTheIntRange)
{
    struct Case
    {
        const char* typed;
        const char* warning; ///< empty: accepted
        Entries after;
    };
    const Entries start { { 3, "A" }, { 7, "B" } };
    const Case cases[] = {
        { "5", "", { { 5, "A" }, { 7, "B" } } },
        { "-2147483647", "", { { -2147483647, "A" }, { 7, "B" } } },
        { "3", "", start },
        { "2147483648", "Value cannot be greater than 2147483648.", start },
        { "-2147483648", "Value cannot be less than -2147483647.", start },
        { "7", "Integer key already in use", start },
        { "12a", "Value contain non-decimal characters.", start },
        { "-", "Value contain non-decimal characters.", start },
        { "1234567890123456789012345", "Value cannot be greater than 2147483648.", start },
        { "-1234567890123456789012345", "Value cannot be less than -2147483647.", start },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        alerts.shown.clear();
        makeWidget(start);
        auto& editor = textCell(0, Widget::numberColumn).ZgetEditor();
        retype(editor, c.typed);
        EXPECT_EQ(table->ZgetEntries(), c.after);
        if (*c.warning == 0)
        {
            EXPECT_TRUE(warnings().empty());
            EXPECT_EQ(widget->ZgetRowNumbers()[0], c.after.count(3) != 0 ? 3 : c.after.begin()->first);
        }
        else
        {
            EXPECT_EQ(warnings(), std::vector<std::string> { c.warning });
            EXPECT_EQ(editor.getText(), "3") << "the cell shows the number it had";
        }
        EXPECT_TRUE(listener.heard.empty()) << "edits do not change the size";
    }
}

TEST_F(ZGUIBuilderStringLookupTableTest, textEditsRefuseATextAnotherEntryHolds)
{
    struct Case
    {
        const char* typed;
        const char* warning;
        Entries after;
    };
    const Entries start { { 3, "ON" }, { 7, "OFF" } };
    const Case cases[] = {
        { "Standby", "", { { 3, "Standby" }, { 7, "OFF" } } }, { "ON", "", start },
        { "on", "", { { 3, "on" }, { 7, "OFF" } } },           { "OFF", "String value already in use.", start },
        { "", "Value cannot be empty string.", start },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        alerts.shown.clear();
        makeWidget(start);
        auto& editor = textCell(0, Widget::textColumn).ZgetEditor();
        retype(editor, c.typed);
        EXPECT_EQ(table->ZgetEntries(), c.after);
        EXPECT_EQ(warnings(), *c.warning == 0 ? std::vector<std::string> {} : std::vector<std::string> { c.warning });
        EXPECT_EQ(editor.getText(), table->ZgetStringForValue(3));
        int number = 0;
        EXPECT_TRUE(table->ZgetValueForString(table->ZgetStringForValue(3), number));
        EXPECT_EQ(number, 3) << "the text finds its number";
    }

    // A row whose entry went elsewhere says so instead of writing a stray entry.
    makeWidget(start);
    table->ZremoveNumber(3);
    alerts.shown.clear();
    retype(textCell(0, Widget::textColumn).ZgetEditor(), "Lost");
    EXPECT_EQ(warnings(), std::vector<std::string> { "Error updating the string table" });
    EXPECT_EQ(table->ZgetEntries(), (Entries { { 7, "OFF" } }));
}

TEST_F(ZGUIBuilderStringLookupTableTest, deleteRemovesTheRowsEntryAndShrinksTheWidget)
{
    auto& w = makeWidget({ { 3, "ON" }, { 7, "OFF" } });
    window->click(deleteButton(0));
    EXPECT_EQ(table->ZgetEntries(), (Entries { { 7, "OFF" } }));
    EXPECT_EQ(w.ZgetRowNumbers(), std::vector<int> { 7 });
    EXPECT_EQ(textCell(0, Widget::textColumn).ZgetEditor().getText(), "OFF");
    EXPECT_EQ(w.getHeight(), 85);

    window->click(deleteButton(0));
    EXPECT_TRUE(table->ZgetEntries().empty());
    EXPECT_EQ(w.getBounds(), juce::Rectangle<int>(0, 0, 560, 60));
    EXPECT_EQ(listener.heard, (std::vector<std::string> { "size", "size" }));

    // The row goes when the table no longer holds it elsewhere too.
    auto& again = makeWidget({ { 3, "ON" } });
    table->ZremoveNumber(3);
    window->click(deleteButton(0));
    EXPECT_EQ(again.ZgetRowNumbers(), std::vector<int> { 3 }) << "nothing of the table to delete: the row stays";
    EXPECT_TRUE(listener.heard.empty());
}
