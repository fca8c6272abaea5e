#include "ZQuarvineServiceTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "services/ZQuarvineCPUMembers.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <functional>

using namespace ZQuarvineServiceTest;

namespace
{
/** A running service, one simulated device and a DSP listener. */
struct QuarvineMemberFixture : QuarvineFixture
{
    QuarvineMemberFixture() : sim(ports[0], 1)
    {
        ready = sim.ZisReady() && start(sim.tcpPort());
        if (ready)
        {
            service.startThread();
            device = sim.identityFor(0);
            service.ZaddDSPServiceListener(&dsp);
        }
    }

    ~QuarvineMemberFixture() { service.ZremoveDSPServiceListener(&dsp); }

    /** Sends an order and waits until the simulator handled it. The device's connections are served
        on other threads than the orders, so a request sent right after an order could otherwise
        still meet the settings from before it. */
    bool set(const std::string& json) { return sim.command(json) && sim.sync(); }

    /** Every line the simulator printed so far that starts with the prefix. */
    std::vector<std::string> lines(const std::string& prefix)
    {
        sim.sync();
        return sim.linesStartingWith(prefix);
    }

    std::string deviceMacHex() const
    {
        return juce::String(sim.device(0).mac).removeCharacters("-").toLowerCase().toStdString();
    }

    QuarvineSim sim;
    bool ready = false;
    ZQuarvineDeviceID::Ptr device;
    RecordingDSPListener dsp;
};

/** The hex at the end of a FRAME or UDP line. */
std::string frameHexOf(const std::string& line)
{
    return line.substr(line.rfind(' ') + 1);
}

std::uint32_t ipNumber(const char* text)
{
    return ZparseIPToInt(text);
}

std::vector<std::uint8_t> patternOf(size_t size, int salt = 0)
{
    std::vector<std::uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t((i * 7 + i / 256 + size_t(salt)) & 0xFF);
    return bytes;
}

/** One member call of the table test: its operation, the call, the body fields that the
    independent decoder must find, and whether its frame goes by UDP. */
struct MemberCase
{
    std::string operation;
    std::function<bool(ZQuarvineService&, ZQuarvineDeviceID*)> call;
    juce::var expect;
    bool udp = false;
};

juce::var fields(std::initializer_list<std::pair<const char*, juce::var>> values)
{
    auto* object = new juce::DynamicObject();
    for (const auto& [key, value] : values)
        object->setProperty(key, value);
    return juce::var(object);
}

juce::var group(const char* ip, const char* gateway, const char* subnet, int dhcp)
{
    return juce::Array<juce::var> { ip, gateway, subnet, dhcp };
}
} // namespace

