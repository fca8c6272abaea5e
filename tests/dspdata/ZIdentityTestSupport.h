#pragma once

#include "dspdata/ZDSPParameterID.h"

#include <gtest/gtest.h>

#include <string>

namespace ZIdentityTest
{
/** What an identity's ZwriteXML writes; the write must succeed. */
inline std::string written(ZDSPParameterID& identity)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(identity.ZwriteXML(stream));
    return stream.toString().toStdString();
}
} // namespace ZIdentityTest
