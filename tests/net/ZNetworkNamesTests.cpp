#include "net/ZNetworkNames.h"

#include <gtest/gtest.h>

TEST(ZNetworkNames, channelLabelsAreTheChannelNumbersWithAtLeastTwoDigits)
{
    const struct
    {
        int index;
        const char* label;
    } cases[] = {
        { 0, "01" },  { 8, "09" },   { 9, "10" },    { 59, "60" }, { 60, "61" }, { 61, "62" },
        { 98, "99" }, { 99, "100" }, { 127, "128" }, { -1, "" },   { 128, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZgetChannelLabel(c.index), c.label) << c.index;
}

TEST(ZNetworkNames, theSharedLocksAreOneObjectEach)
{
    EXPECT_EQ(&ZNetworkTimerManagerLock(), &ZNetworkTimerManagerLock());
    EXPECT_EQ(&ZHTTPConnectionsLock(), &ZHTTPConnectionsLock());
    EXPECT_NE(&ZNetworkTimerManagerLock(), &ZHTTPConnectionsLock());
}