//==============================================================================
TEST(ZQuarvineServiceCPURequests, everyMemberSendsItsCommandAndBodyAndTakesItsReply)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto mac = f.deviceMacHex();
    const juce::String longName = "A forty character name for the rack room";
    ASSERT_EQ(longName.length(), 40);
    std::vector<std::uint8_t> mask(70);
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = std::uint8_t(i % 2);
    const auto panelBytes = patternOf(5);

    juce::String clock = "unread", zone, parvelZone, schematicName, netlistName, fileName;
    std::uint32_t dnsRead = 0, schematicSize = 0, netlistSize = 0, fileSize = 0;
    bool ntp = false;
    std::array<juce::String, 6> parvelTexts;

    const std::vector<MemberCase> cases {
        { "ZsendDeviceUDPTestResponse", [](auto& s, auto* d) { return s.ZsendDeviceUDPTestResponse(d); },
          fields({ { "destination", juce::String(mac) }, { "body_bytes", 0 } }), true },
        { "ZperformUdpTest", [](auto& s, auto* d) { return s.ZperformUdpTest(d, ZNetworkTest::programAddress); },
          fields({ { "destination", "ffffffffffff" }, { "body_bytes", 0 } }), true },
        { "ZperformUdpTest", [](auto& s, auto* d) { return s.ZperformUdpTest(d); },
          fields({ { "destination", juce::String(mac) } }), true },
        { "ZsendDeviceCPU0036Request", [](auto& s, auto* d) { return s.ZsendDeviceCPU0036Request(d); },
          fields({ { "body_bytes", 0 }, { "destination", juce::String(mac) }, { "source", "00aabbccdd02" } }) },
        { "ZsendDeviceEthernetSetupRequest",
          [](auto& s, auto* d)
          {
              ZQuarvineNetworkGroup network { ipNumber("10.77.0.9"), ipNumber("10.77.0.254"), ipNumber("255.255.255.0"),
                                              false };
              ZQuarvineNetworkGroup dante1 { ipNumber("10.78.0.5"), std::nullopt, std::nullopt, true };
              return s.ZsendDeviceEthernetSetupRequest(d, network, dante1, {});
          },
          fields({ { "groups",
                     juce::Array<juce::var> { group("10.77.0.9", "10.77.0.254", "255.255.255.0", 0),
                                              group("10.78.0.5", "0.0.0.0", "0.0.0.0", 1),
                                              group("0.0.0.0", "0.0.0.0", "0.0.0.0", 0) } },
                   { "body_bytes", 39 } }) },
        { "ZsendDevicePresetRecallRequest", [](auto& s, auto* d) { return s.ZsendDevicePresetRecallRequest(d, 5); },
          fields({ { "preset", 5 }, { "body_bytes", 0 } }) },
        { "ZsendDeviceMuteAction", [](auto& s, auto* d) { return s.ZsendDeviceMuteAction(d, true); },
          fields({ { "action", 1 } }) },
        { "ZsendDeviceFlashAction", [](auto& s, auto* d) { return s.ZsendDeviceFlashAction(d, false); },
          fields({ { "action", 0 } }) },
        { "ZsendDeviceAction0050Request", [](auto& s, auto* d) { return s.ZsendDeviceAction0050Request(d); },
          fields({ { "action", 1 }, { "body_bytes", 1 } }) },
        { "ZsendDevicePasswordChangeRequest",
          [](auto& s, auto* d) { return s.ZsendDevicePasswordChangeRequest(d, "Hunter42!"); },
          fields({ { "password", "Hunter42" } }) },
        { "ZsendDeviceNameChangeRequest", [&](auto& s, auto* d) { return s.ZsendDeviceNameChangeRequest(d, longName); },
          fields({ { "name_hex", juce::String::toHexString(longName.toRawUTF8(), 32, 0) } }) },
        { "ZsendDeviceNameChangeRequest", [](auto& s, auto* d) { return s.ZsendDeviceNameChangeRequest(d, "Rack5"); },
          fields({ { "name_hex", "5261636b35" + juce::String::repeatedString("00", 27) } }) },
        { "ZsendDeviceClearUserDataRequest", [](auto& s, auto* d) { return s.ZsendDeviceClearUserDataRequest(d); },
          fields({ { "body_bytes", 0 } }) },
        { "ZsendDeviceFirmwareUpgradeRunRequest",
          [](auto& s, auto* d) { return s.ZsendDeviceFirmwareUpgradeRunRequest(d); }, fields({ { "body_bytes", 0 } }) },
        { "ZsendDeviceSiteManagerConfigReloadRequest",
          [](auto& s, auto* d) { return s.ZsendDeviceSiteManagerConfigReloadRequest(d); },
          fields({ { "body_bytes", 0 } }) },
        { "ZsendDeviceSiteManagerClearConfigRequest",
          [](auto& s, auto* d) { return s.ZsendDeviceSiteManagerClearConfigRequest(d); },
          fields({ { "body_bytes", 0 } }) },
        { "ZsendDeviceNetlistRunRequest", [](auto& s, auto* d) { return s.ZsendDeviceNetlistRunRequest(d); },
          fields({ { "body_bytes", 0 } }) },
        { "ZsendRemoteResetRequest", [](auto& s, auto* d) { return s.ZsendRemoteResetRequest(d, false); },
          fields({ { "body_bytes", 0 } }) },
        { "ZloadTimeZoneToDevice",
          [](auto& s, auto* d) { return s.ZloadTimeZoneToDevice(d, "(UTC+01:00) Amsterdam, Berlin", true); },
          fields({ { "ntp", 1 }, { "zone", "(UTC+01:00) Amsterdam, Berlin" }, { "body_bytes", 81 } }) },
        { "ZloadDNSIPToDevice", [](auto& s, auto* d) { return s.ZloadDNSIPToDevice(d, ipNumber("10.77.0.53")); },
          fields({ { "dns", "10.77.0.53" } }) },
        { "ZloadRTClockToDevice", [](auto& s, auto* d) { return s.ZloadRTClockToDevice(d, "2026-12-16 03:04:05"); },
          fields({ { "clock", "2026-12-16 03:04:05" }, { "body_bytes", 19 } }) },
        { "ZreadDeviceRTClock", [&](auto& s, auto* d) { return s.ZreadDeviceRTClock(d, clock); },
          fields({ { "body_bytes", 0 } }) },
        { "ZreadDeviceParvelInfo",
          [&](auto& s, auto* d) { return s.ZreadDeviceParvelInfo(d, dnsRead, ntp, parvelZone, parvelTexts); },
          fields({ { "body_bytes", 0 } }) },
        { "ZloadAndroidFirmwareToDevice",
          [&](auto& s, auto* d) { return s.ZloadAndroidFirmwareToDevice(d, "fw.zip", panelBytes.data(), 5); },
          fields({ { "name", "fw.zip" }, { "size", 5 }, { "data", "00070e151c" } }) },
        { "ZloadPCImageFileToDevice",
          [&](auto& s, auto* d) { return s.ZloadPCImageFileToDevice(d, "lobby.png", panelBytes.data(), 5); },
          fields({ { "name", "lobby.png" }, { "size", 5 } }) },
        { "ZloadPCPanelConfigToDevice",
          [&](auto& s, auto* d)
          { return s.ZloadPCPanelConfigToDevice(d, "ControlPanelConfig.xml", panelBytes.data(), 5); },
          fields({ { "name", "ControlPanelConfig.xml" }, { "size", 5 } }) },
        { "ZloadPresetMaskToDevice", [&](auto& s, auto* d) { return s.ZloadPresetMaskToDevice(d, mask); },
          fields({ { "mask", juce::String::toHexString(mask.data(), 70, 0) }, { "body_bytes", 70 } }) },
        { "ZloadSchematicInfoToDevice",
          [](auto& s, auto* d) { return s.ZloadSchematicInfoToDevice(d, 123456, "Lobby schematic"); },
          fields({ { "size", 123456 }, { "name", "Lobby schematic" } }) },
        { "ZsendSchematicInfoRequest",
          [&](auto& s, auto* d) { return s.ZsendSchematicInfoRequest(d, schematicSize, schematicName); },
          fields({ { "body_bytes", 0 } }) },
        { "ZloadNetlistInfoToDevice", [](auto& s, auto* d) { return s.ZloadNetlistInfoToDevice(d, 7777, "Netlist 7"); },
          fields({ { "size", 7777 }, { "name", "Netlist 7" } }) },
        { "ZsendNetlistInfoRequest",
          [&](auto& s, auto* d) { return s.ZsendNetlistInfoRequest(d, netlistSize, netlistName); },
          fields({ { "body_bytes", 0 } }) },
        { "ZreadFileInfoFromDevice",
          [&](auto& s, auto* d) { return s.ZreadFileInfoFromDevice(d, "/flash/web/index.html", fileName, fileSize); },
          fields({ { "path", "/flash/web/index.html" }, { "body_bytes", 120 } }) },
    };

    juce::Array<juce::var> checks;
    for (const auto& c : cases)
    {
        // A datagram to the device's own address leaves from that address too.
        const auto prefix = c.udp ? std::string("UDP ") : std::string("FRAME 0 ");
        const auto before = f.lines(prefix).size();
        ASSERT_TRUE(c.call(f.service, f.device.get())) << c.operation << testing::PrintToString(f.log.lines());
        ASSERT_TRUE(ZwaitFor([&] { return f.lines(prefix).size() > before; })) << c.operation;
        auto* check = new juce::DynamicObject();
        check->setProperty("operation", juce::String(c.operation));
        check->setProperty("frame", juce::String(frameHexOf(f.lines(prefix).back())));
        check->setProperty("expect", c.expect);
        checks.add(juce::var(check));
    }
    juce::uint32 exitCode = 0;
    EXPECT_EQ(
        ZrunSimChecker(ZgetSourceTreeFolder().getChildFile("tests/sim/quarvine_cpu_members.py"), checks, exitCode),
        "OK");

    EXPECT_FALSE(f.logHas("Hunter42")) << "a password is never logged";

    // The outputs: what the device kept from the requests before, read back from its replies.
    EXPECT_EQ(clock, "2026-12-16 03:04:05");
    EXPECT_EQ(dnsRead, ipNumber("10.77.0.53"));
    EXPECT_TRUE(ntp);
    EXPECT_EQ(parvelZone, "(UTC+01:00) Amsterdam, Berlin");
    EXPECT_EQ(parvelTexts,
              (std::array<juce::String, 6> { "Parvel 1", "Parvel 2", "Parvel 3", "P4", "Parvel 5", "Parvel 6" }));
    EXPECT_EQ(schematicSize, 123456u);
    EXPECT_EQ(schematicName, "Lobby schematic");
    EXPECT_EQ(netlistSize, 7777u);
    EXPECT_EQ(netlistName, "Netlist 7");
    EXPECT_EQ(fileName, "index.html");
    EXPECT_EQ(fileSize, 4096u + 21u);
    // The device answered each UDP test.
    EXPECT_TRUE(f.listener.waitFor("udptest ", 2)) << testing::PrintToString(f.listener.events());
}

