#include "model/ZObjectPropertySet.h"
#include "ZLogCapture.h"

#include <gtest/gtest.h>

TEST(ZObjectPropertySetTest, slotsCarryTheirPropertyIdsAndStartEmpty)
{
    ZObjectPropertySet properties;
    for (int id = 0; id < ZPropertyIds::count; ++id)
    {
        ASSERT_NE(properties.ZgetSlot(id), nullptr);
        EXPECT_EQ(properties.ZgetSlot(id)->ZgetPropertyID(), id);
        EXPECT_FALSE(properties.ZhasValue(id));
    }
    EXPECT_FALSE(properties.ZhasMultiple());
}

TEST(ZObjectPropertySetTest, disagreeingSelectionKeepsTheFirstValueAndShowsThePlaceholder)
{
    ZObjectPropertySet properties;
    properties.ZsetProperty(ZPropertyIds::name, false, "A");
    properties.ZsetProperty(ZPropertyIds::name, false, "B");
    properties.ZsetProperty(ZPropertyIds::name, false, "A");

    const auto* slot = properties.ZgetSlot(ZPropertyIds::name);
    EXPECT_TRUE(slot->ZisMultiple());
    EXPECT_FALSE(slot->ZisEqual());
    EXPECT_EQ(slot->ZgetValue().toString(), "A");
    EXPECT_EQ(slot->ZgetDisplayText(), "<-->");
    EXPECT_TRUE(properties.ZhasMultiple());
}

TEST(ZObjectPropertySetTest, agreeingSelectionShowsTheCommonValue)
{
    ZObjectPropertySet properties;
    properties.ZsetProperty(ZPropertyIds::x, false, 40);
    properties.ZsetProperty(ZPropertyIds::x, false, 40);

    const auto* slot = properties.ZgetSlot(ZPropertyIds::x);
    EXPECT_TRUE(slot->ZisMultiple());
    EXPECT_TRUE(slot->ZisEqual());
    EXPECT_EQ(slot->ZgetDisplayText(), "40");
}

TEST(ZObjectPropertySetTest, oneReadOnlyObjectMakesTheRowReadOnlyUntilCleared)
{
    ZObjectPropertySet properties;
    properties.ZsetProperty(ZPropertyIds::width, false, 10);
    properties.ZsetProperty(ZPropertyIds::width, true, 10);
    properties.ZsetProperty(ZPropertyIds::width, false, 10);
    EXPECT_TRUE(properties.ZgetSlot(ZPropertyIds::width)->ZisReadOnly());

    properties.Zclear();
    properties.ZsetProperty(ZPropertyIds::width, false, 10);
    EXPECT_FALSE(properties.ZgetSlot(ZPropertyIds::width)->ZisReadOnly());
}

TEST(ZObjectPropertySetTest, choicesOfASelectionAreTheOnesAllObjectsOfferInTheFirstOrder)
{
    ZObjectPropertySet properties;
    auto* slot = properties.ZgetSlot(30);
    slot->ZsetChoices({ "x", "y", "z" }, { 1, 2, 3 });
    slot->ZsetChoices({ "z", "x" }, { 9, 7 });

    EXPECT_EQ(slot->ZgetChoiceNames(), juce::StringArray({ "x", "z" }));
    EXPECT_EQ(slot->ZgetChoiceValues(), juce::Array<int>({ 1, 3 }));
}

TEST(ZObjectPropertySetTest, choiceNamesWithoutValuesGetZero)
{
    ZObjectPropertySet properties;
    auto* slot = properties.ZgetSlot(31);
    slot->ZsetChoices({ "a", "b", "c" }, { 5 });
    EXPECT_EQ(slot->ZgetChoiceValues(), juce::Array<int>({ 5, 0, 0 }));
}

TEST(ZObjectPropertySetTest, clearEmptiesEverySlotThoughStaleValuesRemain)
{
    ZObjectPropertySet properties;
    properties.ZsetProperty(ZPropertyIds::model, false, "M1");
    properties.ZsetProperty(ZPropertyIds::model, false, "M2");
    properties.ZgetSlot(ZPropertyIds::model)->ZsetChoices({ "a" }, { 1 });
    properties.ZgetSlot(ZPropertyIds::model)->ZsetRange(0, 10, 1);

    properties.Zclear();

    const auto* slot = properties.ZgetSlot(ZPropertyIds::model);
    EXPECT_FALSE(properties.ZhasValue(ZPropertyIds::model));
    EXPECT_FALSE(slot->ZisMultiple());
    EXPECT_FALSE(slot->ZhasChoices());
    EXPECT_TRUE(slot->ZgetChoiceNames().isEmpty());
    EXPECT_FALSE(slot->ZhasRange());
    EXPECT_EQ(slot->ZgetRangeMinimum(), 2147483647);
    EXPECT_EQ(slot->ZgetRangeMaximum(), -2147483647);
    EXPECT_FALSE(properties.ZhasMultiple());
    EXPECT_EQ(slot->ZgetValue().toString(), "M1");
    EXPECT_EQ(slot->ZgetDisplayText(), "");
}

TEST(ZObjectPropertySetTest, resettingASlotHidesARowTheBaseFilled)
{
    ZObjectPropertySet properties;
    properties.ZsetProperty(ZPropertyIds::componentId, true, 4);
    properties.ZgetSlot(ZPropertyIds::componentId)->Zreset();
    EXPECT_FALSE(properties.ZhasValue(ZPropertyIds::componentId));
}

TEST(ZObjectPropertySetTest, idsOutsideTheSetAreRefusedWithALogLine)
{
    ZLogCapture log;
    ZObjectPropertySet properties;

    for (const int id : { -1, 213, 100000, std::numeric_limits<int>::min() })
    {
        properties.ZsetProperty(id, false, 1);
        EXPECT_EQ(properties.ZgetSlot(id), nullptr);
        EXPECT_FALSE(properties.ZhasValue(id));
    }

    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "ZObjectPropertySet::ZsetProperty: Invalid property ID -1");
    EXPECT_FALSE(properties.ZhasMultiple());
}
