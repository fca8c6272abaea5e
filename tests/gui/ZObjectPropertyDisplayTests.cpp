#include "ZObjectPropertyDisplayTestSupport.h"
#include "ZPropertyEditorTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "gui/ZBaseActionList.h"
#include "gui/ZBasePercentageBar.h"
#include "gui/ZBooleanCheckBox.h"
#include "gui/ZGUIIO.h"
#include "gui/ZGUILink.h"
#include "gui/ZInt32InputTextBox.h"
#include "gui/ZNumberComboBox.h"
#include "gui/ZStringInputTextBox.h"
#include "model/ZIO.h"
#include "model/ZLogCapture.h"
#include "model/ZUndoableContainer.h"
#include "panels/ZControlDialComponent.h"
#include "text/ZTextLookup.h"

#include "../model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZSheetTest;

namespace
{
constexpr int xRow = 3, yRow = 4, nameRow = 1, idRow = 0;
constexpr int descriptionRow = 138; // text, one object only
constexpr int checkRow = 142; // check box
constexpr int percentRow = 61; // percentage bar
constexpr int controlListRow = 19; // action list
constexpr int masterTimeoutRow = 175;
constexpr int documentTitleRow = 156;
constexpr int pointLabelRow = 73;

ZInt32InputTextBox& int32Box(ZObjectPropertyDisplay& sheet, int id)
{
    return *static_cast<ZInt32InputTextBox*>(sheet.ZgetBox(id));
}

ZStringInputTextBox& textBox(ZObjectPropertyDisplay& sheet, int id)
{
    return *static_cast<ZStringInputTextBox*>(sheet.ZgetBox(id));
}

/** Types into a text box's field and presses Return, as the widget tests do (the field's own key
    handler, no keyboard focus needed). */
void typeAndCommit(ZBaseInputTextBox& box, const juce::String& text)
{
    auto& field = box.ZgetEditor();
    field.selectAll();
    ZWidgetTest::typeInto(field, text);
    ZWidgetTest::press(field, juce::KeyPress::returnKey);
}

/** The user picks the combo box item at the position (0 is the placeholder). */
void pick(ZBaseComboBox& box, int position)
{
    box.ZgetBox().setSelectedItemIndex(position, juce::sendNotificationAsync);
    ZWidgetTest::settle();
}

juce::Array<ZGUIComponent*> viewsOf(std::initializer_list<ZGUIComponent*> views)
{
    juce::Array<ZGUIComponent*> array;
    for (auto* view : views)
        array.add(view);
    return array;
}

class ZObjectPropertyDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 320, 380));
        sheet = std::make_unique<ZObjectPropertyDisplay>();
        window->place(*sheet);
        sheet->ZsetDisplaySize(300, 2000);
    }

    void TearDown() override
    {
        sheet.reset();
        window.reset();
    }

    void showViews(ZUndoableContainer* undo, std::initializer_list<ZGUIComponent*> views)
    {
        sheet->ZshowComponentProperties(undo, viewsOf(views), true, true);
        ZWidgetTest::settle();
    }

    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<ZObjectPropertyDisplay> sheet;
};
} // namespace

//==============================================================================
TEST_F(ZObjectPropertyDisplayTest, makesEveryBoxAndLabelOnceAndNoneAfterwards)
{
    const int children = sheet->getNumChildComponents();
    EXPECT_EQ(sheet->ZgetNumBoxes(), 216);
    EXPECT_EQ(children, 213 + 213); // the boxes of the kinds no id uses stay out of the sheet

    RowsView one({ { xRow, 10 }, { controlListRow, juce::Array<juce::var> { "a", "b" } }, { checkRow, true } });
    RowsView two({ { xRow, 20 }, { percentRow, 50.0 } });
    showViews(nullptr, { &one, &two });
    ZWidgetTest::typeInto(int32Box(*sheet, xRow).ZgetEditor(), "5");
    showViews(nullptr, { &two });
    EXPECT_EQ(sheet->getNumChildComponents(), children);
    for (int id = 0; id < ZPropertyIds::count; ++id)
        EXPECT_EQ(sheet->ZgetBox(id)->ZgetPropertyID(), id);
}