TEST(ZQuarvineServiceCPURequests, aDeviceErrorFailsEachMemberWithItsText)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    juce::String clock = "unchanged";
    std::uint32_t size = 99;
    juce::String name = "unchanged";
    std::array<juce::String, 6> texts;
    bool ntp = false;
    const std::uint8_t data[3] { 1, 2, 3 };
    using Call = std::function<bool(ZQuarvineService&, ZQuarvineDeviceID*)>;
    const std::vector<std::pair<std::string, Call>> failing {
        { "ZsendDeviceEthernetSetupRequest: Error sending IP setup message to device!",
          [](auto& s, auto* d) { return s.ZsendDeviceEthernetSetupRequest(d, {}, {}, {}); } },
        { "ZsendDevicePresetRecallRequest: Error sending TCP preset recall message to device!",
          [](auto& s, auto* d) { return s.ZsendDevicePresetRecallRequest(d, 1); } },
        { "ztcpSendSimpleCPUActionCommandMessage: Error sending TCP action message to device! Command:0x  2a",
          [](auto& s, auto* d) { return s.ZsendDeviceMuteAction(d, true); } },
        { "ztcpSendSimpleCPUActionCommandMessage: Error sending TCP action message to device! Command:0x  50",
          [](auto& s, auto* d) { return s.ZsendDeviceAction0050Request(d); } },
        { "ZsendDevicePasswordChangeRequest: Error sending TCP password change message to device!",
          [](auto& s, auto* d) { return s.ZsendDevicePasswordChangeRequest(d, "x"); } },
        { "ZsendDeviceNameChangeRequest: Error sending TCP name change message to device!",
          [](auto& s, auto* d) { return s.ZsendDeviceNameChangeRequest(d, "x"); } },
        { "ztcpSendSimpleCPUCommandMessage: Error sending simple command request to device! Command:0x  49",
          [](auto& s, auto* d) { return s.ZsendDeviceClearUserDataRequest(d); } },
        { "ZsendDeviceSiteManagerConfigReloadRequest: Error sending Site Manager Config Reload command to device",
          [](auto& s, auto* d) { return s.ZsendDeviceSiteManagerConfigReloadRequest(d); } },
        { "ZsendDeviceSiteManagerClearConfigRequest: Error sending Site Manager Config clear command to device",
          [](auto& s, auto* d) { return s.ZsendDeviceSiteManagerClearConfigRequest(d); } },
        { "ZsendDeviceNetlistRunRequest: Error sending netlist run command to device",
          [](auto& s, auto* d) { return s.ZsendDeviceNetlistRunRequest(d); } },
        { "ZsendRemoteResetRequest: Error sending TCP remote reset message to device!",
          [](auto& s, auto* d) { return s.ZsendRemoteResetRequest(d, false); } },
        { "ZloadTimeZoneToDevice: Error sending timeZone to device!",
          [](auto& s, auto* d) { return s.ZloadTimeZoneToDevice(d, "x", false); } },
        { "ZloadDNSIPToDevice: Error sending DNS ip to device!",
          [](auto& s, auto* d) { return s.ZloadDNSIPToDevice(d, 1); } },
        { "ZloadRTClockToDevice: Error sending Read Time Clock to device!",
          [](auto& s, auto* d) { return s.ZloadRTClockToDevice(d, "x"); } },
        { "ZreadDeviceRTClock: Error sending read RTC Request to device!",
          [&](auto& s, auto* d) { return s.ZreadDeviceRTClock(d, clock); } },
        { "ZreadDeviceParvelInfo: Error sending read Parvel Request to device!",
          [&](auto& s, auto* d) { return s.ZreadDeviceParvelInfo(d, size, ntp, name, texts); } },
        { "ZloadAndroidFirmwareToDevice: Error sending Android Firmware upgrade Request to device!",
          [&](auto& s, auto* d) { return s.ZloadAndroidFirmwareToDevice(d, "a", data, 3); } },
        { "ZloadPCImageFileToDevice: Error sending Image Load Request to device!",
          [&](auto& s, auto* d) { return s.ZloadPCImageFileToDevice(d, "a", data, 3); } },
        { "ZloadPCPanelConfigToDevice: Error sending Panel Config Load Request to device!",
          [&](auto& s, auto* d) { return s.ZloadPCPanelConfigToDevice(d, "a", data, 3); } },
        { "ZloadPresetMaskToDevice: Error writing Preset mask to device!",
          [](auto& s, auto* d) { return s.ZloadPresetMaskToDevice(d, {}); } },
        { "ZloadSchematicInfoToDevice: Error sending Schematic Info Load Request to device!",
          [](auto& s, auto* d) { return s.ZloadSchematicInfoToDevice(d, 1, "x"); } },
        { "ZsendSchematicInfoRequest: Error sending Schematic Info Request to device!",
          [&](auto& s, auto* d) { return s.ZsendSchematicInfoRequest(d, size, name); } },
        { "ZloadNetlistInfoToDevice: Error sending Netlist Info Load Request to device!",
          [](auto& s, auto* d) { return s.ZloadNetlistInfoToDevice(d, 1, "x"); } },
        { "ZsendNetlistInfoRequest: Error sending Netlist Info Request to device!",
          [&](auto& s, auto* d) { return s.ZsendNetlistInfoRequest(d, size, name); } },
        { "ZreadFileInfoFromDevice: Error sending File Info Request to device!",
          [&](auto& s, auto* d) { return s.ZreadFileInfoFromDevice(d, "/x", name, size); } },
    };
    for (const auto& [text, call] : failing)
    {
        ASSERT_TRUE(f.set(R"({"cmd": "set", "device": 0, "error": 7})"));
        EXPECT_FALSE(call(f.service, f.device.get())) << text;
        EXPECT_TRUE(f.logHas("ZQuarvineService->" + text)) << text;
    }
    EXPECT_TRUE(f.logHas("ZQuarvineService->ztcpSendCommandAndGetReply: Error in reply result code :7"));
    EXPECT_EQ(clock, "unchanged");
    EXPECT_EQ(size, 99u);
    EXPECT_EQ(name, "unchanged");

    // A reply that passes the check but is too short for its class fails the member too.
    ASSERT_TRUE(f.set(R"({"cmd": "reply", "device": 0, "command": "0046", "body": "32303236"})"));
    EXPECT_FALSE(f.service.ZreadDeviceRTClock(f.device.get(), clock));
    EXPECT_EQ(clock, "unchanged");
    EXPECT_EQ(f.logLines("ZQuarvineService->ZreadDeviceRTClock: Error sending read RTC Request to device!").size(), 2u);

    // Without clients nothing goes out and every member says so.
    f.service.ZstopClients();
    EXPECT_FALSE(f.service.ZsendDeviceNetlistRunRequest(f.device.get()));
    EXPECT_FALSE(f.service.ZperformUdpTest(f.device.get()));
    EXPECT_TRUE(f.logHas("ZQuarvineService->ZperformUdpTest: UDP Client not available. Send Aborted!"));
    EXPECT_FALSE(f.service.ZsendDeviceNetlistRunRequest(nullptr));
}

