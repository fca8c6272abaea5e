#include "definitions/ZDefinitionLibraryManager.h"
#include "model/ZDefinitionAccess.h"

#include <gtest/gtest.h>

TEST(ZDefinitionAccess, componentsReadTheLoadedLibrariesWhenNoFakeIsInstalled)
{
    auto& libraries = ZDefinitionLibraryManager::Zget();
    libraries.ZloadDefinitionLibraries();

    const auto* access = ZDefinitionAccess::Zget();
    ASSERT_NE(access, nullptr);
    auto* ethernetSwitch = ZDefinitionAccess::ZfindDefinition(78000);
    ASSERT_NE(ethernetSwitch, nullptr);
    EXPECT_EQ(access->ZgetName(*ethernetSwitch), "SYSTEM_ETHERNET_SWITCH");
    EXPECT_EQ(access->ZgetDescription(*ethernetSwitch), "Ethernet Switch");
    EXPECT_TRUE(access->ZisConnectivityDefinition(*ethernetSwitch));
    EXPECT_FALSE(access->ZgetControlOnlyFlag(*ethernetSwitch).has_value());

    EXPECT_EQ(ZDefinitionAccess::ZfindDefinition(123456789), nullptr);
    libraries.ZclearDefinitionLibraries();
    EXPECT_EQ(ZDefinitionAccess::ZfindDefinition(78000), nullptr);
}