TEST_F(ZObjectPropertyDisplayTest, givesBoxesTheirFixedListsLevelsAndKeepLastFlagAndLabelsTheirTips)
{
    const auto& dialTypes = ZPropertyIdentifiers::ZgetChoiceList(4);
    auto& dialTypeBox = *static_cast<ZBaseComboBox*>(sheet->ZgetBox(86));
    EXPECT_EQ(dialTypeBox.ZgetItemTexts(), dialTypes.names);
    EXPECT_EQ(dialTypeBox.ZgetItemIDs(), dialTypes.values);

    auto* x = sheet->ZgetLabel(xRow);
    EXPECT_EQ(x->getTooltip(), ZgetStatusText(46));
    EXPECT_EQ(x->getText(), ZgetUIText(116));
    EXPECT_EQ(x->findColour(juce::Label::textColourId), juce::Colour(ZObjectPropertyDisplay::labelColour));
    EXPECT_TRUE(x->getJustificationType().testFlags(juce::Justification::right));
    EXPECT_TRUE(sheet->ZgetLabel(54)->getTooltip().isEmpty());

    struct Case
    {
        double percent;
        juce::uint32 colour;
    };
    for (const auto& c :
         { Case { 80.0, ZBasePercentageBar::normalColour }, Case { 95.5, ZBasePercentageBar::warningColour },
           Case { 99.95, ZBasePercentageBar::alarmColour } })
    {
        RowsView view({ { percentRow, c.percent }, { controlListRow, juce::Array<juce::var> { "only" } } });
        showViews(nullptr, { &view });
        auto& bar = static_cast<ZBasePercentageBar*>(sheet->ZgetBox(percentRow))->ZgetBar();
        EXPECT_EQ(bar.findColour(juce::ProgressBar::foregroundColourId), juce::Colour(c.colour)) << c.percent;
    }
    auto& list = *static_cast<ZBaseActionList*>(sheet->ZgetBox(controlListRow));
    ASSERT_EQ(list.ZgetEntryCount(), 1);
    EXPECT_FALSE(list.ZgetDeleteButton(0).isEnabled());
}

TEST_F(ZObjectPropertyDisplayTest, twoModulesWithDifferentXShowTheMixedTextAndAnEditMovesBothInOneUndoStep)
{
    SheetScene scene;
    auto* first = scene.addModule("First", 40);
    auto* second = scene.addModule("Second", 300);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    scene.showModules(*sheet);
    ZWidgetTest::settle();

    EXPECT_EQ(int32Box(*sheet, xRow).ZgetEditor().getText(), "<-->");
    EXPECT_EQ(int32Box(*sheet, yRow).ZgetEditor().getText(), "40");
    EXPECT_TRUE(sheet->ZisSlotShown(nameRow));
    EXPECT_EQ(textBox(*sheet, nameRow).ZgetEditor().getText(), "<-->");

    const int undoEntries = scene.schematic->ZgetUndoBufferSize();
    typeAndCommit(int32Box(*sheet, xRow), "150");
    EXPECT_EQ(scene.modules[0]->ZgetX(), 150);
    EXPECT_EQ(scene.modules[1]->ZgetX(), 150);
    EXPECT_EQ(int32Box(*sheet, xRow).ZgetEditor().getText(), "150");
    EXPECT_FALSE(scene.schematic->ZisGroupOpen());
    EXPECT_EQ(scene.schematic->ZgetUndoBufferSize(), undoEntries + 3); // a marker and two snapshots

    scene.schematic->ZperformUndoAction();
    EXPECT_EQ(scene.modules[0]->ZgetX(), 40);
    EXPECT_EQ(scene.modules[1]->ZgetX(), 300);
}

