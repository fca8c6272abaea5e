#include "gui/ZPropertyIdentifiers.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
using Kind = ZPropertyEditorKind;

bool isComboKind(Kind kind)
{
    return kind == Kind::numberCombo || kind == Kind::stringCombo;
}
} // namespace

TEST(ZPropertyIdentifiers, everyKindOwnsABoxForEachOfItsIdsAndTheUnusedKindsOneEach)
{
    std::map<int, int> idsOfKind;
    for (int id = 0; id < ZPropertyIdentifiers::idCount; ++id)
        ++idsOfKind[static_cast<int>(ZPropertyIdentifiers::ZgetIdentifier(id).kind)];

    int boxes = 0;
    for (int kind = 0; kind < ZPropertyIdentifiers::kindCount; ++kind)
    {
        const auto& row = ZPropertyIdentifiers::ZgetKind(kind);
        const bool unused = kind == 3 || kind == 9 || kind == 10;
        EXPECT_EQ(row.boxes, unused ? 1 : idsOfKind[kind]) << row.name;
        EXPECT_EQ(idsOfKind[kind] == 0, unused) << row.name;
        boxes += row.boxes;
    }
    EXPECT_EQ(boxes, 216);
    EXPECT_EQ(ZPropertyIdentifiers::ZgetKind(16).boxes, 0);
    EXPECT_EQ(ZPropertyIdentifiers::ZgetKind(-1).boxes, 0);
}

TEST(ZPropertyIdentifiers, everyIdHasAGroupAndEveryComboEitherAListOrTheObjectsChoices)
{
    std::set<int> groupsUsed, listsUsed;
    for (int id = 0; id < ZPropertyIdentifiers::idCount; ++id)
    {
        const auto& row = ZPropertyIdentifiers::ZgetIdentifier(id);
        ASSERT_GE(row.group, 0) << id;
        ASSERT_LT(row.group, ZPropertyIdentifiers::groupCount) << id;
        groupsUsed.insert(row.group);
        if (row.list != 0)
            listsUsed.insert(row.list);
        EXPECT_TRUE(! isComboKind(row.kind) || (row.list != 0) != row.choicesFromObjects) << id;
        EXPECT_TRUE(isComboKind(row.kind) || (row.list == 0 && ! row.choicesFromObjects)) << id;
        EXPECT_EQ(row.fileExtension != nullptr, id == 31) << id;
        // The string combo boxes match their entries by name; the number boxes by value.
        if (row.list != 0)
        {
            EXPECT_EQ(row.kind, row.list >= 18 ? Kind::stringCombo : Kind::numberCombo) << id;
        }
    }
    EXPECT_EQ((int) groupsUsed.size(), ZPropertyIdentifiers::groupCount);
    EXPECT_EQ((int) listsUsed.size(), ZPropertyIdentifiers::listCount);
    EXPECT_EQ(ZPropertyIdentifiers::ZgetIdentifier(213).group, -1);
    EXPECT_EQ(ZPropertyIdentifiers::ZgetIdentifier(-1).group, -1);
}

TEST(ZPropertyIdentifiers, theListsKeepTheirOrderRepeatsAndSpecialValues)
{
    struct Case
    {
        int list;
        int size;
        int position;
        const char* name;
        int value;
    };
    const Case cases[] = {
        { 4, 12, 0, "Vertical Slider", 2 },
        { 4, 12, 6, "Round Dial", 1 },
        { 4, 12, 9, "Up/Donn Dial with Scale", 6 },
        { 6, 13, 3, "Image Push/Action Button", 7 },
        { 8, 10, 9, "10", 10 },
        { 9, 65, 0, "None", 1 },
        { 9, 65, 64, "64", 65 },
        { 10, 129, 128, "128", 129 },
        { 11, 9, 8, "8", 9 },
        { 15, 6, 2, "Momentary ON/OFF Button", 6 },
        { 16, 12, 0, "No timeout", -1 },
        { 16, 12, 6, "30 mins", 1800000 },
        { 17, 6, 5, "Never", -1 },
        { 20, 8, 3, "Green", 4 },
        { 20, 8, 7, "Green", 8 },
    };
    for (const auto& c : cases)
    {
        const auto& list = ZPropertyIdentifiers::ZgetChoiceList(c.list);
        ASSERT_EQ(list.names.size(), c.size) << c.list;
        ASSERT_EQ(list.values.size(), c.size) << c.list;
        EXPECT_EQ(list.names[c.position], c.name) << c.list;
        EXPECT_EQ(list.values[c.position], c.value) << c.list;
    }
    EXPECT_TRUE(ZPropertyIdentifiers::ZgetChoiceList(0).names.isEmpty());
    EXPECT_TRUE(ZPropertyIdentifiers::ZgetChoiceList(21).names.isEmpty());
}

TEST(ZPropertyIdentifiers, aStoredTwentyMinutesIsOfferedAsAnEntryOfItsOwnInItsPlace)
{
    const auto& plain = ZPropertyIdentifiers::ZgetChoiceListShowing(16, 1800000);
    EXPECT_EQ(&plain, &ZPropertyIdentifiers::ZgetChoiceList(16));
    const auto& kept = ZPropertyIdentifiers::ZgetChoiceListShowing(16, 1200000);
    ASSERT_EQ(kept.names.size(), 13);
    EXPECT_EQ(kept.names[6], "20 mins");
    EXPECT_EQ(kept.values[6], 1200000);
    EXPECT_EQ(kept.names[7], "30 mins");
    EXPECT_EQ(&ZPropertyIdentifiers::ZgetChoiceListShowing(17, 1200000), &ZPropertyIdentifiers::ZgetChoiceList(17));
}

TEST(ZPropertyIdentifiers, textsAreLookedUpOnceWithTheirSuffixes)
{
    const auto& texts = ZPropertyIdentifiers::ZgetTexts();
    ASSERT_EQ(texts.headers.size(), ZPropertyIdentifiers::groupCount);
    ASSERT_EQ(texts.labels.size(), ZPropertyIdentifiers::idCount);
    ASSERT_EQ(texts.tooltips.size(), ZPropertyIdentifiers::idCount);
    EXPECT_EQ(texts.headers[37], "SuperUser");
    EXPECT_EQ(texts.headers[25], ZgetUIText(102) + " (1st Core)");
    EXPECT_EQ(texts.labels[114], ZgetUIText(338) + "1");
    EXPECT_EQ(texts.labels[137], ZgetUIText(338) + "24");
    EXPECT_EQ(texts.tooltips[45], ZgetStatusText(84) + "2.");
    for (const int none : { 54, 55, 56, 57, 66, 67, 122, 137, 204, 212 })
        EXPECT_TRUE(texts.tooltips[none].isEmpty()) << none;

    // Another language later changes nothing: the first sheet's texts stay.
    const auto before = texts.labels;
    const int language = ZgetUITextLanguage();
    ZsetTextLanguage(ZTEXT_GERMAN);
    EXPECT_EQ(ZPropertyIdentifiers::ZgetTexts().labels, before);
    ZsetTextLanguage(language);
}
