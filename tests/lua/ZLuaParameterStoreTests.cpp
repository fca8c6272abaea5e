#include "lua/ZLuaParameterStore.h"

#include <gtest/gtest.h>

#include <thread>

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