TEST_F(ZObjectPropertyDisplayTest, mergesTheRowsOfSeveralObjectsAsTheirFlagsSay)
{
    RowsView one({ { xRow, 10 },
                   { descriptionRow, "mine" },
                   { checkRow, true },
                   { percentRow, 40.0 },
                   { yRow, 7 },
                   { nameRow, "Fixed", true } });
    RowsView two(
        { { xRow, 20 }, { descriptionRow, "yours" }, { checkRow, false }, { percentRow, 95.5 }, { nameRow, "Fixed" } });
    showViews(nullptr, { &one, &two });

    // Different values: the mixed text; a check box and a bar show the first object's value.
    EXPECT_EQ(int32Box(*sheet, xRow).ZgetEditor().getText(), "<-->");
    auto& check = *static_cast<ZBooleanCheckBox*>(sheet->ZgetBox(checkRow));
    EXPECT_TRUE(check.ZgetButton().getToggleState());
    EXPECT_EQ(static_cast<ZBasePercentageBar*>(sheet->ZgetBox(percentRow))->ZgetText(), "40.00%");

    // One object only: disabled for two; read-only for one of them: disabled for all.
    EXPECT_FALSE(textBox(*sheet, descriptionRow).ZgetEditor().isEnabled());
    EXPECT_FALSE(textBox(*sheet, nameRow).ZgetEditor().isEnabled());
    EXPECT_TRUE(int32Box(*sheet, xRow).ZgetEditor().isEnabled());

    // Reported by one object only: shown, editable, and the edit reaches both.
    auto& y = int32Box(*sheet, yRow);
    EXPECT_TRUE(sheet->ZisSlotShown(yRow));
    EXPECT_EQ(y.ZgetEditor().getText(), "7");
    EXPECT_TRUE(y.ZgetEditor().isEnabled());
    typeAndCommit(y, "30");
    ASSERT_EQ(one.edits.size(), 1u);
    ASSERT_EQ(two.edits.size(), 1u);
    EXPECT_EQ(two.edits[0], std::make_pair(yRow, juce::var(30)));

    // A single object: the one-object row is editable.
    showViews(nullptr, { &one });
    EXPECT_TRUE(textBox(*sheet, descriptionRow).ZgetEditor().isEnabled());
}

TEST_F(ZObjectPropertyDisplayTest, aClickOnTheCheckBoxThroughTheWindowAppliesTheStateToEveryObject)
{
    RowsView one({ { checkRow, false } }), two({ { checkRow, false } });
    showViews(nullptr, { &one, &two });
    auto& check = static_cast<ZBooleanCheckBox*>(sheet->ZgetBox(checkRow))->ZgetButton();
    ASSERT_TRUE(check.isShowing());
    window->click(check, { 8, check.getHeight() / 2 });
    EXPECT_EQ(one.valueOf(checkRow), juce::var(true));
    EXPECT_EQ(two.valueOf(checkRow), juce::var(true));
    EXPECT_TRUE(check.getToggleState());
}

TEST_F(ZObjectPropertyDisplayTest, nothingSelectedShowsTheDocumentsRowsAndAnEditOfThemRecordsNoUndoEntry)
{
    SheetScene scene;
    scene.addModule("First", 40);
    sheet->ZshowDisplayProperties(scene.schematic.get(), scene.editor.get(), true, true);
    ZWidgetTest::settle();

    EXPECT_TRUE(sheet->ZisSlotShown(documentTitleRow));
    EXPECT_FALSE(sheet->ZisSlotShown(xRow));
    const int undoEntries = scene.schematic->ZgetUndoBufferSize();
    typeAndCommit(textBox(*sheet, documentTitleRow), "Hall A");
    EXPECT_EQ(scene.schematic->ZgetDocumentTitle(), "Hall A");
    EXPECT_EQ(textBox(*sheet, documentTitleRow).ZgetEditor().getText(), "Hall A");
    EXPECT_EQ(scene.schematic->ZgetUndoBufferSize(), undoEntries);
    EXPECT_FALSE(scene.schematic->ZisGroupOpen());
}

