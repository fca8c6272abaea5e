#include "ZPropertyEditorTestSupport.h"
#include "app/ZColourNames.h"
#include "gui/ZBooleanComboBox.h"
#include "gui/ZColorComboBox.h"
#include "gui/ZNumberComboBox.h"
#include "gui/ZStringComboBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ZWidgetTest;

namespace
{
constexpr int comboPropertyID = 17;

const juce::StringArray fruitTexts { "Apple", "Pear", "Plum" };
const juce::Array<int> fruitIDs { 10, 20, 30 };

/** One box of each kind, fed as the property sheet feeds it, with two values of its list: `first`
    at position `firstPosition` and `second` at `secondPosition`, and the report each would make. */
struct ComboKind
{
    const char* name;
    std::function<std::unique_ptr<ZBaseComboBox>()> make;
    std::function<void(ZBaseComboBox&, int which)> setValue; // which: 1 first, 2 second
    int firstPosition, secondPosition;
    std::string firstReport, secondReport;
};

std::vector<ComboKind> comboKinds()
{
    return {
        { "string",
          []
          {
              auto box = std::make_unique<ZStringComboBox>();
              box->ZsetItems(fruitTexts, fruitIDs);
              return box;
          },
          [](ZBaseComboBox& box, int which)
          { dynamic_cast<ZStringComboBox&>(box).ZsetValueText(which == 1 ? "Pear" : "Plum"); },
          2, 3, "17:sPear", "17:sPlum" },
        { "number",
          []
          {
              auto box = std::make_unique<ZNumberComboBox>();
              box->ZsetItems(fruitTexts, fruitIDs);
              return box;
          },
          [](ZBaseComboBox& box, int which) { dynamic_cast<ZNumberComboBox&>(box).ZsetValue(which == 1 ? 20 : 30); }, 2,
          3, "17:i20", "17:i30" },
        { "boolean", [] { return std::make_unique<ZBooleanComboBox>(); },
          [](ZBaseComboBox& box, int which) { dynamic_cast<ZBooleanComboBox&>(box).ZsetValue(which == 1); }, 1, 2,
          "17:btrue", "17:bfalse" },
        { "colour", [] { return std::make_unique<ZColorComboBox>(); },
          [](ZBaseComboBox& box, int which)
          { dynamic_cast<ZColorComboBox&>(box).ZsetValueText(which == 1 ? "Red" : "Blue"); },
          114, 12, "17:sRed", "17:sBlue" },
    };
}

class ZPropertyComboBoxTest : public ::testing::Test
{
protected:
    ZBaseComboBox& hold(std::unique_ptr<ZBaseComboBox> box)
    {
        boxes.push_back(std::move(box));
        auto& held = *boxes.back();
        held.ZsetPropertyID(comboPropertyID);
        held.ZaddListener(&log);
        held.ZsetEnabled(true);
        held.ZsetBounds(0, 0, 240, 24);
        held.ZsetVisible(true);
        return held;
    }

    /** A user's pick: the box's own selection call with a notice, as its pop-up makes it. */
    static void pick(ZBaseComboBox& box, int position)
    {
        box.ZgetBox().setSelectedItemIndex(position, juce::sendNotificationAsync);
        settle();
    }

    static void feed(const ComboKind& kind, ZBaseComboBox& box, int which, bool mixed = false)
    {
        box.ZsetSelectionState(mixed, ! mixed);
        kind.setValue(box, which);
        settle();
    }

    std::vector<std::unique_ptr<ZBaseComboBox>> boxes;
    ReportLog log;
};
} // namespace

TEST_F(ZPropertyComboBoxTest, reportsOnlyAUsersPickOfAnotherItem)
{
    for (const auto& kind : comboKinds())
    {
        SCOPED_TRACE(kind.name);
        auto& box = hold(kind.make());
        feed(kind, box, 1);
        EXPECT_EQ(box.ZgetBox().getSelectedItemIndex(), kind.firstPosition);
        EXPECT_EQ(log.take(), Reports()) << "a value set from outside is no pick";

        pick(box, kind.secondPosition);
        EXPECT_EQ(log.take(), Reports({ kind.secondReport }));
        pick(box, kind.secondPosition);
        EXPECT_EQ(log.take(), Reports()) << "the same item again";
        pick(box, kind.firstPosition);
        EXPECT_EQ(log.take(), Reports({ kind.firstReport }));
    }
}

