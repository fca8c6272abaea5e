#include "dante/ZDanteNetworkFixture.h"
#include "dante/layer/ZDanteSimulatedNetwork.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

namespace
{

bool loadText(const std::string& text, ZDanteSimulatedNetwork& network, const char* name = "network.xml")
{
    return ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), name, network);
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}
} // namespace

TEST(ZDanteSimulatedNetwork, aDescriptionFileGivesItsDevicesChannelsAndAddresses)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("network.xml");
    ASSERT_TRUE(file.replaceWithText(twoDeviceNetwork));
    ZDanteSimulatedNetwork network;
    ASSERT_TRUE(ZDanteSimulatedNetwork::ZloadFile(file, network));

    ASSERT_EQ(network.devices.size(), 2u);
    ASSERT_EQ(network.localInterfaces.size(), 1u);
    EXPECT_EQ(network.localInterfaces[0].name, "sim0");
    EXPECT_EQ(network.localInterfaces[0].index, 3);
    EXPECT_EQ(network.localInterfaces[0].ipv4, 0x0A4D0001u);

    const auto& box = *network.ZfindDevice("Stage-Box");
    EXPECT_EQ(box.interfaceCount, 2);
    EXPECT_EQ(box.interfaces[0].entry.address, 0x0A4D0002u);
    EXPECT_EQ(box.interfaces[0].entry.mask, 0xFFFFFF00u);
    EXPECT_TRUE(box.interfaces[0].entry.isLinkUp());
    EXPECT_FALSE(box.interfaces[0].entry.isDHCP());
    EXPECT_EQ(box.interfaces[1].entry.mac, (ZDanteConmonBody::MacAddress { 0x00, 0x1D, 0xC1, 0x0A, 0x0B, 0x0D }));
    EXPECT_EQ(box.interfaces[1].entry.address, 0xC0A80102u);
    EXPECT_FALSE(box.interfaces[1].entry.isLinkUp());
    EXPECT_EQ(box.versions.software.bugfix, 13);
    EXPECT_EQ(box.versions.software.build, 7u);
    EXPECT_EQ(box.manufacturer.productVersion, 0x0102000Au);
    EXPECT_EQ(box.samplingRates.current, 96000);
    EXPECT_EQ(box.samplingRates.supported, (std::vector<juce::int64> { 44100, 48000, 96000 }));
    EXPECT_EQ(box.clocking.portStates, (std::vector<std::uint16_t> { 9, 6 }));
    EXPECT_TRUE(box.clocking.preferredLeader);

    ASSERT_EQ(box.transmit.size(), 128u);
    EXPECT_EQ(box.transmit[0].labels, juce::StringArray({ "Vocals", "Lead" }));
    EXPECT_TRUE(box.transmit[0].muted && box.transmit[0].enabled);
    EXPECT_EQ(box.transmit[1].name, "02") << "an undescribed channel is a default one";
    EXPECT_TRUE(box.transmit[1].enabled);
    EXPECT_EQ(box.transmit[127].name, "128");
    EXPECT_EQ(box.transmit[127].samplingRate, 44100);
    EXPECT_FALSE(box.transmit[127].enabled);
    ASSERT_EQ(box.receive.size(), 4u);
    EXPECT_EQ(box.receive[3].subscription, "01@FOH");
    EXPECT_FALSE(network.ZfindDevice("FOH")->routable);
}

TEST(ZDanteSimulatedNetwork, outOfBoundsNumbersAndBadFilesAreRefusedOrClampedWithTheirLogLines)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool loads;
        const char* logged; // a piece of the one line expected
    };
    const std::string base(twoDeviceNetwork);
    const std::vector<Case> cases {
        { "truncated", base.substr(0, base.size() / 2), false, "ZXMLReader: network.xml: " },
        { "another root", juce::String(base).replace("DANTE_NETWORK", "NETWORK").toStdString(), false,
          "ZDanteSimulatedNetwork::ZloadFile: network.xml: not a Dante network description" },
        { "channel 128", replaced(base, "TX NUMBER=\"127\"", "TX NUMBER=\"128\""), true,
          "ZDanteSimulatedNetwork::ZloadFile: network.xml: transmit channel number 128 outside 0..127; element "
          "skipped" },
        { "receive channel -1", replaced(base, "RX NUMBER=\"3\"", "RX NUMBER=\"-1\""), true,
          "ZDanteSimulatedNetwork::ZloadFile: network.xml: receive channel number -1 outside 0..127; element skipped" },
        { "interface 2", replaced(base, "INTERFACE NUMBER=\"1\"", "INTERFACE NUMBER=\"2\""), true,
          "ZDanteSimulatedNetwork::ZloadFile: network.xml: interface number 2 outside 0..1; element skipped" },
        { "interface count 3", replaced(base, "INTERFACE_COUNT=\"2\"", "INTERFACE_COUNT=\"3\""), true,
          "INTERFACE_COUNT=\"3\"" },
        { "same name twice", replaced(base, "NAME=\"FOH\"", "NAME=\"Stage-Box\""), true,
          "name already used (\"Stage-Box\")" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        ZDanteSimulatedNetwork network;
        network.devices.emplace_back(); // a refused file leaves what was there
        EXPECT_EQ(loadText(c.text, network), c.loads);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        if (! c.loads)
        {
            EXPECT_EQ(network.devices.size(), 1u);
            continue;
        }
        const auto* box = network.ZfindDevice("Stage-Box");
        ASSERT_NE(box, nullptr);
        EXPECT_LE(box->transmit.size(), 128u);
        EXPECT_LE(box->interfaceCount, 2);
    }
}