TEST_F(ZObjectPropertyDisplayTest, anEditOfAPointIsUndoneThroughASnapshotOfItsBlock)
{
    SheetScene scene;
    auto* block = scene.addModule("First", 40);
    ASSERT_NE(block, nullptr);
    auto* point = block->ZgetOutputPoint(0);
    ASSERT_NE(point, nullptr);
    juce::Array<ZGUIIO*> points;
    points.add(point);
    sheet->ZshowIOProperties(scene.schematic.get(), points, true, true);
    ZWidgetTest::settle();
    ASSERT_TRUE(sheet->ZisSlotShown(pointLabelRow));

    const int undoEntries = scene.schematic->ZgetUndoBufferSize();
    typeAndCommit(textBox(*sheet, pointLabelRow), "Left");
    auto* model = dynamic_cast<ZIO*>(point->ZgetDataModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->ZgetUserLabel(), "Left");
    ASSERT_EQ(scene.schematic->ZgetUndoBufferSize(), undoEntries + 2);
    const auto& snapshot = scene.schematic->ZgetUndoEntry(undoEntries + 1);
    EXPECT_EQ(snapshot.type, ZUndoEntry::modify);
    EXPECT_EQ(snapshot.object->ZgetCompID(), scene.modules[0]->ZgetCompID());
}

TEST_F(ZObjectPropertyDisplayTest, linksShowTheirLabelRows)
{
    SheetScene scene;
    auto* from = scene.addModule("From", 40);
    scene.addModule("To", 300);
    ASSERT_NE(ZModelTest::connect(*scene.modules[0], 0, *scene.modules[1], 0), nullptr);
    auto* point = from->ZgetOutputPoint(0);
    ASSERT_TRUE(point != nullptr && point->ZgetNumOutputLinks() == 1);
    juce::Array<ZGUILink*> links;
    links.add(point->ZgetOutputLink(0));
    sheet->ZshowLinkProperties(scene.schematic.get(), links, true, true);
    ZWidgetTest::settle();
    for (const int row : { 35, 36, 37 })
        EXPECT_TRUE(sheet->ZisSlotShown(row)) << row;
    EXPECT_TRUE(sheet->ZisGroupShown(21));
}

//==============================================================================
TEST_F(ZObjectPropertyDisplayTest, laysOutRowsByGroupAndIdWithLabelsSizedByTheWidth)
{
    struct Case
    {
        int width, labelWidth, boxX;
    };
    const Case cases[] = { { 150, 82, 87 }, { 200, 82, 87 }, { 240, 96, 101 }, { 312, 120, 125 }, { 600, 120, 125 } };
    RowsView view({ { 6, 4 }, { xRow, 1 }, { 5, 3 }, { yRow, 2 }, { idRow, 9 } });
    showViews(nullptr, { &view });
    for (const auto& c : cases)
    {
        sheet->ZsetDisplaySize(c.width, 2000);
        EXPECT_EQ(sheet->ZgetLabel(xRow)->getWidth(), c.labelWidth) << c.width;
        EXPECT_EQ(sheet->ZgetBox(xRow)->ZgetBounds().getX(), c.boxX) << c.width;
        EXPECT_EQ(sheet->ZgetBox(xRow)->ZgetBounds().getRight(), juce::jmax(c.width, 200) - 12 - 10) << c.width;
    }

    // Group 0 (id 0) from y 20, the empty group 1 takes no space, group 2 in ascending ids.
    EXPECT_EQ(sheet->ZgetRowY(idRow), 20);
    EXPECT_EQ(sheet->ZgetRowY(xRow), 20 + 20 + 30);
    EXPECT_EQ(sheet->ZgetRowY(yRow), 90);
    EXPECT_EQ(sheet->ZgetRowY(5), 110);
    EXPECT_EQ(sheet->ZgetRowY(6), 130);
    EXPECT_EQ(sheet->ZgetRowY(nameRow), -1);
    EXPECT_EQ(sheet->ZgetGroupHeight(2), 80);
    EXPECT_EQ(sheet->getHeight(), 150 + 30 - 22);

    // Taller than what is seen: room for the scroll bar.
    sheet->ZsetDisplaySize(300, 100);
    EXPECT_EQ(sheet->getWidth(), 288);
    sheet->ZsetDisplaySize(300, 158);
    EXPECT_EQ(sheet->getWidth(), 300);
}