TEST_F(ZPropertyComboBoxTest, thePlaceholderCannotBePickedAndTheMixedStateReportsNothing)
{
    for (const auto& kind : comboKinds())
    {
        SCOPED_TRACE(kind.name);
        auto& box = hold(kind.make());
        auto& framework = box.ZgetBox();
        EXPECT_EQ(framework.getItemText(0), "<-->");
        EXPECT_EQ(framework.getItemId(0), -2147483647);
        EXPECT_FALSE(framework.isItemEnabled(-2147483647)) << "the pop-up offers it greyed out";

        feed(kind, box, 1);
        pick(box, 0);
        EXPECT_EQ(log.take(), Reports());

        box.ZshowMixedValue();
        settle();
        EXPECT_EQ(framework.getText(), "<-->");
        EXPECT_EQ(box.ZgetSelectedPosition(), 0);
        EXPECT_EQ(log.take(), Reports());

        feed(kind, box, 2, true);
        EXPECT_EQ(framework.getText(), "<-->") << "a mixed box shows no value";
        EXPECT_EQ(log.take(), Reports());
    }
}

TEST_F(ZPropertyComboBoxTest, pickingInAMixedBoxTheValueItLastHeldReportsIt)
{
    for (const auto& kind : comboKinds())
    {
        SCOPED_TRACE(kind.name);
        auto& box = hold(kind.make());
        feed(kind, box, 1); // the first selected object's value
        feed(kind, box, 1, true); // a second object differs
        pick(box, kind.firstPosition);
        EXPECT_EQ(log.take(), Reports({ kind.firstReport }));
        pick(box, kind.secondPosition);
        pick(box, kind.secondPosition);
        EXPECT_EQ(log.take(), Reports({ kind.secondReport })) << "settled after the report";
    }
}

TEST_F(ZPropertyComboBoxTest, aValueOutsideTheListShowsThePlaceholderOnlyInTheStringBox)
{
    struct Case
    {
        const char* name;
        ComboKind kind;
        std::function<void(ZBaseComboBox&)> setUnknown;
        const char* shown;
    };
    const auto kinds = comboKinds();
    const Case cases[] = {
        { "string box", kinds[0], [](ZBaseComboBox& b) { dynamic_cast<ZStringComboBox&>(b).ZsetValueText("Quince"); },
          "<-->" },
        { "string box, other case", kinds[0],
          [](ZBaseComboBox& b) { dynamic_cast<ZStringComboBox&>(b).ZsetValueText("plum"); }, "<-->" },
        { "number box", kinds[1], [](ZBaseComboBox& b) { dynamic_cast<ZNumberComboBox&>(b).ZsetValue(99); }, "Pear" },
        { "colour box", kinds[3], [](ZBaseComboBox& b) { dynamic_cast<ZColorComboBox&>(b).ZsetValueText("Reddish"); },
          "Red" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& box = hold(c.kind.make());
        feed(c.kind, box, 1);
        c.setUnknown(box);
        settle();
        EXPECT_EQ(box.ZgetBox().getText(), c.shown);
        EXPECT_EQ(log.take(), Reports());
    }
}

TEST_F(ZPropertyComboBoxTest, colourNamesMatchWithoutCaseAndDefaultIsReportedAsItsName)
{
    auto& box = dynamic_cast<ZColorComboBox&>(hold(std::make_unique<ZColorComboBox>()));
    box.ZsetValueText("red");
    settle();
    EXPECT_EQ(box.ZgetBox().getText(), "Red");
    box.ZsetValueText("DARKGREY");
    settle();
    EXPECT_EQ(box.ZgetBox().getText(), "DarkGrey");

    pick(box, 1);
    EXPECT_EQ(log.take(), Reports({ "17:sDEFAULT" }));
    pick(box, 2);
    EXPECT_EQ(log.take(), Reports({ "17:sTransparentBlack" }));
}

TEST_F(ZPropertyComboBoxTest, equalItemsKeepTheSelectionAndOthersClearIt)
{
    auto& box = dynamic_cast<ZStringComboBox&>(hold(std::make_unique<ZStringComboBox>()));
    box.ZsetItems(fruitTexts, fruitIDs);
    box.ZsetValueText("Plum");
    settle();
    EXPECT_EQ(box.ZgetBox().getText(), "Plum");

    box.ZsetItems(juce::StringArray(fruitTexts), juce::Array<int>(fruitIDs));
    settle();
    EXPECT_EQ(box.ZgetBox().getText(), "Plum");
    EXPECT_EQ(box.ZgetSelectedPosition(), 3);

    struct Change
    {
        const char* name;
        juce::StringArray texts;
        juce::Array<int> ids;
    };
    const Change changes[] = {
        { "another id", fruitTexts, { 10, 20, 31 } },
        { "another text", { "Apple", "Pear", "plum" }, fruitIDs },
        { "one more item", { "Apple", "Pear", "Plum", "Fig" }, { 10, 20, 30, 40 } },
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.name);
        box.ZsetItems(fruitTexts, fruitIDs);
        box.ZsetValueText("Plum");
        settle();
        box.ZsetItems(change.texts, change.ids);
        settle();
        EXPECT_EQ(box.ZgetBox().getText(), "");
        EXPECT_EQ(box.ZgetSelectedPosition(), 0);
        EXPECT_EQ(box.ZgetBox().getNumItems(), change.texts.size() + 1);
        box.ZsetValueText("Plum"); // the value setter that follows shows it again
        settle();
        EXPECT_EQ(box.ZgetBox().getText(), change.texts.contains("Plum") ? "Plum" : "<-->");
    }
    EXPECT_EQ(log.take(), Reports());
}