TEST(ZQuarvineServiceCPURequests, presetInformationComesInSevenRequestsOfTen)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    std::array<std::uint8_t, 70> states {};
    std::array<juce::String, 70> names, texts;
    ASSERT_TRUE(f.service.ZsendPresetInfoRequest(f.device.get(), states, names, texts))
        << testing::PrintToString(f.log.lines());
    const auto frames = f.lines("FRAME 0 000f ");
    ASSERT_EQ(frames.size(), 7u);
    juce::Array<juce::var> checks;
    for (int r = 0; r < 7; ++r)
    {
        juce::Array<juce::var> records;
        for (int j = 0; j < 10; ++j)
            records.add(juce::Array<juce::var> { 0x000F, r * 10 + j, 0 });
        auto* check = new juce::DynamicObject();
        check->setProperty("operation", "ZsendPresetInfoRequest");
        check->setProperty("frame", juce::String(frameHexOf(frames[size_t(r)])));
        check->setProperty("expect", fields({ { "records", records }, { "preset", r * 10 } }));
        checks.add(juce::var(check));
    }
    juce::uint32 exitCode = 0;
    EXPECT_EQ(
        ZrunSimChecker(ZgetSourceTreeFolder().getChildFile("tests/sim/quarvine_cpu_members.py"), checks, exitCode),
        "OK");
    for (int p = 0; p < 70; ++p)
    {
        EXPECT_EQ(states[size_t(p)], p % 3 == 0 ? 0xFF : 1) << p;
        EXPECT_EQ(names[size_t(p)], "Preset " + juce::String(p));
        EXPECT_EQ(texts[size_t(p)], "hash-" + juce::String(p));
    }

    // The fourth request fails: presets 30 to 69 keep what they held.
    states.fill(0xEE);
    names.fill("untouched");
    texts.fill("untouched");
    ASSERT_TRUE(f.set(R"({"cmd": "set", "device": 0, "fail": {"command": "000f", "skip": 3, "code": 9}})"));
    EXPECT_FALSE(f.service.ZsendPresetInfoRequest(f.device.get(), states, names, texts));
    EXPECT_TRUE(f.logHas("ZQuarvineService->ZsendPresetInfoRequest: Error sending Preset Info Request to device!"));
    EXPECT_EQ(f.lines("FRAME 0 000f ").size(), 7u + 4u);
    for (int p = 0; p < 70; ++p)
    {
        EXPECT_EQ(names[size_t(p)], p < 30 ? "Preset " + juce::String(p) : juce::String("untouched")) << p;
        EXPECT_EQ(states[size_t(p)], p < 30 ? (p % 3 == 0 ? 0xFF : 1) : 0xEE) << p;
    }
}