TEST_F(ZObjectPropertyDisplayTest, anActionListRowIsAsHighAsItsEntries)
{
    struct Case
    {
        juce::var entries;
        int height;
    };
    juce::Array<juce::var> three { "a", "b", "c" }, many;
    for (int i = 0; i < 40; ++i)
        many.add("entry " + juce::String(i));
    const Case cases[] = {
        { three, 123 }, { juce::Array<juce::var>(), 18 }, { juce::var(), 18 }, { many, 18 + 35 * 32 }
    };
    for (const auto& c : cases)
    {
        RowsView view({ { controlListRow, c.entries } });
        showViews(nullptr, { &view });
        EXPECT_EQ(sheet->ZgetRowHeight(controlListRow), c.height);
        EXPECT_EQ(sheet->ZgetBox(controlListRow)->ZgetBounds(), juce::Rectangle<int>(10, 20, 268, c.height));
    }
}

TEST_F(ZObjectPropertyDisplayTest, theTimeoutListWritesThirtyMinutesAndKeepsAStoredTwentyMinutes)
{
    RowsView view({ { masterTimeoutRow, 60000 }, { xRow, 1 } });
    showViews(nullptr, { &view });
    auto& box = *static_cast<ZNumberComboBox*>(sheet->ZgetBox(masterTimeoutRow));
    EXPECT_FALSE(box.ZgetItemTexts().contains("20 mins"));
    const int thirty = box.ZgetItemTexts().indexOf("30 mins");
    ASSERT_GE(thirty, 0);
    pick(box, thirty + 1);
    EXPECT_EQ(view.valueOf(masterTimeoutRow), juce::var(1800000));

    RowsView old({ { masterTimeoutRow, 1200000 }, { xRow, 1 } });
    showViews(nullptr, { &old });
    EXPECT_EQ(box.ZgetItemTexts()[box.ZgetSelectedPosition() - 1], "20 mins");
    EXPECT_EQ(box.ZgetItemTexts().indexOf("20 mins"), box.ZgetItemTexts().indexOf("10 mins") + 1);
    typeAndCommit(int32Box(*sheet, xRow), "5");
    EXPECT_EQ(old.valueOf(masterTimeoutRow), juce::var(1200000));
    EXPECT_EQ(box.ZgetItemTexts()[box.ZgetSelectedPosition() - 1], "20 mins");
}

TEST_F(ZObjectPropertyDisplayTest, aNumberComboKeepsItsItemForAValueNotAmongItsChoices)
{
    const juce::StringArray names { "One", "Two" };
    const juce::Array<int> values { 1, 2 };
    RowsView first({ { 10, 2, false, names, values } });
    showViews(nullptr, { &first });
    auto& box = *static_cast<ZNumberComboBox*>(sheet->ZgetBox(10));
    EXPECT_EQ(box.ZgetSelectedPosition(), 2);
    RowsView unknown({ { 10, 7, false, names, values } });
    showViews(nullptr, { &unknown });
    EXPECT_EQ(box.ZgetSelectedPosition(), 2);
}

