#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/detail/ZIOBufferIDSet.h"
#include "dspdata/ZUniqueQuarvineAudioIOBufferID.h"
#include "dspdata/ZUniqueQuarvineLogicIOBufferID.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace
{
template <typename Getter>
std::vector<int> take(int count, Getter getter)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(getter());
    return ids;
}

std::vector<int> span(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}
} // namespace

TEST(ZIOBufferIDTest, tolvenAllocatorSharesFromTheStartPlusTwo)
{
    ZUniqueTolvenAudioIOBufferID audio(4096);
    EXPECT_EQ(audio.ZgetEmptyInputID(), 4096);
    EXPECT_EQ(audio.ZgetEmptyOutputID(), 4097);
    EXPECT_EQ(audio.ZgetLargestSharedID(), 4097);
    EXPECT_EQ(take(3, [&] { return audio.ZgetNextSharedID(); }), span(4098, 4100));
    EXPECT_EQ(audio.ZgetLargestSharedID(), 4100);

    ZUniqueTolvenLogicIOBufferID logic(0);
    EXPECT_EQ(logic.ZgetFirstSharedID(), 2);
    EXPECT_EQ(logic.ZgetNextSharedID(), 2);
}

TEST(ZIOBufferIDTest, tolvenAllocatorsRefusePerKindRequests)
{
    ZLogCapture log;
    ZUniqueTolvenAudioIOBufferID audio(4096);
    ZUniqueTolvenLogicIOBufferID logic(0);
    EXPECT_EQ(audio.ZgetNextAnalogInputID(), 0xFFFF);
    EXPECT_EQ(logic.ZgetNextTriggerOutputID(), 0xFFFF);
    EXPECT_EQ(log.lines(), std::vector<std::string>({
                               "ZUniqueTolvenAudioIOBufferID::ZgetNextAnalogInputID: Should not be called. Error",
                               "ZUniqueTolvenLogicIOBufferID::ZgetNextTriggerOutputID: Should not be called. Error" }));
}

TEST(ZIOBufferIDTest, quarvineAudioLayout)
{
    ZLogCapture log;
    ZUniqueQuarvineAudioIOBufferID audio(8, 16, 4);
    EXPECT_EQ(take(8, [&] { return audio.ZgetNextAnalogInputID(); }), span(0, 7));
    EXPECT_EQ(take(16, [&] { return audio.ZgetNextNetworkInputID(); }), span(8, 23));
    EXPECT_EQ(take(8, [&] { return audio.ZgetNextAnalogOutputID(); }), span(24, 31));
    EXPECT_EQ(take(16, [&] { return audio.ZgetNextNetworkOutputID(); }), span(32, 47));
    EXPECT_EQ(audio.ZgetEmptyInputID(), 52);
    EXPECT_EQ(audio.ZgetEmptyOutputID(), 53);
    EXPECT_EQ(audio.ZgetNextSharedID(), 54);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(audio.ZwasExhausted()) << "a range used up to its last id";

    EXPECT_EQ(audio.ZgetNextAnalogInputID(), 0xFFFF) << "the ninth analog input";
    EXPECT_TRUE(audio.ZwasExhausted());
    EXPECT_EQ(log.lines(), std::vector<std::string>({
                               "ZUniqueQuarvineAudioIOBufferID::ZgetNextAnalogInputID: Object ID exceed maximum count" }));
}

TEST(ZIOBufferIDTest, quarvineLogicLayout)
{
    ZUniqueQuarvineLogicIOBufferID logic(4, 8, 2);
    EXPECT_EQ(take(4, [&] { return logic.ZgetNextLogicInputID(); }), span(0, 3));
    EXPECT_EQ(take(4, [&] { return logic.ZgetNextLogicOutputID(); }), span(4, 7));
    EXPECT_EQ(take(8, [&] { return logic.ZgetNextControlInputID(); }), span(8, 15));
    EXPECT_EQ(take(8, [&] { return logic.ZgetNextControlOutputID(); }), span(16, 23));
    EXPECT_EQ(take(2, [&] { return logic.ZgetNextTriggerOutputID(); }), span(24, 25));
    EXPECT_EQ(logic.ZgetEmptyInputID(), 26);
    EXPECT_EQ(logic.ZgetEmptyOutputID(), 27);
    EXPECT_EQ(logic.ZgetNextSharedID(), 28);
}

TEST(ZIOBufferIDTest, emptyRangeFailsOnItsFirstRequest)
{
    ZLogCapture log;
    ZUniqueQuarvineLogicIOBufferID logic(4, 8, 0);
    EXPECT_EQ(logic.ZgetNextTriggerOutputID(), 0xFFFF);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(logic.ZgetEmptyInputID(), 24);
}

