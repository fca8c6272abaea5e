#include "app/ZSaturatingConversions.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ZDecimalRoundingTest, decimalTiesRoundHalfUpWhereverARealBecomesADeviceValue)
{
    // Ties at two decimals that binary cannot hold: 1.005 x 100 is 100.49999999999999 and
    // 8.345 x 100 is 834.5000000000001. Half up takes every tie upward, negatives too (-2.5 gives
    // -2), whichever side of the tie the binary product fell.
    const struct
    {
        double real;
        juce::int32 device;
    } cases[] = {
        { 1.005, 101 },   { 1.255, 126 },    { 2.675, 268 },   { 1.25, 125 },   { 0.285, 29 },
        { -1.005, -100 }, { -1.255, -125 },  { -2.675, -267 }, { -1.25, -125 }, { -8.345, -834 },
        { 1.0049, 100 },  { -1.0051, -101 }, { -0.005, 0 },    { 0.005, 1 },    { 0.0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.real);
        bool changed = false;
        ZDSPGenericParameterID generic;
        ASSERT_TRUE(generic.ZsetDecimal(2, changed));
        EXPECT_EQ(generic.ZrealToDSPValue(c.real), c.device);

        ZDSP3rdPartyParameterID thirdParty;
        ASSERT_TRUE(thirdParty.ZsetDecimal(2, changed));
        ASSERT_TRUE(thirdParty.ZsetValueFormat(1, changed));
        EXPECT_EQ(thirdParty.ZrealToRawValue(c.real), c.device);
        EXPECT_EQ(thirdParty.ZrealToDSPValue(c.real), c.device);
    }
}

TEST(ZDecimalRoundingTest, onlyRoundingErrorMovesAValueAndTheLimitsHold)
{
    using namespace ZSaturatingConversions;
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto int32Max = std::numeric_limits<juce::int32>::max();
    constexpr auto int32Min = std::numeric_limits<juce::int32>::min();
    constexpr auto int64Max = std::numeric_limits<juce::int64>::max();
    constexpr auto int64Min = std::numeric_limits<juce::int64>::min();

    const struct
    {
        double scaled;
        juce::int32 truncated;
    } truncations[] = {
        { 1.001 * 1000, 1001 },      { -1.001 * 1000, -1001 },
        { 12.3456 * 10000, 123456 }, { 0.9999 * 1000, 999 },
        { 999.999999, 999 },         { -999.999999, -999 },
        { 1e300, int32Max },         { -1e300, int32Min },
        { 2147483647.5, int32Max },  { nan, 0 },
    };
    for (const auto& c : truncations)
        EXPECT_EQ(ZtruncateDecimalToInt32(c.scaled), c.truncated) << c.scaled;

    const struct
    {
        double x;
        juce::int64 rounded;
    } roundings[] = {
        { 2.5, 3 },          { -2.5, -2 },        { -0.5000000000000001, 0 }, { 100.4999, 100 },
        { -100.5001, -101 }, { 1e300, int64Max }, { -1e300, int64Min },       { nan, 0 },
    };
    for (const auto& c : roundings)
        EXPECT_EQ(ZroundHalfUp64(c.x), c.rounded) << c.x;
    EXPECT_EQ(ZroundHalfUp32(1e12), int32Max);
    EXPECT_EQ(ZroundHalfUp32(-1e12), int32Min);
}
