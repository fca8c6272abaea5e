#pragma once

#include "physical/devices/ZPhysicalDevice.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

/** What the push tests of the DSP device families share: the images a compile made, the push that
    must hand them over and the pushes that must fail. */
namespace ZDSPPushTest
{
/** The four images of a device's last compile, kept alive to compare with what its proxy got. */
struct CompiledImages
{
    template <typename Device>
    explicit CompiledImages(const Device& device)
        : netlist(device.ZgetNetlistImage()), preset(device.ZgetPresetImage()), schematic(device.ZgetSchematicImage()),
          config(device.ZgetConfigImage())
    {
    }

    /** The load command starts with these images in the order the DSP proxies take them. */
    void expectLeading(const juce::Array<juce::var>& arguments) const
    {
        ASSERT_GE(arguments.size(), 4);
        EXPECT_EQ(arguments[0].getObject(), netlist.get());
        EXPECT_EQ(arguments[1].getObject(), schematic.get());
        EXPECT_EQ(arguments[2].getObject(), preset.get());
        EXPECT_EQ(arguments[3].getObject(), config.get());
    }

    juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> netlist, preset, schematic, config;
};

/** A push that must succeed: no error line, the device's physical device the one pushed, and no
    image left with the device. */
template <typename Device>
void expectHandedOver(Device& device, ZPhysicalDevice* physical, bool loadFlag, bool skipDante = true)
{
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_TRUE(device.ZprepareProjectPush(pushed, loadFlag, skipDante, errorText)) << errorText;
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(pushed, juce::Array<ZPhysicalDevice*> { physical });
    EXPECT_FALSE(device.ZholdsImages());
}

/** A push that must fail with the message and the device's name, leaving no image with it. */
template <typename Device>
void expectPushFails(Device& device, int message, bool loadFlag = true, bool skipDante = true)
{
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_FALSE(device.ZprepareProjectPush(pushed, loadFlag, skipDante, errorText));
    EXPECT_EQ(errorText, ZgetMessageText(message) + device.ZgetName() + "\n");
    EXPECT_FALSE(device.ZholdsImages());
}
} // namespace ZDSPPushTest