TEST(ZQuarvineServiceCPURequests, aRemoteResetByUDPWithoutAUDPClientFailsAfterTheTCPReset)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto resets = [&]
    {
        std::vector<std::string> found;
        for (const auto& line : f.lines("UDP "))
            if (line.find(" 0001 ") != std::string::npos)
                found.push_back(line);
        return found.size();
    };
    EXPECT_TRUE(f.service.ZsendRemoteResetRequest(f.device.get(), true));
    EXPECT_TRUE(ZwaitFor([&] { return resets() > 0; }));

    f.service.ZstopUDPClient();
    EXPECT_FALSE(f.service.ZsendRemoteResetRequest(f.device.get(), true));
    EXPECT_EQ(f.lines("FRAME 0 0001 ").size(), 2u) << "the TCP reset went out both times";
    EXPECT_TRUE(
        f.logHas("ZQuarvineService->ZsendRemoteResetRequest: Error sending UDP remote reset message to device!"));
    EXPECT_FALSE(f.logHas("Error sending TCP remote reset message"));
}

//==============================================================================
TEST(ZQuarvineServiceDSP, aWriteCountsAsAcceptedWhateverWholeFrameAcknowledgesIt)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    auto eq = makeQuarvineParameter("EQ", 3, 0x0102, 1, 0, 5);
    // A bare DSP frame, the read frame of the parameter (as the device-mode table answers a
    // write) and the write frame with its value.
    for (const char* answer : { "bare", "read", "write" })
    {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "device": 0, "dsp_write_answer": ")") + answer + "\"}"));
        const juce::int32 written = answer[0];
        EXPECT_TRUE(f.service.ZsendDSPWriteCommand(f.device.get(), eq.get(), written))
            << testing::PrintToString(f.log.lines());
        // The connection stays in step: the next read gets its own answer, with the value kept.
        juce::int32 value = 0;
        EXPECT_TRUE(f.service.ZsendDSPReadCommand(f.device.get(), eq.get(), value));
        EXPECT_EQ(value, written);
    }
    EXPECT_FALSE(f.logHas("Larger than available buffer:20"));
}

