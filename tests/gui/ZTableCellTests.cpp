#include "../model/ZLogCapture.h"
#include "ZGUITestSupport.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZBaseTableScreen.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZComboBoxTableComponent.h"
#include "gui/ZTextEditorTableComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ZWidgetTest;

namespace
{
/** A screen that answers as told and writes down what its cells asked. */
class TableCellTestScreen : public ZBaseTableScreen
{
public:
    bool answer = true;
    std::vector<std::string> asked;
    std::function<void()> duringAnswer;

    bool ZcellTextChanged(int row, int column, const juce::String& text) override
    {
        return note("text " + std::to_string(row) + "," + std::to_string(column) + " " + text.toStdString());
    }
    bool ZcellComboBoxChanged(int row, int column, int id) override
    {
        return note("combo " + std::to_string(row) + "," + std::to_string(column) + " " + std::to_string(id));
    }
    bool ZcellButtonClicked(int row, int column, int value) override
    {
        return note("button " + std::to_string(row) + "," + std::to_string(column) + " " + std::to_string(value));
    }

private:
    bool note(const std::string& what)
    {
        asked.push_back(what);
        if (duringAnswer)
            duringAnswer();
        return answer;
    }
};

/** A text cell showing "old", sized as a table row. */
std::unique_ptr<ZTextEditorTableComponent> makeTextCell(ZBaseTableScreen* screen)
{
    auto cell = std::make_unique<ZTextEditorTableComponent>(3, 2, screen);
    cell->setSize(120, 24);
    cell->ZsetText("old");
    settle();
    return cell;
}

/** Replaces the field's text as a user would: select all, then type. */
void retype(juce::TextEditor& field, const juce::String& text)
{
    field.selectAll();
    typeInto(field, text);
}
} // namespace

