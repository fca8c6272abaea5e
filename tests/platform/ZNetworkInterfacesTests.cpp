#include "platform/ZNetworkInterfaces.h"

#include <gtest/gtest.h>

TEST(ZNetworkInterfaces, listsLoopbackAmongTheUpInterfaces)
{
    // The test namespace brings up its loopback interface; the raw list keeps it (filtering is
    // the caller's).
    bool loopback = false;
    for (const auto& address : ZlistIPv4InterfaceAddresses())
        loopback = loopback || (address[0] == 127 && address[1] == 0 && address[2] == 0 && address[3] == 1);
    EXPECT_TRUE(loopback);
}