//==============================================================================
TEST(ZQuarvineServiceDSP, aWriteIsKeptAndAReadBringsItBackToTheListeners)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto id = quarvineIdText(f.sim.device(0).deviceId);
    auto eq = makeQuarvineParameter("EQ", 3, 0x0102, 1, 0, 5);
    EXPECT_TRUE(f.service.ZsendDSPWriteCommand(f.device.get(), eq.get(), -1)) << testing::PrintToString(f.log.lines());
    juce::int32 value = 0;
    EXPECT_TRUE(f.service.ZsendDSPReadCommand(f.device.get(), eq.get(), value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(f.dsp.events(), std::vector<std::string> { "value " + id + " EQ/3/258/1/0/5 -1" });
    const auto requests = f.lines("DSP 0 ");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find("\"write\": true"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("\"write\": false"), std::string::npos) << requests[1];

    // An answer for another parameter: refused, nothing reported, the identity as it was.
    ASSERT_TRUE(f.set(R"({"cmd": "set", "device": 0, "dsp_other": true})"));
    value = 12345;
    EXPECT_FALSE(f.service.ZsendDSPReadCommand(f.device.get(), eq.get(), value));
    EXPECT_EQ(value, 12345);
    EXPECT_EQ(eq->ZgetParamID(), 5);
    EXPECT_EQ(f.dsp.events().size(), 1u);
    EXPECT_TRUE(f.logHas("ZQuarvineService->ZsendDSPReadCommand: Reply names another parameter. Reply refused"));
    ASSERT_TRUE(f.set(R"({"cmd": "set", "device": 0, "dsp_other": false})"));

    // A device identity of another family, or none: nothing is sent.
    ZDeviceID other;
    EXPECT_FALSE(f.service.ZsendDSPWriteCommand(&other, eq.get(), 1));
    EXPECT_FALSE(f.service.ZsendDSPReadCommand(nullptr, eq.get(), value));
    EXPECT_TRUE(f.logHas("ZQuarvineService->ZsendDSPWriteCommand: Error sending DSP write command. Send Aborted!"));
    EXPECT_TRUE(f.logHas("ZQuarvineService->ZsendDSPReadCommand: Error sending DSP read command. Send Aborted!"));
    EXPECT_EQ(f.lines("DSP 0 ").size(), 3u);
}

TEST(ZQuarvineServiceDSP, aMultiReadGoesOutSeventyAtATimeAndEveryValueArrives)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto id = quarvineIdText(f.sim.device(0).deviceId);
    std::vector<std::unique_ptr<ZDSPZanvorParameterID>> owned;
    std::vector<ZDSPParameterID*> parameters;
    std::vector<std::string> expected;
    ZDSP3rdPartyParameterID otherKind; // takes no entry
    for (int i = 0; i < 150; ++i)
    {
        owned.push_back(makeQuarvineParameter("GAIN", 2, i / 10, i % 10, 0, 1));
        parameters.push_back(owned.back().get());
        if (i == 69)
            parameters.push_back(&otherKind);
        expected.push_back("value " + id + " " + quarvineParameterText("GAIN", 2, i / 10, i % 10, 0, 1) + " "
                           + std::to_string((i / 10) * 1000 + (i % 10) * 100 + 1 - 50000));
    }
    EXPECT_TRUE(f.service.ZsendDSPMultiReadCommand(f.device.get(), parameters))
        << testing::PrintToString(f.log.lines());
    std::vector<std::string> counts;
    for (const auto& line : f.lines("DSP 0 "))
        counts.push_back(line.substr(0, line.find(" [")));
    EXPECT_EQ(counts, (std::vector<std::string> { "DSP 0 2 70", "DSP 0 2 70", "DSP 0 2 10" }));
    EXPECT_EQ(f.dsp.events(), expected);

    EXPECT_FALSE(f.service.ZsendDSPMultiReadCommand(f.device.get(), {}));
    EXPECT_EQ(f.lines("DSP 0 ").size(), 3u);
}