TEST(ZIOBufferIDTest, sharedRangeEndsAt0xFFF3)
{
    ZLogCapture log;
    ZUniqueTolvenAudioIOBufferID audio(0xFFF0);
    EXPECT_EQ(audio.ZgetNextSharedID(), 0xFFF2);
    EXPECT_EQ(audio.ZgetNextSharedID(), 0xFFF3);
    EXPECT_FALSE(audio.ZwasExhausted());
    EXPECT_EQ(audio.ZgetNextSharedID(), 0xFFFF);
    EXPECT_TRUE(audio.ZwasExhausted());
    // Giving an id back does not undo the request that was refused.
    audio.ZreleaseSharedID(0xFFF3);
    EXPECT_TRUE(audio.ZwasExhausted());
    EXPECT_EQ(audio.ZgetLargestSharedID(), 0xFFF2);
    audio.ZgetNextSharedID();
    EXPECT_EQ(audio.ZgetLargestSharedID(), 0xFFFF);
    EXPECT_EQ(log.lines(), std::vector<std::string>({
                               "ZUniqueAudioIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count",
                               "ZUniqueAudioIOBufferID::ZgetLargestIOBufferID: Object ID exceed maximum count" }));

    ZUniqueTolvenLogicIOBufferID startsTooHigh(0xFFF3);
    EXPECT_EQ(startsTooHigh.ZgetNextSharedID(), 0xFFFF);
}

TEST(ZIOBufferIDTest, releasedSharedIdIsHandedOutAgainWhenLowest)
{
    ZUniqueTolvenLogicIOBufferID logic(0);
    EXPECT_EQ(take(4, [&] { return logic.ZgetNextSharedID(); }), span(2, 5));
    logic.ZreleaseSharedID(3);
    EXPECT_EQ(logic.ZgetLargestSharedID(), 2);
    EXPECT_EQ(logic.ZgetNextSharedID(), 3);
    EXPECT_EQ(logic.ZgetNextSharedID(), 6);
}

TEST(ZIOBufferIDTest, layoutTooLargeForTheIdSpaceDoesNotFoldOntoLowIds)
{
    ZLogCapture log;
    ZUniqueQuarvineAudioIOBufferID audio(20000, 20000, 0);
    EXPECT_EQ(audio.ZgetNextAnalogInputID(), 0);
    EXPECT_EQ(audio.ZgetEmptyInputID(), 0xFFFF);
    EXPECT_EQ(audio.ZgetNextSharedID(), 0xFFFF);
    EXPECT_FALSE(log.lines().empty());
}

TEST(ZIOBufferIDTest, classWideOperationsWorkOnTheCompilesAllocatorsOnly)
{
    ZLogCapture log;
    ZUniqueTolvenAudioIOBufferID audio(4096);
    ZUniqueTolvenLogicIOBufferID logic(0);
    {
        const ZScopedIOBufferAllocators compile(audio, logic);
        EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetNextIOBufferID(), 4098);
        EXPECT_EQ(ZUniqueLogicIOBufferID::ZgetNextIOBufferID(), 2);
        EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetEmptyOutputIOBufferID(), 4097);
        EXPECT_EQ(ZUniqueLogicIOBufferID::ZgetEmptyInputIOBufferID(), 0);
        ZUniqueAudioIOBufferID::ZreleaseIOBufferID(4098);
        EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetLargestIOBufferID(), 4097);
        EXPECT_TRUE(log.lines().empty());
    }

    EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetCurrent(), nullptr);
    EXPECT_EQ(ZUniqueLogicIOBufferID::ZgetCurrent(), nullptr);
    EXPECT_EQ(ZUniqueAudioIOBufferID::ZgetNextIOBufferID(), 0xFFFF);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZUniqueAudioIOBufferID::ZgetNextIOBufferID: No compile under way" }));
}

TEST(ZIOBufferIDTest, lowestFreeIdOfARangeAgreesWithAPlainScan)
{
    // Dense sets around word boundaries and the ends of the id space, searched over ranges that
    // start and end inside, on and across those boundaries.
    std::mt19937 random(29);
    for (int round = 0; round < 200; ++round)
    {
        ZIOBufferIDSet set;
        std::set<int> taken;
        const int centre = std::uniform_int_distribution<int>(0, 0xFFFF)(random);
        const int fill = std::uniform_int_distribution<int>(50, 100)(random);
        for (int id = std::max(0, centre - 300); id <= std::min(0xFFFF, centre + 300); ++id)
            if (std::uniform_int_distribution<int>(1, 100)(random) <= fill)
            {
                set.insert(id);
                taken.insert(id);
            }
        for (int query = 0; query < 20; ++query)
        {
            const int first = centre + std::uniform_int_distribution<int>(-320, 320)(random);
            const int last = first + std::uniform_int_distribution<int>(-2, 200)(random);
            int expected = -1;
            for (int id = std::max(first, 0); id <= std::min(last, 0xFFFF); ++id)
                if (taken.count(id) == 0)
                {
                    expected = id;
                    break;
                }
            ASSERT_EQ(set.findFirstFree(first, last), expected) << first << ".." << last;
        }
    }

    ZIOBufferIDSet full;
    for (int id = 0; id <= 0xFFFF; ++id)
        full.insert(id);
    EXPECT_EQ(full.findFirstFree(0, 0xFFFF), -1);
    full.erase(0xFFFF);
    full.erase(64);
    EXPECT_EQ(full.findFirstFree(0, 0x10010), 64);
    EXPECT_EQ(full.findFirstFree(65, 0x10010), 0xFFFF);
    EXPECT_EQ(full.findFirstFree(65, 0xFFFE), -1);
    EXPECT_EQ(full.findFirstFree(-5, 63), -1);
    EXPECT_FALSE(full.contains(64));
    EXPECT_TRUE(full.contains(63));
}
