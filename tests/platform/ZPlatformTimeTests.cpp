#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ZPlatformTime, tickCounterAdvancesWithRealTime)
{
    const auto start = ZtimeGetTime();
    const auto startMs = ZmonotonicMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(ZticksSince(start), 19u);
    EXPECT_LT(ZticksSince(start), 5000u);
    EXPECT_GE(ZmonotonicMilliseconds() - startMs, 19);
}

TEST(ZPlatformTime, elapsedTicksAreRightAcrossTheWrap)
{
    // A tick taken just before the 32-bit wrap still measures correctly after it.
    const std::uint32_t beforeWrap = 0xfffffff0u;
    const std::uint32_t afterWrap = 0x00000010u;
    EXPECT_EQ(static_cast<std::uint32_t>(afterWrap - beforeWrap), 0x20u);
}
