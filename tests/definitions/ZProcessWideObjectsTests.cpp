#include "definitions/ZLuaParameterStore.h"
#include "definitions/ZProxyThrottle.h"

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

TEST(ZLuaParameterStoreTest, parametersAreSetReadAndRemovedByExactName)
{
    ZLuaParameterStore store;
    store.ZsetValue("Gain", "3");
    store.ZsetValue("Mute", "TRUE");
    store.ZsetValue("Gain", "4");

    juce::String value;
    ASSERT_TRUE(store.ZgetValue("Gain", value));
    EXPECT_EQ(value, "4");
    EXPECT_FALSE(store.ZgetValue("gain", value));

    juce::StringArray names, values;
    store.ZgetAll(names, values);
    EXPECT_EQ(names, juce::StringArray({ "Gain", "Mute" }));
    EXPECT_EQ(values, juce::StringArray({ "4", "TRUE" }));

    EXPECT_TRUE(store.ZremoveValue("Gain"));
    EXPECT_FALSE(store.ZremoveValue("Gain"));
    store.ZgetAll(names, values);
    EXPECT_EQ(names, juce::StringArray({ "Mute" }));
}

TEST(ZLuaParameterStoreTest, scriptThreadsMaySetAtOnce)
{
    ZLuaParameterStore store;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 200; ++i)
                store.ZsetValue("p" + juce::String(i % 50), juce::String(t));
        });
    for (auto& thread : threads)
        thread.join();

    juce::StringArray names, values;
    store.ZgetAll(names, values);
    EXPECT_EQ(names.size(), 50);
    EXPECT_EQ(values.size(), 50);
}
