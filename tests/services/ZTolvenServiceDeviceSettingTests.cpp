#include "ZTolvenServiceTestSupport.h"

#include "app/ZMessageCapture.h"
#include "dspdata/ZZanvorNetworkConfig.h"
#include "net/ZTolvenStringMessage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZTolvenServiceTest;
namespace Req = ZTolvenDeviceRequests;

namespace
{
/** Short timings, but no periodic KeepAlive among the requests a test reads back. */
ZNetworkTiming settingTiming()
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.tolvenPeriodicMs = 600000;
    return timing;
}

/** A started service and one simulated device. */
struct SettingFixture : ServiceFixture
{
    SettingFixture()
        : ServiceFixture(settingTiming()), started(start()), sim(port),
          device(sim.ZisReady() ? sim.identityFor() : nullptr)
    {
    }

    bool ready() const { return started && sim.ZisReady(); }
    /** One command; the JSON may span lines here, the simulator takes one a line. */
    bool set(std::string json)
    {
        std::replace(json.begin(), json.end(), '\n', ' ');
        return sim.command(json) && sim.sync();
    }
    /** The control frames so far as "<word> <segments>", without the connections' KeepAlive. */
    std::vector<std::string> requests()
    {
        std::vector<std::string> texts;
        for (const auto& line : sim.linesStartingWith("SEGMENTS 0 ctrl "))
        {
            const auto words = juce::StringArray::fromTokens(juce::String(line), " ", "");
            if (words[3] != "KeepAlive")
                texts.push_back(words[3].toStdString() + " " + segmentsText(jsonAfterWords(line, 4)));
        }
        return texts;
    }
    /** The request of that index, waiting for it. */
    std::string request(size_t index)
    {
        std::vector<std::string> texts;
        ZwaitFor([&] { return (texts = requests()).size() > index; }, 10000);
        return texts.size() > index ? texts[index] : std::string();
    }
    size_t requestCount()
    {
        sim.sync();
        return requests().size();
    }

    bool started;
    TolvenSim sim;
    ZTolvenDeviceID::Ptr device;
};

/** The request texts the rows of a setting read make, "Get [[path, "0"], ...]" / "GetStr ...". */
std::string expectedRequest(Req::SettingRead read, int number)
{
    juce::Array<juce::var> segments;
    for (const auto& row : Req::ZgetSettingRows(read))
        if (row.request == number)
            segments.add(juce::var(juce::Array<juce::var> { juce::String(row.path), "0" }));
    return std::string(number == 1 ? "Get " : "GetStr ") + segmentsText(juce::var(segments));
}
} // namespace