TEST_F(ZPropertyComboBoxTest, repeatedZeroOrMissingIdsNeitherShiftNorMergeTheItems)
{
    // The framework's box knows items by id: two items of id 5 would show the first for either,
    // and an item of id 0 would not be there at all, shifting the positions after it.
    auto& box = dynamic_cast<ZNumberComboBox&>(hold(std::make_unique<ZNumberComboBox>()));
    box.ZsetItems({ "Five", "Also five", "Zero", "Seven", "No id" }, { 5, 5, 0, 7 });
    ASSERT_EQ(box.ZgetBox().getNumItems(), 6);

    const struct
    {
        int position;
        const char* shown;
    } picks[] = { { 2, "Also five" }, { 4, "Seven" }, { 3, "Zero" }, { 5, "No id" }, { 1, "Five" } };
    for (const auto& p : picks)
    {
        pick(box, p.position);
        EXPECT_EQ(box.ZgetBox().getText(), p.shown);
    }
    // "No id" stands for 0, as "Zero" did just before it.
    EXPECT_EQ(log.take(), Reports({ "17:i5", "17:i7", "17:i0", "17:i5" }));
}

TEST_F(ZPropertyComboBoxTest, aNewBooleanBoxShowsFalseAndReportsEachPick)
{
    auto& box = hold(std::make_unique<ZBooleanComboBox>());
    settle();
    EXPECT_EQ(box.ZgetBox().getText(), "False");
    EXPECT_EQ(box.ZgetItemIDs(), juce::Array<int>({ 1, 2 }));
    pick(box, 1);
    pick(box, 2);
    EXPECT_EQ(log.take(), Reports({ "17:btrue", "17:bfalse" }));
}

TEST_F(ZPropertyComboBoxTest, enabledAndDisabledBoxesShowTheirBackgrounds)
{
    if (! ZhasDisplay())
        GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    auto& box = hold(std::make_unique<ZStringComboBox>()); // nothing selected: no text in the way
    juce::LookAndFeel_V4 look;
    box.ZgetBox().setLookAndFeel(&look);
    for (const bool enabled : { false, true })
    {
        box.ZsetEnabled(enabled);
        EXPECT_EQ(pixelOf(box.ZgetBox(), 60, 12), juce::Colour(enabled ? 0xFFEDEDEDu : 0xFF9A9A9Au))
            << (enabled ? "enabled" : "disabled");
        EXPECT_EQ(box.ZgetBox().isEnabled(), enabled);
    }
    box.ZgetBox().setLookAndFeel(nullptr);
}

TEST(ZColorComboBox, offersTheColourTableWithTheFrameworksSwatchesBuiltOnce)
{
    const auto& list = ZColorComboBox::ZgetColourList();
    EXPECT_EQ(&list, &ZColorComboBox::ZgetColourList());
    ASSERT_EQ(list.texts.size(), ZNUM_COLOUR_NAMES);

    ZColorComboBox box;
    auto& framework = box.ZgetBox();
    ASSERT_EQ(framework.getNumItems(), ZNUM_COLOUR_NAMES + 1);
    int row = 0;
    for (juce::PopupMenu::MenuItemIterator it(*framework.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        if (item.itemID == ZBaseComboBox::placeholderID)
            continue;
        SCOPED_TRACE(ZgetColourName(row));
        EXPECT_EQ(item.text, ZgetColourName(row));
        EXPECT_EQ(item.itemID, row + 1);
        EXPECT_EQ(box.ZgetItemIDs()[row], row + 1);
        const auto* swatch = dynamic_cast<const ZColourThumb*>(item.image.get());
        ASSERT_NE(swatch, nullptr);
        EXPECT_NE(swatch, list.images[(size_t) row].get()) << "each box owns its copies";
        const auto expected = juce::Colours::findColourForName(ZgetColourName(row), juce::Colour(0xFF000000));
        EXPECT_EQ(swatch->ZgetColour(), expected);
        EXPECT_EQ(swatch->getFill().colour, expected);
        EXPECT_EQ(swatch->getRectangle().topRight, juce::Point<float>(350.0f, 0.0f));
        EXPECT_EQ(swatch->getRectangle().bottomLeft, juce::Point<float>(0.0f, 150.0f));
        ++row;
    }
    EXPECT_EQ(row, ZNUM_COLOUR_NAMES);

    EXPECT_EQ(ZColourThumb::ZcolourOfName("DEFAULT"), juce::Colour(0xFF000000));
    EXPECT_EQ(ZColourThumb::ZcolourOfName("TransparentBlack"), juce::Colour(0xFF000000));
    EXPECT_EQ(ZColourThumb::ZcolourOfName("DarkGrey"), juce::Colour(0xFF555555))
        << "the framework's value, not the CSS one";
}