//==============================================================================
TEST_F(ZObjectPropertyDisplayTest, aViewDeletedWhileShownIsNeverTouchedByALaterEdit)
{
    SheetScene scene;
    scene.addModule("First", 40);
    scene.addModule("Second", 300);
    scene.showModules(*sheet);
    ZWidgetTest::settle();
    scene.deleteView(0);

    typeAndCommit(int32Box(*sheet, xRow), "500");
    EXPECT_EQ(scene.modules[0]->ZgetX(), 40);
    EXPECT_EQ(scene.modules[1]->ZgetX(), 500);
    EXPECT_FALSE(scene.schematic->ZisGroupOpen());

    // With every view gone, an edit touches neither them nor the undo container.
    scene.deleteView(1);
    const int undoEntries = scene.schematic->ZgetUndoBufferSize();
    typeAndCommit(int32Box(*sheet, xRow), "600");
    EXPECT_EQ(scene.schematic->ZgetUndoBufferSize(), undoEntries);
}

TEST_F(ZObjectPropertyDisplayTest, aSelectionChangedFromInsideAnEditLeavesTheEditOnTheFirstSourceAndTheGroupClosed)
{
    auto undo = ZSchematicTest::makeEmptySchematic(1, 1);
    RowsView one({ { xRow, 1 } }), two({ { xRow, 2 } }), other({ { xRow, 3 }, { nameRow, "Other" } });
    one.duringEdit = [&]
    {
        EXPECT_TRUE(undo->ZisGroupOpen());
        sheet->ZshowComponentProperties(undo.get(), viewsOf({ &other }), true, true);
    };
    showViews(undo.get(), { &one, &two });
    typeAndCommit(int32Box(*sheet, xRow), "9");

    EXPECT_EQ(one.valueOf(xRow), juce::var(9));
    EXPECT_EQ(two.valueOf(xRow), juce::var(9));
    EXPECT_TRUE(other.edits.empty());
    EXPECT_FALSE(undo->ZisGroupOpen());
    EXPECT_TRUE(sheet->ZisSlotShown(nameRow));
    EXPECT_EQ(int32Box(*sheet, xRow).ZgetEditor().getText(), "3");
}

TEST_F(ZObjectPropertyDisplayTest, aSheetDeletedFromInsideAnEditClosesTheGroupAndGoesQuietly)
{
    auto undo = ZSchematicTest::makeEmptySchematic(1, 1);
    RowsView one({ { xRow, 1 } }), two({ { xRow, 2 } });
    one.duringEdit = [&] { sheet.reset(); };
    showViews(undo.get(), { &one, &two });
    auto& field = int32Box(*sheet, xRow).ZgetEditor();
    field.selectAll();
    ZWidgetTest::typeInto(field, "9");
    ZWidgetTest::press(field, juce::KeyPress::returnKey);

    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(two.valueOf(xRow), juce::var(9));
    EXPECT_FALSE(undo->ZisGroupOpen());
}

//==============================================================================
TEST_F(ZObjectPropertyDisplayTest, paintsTheBackgroundBetweenGroupsAndTheFramesAtTheirOffsets)
{
    RowsView view({ { idRow, 9 }, { xRow, 1 } });
    showViews(nullptr, { &view });
    // Group 0: one row, 20 high; its frame from y 3, 44 high; group 2's frame from y 53.
    const auto image = sheet->createComponentSnapshot(sheet->getLocalBounds(), true, 1.0f);
    const auto close = [](juce::Colour c, juce::uint32 argb)
    {
        const juce::Colour want(argb);
        return std::abs(c.getRed() - want.getRed()) <= 2 && std::abs(c.getGreen() - want.getGreen()) <= 2
            && std::abs(c.getBlue() - want.getBlue()) <= 2;
    };
    const int midX = 200;
    EXPECT_TRUE(close(image.getPixelAt(midX, 3), ZObjectPropertyDisplay::frameColour))
        << image.getPixelAt(midX, 3).toString();
    EXPECT_TRUE(close(image.getPixelAt(midX, 47), ZObjectPropertyDisplay::frameColour));
    EXPECT_TRUE(close(image.getPixelAt(midX, 50), ZObjectPropertyDisplay::backgroundColour))
        << image.getPixelAt(midX, 50).toString();
    EXPECT_TRUE(close(image.getPixelAt(midX, 53), ZObjectPropertyDisplay::frameColour));
    EXPECT_TRUE(close(image.getPixelAt(5, 30), ZObjectPropertyDisplay::frameColour));
    EXPECT_TRUE(close(image.getPixelAt(2, 30), ZObjectPropertyDisplay::backgroundColour));
}