TEST(ZTolvenServiceDeviceSettings, eachSettingReadAsksItsPathsInOrderAndConvertsTheReply)
{
    SettingFixture f;
    ASSERT_TRUE(f.ready());
    ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {
        "/CPU/BT/Enable": "2", "/CPU/BT/Pairing": "1", "/CPU/BT/LED": "1 ", "/CPU/BT/ConnectionMode": " +3x",
        "/CPU/BT/SupportedProfile": "-2", "/CPU/BT/PIN": "1", "/CPU/BT/BroadcastName": "Hall; East",
        "/CPU/BT/PinCode": "0042",
        "/CPU/Temperature": "45.5", "/CPU/PMDA/Used/1": "11", "/CPU/PMDA/Used/2": "12", "/CPU/DMDA/Used/1": "21",
        "/CPU/DMDA/Used/2": "22", "/CPU/ExtMem/Used/1": "31", "/CPU/ExtMem/Used/2": "99999999999", "/CPU/DspErr/Write": "",
        "/Dev/ProjectID": "P-7", "/Dev/Netlist/Hash": "nh", "/Dev/Schematic/Hash": "sh", "/Dev/Schematic/Size": "4096",
        "/CPU/USB/Enable": "1", "/CPU/USB/ID": "2", "/CPU/USB/Name": "Desk"}, "omit": ["/Dev/Netlist/Size"]})"));

    ZTolvenBluetoothSettings bt;
    EXPECT_TRUE(f.service.ZreadDeviceBluetoothInfo(f.device.get(), bt));
    EXPECT_FALSE(bt.radioOn); // "2" is not "1"
    EXPECT_TRUE(bt.pairing);
    EXPECT_FALSE(bt.ledOn);
    EXPECT_EQ(bt.connectionMode, 3);
    EXPECT_EQ(bt.supportedProfile, -2);
    EXPECT_TRUE(bt.pinRequired);
    EXPECT_EQ(bt.broadcastName, "Hall; East");
    EXPECT_EQ(bt.pinCode, "0042");
    EXPECT_EQ(f.request(0), expectedRequest(Req::SettingRead::bluetooth, 1));
    EXPECT_EQ(f.request(1), expectedRequest(Req::SettingRead::bluetooth, 2));
    EXPECT_EQ(f.request(0),
              R"(Get [["/CPU/BT/Enable", "0"], ["/CPU/BT/Pairing", "0"], ["/CPU/BT/LED", "0"], )"
              R"(["/CPU/BT/ConnectionMode", "0"], ["/CPU/BT/SupportedProfile", "0"], ["/CPU/BT/PIN", "0"]])");

    std::array<int, ZTolvenDeviceID::numResourceFigures> figures {};
    figures.fill(5);
    EXPECT_TRUE(f.service.ZreadDeviceResourceInfo(f.device.get(), figures));
    EXPECT_EQ(f.request(2),
              R"(Get [["/CPU/PMDA/Used/1", "0"], ["/CPU/PMDA/Used/2", "0"], ["/CPU/DMDA/Used/1", "0"], )"
              R"(["/CPU/DMDA/Used/2", "0"], ["/CPU/ExtMem/Used/1", "0"], ["/CPU/ExtMem/Used/2", "0"], )"
              R"(["/CPU/Temperature", "0"], ["/CPU/DspErr/Write", "0"]])");
    EXPECT_EQ(figures[ZTolvenDeviceID::temperature], 45);
    EXPECT_EQ(figures[ZTolvenDeviceID::pmda1], 11);
    EXPECT_EQ(figures[ZTolvenDeviceID::pmda2], 12);
    EXPECT_EQ(figures[ZTolvenDeviceID::dmda1], 21);
    EXPECT_EQ(figures[ZTolvenDeviceID::dmda2], 22);
    EXPECT_EQ(figures[ZTolvenDeviceID::extMem1], 31);
    EXPECT_EQ(figures[ZTolvenDeviceID::extMem2], 2147483647); // clamped, with a log line
    EXPECT_EQ(figures[ZTolvenDeviceID::dspErrorCount], 0);

    juce::String projectId = "x", netlistHash = "x", schematicHash = "x";
    int netlistSize = 7, schematicSize = 7;
    EXPECT_TRUE(f.service.ZreadDeviceConfigInfo(f.device.get(), projectId, netlistHash, netlistSize, schematicHash,
                                                schematicSize));
    EXPECT_EQ(f.request(3),
              R"(GetStr [["/Dev/ProjectID", "0"], ["/Dev/Netlist/Hash", "0"], ["/Dev/Netlist/Size", "0"], )"
              R"(["/Dev/Schematic/Hash", "0"], ["/Dev/Schematic/Size", "0"]])");
    EXPECT_EQ(projectId, "P-7");
    EXPECT_EQ(netlistHash, "nh");
    EXPECT_EQ(netlistSize, 0);
    EXPECT_EQ(schematicHash, "sh");
    EXPECT_EQ(schematicSize, 4096);

    // The second USB request answered with Error: false, the first request's values kept.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"GetStr": 1}})"));
    ZTolvenUSBSettings usb;
    usb.portName = "old";
    f.log.clear();
    EXPECT_FALSE(f.service.ZreadDeviceUSBInfo(f.device.get(), usb));
    EXPECT_TRUE(usb.portEnabled);
    EXPECT_EQ(usb.connectionType, 2);
    EXPECT_EQ(usb.portName, "");
    EXPECT_EQ(f.request(4), R"(Get [["/CPU/USB/Enable", "0"], ["/CPU/USB/ID", "0"]])");
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> { "ZTolvenService->ZreadDeviceUSBInfo: Error writing TCP message "
                                          "to remote. Checking whether need to retry..." }));
}