TEST(ZTableCells, drawTheGridOnTheirLastPixelsAndInsetTheirWidget)
{
    ZBaseTableScreen screen;
    ZTextEditorTableComponent text(0, 1, &screen);
    ZButtonTableComponent button(0, 2, &screen, "Edit", 7);
    ZComboBoxTableComponent combo(0, 3, &screen);
    const std::pair<const char*, ZBaseTableComponent*> cells[] = { { "text", &text },
                                                                   { "button", &button },
                                                                   { "combo", &combo } };
    for (const auto& [name, cell] : cells)
    {
        SCOPED_TRACE(name);
        cell->setSize(100, 24);
        EXPECT_EQ(cell->ZgetCellWidget()->getBounds(), juce::Rectangle<int>(2, 2, 96, 20));
        EXPECT_TRUE(cell->ZgetCellWidget()->isVisible());
        const auto image = cell->createComponentSnapshot(cell->getLocalBounds(), true, 1.0f);
        EXPECT_EQ(image.getPixelAt(50, 23), juce::Colour(0xFF808080)) << "bottom edge";
        EXPECT_EQ(image.getPixelAt(99, 12), juce::Colour(0xFF808080)) << "right edge";
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << "no line along the top and left: the neighbours draw those";
    }
    EXPECT_EQ(text.ZgetEditor().findColour(juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ(button.ZgetButton().getButtonText(), "Edit");
}

TEST(ZTableCells, aTextCellKeepsOrTurnsBackAnEditAsItsScreenAnswers)
{
    ZBaseTableScreen baseScreen;
    TableCellTestScreen accepting, refusing;
    refusing.answer = false;
    struct Case
    {
        const char* name;
        ZBaseTableScreen* screen;
        int key;
        const char* shown;
        const char* accepted;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        { "a base screen turns every edit back", &baseScreen, juce::KeyPress::returnKey, "old", "old", {} },
        { "a refusing screen", &refusing, juce::KeyPress::returnKey, "old", "old", { "text 3,2 new" } },
        { "an accepting screen", &accepting, juce::KeyPress::returnKey, "new", "new", { "text 3,2 new" } },
        { "no screen takes every edit", nullptr, juce::KeyPress::returnKey, "new", "new", {} },
        { "Escape restores even when the screen would accept",
          &accepting,
          juce::KeyPress::escapeKey,
          "old",
          "old",
          {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        accepting.asked.clear();
        refusing.asked.clear();
        auto cell = makeTextCell(c.screen);
        retype(cell->ZgetEditor(), "new");
        EXPECT_TRUE(accepting.asked.empty() && refusing.asked.empty()) << "typing asks nothing";
        press(cell->ZgetEditor(), c.key);
        EXPECT_EQ(cell->ZgetEditor().getText(), c.shown);
        EXPECT_EQ(cell->ZgetAcceptedText(), c.accepted);
        auto* test = dynamic_cast<TableCellTestScreen*>(c.screen);
        EXPECT_EQ(test != nullptr ? test->asked : std::vector<std::string> {}, c.asked);
    }
}

TEST(ZTableCells, aTextCellOffersAnUnchangedTextNoMore)
{
    TableCellTestScreen screen;
    auto cell = makeTextCell(&screen);
    retype(cell->ZgetEditor(), "new");
    press(cell->ZgetEditor(), juce::KeyPress::returnKey);
    press(cell->ZgetEditor(), juce::KeyPress::returnKey);
    EXPECT_EQ(screen.asked, std::vector<std::string> { "text 3,2 new" }) << "a screen that warns would warn twice";
}

TEST(ZTableCells, aScreenMayDeleteTheAskingCellFromInsideItsAnswer)
{
    for (const bool answer : { true, false })
    {
        TableCellTestScreen screen;
        screen.answer = answer;
        auto text = makeTextCell(&screen);
        auto combo = std::make_unique<ZComboBoxTableComponent>(1, 1, &screen);
        combo->ZsetItems({ "a", "b" }, { 1, 2 }, 2);
        combo->ZsetSelectedId(1);
        screen.duringAnswer = [&]
        {
            text.reset();
            combo.reset();
        };
        retype(text->ZgetEditor(), "new");
        press(text->ZgetEditor(), juce::KeyPress::returnKey);
        EXPECT_EQ(text, nullptr);
        settle();
        EXPECT_EQ(screen.asked.size(), 1u);
    }
    {
        TableCellTestScreen screen;
        auto combo = std::make_unique<ZComboBoxTableComponent>(1, 1, &screen);
        combo->ZsetItems({ "a", "b" }, { 1, 2 }, 2);
        combo->ZsetSelectedId(1);
        screen.answer = false;
        screen.duringAnswer = [&] { combo.reset(); };
        combo->ZgetComboBox().setSelectedId(2, juce::sendNotificationSync);
        settle();
        EXPECT_EQ(combo, nullptr);
        EXPECT_EQ(screen.asked, std::vector<std::string> { "combo 1,1 2" });
    }
}

TEST(ZTableCells, aButtonCellPassesItsValueToTheScreen)
{
    TableCellTestScreen screen;
    ZButtonTableComponent cell(4, 5, &screen, "Delete", 17);
    cell.setSize(80, 24);
    cell.ZgetButton().triggerClick();
    settle();
    EXPECT_EQ(screen.asked, std::vector<std::string> { "button 4,5 17" });

    ZButtonTableComponent alone(0, 0, nullptr, "Delete", 1);
    alone.ZgetButton().triggerClick();
    settle(); // nothing to ask, nothing to crash on
}

TEST(ZTableCells, aComboCellLeavesOutEmptyTextsIdZeroAndRepeatedIds)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ZComboBoxTableComponent cell(0, 0, nullptr);
    cell.ZsetItems({ "First", "", "Zero", "Second", "Again", "Third" }, { 1, 2, 0, 3, 3, 4 }, 6);
    auto& box = cell.ZgetComboBox();
    std::vector<std::pair<std::string, int>> items;
    for (int i = 0; i < box.getNumItems(); ++i)
        items.emplace_back(box.getItemText(i).toStdString(), box.getItemId(i));
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>> { { "First", 1 }, { "Second", 3 }, { "Third", 4 } }));
    EXPECT_EQ(log.lines().size(), 1u) << "the repeated id is named";

    log.clear();
    cell.ZsetItems({ "One", "Two" }, { 1 }, 5);
    EXPECT_EQ(box.getNumItems(), 1) << "a count beyond the arrays takes what is there";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ZComboBoxTableComponent::ZsetItems"), std::string::npos);
}

TEST(ZTableCells, aComboCellKeepsOrBringsBackAChoiceAsItsScreenAnswers)
{
    struct Case
    {
        const char* name;
        bool screenAnswer;
        int chosen;
        int accepted;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        { "accepted", true, 2, 2, { "combo 6,7 2" } },
        { "refused", false, 2, 1, { "combo 6,7 2" } },
        { "the never-accepted id never reaches the screen", true, ZComboBoxTableComponent::neverAcceptedID, 1, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TableCellTestScreen screen;
        screen.answer = c.screenAnswer;
        ZComboBoxTableComponent cell(6, 7, &screen);
        cell.ZsetItems({ "One", "Two", "(none available)" }, { 1, 2, ZComboBoxTableComponent::neverAcceptedID }, 3);
        cell.ZsetSelectedId(1);
        settle();
        EXPECT_TRUE(screen.asked.empty()) << "setting from outside asks nothing";

        cell.ZgetComboBox().setSelectedId(c.chosen, juce::sendNotificationSync);
        settle();
        EXPECT_EQ(cell.ZgetAcceptedID(), c.accepted);
        EXPECT_EQ(cell.ZgetComboBox().getSelectedId(), c.accepted);
        EXPECT_EQ(screen.asked, c.asked) << "the returning choice is not asked about";
    }
}

//==============================================================================
namespace
{
/** Behaviour that needs the real keyboard focus, in a window of its own. */
class ZTableCellFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        window = std::make_unique<FocusWindow>();
    }

    std::unique_ptr<FocusWindow> window;
};
} // namespace

