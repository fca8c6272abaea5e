#include "ZTestSupport.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dspdata/ZTolvenFirmware.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>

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

namespace
{
/** The firmware files of the firmware tests, made by their independent script. */
struct FirmwareFiles
{
    FirmwareFiles()
    {
        juce::uint32 exitCode = 0;
        output =
            ZrunTool({ "/usr/bin/python3",
                       ZgetSourceTreeFolder().getChildFile("tests/dspdata/make-firmware-files.py").getFullPathName(),
                       folder.ZgetFolder().getFullPathName() },
                     exitCode);
        made = exitCode == 0;
    }
    juce::File operator[](const char* name) const { return folder.ZgetChildFile(name); }

    ZTempFolder folder;
    juce::String output;
    bool made = false;
};
} // namespace

// Every refusal is decided on the message thread before anything is queued, so a file that fails a
// check never reaches the device.
TEST(ZFirmwareOperations, eachRefusalGivesItsMessageAndQueuesNothing)
{
    FirmwareFiles files;
    ASSERT_TRUE(files.made) << files.output;
    const auto imageModel = ZDefinitionTest::read<ZQuarvineDeviceDefinition>(
        R"(<DEFINITION ID="200951" BOOT_ID="0x6121" FWTYPE="Quarvine_img"/>)");
    const auto otherModel = ZDefinitionTest::read<ZQuarvineDeviceDefinition>(
        R"(<DEFINITION ID="200952" BOOT_ID="0x0a21" FWTYPE="Quarvine_img"/>)");
    const auto tolvenModel = ZDefinitionTest::read<ZTolvenDeviceDefinition>(
        R"(<DEFINITION ID="701951" BOOT_ID="0x5020" FWTYPE="Tolven_xfw"/>)");

    ZTestRecordingProxy<ZQuarvineDeviceProxy> offlineProxy(new ZQuarvineDeviceID()),
        quarvineProxy(new ZQuarvineDeviceID()), otherProxy(new ZQuarvineDeviceID());
    ZTestRecordingProxy<ZTolvenDSPDeviceProxy> tolvenProxy(new ZTolvenDeviceID());
    offlineProxy.ZsetDeviceDefinitionCache(imageModel.get());
    quarvineProxy.ZsetDeviceDefinitionCache(imageModel.get());
    otherProxy.ZsetDeviceDefinitionCache(otherModel.get());
    tolvenProxy.ZsetDeviceDefinitionCache(tolvenModel.get());
    for (auto* online : std::initializer_list<ZDeviceProxy*> { &quarvineProxy, &otherProxy, &tolvenProxy })
        online->ZsetOnlineFlag(true);
    ZQuarvinePhysicalDevice offline(&offlineProxy), quarvine(&quarvineProxy), other(&otherProxy);
    ZTolvenDSPPhysicalDevice tolven(&tolvenProxy);

    const auto image = files["generic_6121_04.bin"];
    const juce::String versionRefusal = ZgetMessageText(441) + ZgetMessageText(443);
    const struct
    {
        const char* name;
        std::function<bool(juce::String&)> operation;
        juce::String errorText; // empty: it succeeds
        int command; // queued when it succeeds
    } cases[] = {
        { "device off line", [&](auto& e) { return offline.ZupgradeFirmware(1, 4, image, e); }, ZgetMessageText(210),
          0 },
        { "file that does not load",
          [&](auto& e) { return quarvine.ZupgradeFirmware(1, 4, files["generic_empty.bin"], e); }, ZgetMessageText(214),
          0 },
        { "image of another model", [&](auto& e) { return other.ZupgradeFirmware(1, 4, image, e); },
          ZgetMessageText(213) + "a21->0x6121", 0 },
        { "image of the model",
          [&](auto& e) { return quarvine.ZupgradeFirmware(1, 4, image, e); },
          {},
          ZRemoteCommand::firmwareUpgrade },
        { "recovery of a Quarvine device",
          [&](auto& e) { return quarvine.ZrecoverFirmware(4, files["recovery_k4_full.bin"], e); }, ZgetMessageText(327),
          0 },
        { "package below the main-board threshold",
          [&](auto& e) { return tolven.ZupgradeFirmware(4, 2, files["package_5020_main_5.9.9.zip"], e); },
          versionRefusal, 0 },
        { "package without its main-board part",
          [&](auto& e) { return tolven.ZupgradeFirmware(4, 2, files["package_5020_without_main.zip"], e); },
          ZgetMessageText(452), 0 },
        { "package at the threshold",
          [&](auto& e) { return tolven.ZupgradeFirmware(4, 2, files["package_5020_main_6.0.0.zip"], e); },
          {},
          ZRemoteCommand::firmwareUpgrade },
        { "recovery file without its network part",
          [&](auto& e) { return tolven.ZrecoverFirmware(4, files["recovery_k4_in_part4.bin"], e); },
          ZgetMessageText(214), 0 },
        { "recovery of a Tolven device",
          [&](auto& e) { return tolven.ZrecoverFirmware(4, files["recovery_k4_full.bin"], e); },
          {},
          ZRemoteCommand::networkRecovery },
        { "USB upgrade of a device off line",
          [&](auto& e) { return offline.ZupgradeFirmwareOverUSB(0, "/dev/ttyUSB7", image, e); },
          {},
          ZRemoteCommand::firmwareUpgradeOverUSB },
        { "USB recovery of an unknown kind",
          [&](auto& e) { return offline.ZprepareUSBRecovery(2, "/dev/ttyUSB7", 0, image, e); },
          "Invalid USB recovery kind 2", 0 },
        { "WAN reconnection of a Quarvine device", [&](auto& e) { return quarvine.ZreconnectWanDevice(e); },
          ZgetMessageText(327), 0 },
        { "WAN reconnection of a Tolven device",
          [&](auto& e) { return tolven.ZreconnectWanDevice(e); },
          {},
          ZRemoteCommand::readWanDeviceInfo },
    };
    // Every proxy's commands in one list, so that a case sees what it alone queued.
    const auto allPerformed = [&]
    {
        std::vector<std::pair<int, juce::var>> all;
        for (const auto& list :
             { offlineProxy.getPerformed(), quarvineProxy.getPerformed(), otherProxy.getPerformed() })
            for (const auto& p : list)
                all.emplace_back(p.command, p.arguments.getLast());
        for (const auto& p : tolvenProxy.getPerformed())
            all.emplace_back(p.command, p.arguments.getLast());
        return all;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto before = allPerformed();
        juce::String error;
        const bool done = c.operation(error);
        EXPECT_EQ(done, c.errorText.isEmpty());
        EXPECT_EQ(error, c.errorText);
        const size_t expected = before.size() + (done ? 1 : 0);
        EXPECT_TRUE(ZwaitFor([&] { return allPerformed().size() >= expected; }));
        ZpumpMessages(5);
        const auto after = allPerformed();
        ASSERT_EQ(after.size(), expected);
        if (! done)
            continue;
        // The one new command: find it where the lists differ.
        size_t at = 0;
        while (at < before.size() && before[at].first == after[at].first)
            ++at;
        EXPECT_EQ(after[at].first, c.command);
        if (c.command != ZRemoteCommand::readWanDeviceInfo)
        {
            EXPECT_NE(dynamic_cast<ZZanvorFirmware*>(after[at].second.getObject()), nullptr);
        }
    }
}
