#include "platform/ZUserFolders.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

TEST(ZUserFolders, testsNeverSeeTheRealUsersFolder)
{
    const auto folder = ZgetUserAppDataFolder();
    EXPECT_TRUE(folder.isAChildOf(juce::File::getSpecialLocation(juce::File::tempDirectory)))
        << folder.getFullPathName();
}

TEST(ZUserFolders, aNestedTestFolderGivesBackTheEnclosingOne)
{
    const auto outer = ZgetUserAppDataFolder();
    {
        const ZTestAppDataFolder inner;
        EXPECT_EQ(ZgetUserAppDataFolder(), inner.ZgetFolder());
        EXPECT_NE(inner.ZgetFolder(), outer);
    }
    EXPECT_EQ(ZgetUserAppDataFolder(), outer);
}

TEST(ZUserFolders, defaultFollowsXdgConfigHome)
{
    const auto saved = ZgetUserAppDataFolder();
    ZsetUserAppDataFolderOverride({});

    const char* previous = std::getenv("XDG_CONFIG_HOME");
    const std::string previousValue = previous != nullptr ? previous : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test-config", 1);
    EXPECT_EQ(ZgetUserAppDataFolder().getFullPathName(), "/tmp/xdg-test-config");

    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    EXPECT_EQ(ZgetUserAppDataFolder(),
              juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".config"));

    if (previous != nullptr)
        setenv("XDG_CONFIG_HOME", previousValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    ZsetUserAppDataFolderOverride(saved);
}

TEST(ZUserFolders, loginNameIsKnown)
{
    EXPECT_TRUE(ZgetUserLoginName().isNotEmpty());
}