TEST_F(ZTableCellFocusTest, aClickIntoATextEditorSelectsAllOfItShortlyAfterAndLeavingClearsIt)
{
    ZTextEditor field;
    window->place(field);
    field.setText("Channel 12", false);
    field.setCaretPosition(0);

    ASSERT_TRUE(FocusWindow::focus(field));
    const juce::Point<float> at { 30.0f, 10.0f };
    field.mouseDown(ZGUITest::mouseEventOn(field, at, at, ZGUITest::leftButton));
    field.mouseUp(ZGUITest::mouseEventOn(field, at, at, ZGUITest::leftButton));
    EXPECT_TRUE(field.getHighlightedRegion().isEmpty()) << "the click only placed the caret so far";

    EXPECT_TRUE(ZpumpMessagesUntil([&] { return field.getHighlightedRegion() == juce::Range<int>(0, 10); }, 2000));

    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_TRUE(field.getHighlightedRegion().isEmpty());
    EXPECT_EQ(field.getCaretPosition(), 10) << "a key reaching the field now would go in front of the text";
}

TEST_F(ZTableCellFocusTest, aFieldLeftBeforeItsSelectionCameSelectsNothing)
{
    ZTextEditor field;
    window->place(field);
    field.setText("Gain", false);
    ASSERT_TRUE(FocusWindow::focus(field));
    ASSERT_TRUE(window->focusElsewhere());
    ZpumpMessages(3 * ZTextEditor::selectDelayMs);
    EXPECT_TRUE(field.getHighlightedRegion().isEmpty());

    field.ZsetSelectOnFocus(false);
    ASSERT_TRUE(FocusWindow::focus(field));
    ZpumpMessages(3 * ZTextEditor::selectDelayMs);
    EXPECT_TRUE(field.getHighlightedRegion().isEmpty()) << "select-on-focus turned off";
}

TEST_F(ZTableCellFocusTest, keysTypedBeforeTheSelectionCameAreKeptAndNotSelected)
{
    ZTextEditor field;
    window->place(field);
    field.setText("Gain", false);
    field.setCaretPosition(4);
    ASSERT_TRUE(FocusWindow::focus(field));
    // Typed through the window at once, as a quick user tabbing in and typing would.
    auto* peer = window->getPeer();
    ASSERT_NE(peer, nullptr);
    const auto type = [peer](juce::juce_wchar c)
    { return peer->handleKeyPress(juce::KeyPress((int) juce::CharacterFunctions::toUpperCase(c), {}, c)); };
    ASSERT_TRUE(type('L'));
    ZpumpMessages(3 * ZTextEditor::selectDelayMs);
    EXPECT_TRUE(field.getHighlightedRegion().isEmpty());
    ASSERT_TRUE(type('o'));
    EXPECT_EQ(field.getText(), "GainLo") << "the second key replaced a selection that came after the first";
}

TEST_F(ZTableCellFocusTest, aTextCellOffersItsTextWhenTheFocusLeaves)
{
    TableCellTestScreen screen;
    auto cell = makeTextCell(&screen);
    window->place(*cell);
    ASSERT_TRUE(FocusWindow::focusAndWaitForSelection(cell->ZgetEditor()));
    typeInto(cell->ZgetEditor(), "Left");
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(screen.asked, std::vector<std::string> { "text 3,2 Left" });
    EXPECT_EQ(cell->ZgetAcceptedText(), "Left");
}