TEST(ZQuarvineServiceDSP, valueReportsReachTheListenersSinglesAtOnceMultisOnlyForKeptDevices)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto id = quarvineIdText(f.sim.device(0).deviceId);
    const std::string eq = R"({"name": "EQ", "type": 3, "module": 258, "channel": 1, "aux": 0, "param": 5, )";
    f.sim.command(R"({"cmd": "dspreport", "device": 0, "entries": [)" + eq + R"("value": -1}, )" + eq
                  + R"("value": 77}]})");
    ASSERT_TRUE(f.dsp.waitFor(2)) << testing::PrintToString(f.log.lines());
    auto events = f.dsp.events();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(
        events,
        (std::vector<std::string> { "value " + id + " EQ/3/258/1/0/5 -1", "value " + id + " EQ/3/258/1/0/5 77" }));

    // A multi-write of a device no listener keeps is not decoded.
    f.dsp.clear();
    std::string entries;
    for (int i = 0; i < 75; ++i)
        entries += std::string(i == 0 ? "" : ", ") + R"({"name": "MIX", "type": 1, "module": 4, "channel": )"
            + std::to_string(i) + R"(, "aux": 2, "param": 3, "value": )" + std::to_string(i * 3) + "}";
    const auto multi = R"({"cmd": "dspreport", "device": 0, "multi": true, "entries": [)" + entries + "]}";
    f.sim.command(multi);
    f.sim.sync();
    juce::Thread::sleep(300);
    EXPECT_TRUE(f.dsp.events().empty());

    // Kept: the first seventy of the seventy-five.
    f.dsp.keep(f.sim.device(0).deviceId);
    f.sim.command(multi);
    ASSERT_TRUE(f.dsp.waitFor(70));
    juce::Thread::sleep(100);
    events = f.dsp.events();
    ASSERT_EQ(events.size(), 70u);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(events[size_t(i)],
                  "value " + id + " " + quarvineParameterText("MIX", 1, 4, i, 2, 3) + " " + std::to_string(i * 3));
}

