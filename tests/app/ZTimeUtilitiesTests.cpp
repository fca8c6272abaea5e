#include "app/ZTimeUtilities.h"

#include <gtest/gtest.h>

TEST(ZTimeUtilities, clockWindowBoundsAreExclusive)
{
    const auto now = juce::Time(2024, 2, 5, 14, 7, 9); // 5 March 2024
    bool ahead = true;

    EXPECT_TRUE(ZisClockWithinRangeOf("2024-03-05 14:07:09", now, ahead));
    EXPECT_FALSE(ahead);

    EXPECT_FALSE(ZisClockWithinRangeOf("2024-03-05 14:07:39", now, ahead)) << "now + 30 s is outside";
    EXPECT_FALSE(ahead) << "and does not count as ahead";

    EXPECT_FALSE(ZisClockWithinRangeOf("2024-03-05 14:07:40", now, ahead));
    EXPECT_TRUE(ahead) << "one second later it is ahead";

    EXPECT_FALSE(ZisClockWithinRangeOf("2024-03-05 14:06:39", now, ahead));
    EXPECT_FALSE(ahead);
    EXPECT_TRUE(ZisClockWithinRangeOf("2024-03-05 14:06:40", now, ahead));
}

TEST(ZTimeUtilities, timeTextsHaveTheirShape)
{
    for (const auto& text : { ZgetCurrentDateTimeText(), ZgetCurrentTimeText() })
    {
        ASSERT_EQ(text.length(), 19) << text;
        EXPECT_EQ(text[4], '-');
        EXPECT_EQ(text[10], ' ');
        EXPECT_EQ(text[13], ':');
    }
    EXPECT_EQ(ZformatClockText(juce::Time(2024, 0, 2, 3, 4, 5)), "2024-01-02 03:04:05");
}

TEST(ZTimeUtilities, timeSeededRandomIsTheFrameworksSecondOutput)
{
    const auto before = juce::Time::currentTimeMillis();
    const int value = ZgetTimeSeededRandom();
    const auto after = juce::Time::currentTimeMillis();

    bool matched = false;
    for (auto seed = before; seed <= after && ! matched; ++seed)
    {
        juce::Random r(seed);
        r.nextInt();
        matched = r.nextInt() == value;
    }
    EXPECT_TRUE(matched);
}
