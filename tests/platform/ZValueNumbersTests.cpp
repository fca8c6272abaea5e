#include "platform/ZValueNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
using TestNumbers = ZValueNumbers<int, unsigned char, struct ZValueNumbersTestTag>;
} // namespace

TEST(ZValueNumbers, aValueKeepsItsNumberAndEveryNumberGivesItsValueBack)
{
    EXPECT_EQ(TestNumbers::ZvalueOf(0), 0);
    const auto first = TestNumbers::ZnumberOf(9999999);
    EXPECT_GE(first, 1);
    const auto second = TestNumbers::ZnumberOf(-4);
    EXPECT_NE(first, second);
    EXPECT_EQ(TestNumbers::ZnumberOf(9999999), first);
    EXPECT_EQ(TestNumbers::ZnumberOf(-4), second);
    EXPECT_EQ(TestNumbers::ZvalueOf(first), 9999999);
    EXPECT_EQ(TestNumbers::ZvalueOf(second), -4);
}

TEST(ZValueNumbers, threadsMeetingTheSameValuesAgreeOnTheirNumbers)
{
    // Each thread asks for the values in its own order; every value gets one number in all of them.
    constexpr int values = 100;
    std::vector<std::vector<unsigned char>> seen(4, std::vector<unsigned char>(values));
    std::vector<std::thread> threads;
    for (int t = 0; t < (int) seen.size(); ++t)
        threads.emplace_back(
            [t, &seen]
            {
                // Steps that share no factor with the count: each thread meets every value once.
                const int step = std::vector<int> { 37, 13, 71, 99 }[(size_t) t];
                for (int i = 0; i < values; ++i)
                {
                    const int value = 1000 + (i * step) % values;
                    seen[(size_t) t][(size_t) (value - 1000)] = TestNumbers::ZnumberOf(value);
                }
            });
    for (auto& thread : threads)
        thread.join();

    for (int v = 0; v < values; ++v)
    {
        for (const auto& mine : seen)
            EXPECT_EQ(mine[(size_t) v], seen[0][(size_t) v]) << v;
        EXPECT_EQ(TestNumbers::ZvalueOf(seen[0][(size_t) v]), 1000 + v);
    }
}
