#include "dspdata/ZUnique16BitID.h"
#include "dspdata/ZUnique32BitID.h"
#include "dspdata/ZUnique64BitID.h"
#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const int ownerA = 0, ownerB = 0;
} // namespace

TEST(ZUnique16BitIDTest, freshTableHandsOutOneTwoThree)
{
    ZUnique16BitID ids;
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 1);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 2);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 3);
}

TEST(ZUnique16BitIDTest, removedIdComesBackFirstButNotAtOrBelowTheLowerBound)
{
    ZUnique16BitID ids;
    for (int i = 0; i < 5; ++i)
        (void) ids.ZgetNextID(&ownerA);

    ids.ZremoveID(4);
    ids.ZremoveID(2);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 2) << "the lowest free id first";
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 4);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 6);

    ids.ZremoveID(1);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 7);
    EXPECT_TRUE(ids.ZisFree(1));
}

TEST(ZUnique16BitIDTest, duplicateIdOfAnotherOwnerIsLoggedAndIgnored)
{
    ZLogCapture log;
    ZUnique16BitID ids;
    ids.ZaddID(12, &ownerA);
    ids.ZaddID(12, &ownerA);
    ids.ZaddID(12, &ownerB);

    EXPECT_EQ(ids.ZgetOwner(12), &ownerA);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZUnique16BitID::ZaddID: Duplicate ID already exists ID=\"12\"" }));
    EXPECT_EQ(ids.ZgetLargestID(), 12);
    EXPECT_EQ(ids.ZgetNextID(&ownerB), 13);
}

TEST(ZUnique16BitIDTest, takenMeansZeroOrHeldByAnother)
{
    ZUnique16BitID ids;
    ids.ZaddID(5, &ownerA);
    EXPECT_TRUE(ids.ZisIDTaken(0, &ownerA));
    EXPECT_TRUE(ids.ZisIDTaken(5, &ownerB));
    EXPECT_FALSE(ids.ZisIDTaken(5, &ownerA));
    EXPECT_FALSE(ids.ZisIDTaken(6, &ownerB));
}

TEST(ZUnique16BitIDTest, rebuildAfterLoadingFreesTheGaps)
{
    ZUnique16BitID ids;
    for (const juce::uint16 id : { 1, 2, 5 })
        ids.ZaddID(id, &ownerA);

    ids.ZrebuildFreeList();
    EXPECT_TRUE(ids.ZisFree(3));
    EXPECT_TRUE(ids.ZisFree(4));
    EXPECT_FALSE(ids.ZisFree(5));
    EXPECT_FALSE(ids.ZisFree(1));
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 3);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 4);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 6);
}

TEST(ZUnique16BitIDTest, exhaustionGivesZeroAtTheLimitAndAnIdAgainOnceOneIsFreed)
{
    ZLogCapture log;
    ZUnique16BitID ids;
    juce::uint16 last = 0;
    for (int i = 0; i < 0xFFFE; ++i)
        last = ids.ZgetNextID(&ownerA);

    EXPECT_EQ(last, 0xFFFE);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 0);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZUnique16BitID::ZgetNextID: All component IDs are in use" }));

    ids.ZremoveID(300);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 300);
}

TEST(ZUnique16BitIDTest, removeAllStartsOver)
{
    ZUnique16BitID ids;
    ids.ZaddID(40, &ownerA);
    ids.ZremoveAllIDs();
    EXPECT_EQ(ids.ZgetLargestID(), 1);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 1);
}

TEST(ZUnique32BitIDTest, handsOutFromOneAndReusesTheLowestReleased)
{
    ZUnique32BitID ids;
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 1u);
    EXPECT_EQ(ids.ZgetNextID(&ownerB), 2u);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 3u);
    EXPECT_EQ(ids.ZgetOwner(2), &ownerB);

    ids.ZremoveID(3);
    ids.ZremoveID(1);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 1u);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 3u);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 4u);
}

TEST(ZUnique32BitIDTest, noIdIsLeftAboveTheLimit)
{
    ZLogCapture log;
    ZUnique32BitID ids;
    ids.ZsetLargestID(0xFFFFFFFEu);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 0xFFFFFFFEu);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 0u);

    ids.ZsetLargestID(0xFFFFFFFFu);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 0u);
    EXPECT_EQ(log.lines().size(), 2u);

    ids.ZremoveID(0xFFFFFFFEu);
    EXPECT_EQ(ids.ZgetNextID(&ownerA), 0xFFFFFFFEu);
}

TEST(ZUnique64BitIDTest, idsStartWhereTheOwnerSaysAndAreReused)
{
    ZUnique64BitID ids;
    const juce::uint64 start = 1ull << 48;
    ids.ZsetLargestID(start);
    EXPECT_EQ(ids.ZgetNextID(), start);
    EXPECT_EQ(ids.ZgetNextID(), start + 1);
    ids.ZremoveID(start);
    EXPECT_EQ(ids.ZgetNextID(), start);
    EXPECT_EQ(ids.ZgetNextID(), start + 2);

    ids.ZsetLargestID(0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(ids.ZgetNextID(), 0u);

    ids.ZremoveAllIDs();
    EXPECT_EQ(ids.ZgetNextID(), 1u);
}

TEST(ZUnique16BitIDTest, ownersStayFoundThroughRandomRecordsReleasesAndFreshIds)
{
    // The table against a plain map: ids recorded from a file, handed out fresh and released in
    // any order keep their owners, and a released id answers to nobody.
    ZUnique16BitID ids;
    std::map<juce::uint16, const void*> expected;
    const int owners[4] {};
    juce::Random random(16);

    for (int step = 0; step < 40000; ++step)
    {
        const auto* owner = &owners[random.nextInt(4)];
        const int choice = random.nextInt(3);
        if (choice == 0)
        {
            const auto id = (juce::uint16) (1 + random.nextInt(3000));
            if (expected.count(id) == 0)
            {
                ids.ZaddID(id, owner);
                expected[id] = owner;
            }
        }
        else if (choice == 1)
        {
            const auto id = ids.ZgetNextID(owner);
            ASSERT_NE(id, 0);
            ASSERT_EQ(expected.count(id), 0u) << id;
            expected[id] = owner;
        }
        else if (! expected.empty())
        {
            auto entry = expected.lower_bound((juce::uint16) (1 + random.nextInt(3000)));
            if (entry == expected.end())
                entry = expected.begin();
            ids.ZremoveID(entry->first);
            expected.erase(entry);
        }

        const auto probe = (juce::uint16) (1 + random.nextInt(3100));
        const auto found = expected.find(probe);
        ASSERT_EQ(ids.ZgetOwner(probe), found == expected.end() ? nullptr : found->second) << probe;
    }

    for (const auto& [id, owner] : expected)
        ASSERT_EQ(ids.ZgetOwner(id), owner) << id;
}