TEST(ZTolvenServiceDeviceSettings, theAmplifierReadClearsItsFirstValuesAndKeepsTheCallersLastOnesWhenUnnamed)
{
    SettingFixture f;
    ASSERT_TRUE(f.ready());
    ASSERT_TRUE(f.set(R"({"cmd": "set", "values": {"/CPU/FELDI-AMP/Ch1Mute": "1", "/CPU/FELDI-AMP/InPower": "230",
        "/CPU/FELDI-AMP/Out2Config": "4", "/CPU/FELDI-AMP/MicName": "Lectern", "/CPU/FELDI-AMP/Ch4Name": "Bar"},
        "omit": ["/CPU/FELDI-AMP/Ch3Mute", "/CPU/FELDI-AMP/TestVol", "/CPU/FELDI-AMP/Standby",
                 "/CPU/FELDI-AMP/Ch2Name"]})"));
    ZTolvenAmplifierSettings amp;
    amp.channelMute[2] = true;
    amp.testVolume = -12;
    amp.standby = true;
    amp.channelNames[1] = "kept?";
    amp.impedance[0] = 8;
    EXPECT_TRUE(f.service.ZreadDeviceAmpInfo(f.device.get(), amp));
    EXPECT_TRUE(amp.channelMute[2]); // not named: the caller's
    EXPECT_TRUE(amp.standby);
    EXPECT_EQ(amp.testVolume, 0); // not named, but cleared first
    EXPECT_EQ(amp.channelNames[1], "");
    EXPECT_TRUE(amp.channelMute[0]);
    EXPECT_EQ(amp.impedance[0], 0); // named with "0"
    EXPECT_EQ(amp.inputPower, 230);
    EXPECT_EQ(amp.speakerSetting[1], 4);
    EXPECT_EQ(amp.microphoneName, "Lectern");
    EXPECT_EQ(amp.channelNames[3], "Bar");
    EXPECT_EQ(f.request(0), expectedRequest(Req::SettingRead::amplifier, 1));
    EXPECT_EQ(f.request(1),
              R"(GetStr [["/CPU/FELDI-AMP/MicName", "0"], ["/CPU/FELDI-AMP/Ch1Name", "0"], )"
              R"(["/CPU/FELDI-AMP/Ch2Name", "0"], ["/CPU/FELDI-AMP/Ch3Name", "0"], )"
              R"(["/CPU/FELDI-AMP/Ch4Name", "0"]])");
    const auto first = jsonAfterWords(f.sim.waitForLine("SEGMENTS 0 ctrl Get "), 4);
    ASSERT_EQ(first.size(), 27);
    EXPECT_EQ(first[0][0].toString(), "/CPU/FELDI-AMP/InStatus");
    EXPECT_EQ(first[15][0].toString(), "/CPU/FELDI-AMP/StartTest");
    EXPECT_EQ(first[26][0].toString(), "/CPU/FELDI-AMP/Ch4Mute");
}