TEST_F(ZObjectPropertyDisplayTest, writesSnapshotsOfAModuleAControlAndALinkSheetForAPersonToLookAt)
{
    // As the program draws it: with its own look-and-feel, made before the sheet that uses it.
    ZApplicationLookAndFeels looks;
    looks.Zinstall();
    ZObjectPropertyDisplay drawn;
    window->removeChildComponent(sheet.get());
    window->place(drawn);
    drawn.ZsetDisplaySize(300, 2000);

    SheetScene scene;
    auto* from = scene.addModule("Gain", 40);
    scene.addModule("Level", 300);
    ASSERT_NE(ZModelTest::connect(*scene.modules[0], 0, *scene.modules[1], 0), nullptr);
    drawn.ZshowComponentProperties(scene.schematic.get(), viewsOf({ scene.views[0].get() }), true, true);
    ZWidgetTest::settle();
    EXPECT_GT(drawn.getHeight(), 100);
    ZWindowTest::Window::writeSnapshot(drawn, "property-sheet-dsp-module");

    juce::Array<ZGUILink*> links;
    links.add(from->ZgetOutputPoint(0)->ZgetOutputLink(0));
    drawn.ZshowLinkProperties(scene.schematic.get(), links, true, true);
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(drawn, "property-sheet-link");

    auto dial = ZModelTest::make<ZControlDialComponent>(112000);
    ASSERT_NE(dial, nullptr);
    ZGUITest::TestView dialView(dial.get());
    drawn.ZshowComponentProperties(nullptr, viewsOf({ &dialView }), true, true);
    ZWidgetTest::settle();
    EXPECT_TRUE(drawn.ZisGroupShown(12)); // the control's appearance and function
    ZWindowTest::Window::writeSnapshot(drawn, "property-sheet-dial-control");
    window->removeChildComponent(&drawn);
}

//==============================================================================
namespace
{
/** The sheet with the display's keyboard focus: keys typed through the window reach its boxes. */
class ZObjectPropertyDisplayFocusTest : public ZObjectPropertyDisplayTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZObjectPropertyDisplayTest::SetUp();
    }
};
} // namespace

TEST_F(ZObjectPropertyDisplayFocusTest, aValueTypedIntoTheXBoxThroughTheWindowMovesBothModulesAndOneUndoPutsThemBack)
{
    SheetScene scene;
    scene.addModule("First", 40);
    scene.addModule("Second", 300);
    scene.showModules(*sheet);
    ZWidgetTest::settle();

    auto& field = int32Box(*sheet, xRow).ZgetEditor();
    ASSERT_EQ(field.getText(), "<-->");
    window->click(field, { 10, field.getHeight() / 2 });
    ASSERT_TRUE(ZWidgetTest::FocusWindow::focusAndWaitForSelection(field));
    window->typeText("150");
    window->pressKey(juce::KeyPress::returnKey);

    EXPECT_EQ(scene.modules[0]->ZgetX(), 150);
    EXPECT_EQ(scene.modules[1]->ZgetX(), 150);
    EXPECT_FALSE(scene.schematic->ZisGroupOpen());
    scene.schematic->ZperformUndoAction();
    EXPECT_EQ(scene.modules[0]->ZgetX(), 40);
    EXPECT_EQ(scene.modules[1]->ZgetX(), 300);
}