//==============================================================================
TEST(ZQuarvineServiceLoads, everyKindOfImageReachesTheDeviceIntactAndReadsBackTheSame)
{
    QuarvineMemberFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    using Load = std::function<bool(ZQuarvineService&, ZQuarvineDeviceID*, const std::vector<std::uint8_t>&)>;
    using Read = std::function<bool(ZQuarvineService&, ZQuarvineDeviceID*, std::vector<std::uint8_t>&)>;
    struct Kind
    {
        const char* name;
        const char* endCommand;
        size_t size;
        Load load;
        Read read;
        const char* readSegment; // the simulator's read segment size where the caller chooses it
    };
    const std::vector<Kind> kinds {
        { "netlist", "0018", 5000,
          [](auto& s, auto* d, auto& b) { return s.ZloadNetlistToDevice(d, b.data(), std::uint32_t(b.size())); },
          [](auto& s, auto* d, auto& b) { return s.ZreadNetlistFromDevice(d, b.data(), std::uint32_t(b.size())); },
          nullptr },
        { "schematic", "0020", 3001,
          [](auto& s, auto* d, auto& b) { return s.ZloadSchematicToDevice(d, b.data(), std::uint32_t(b.size())); },
          [](auto& s, auto* d, auto& b) { return s.ZreadSchematicFromDevice(d, b.data(), std::uint32_t(b.size())); },
          nullptr },
        { "preset 7", "0030", 2100,
          [](auto& s, auto* d, auto& b) { return s.ZloadPresetToDevice(d, 7, b.data(), std::uint32_t(b.size())); },
          [](auto& s, auto* d, auto& b) { return s.ZreadPresetFromDevice(d, 7, b.data(), std::uint32_t(b.size())); },
          nullptr },
        { "mini panel", "003b", 2500,
          [](auto& s, auto* d, auto& b)
          { return s.ZloadMiniPanelConfigToDevice(d, b.data(), std::uint32_t(b.size())); },
          [](auto& s, auto* d, auto& b)
          { return s.ZreadMiniPanelConfigFromDevice(d, b.data(), std::uint32_t(b.size())); },
          nullptr },
        { "3rd party", "0055", 1700,
          [](auto& s, auto* d, auto& b) { return s.Zload3rdPartyConfigToDevice(d, b.data(), std::uint32_t(b.size())); },
          [](auto& s, auto* d, auto& b)
          { return s.Zread3rdPartyConfigFromDevice(d, b.data(), std::uint32_t(b.size())); },
          nullptr },
        { "firmware", "0025", 4000,
          [](auto& s, auto* d, auto& b) { return s.ZloadFirmwareToDevice(d, b.data(), std::uint32_t(b.size()), 512); },
          [](auto& s, auto* d, auto& b)
          { return s.ZreadFirmwareFromDevice(d, b.data(), std::uint32_t(b.size()), 512); },
          "512" },
        { "zip firmware", "0025", 9000,
          [](auto& s, auto* d, auto& b)
          { return s.ZloadZipFirmwareToDevice(d, b.data(), std::uint32_t(b.size()), 4096); },
          [](auto& s, auto* d, auto& b)
          { return s.ZreadZipFirmwareFromDevice(d, b.data(), std::uint32_t(b.size()), 4096); },
          "4096" },
        { "file", "0041", 6000,
          [](auto& s, auto* d, auto& b)
          { return s.ZloadFileToDevice(d, "/flash/web/page.html", "Lobby", b.data(), std::uint32_t(b.size())); },
          nullptr, nullptr },
    };
    int salt = 0;
    for (const auto& kind : kinds)
    {
        const auto data = patternOf(kind.size, ++salt);
        const auto endsBefore = f.lines(std::string("END 0 ") + kind.endCommand + " ").size();
        ASSERT_TRUE(kind.load(f.service, f.device.get(), data)) << kind.name << testing::PrintToString(f.log.lines());
        const auto ends = f.lines(std::string("END 0 ") + kind.endCommand + " ");
        ASSERT_EQ(ends.size(), endsBefore + 1) << kind.name;
        const auto sha = frameHexOf(ends.back());
        EXPECT_EQ(ends.back(), std::string("END 0 ") + kind.endCommand + " " + std::to_string(kind.size) + " " + sha);
        juce::MemoryBlock block(data.data(), data.size());
        EXPECT_EQ(sha, juce::SHA256(block).toHexString().toStdString()) << kind.name;
        if (kind.read == nullptr)
            continue;
        if (kind.readSegment != nullptr)
        {
            ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "device": 0, "read_segment": )") + kind.readSegment + "}"));
        }
        std::vector<std::uint8_t> back(kind.size, 0xEE);
        EXPECT_TRUE(kind.read(f.service, f.device.get(), back)) << kind.name << testing::PrintToString(f.log.lines());
        EXPECT_TRUE(back == data) << kind.name;
    }

    // The current values: preset word 70, 20992 bytes; a smaller buffer is refused.
    f.sim.command(R"({"cmd": "image", "device": 0, "kind": "preset", "preset": 70, "size": 20992})");
    ASSERT_TRUE(f.set(R"({"cmd": "set", "device": 0, "read_segment": 512})"));
    std::vector<std::uint8_t> current(20992, 0xEE);
    EXPECT_TRUE(f.service.ZreadCurrentValuesFromDevice(f.device.get(), current));
    EXPECT_TRUE(current == patternOf(20992));
    std::vector<std::uint8_t> small(100);
    EXPECT_FALSE(f.service.ZreadCurrentValuesFromDevice(f.device.get(), small));
}