TEST(ZTolvenServiceDeviceSettings, everyOneValueSetterSendsItsRowAndPassesTheReplyOn)
{
    using S = Req::Setter;
    struct Case
    {
        std::function<bool(ZTolvenService&, ZDeviceID*)> send;
        const char* request;
    };
    using Svc = ZTolvenService;
    const Case cases[] = {
        { [](Svc& s, ZDeviceID* d) { return s.ZsetAmpChannelMute(d, 3, 1); },
          R"(Set [["/CPU/FELDI-AMP/Ch3Mute", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetAmpMasterMute(d, 0); },
          R"(Set [["/CPU/FELDI-AMP/MasterMute", "0"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetAmpStandby(d, 1); }, R"(Set [["/CPU/FELDI-AMP/Standby", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZstartAmpTest(d); }, R"(Set [["/CPU/FELDI-AMP/StartTest", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetAmpTestVolume(d, -20); },
          R"(Set [["/CPU/FELDI-AMP/TestVol", "-20"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetAmpTestTone(d, 2); }, R"(Set [["/CPU/FELDI-AMP/TestTone", "2"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetAmpChannelTest(d, 4, 1); },
          R"(Set [["/CPU/FELDI-AMP/Ch4Test", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetAmpChannelName(d, 1, "Foyer;1"); },
          R"(SetStr [["/CPU/FELDI-AMP/Ch1Name", "Foyer;1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZapplyUSBConfig(d); }, R"(Set [["/CPU/USB/ConfigApply", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetUSBId(d, 2); }, R"(Set [["/CPU/USB/ID", "2"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetUSBName(d, "Desk"); }, R"(SetStr [["/CPU/USB/Name", "Desk"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetUSBEnable(d, true); }, R"(Set [["/CPU/USB/Enable", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZapplyBluetoothConfig(d); }, R"(Set [["/CPU/BT/ConfigApply", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZdisconnectBluetooth(d); }, R"(Set [["/CPU/BT/Disconnect", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZclearBluetoothPairing(d); }, R"(Set [["/CPU/BT/ClearPairing", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothPinCode(d, "1234"); },
          R"(SetStr [["/CPU/BT/PinCode", "1234"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothPIN(d, false); }, R"(Set [["/CPU/BT/PIN", "0"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothSupportedProfile(d, 5); },
          R"(Set [["/CPU/BT/SupportedProfile", "5"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothLED(d, true); }, R"(Set [["/CPU/BT/LED", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothConnectionMode(d, 1); },
          R"(Set [["/CPU/BT/ConnectionMode", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothPairing(d, true); }, R"(Set [["/CPU/BT/Pairing", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothBroadcastName(d, "Room 1"); },
          R"(SetStr [["/CPU/BT/BroadcastName", "Room 1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetBluetoothEnable(d, false); }, R"(Set [["/CPU/BT/Enable", "0"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZprepareDeviceLog(d); }, R"(Set [["/CPU/Log/Prepare", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDevicePowerOnPreset(d, 65535); },
          R"(Set [["/Dev/PowerOnPreset", "65535"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceCurrentPreset(d, 0); },
          R"(Set [["/Dev/CurrentPreset", "0"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceControllerEnable(d, true); },
          R"(Set [["/Dev/Controller/Enable", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceSchedulerEnable(d, false); },
          R"(Set [["/Dev/Scheduler/Enable", "0"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceMute(d, true); }, R"(Set [["/Dev/Mute", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceFlash(d, false); }, R"(Set [["/Dev/Flash", "0"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceName(d, juce::String::fromUTF8("Rack \xc3\xa9")); },
          R"(SetStr [["/Dev/Name", "Rack \u00c3\u00a9"]])" }, // the simulator prints bytes as Latin-1
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDevicePassword(d, "s3cret"); },
          R"(SetStr [["/Dev/Password", "s3cret"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZclearDeviceData(d); }, R"(Run [["/Dev/ClearData", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsendDeviceConfigRun(d); }, R"(Run [["/Dev/NetlistRun", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsendDeviceNetlistInit(d); }, R"(Run [["/Dev/NetlistInit", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceClock(d, "2026-12-16 00:00:00"); },
          R"(SetStr [["/Sys/Clock", "2026-12-16 00:00:00"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceTimeZone(d, "UTC+08:00"); },
          R"(SetStr [["/Sys/TimeZone", "UTC+08:00"]])" },
        { [](Svc& s, ZDeviceID* d)
          {
              const std::uint8_t a[4] { 10, 77, 0, 53 };
              return s.ZsetDeviceDNSIp(d, a);
          },
          R"(SetStr [["/Sys/DNSIp", "10.77.0.53"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsetDeviceNTPEnable(d, true); }, R"(Set [["/Sys/NTPEnable", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsendDeviceAmpChannelConfig(d, 1, -2, 3, 65536); },
          R"(Set [["/CPU/FELDI-AMP/Out1Config", "1"], ["/CPU/FELDI-AMP/Out2Config", "-2"], )"
          R"(["/CPU/FELDI-AMP/Out3Config", "3"], ["/CPU/FELDI-AMP/Out4Config", "65536"], ["/CPU/FELDI-AMP/ConfigApply", "1"]])" },
        { [](Svc& s, ZDeviceID* d) {
             return s.ZremoveDevicePreset(d, { 3, 17 });
         },
          R"(Set [["/Dev/PresetDelete", "3"], ["/Dev/PresetDelete", "17"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZsendDeviceFileDescription(d, "P1", "nh", 1200, "sh", -1); },
          R"(SetStr [["/Dev/ProjectID", "P1"], ["/Dev/Netlist/Hash", "nh"], ["/Dev/Netlist/Size", "1200"], )"
          R"(["/Dev/Schematic/Hash", "sh"], ["/Dev/Schematic/Size", "-1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZperformTcpTest(d); }, R"(Run [["/Int/TcpTest", "1"]])" },
        { [](Svc& s, ZDeviceID* d) { return s.ZloadDeviceBinaryValue(d, "Ab;Cd:E\r", 8); },
          R"(Upload [["/CPU/FELDI-AMP/PowerTest", "Ab;Cd:E\r"]])" },
    };
    // Every setter of the table is in the cases above (the channel rows once each group).
    static_assert(int(S::numSetters) == 49);

    SettingFixture f;
    ASSERT_TRUE(f.ready());
    size_t frames = 0;
    for (const bool errorReply : { false, true })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.request);
            const auto word = std::string(c.request).substr(0, std::string(c.request).find(' '));
            if (errorReply)
            {
                ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {")" + word + R"(": 1}})"));
            }
            EXPECT_EQ(c.send(f.service, f.device.get()), ! errorReply);
            EXPECT_EQ(f.request(frames++), c.request);
        }
    }

    // A channel outside 1 to 4 sends nothing.
    f.log.clear();
    EXPECT_FALSE(f.service.ZsetAmpChannelMute(f.device.get(), 5, 1));
    EXPECT_FALSE(f.service.ZsetAmpChannelName(f.device.get(), 0, "x"));
    EXPECT_EQ(f.requestCount(), frames);
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> { "ZTolvenService->ZsetAmpChannelMute: Error invalid channel 5",
                                          "ZTolvenService->ZsetAmpChannelName: Error invalid channel 0" }));
}

TEST(ZTolvenServiceDeviceSettings, requestsWithoutReplyAreSentAndTheFirmwareTypeIsCheckedFirst)
{
    SettingFixture f;
    ASSERT_TRUE(f.ready());
    ASSERT_TRUE(f.set(R"({"cmd": "set", "answer": false})"));
    EXPECT_TRUE(f.service.ZsendDeviceFirmwareUpgradeSetRequest(f.device.get(), 8));
    EXPECT_EQ(f.request(0), R"(SetStr [["/Dev/FirmwareRun", "8"]])");
    EXPECT_TRUE(f.service.ZsendDeviceFirmwarePackagePath(f.device.get()));
    EXPECT_EQ(f.request(1), R"(Run [["/Dev/FirmwareRun", "/root/tmp/Firmware.zip"]])");
    EXPECT_TRUE(f.service.ZsetDeviceSamplingRate(f.device.get(), 2));
    EXPECT_EQ(f.request(2), R"(Set [["/Dev/SamplingRate", "2"]])");
    for (const int type : { 9, -1 })
        EXPECT_FALSE(f.service.ZsendDeviceFirmwareUpgradeSetRequest(f.device.get(), type));
    EXPECT_EQ(f.requestCount(), 3u);
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string>(2,
                                        "ZTolvenService->ZsendDeviceFirmwareUpgradeSetRequest: Error invalid Tolven FW "
                                        "upgrade type")));
}

TEST(ZTolvenServiceDeviceSettings, aResetOrNetworkConfigurationThatTheDeviceRefusesGoesOutAsABroadcast)
{
    SettingFixture f;
    ASSERT_TRUE(f.ready());
    const auto mac = f.sim.device().mac;

    // The record, decoded by the simulator: addresses first octet first, as ZipToText reads them.
    ZZanvorNetworkConfig config;
    config.newIPAddress[0] = { 10, 77, 0, 20 };
    config.newGateway[0] = { 10, 77, 0, 254 };
    config.newSubnetMask[0] = { 255, 255, 255, 0 };
    config.newDHCP[0] = 1;
    config.dnsAddress = { 10, 77, 0, 53 };
    EXPECT_TRUE(f.service.ZsendDeviceNetworkConfig(f.device.get(), config));
    EXPECT_EQ(
        f.sim.waitForLine("NETCONFIG 0 "),
        R"(NETCONFIG 0 {"length": 17, "ip": "10.77.0.20", "gateway": "10.77.0.254", "mask": "255.255.255.0", "dhcp": 1, "dns": "10.77.0.53"})");
    EXPECT_TRUE(f.sim.linesStartingWith("UDP ").empty());

    struct Case
    {
        const char* name;
        bool dhcp;
    };
    for (const bool dhcp : { false, true })
    {
        SCOPED_TRACE(dhcp);
        const size_t heard = f.sim.linesStartingWith("UDP ").size();
        ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"Upload": 1}})"));
        const std::uint8_t ip[4] { 10, 77, 0, 21 }, gw[4] { 10, 77, 0, 1 }, mask[4] { 255, 255, 0, 0 },
            dns[4] { 8, 8, 4, 4 };
        EXPECT_TRUE(f.service.ZsendDeviceNetworkConfig(f.device.get(), ip, gw, mask, dhcp, dns));
        const auto line = f.sim.waitForLine("UDP ", 10000, heard);
        EXPECT_NE(line.find(" SetEthernet "), std::string::npos) << line;
        EXPECT_EQ(
            segmentsText(jsonAfterWords(line, 4)),
            std::string(R"([["/Int/SrcMac", ")") + ownMac + R"("], ["/Int/DestMac", ")" + mac
                + R"("], ["/Sys/Ip", "10.77.0.21"], ["/Sys/Gateway", "10.77.0.1"], ["/Sys/Subnet", "255.255.0.0"], )"
                + R"(["/Sys/Dhcp", ")" + (dhcp ? "1" : "0") + R"("], ["/Sys/DNSIp", "8.8.4.4"]])");
    }

    // A reset the device does not take still counts as sent once the broadcast went out.
    const size_t heard = f.sim.linesStartingWith("UDP ").size();
    ASSERT_TRUE(f.set(R"({"cmd": "set", "errors": {"Reset": 1}})"));
    EXPECT_TRUE(f.service.ZsendSimpleTCPStringCommand(f.device.get()));
    const auto line = f.sim.waitForLine("UDP ", 10000, heard);
    EXPECT_NE(line.find(" Reset "), std::string::npos) << line;
    EXPECT_EQ(segmentsText(jsonAfterWords(line, 4)),
              std::string(R"([["/Int/SrcMac", ")") + ownMac + R"("], ["/Int/DestMac", ")" + mac + R"("]])");
    ASSERT_TRUE(f.set(R"({"cmd": "set"})"));
    EXPECT_TRUE(f.service.ZsendSimpleTCPStringCommand(f.device.get()));
    EXPECT_EQ(f.sim.linesStartingWith("UDP ").size(), heard + 1); // no broadcast when the device answers
}

TEST(ZTolvenServiceDeviceSettings, unsubscribingADeviceWithoutUpdateConnectionSendsNothing)
{
    SettingFixture f;
    ASSERT_TRUE(f.ready());
    f.listener.subscriptions = { "/Dev/Mute" };
    EXPECT_TRUE(f.service.zunscribeAllforUpdateTCPConnection(f.device.get(), true));
    ZQuarvineDeviceID::Ptr other(new ZQuarvineDeviceID());
    EXPECT_FALSE(f.service.zunscribeAllforUpdateTCPConnection(other.get(), false));
    ASSERT_TRUE(f.sim.sync());
    EXPECT_TRUE(f.sim.linesStartingWith("CONNECT").empty());

    // With the connection open, the listeners' paths are unsubscribed on it.
    EXPECT_TRUE(f.service.ZensureUpdateTCPConnection(f.device.get()));
    EXPECT_FALSE(f.sim.waitForLine("SEGMENTS 0 update Subscribe ").empty());
    EXPECT_FALSE(f.service.ZensureUpdateTCPConnection(f.device.get())); // it exists already
    EXPECT_TRUE(f.service.zunscribeAllforUpdateTCPConnection(f.device.get(), false));
    EXPECT_EQ(segmentsText(jsonAfterWords(f.sim.waitForLine("SEGMENTS 0 update Unsubscribe "), 4)),
              R"([["/Dev/Mute", ""]])");
    EXPECT_TRUE(f.log.lines().empty()) << testing::PrintToString(f.log.lines());
    EXPECT_FALSE(f.service.ZisReadCurrentDSPValues());
}

TEST(ZTolvenServiceDeviceSettings, aCaptureShowsThePairingPinAndThePasswordAsStarsOfTheirLength)
{
    ZTolvenStringMessage message;
    ASSERT_TRUE(message.ZinitializeMessage(ZTolvenMessage::setStrCommand));
    message.ZaddSegment(ZTolvenMessage::setStrCommand, "/CPU/BT/PinCode", "8642");
    message.ZaddSegment(ZTolvenMessage::setStrCommand, "/Dev/Password", "s3cret!");
    message.ZaddSegment(ZTolvenMessage::setStrCommand, "/Dev/Name", "8642");
    const auto entry =
        ZformatTraceEntry(1, "10.77.0.2", 19150, ZTRACE_SEND, message.ZgetBuffer(), message.ZgetLength(), {});
    const auto hexOf = [](const juce::String& text)
    { return juce::String::toHexString(text.toRawUTF8(), int(text.getNumBytesAsUTF8()), 0); };
    const auto compact = entry.removeCharacters(" \r\n");
    EXPECT_TRUE(compact.contains(hexOf("/CPU/BT/PinCode:****"))) << entry;
    EXPECT_TRUE(compact.contains(hexOf("/Dev/Password:*******"))) << entry;
    EXPECT_TRUE(compact.contains(hexOf("/Dev/Name:8642"))) << entry;
    EXPECT_FALSE(compact.contains(hexOf("s3cret"))) << entry;
}

// The device information query over the wide-area control port, and the two UDP test broadcasts
// (all interfaces, one interface): what the device hears and what the program makes of its answer.
TEST(ZTolvenServiceDeviceSettings, theWideAreaInfoQueryAndTheUDPTestsReachTheDevice)
{
    ServiceFixture f(settingTiming());
    ASSERT_TRUE(f.start());
    TolvenSim sim(f.port, 1, { "--wan-port", juce::String(ZTolvenService::wanControlPort) });
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    const auto& device = sim.device();

    ZTolvenDeviceID::Ptr found(new ZTolvenDeviceID());
    EXPECT_TRUE(f.service.ZsendWanDeviceInfoQueryRequest(device.deviceId, "10.77.0.2", found));
    EXPECT_EQ(found->ZgetDeviceID64(), juce::int64(device.deviceId));
    EXPECT_EQ(found->ZgetControlTCPPort(), device.controlPort);
    EXPECT_TRUE(f.listener.waitFor("info " + idText(device.deviceId) + " 1 1"));
    EXPECT_FALSE(sim.waitForLine("FRAME 0 ctrl DevInfo").empty());

    // An answer from another device than the one asked for is not taken.
    ZTolvenDeviceID::Ptr other(new ZTolvenDeviceID());
    EXPECT_FALSE(f.service.ZsendWanDeviceInfoQueryRequest(device.deviceId + 1, "10.77.0.2", other));
    EXPECT_TRUE(f.logHas("ZTolvenService::ZsendWanDeviceInfoQueryRequest: Error getting device info from device"));
    EXPECT_FALSE(f.service.ZsendWanDeviceInfoQueryRequest(device.deviceId, "10.77.0.2", nullptr));

    const auto identity = sim.identityFor();
    const std::string expected = std::string(R"([["/Int/SrcMac", ")") + ownMac + R"("], ["/Int/DestMac", ")"
        + device.mac + R"("], ["/Int/UdpTest", "1"]])";
    // Out of every interface to its subnet's broadcast address, or out of one to the limited one.
    const std::pair<std::function<bool()>, std::string> sends[] = {
        { [&] { return f.service.ZperformUdpTest(identity.get()); }, "UDP " },
        { [&] { return f.service.ZperformUdpTestOnInterface(identity.get(), "10.77.0.1"); }, "UDPALL " },
    };
    for (const auto& [send, heardAs] : sends)
    {
        SCOPED_TRACE(heardAs);
        const size_t heard = sim.linesStartingWith(heardAs).size();
        EXPECT_TRUE(send());
        const auto line = sim.waitForLine(heardAs, 10000, heard);
        EXPECT_NE(line.find(" Run "), std::string::npos) << line;
        EXPECT_EQ(segmentsText(jsonAfterWords(line, 4)), expected) << line;
    }
}
