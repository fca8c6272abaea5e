#include "ZTestSupport.h"
#include "dspdata/ZTolvenFirmware.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

TEST(ZTolvenPhysicalDeviceFirmwareUpgrade, handsTheLoadedImageToTheProxyOrSaysWhyNot)
{
    // The firmware files of the firmware tests, made by their independent script.
    ZTempFolder folder;
    juce::uint32 exitCode = 0;
    const auto output =
        ZrunTool({ "/usr/bin/python3",
                   ZgetSourceTreeFolder().getChildFile("tests/dspdata/make-firmware-files.py").getFullPathName(),
                   folder.ZgetFolder().getFullPathName() },
                 exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    const auto valid = folder.ZgetChildFile("tolven_valid.zip");

    ZTestRecordingProxy<ZTolvenDSPDeviceProxy> proxy(new ZTolvenDeviceID());
    ZTolvenDSPPhysicalDevice device(&proxy);
    juce::String error;
    ASSERT_TRUE(device.ZstartFirmwareUpgrade(4, false, valid, error)) << error;
    ASSERT_TRUE(proxy.waitForPerformed(1));
    const auto performed = proxy.getPerformed();
    EXPECT_EQ(performed[0].command, ZRemoteCommand::firmwareUpgrade);
    auto* image = dynamic_cast<ZTolvenFirmware*>(performed[0].arguments[0].getObject());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ZgetFirmwareKind(), 4);

    // A file that does not load: the loader's text, nothing sent.
    EXPECT_FALSE(device.ZstartFirmwareUpgrade(4, true, folder.ZgetChildFile("tolven_bad_crc.zip"), error));
    EXPECT_EQ(error, "Invalid CRC32 checksum");

    // Without a Tolven proxy: message 210.
    ZQuarvineDSPDeviceProxy quarvineProxy(new ZQuarvineDeviceID());
    ZTolvenDSPPhysicalDevice withQuarvineProxy(&quarvineProxy);
    EXPECT_FALSE(withQuarvineProxy.ZstartFirmwareUpgrade(4, true, valid, error));
    EXPECT_EQ(error, ZgetMessageText(210));

    // A proxy that refuses the command: message 214.
    ZTestRecordingProxy<ZTolvenDSPDeviceProxy> closing(new ZTolvenDeviceID());
    ZTolvenDSPPhysicalDevice refused(&closing);
    closing.ZabortAndWaitForCommands();
    EXPECT_FALSE(refused.ZstartFirmwareUpgrade(4, true, valid, error));
    EXPECT_EQ(error, ZgetMessageText(214));
    EXPECT_EQ(proxy.getPerformed().size(), 1u);
}
