#include "app/ZScratchFileNames.h"
#include "platform/ZProcessSetup.h"

#include <gtest/gtest.h>

TEST(ZScratchFileNamesTest, aDevicesScratchFilesCarryItsIdAndThisProcess)
{
    const auto process = juce::String(ZgetProcessID());
    EXPECT_EQ(ZgetTouchConfigScratchFileName(1234567), "1234567temp_ZTouchConfig_" + process + ".xml");
    EXPECT_EQ(ZgetScratchFileName(-5, "Schematic", ".xml"), "-5temp_Schematic_" + process + ".xml");
    // Another device never shares the name.
    EXPECT_NE(ZgetTouchConfigScratchFileName(1), ZgetTouchConfigScratchFileName(11));
}
