#include "proxies/ZProxyThrottle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(ZProxyThrottleTest, downloadBeyondTheLimitWaitsUntilAPlaceIsGivenBack)
{
    ZProxyThrottle throttle(2, 2, 0);
    ASSERT_TRUE(throttle.ZtakePlace());
    ASSERT_TRUE(throttle.ZtakePlace());

    std::atomic<bool> third { false };
    std::thread waiting([&] { third = throttle.ZtakePlace(); });

    juce::Thread::sleep(30);
    EXPECT_FALSE(third.load());
    EXPECT_EQ(throttle.ZgetPlacesHeld(), 2);

    throttle.ZgivePlace();
    waiting.join();
    EXPECT_TRUE(third.load());
    EXPECT_EQ(throttle.ZgetPlacesHeld(), 2);
}

TEST(ZProxyThrottleTest, stoppingThreadLeavesTheWaitWithoutAPlace)
{
    ZProxyThrottle throttle(1, 2, 0);
    ASSERT_TRUE(throttle.ZtakePlace());

    int checks = 0;
    EXPECT_FALSE(throttle.ZtakePlace([&] { return ++checks > 3; }));
    EXPECT_EQ(throttle.ZgetPlacesHeld(), 1);
}

TEST(ZProxyThrottleTest, givingBackNeverGoesBelowZero)
{
    ZProxyThrottle throttle(3, 1, 0);
    throttle.ZgivePlace();
    EXPECT_EQ(throttle.ZgetPlacesHeld(), 0);
    ASSERT_TRUE(throttle.ZtakePlace());
    EXPECT_EQ(throttle.ZgetPlacesHeld(), 1);
}

TEST(ZProxyThrottleTest, familiesHaveTheirOwnThrottle)
{
    EXPECT_NE(&ZProxyThrottle::ZgetTolvenDSPThrottle(), &ZProxyThrottle::ZgetKelbrandorDSPThrottle());
}

