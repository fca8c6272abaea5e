#include "ZTolvenServiceTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "net/ZTestUDPPeer.h"
#include "net/ZTolvenStringMessage.h"

#include <gtest/gtest.h>

using namespace ZTolvenServiceTest;

namespace
{
using Segments = std::vector<std::pair<std::string, std::string>>;

/** A field of an identity as the text a device announces it in. */
juce::String announcedFieldOf(const ZTolvenDeviceID& identity, const juce::String& path)
{
    const auto flag = [](bool on) { return juce::String(on ? "1" : "0"); };
    if (path == "/Sys/Mac")
        return identity.ZgetMacText();
    if (path == "/Sys/Ip")
        return identity.ZgetIPText();
    if (path == "/Sys/Gateway")
        return identity.ZgetGatewayText();
    if (path == "/Sys/Subnet")
        return identity.ZgetSubnetMaskText();
    if (path == "/Sys/DNSIp")
        return identity.ZgetDNSText();
    if (path == "/Sys/Dhcp")
        return flag(identity.ZgetDHCP());
    if (path == "/Sys/NTPEnable")
        return flag(identity.ZgetNTP());
    if (path == "/Sys/TimeZone")
        return identity.ZgetTimeZone();
    if (path == "/Dev/Name")
        return identity.ZgetDeviceName();
    if (path == "/Dev/Model")
        return identity.ZgetModelName();
    if (path == "/Sys/Version")
        return identity.ZgetVersion();
    if (path == "/Dev/Password")
        return identity.ZgetDevicePassword();
    if (path == "/Sys/CtrlPort")
        return juce::String(identity.ZgetControlTCPPort());
    if (path == "/Sys/UpdatePort")
        return juce::String(identity.ZgetUpdateTCPPort());
    if (path == "/Sys/Dante1/Mac")
        return ZmacToText(identity.ZgetDanteMac(1));
    if (path == "/Sys/Dante2/Mac")
        return ZmacToText(identity.ZgetDanteMac(2));
    if (path == "/Dev/Option/Installed")
        return identity.ZgetInstalledOptions();
    if (path == "/Dev/CardID/Dante")
        return juce::String(identity.ZgetDanteCardID());
    if (path.startsWith("/Dev/CardID/"))
        return juce::String(identity.ZgetCardID(path.getTrailingIntValue() - 1));
    if (path.startsWith("/Dev/CardVersion/"))
        return identity.ZgetCardVersion(path.getTrailingIntValue() - 1);
    if (path == "/Dev/SerialNumber")
        return identity.ZgetSerialNumber();
    if (path == "/Dev/MainBoardVersion")
        return identity.ZgetMainBoardVersion();
    if (path == "/Dev/SamplingRate")
        return juce::String(identity.ZgetSamplingRate());
    if (path == "/Dev/TarskRecovery")
        return flag(identity.ZisRecoveryRunning());
    if (path == "/Dev/3rdPartyCtl")
        return flag(identity.ZhasThirdPartyControl());
    return "<not compared>";
}

const std::string simId0 = "001b2c400000";

Segments heartbeat(const Segments& overrides = {}, const Segments& removed = {})
{
    Segments segments { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
                        { "/Int/DestMac", "00-00-00-00-00-00" },
                        { "/Sys/Ip", "10.77.0.2" },
                        { "/Sys/CtrlPort", "19150" },
                        { "/Sys/Status", "3" },
                        { "/Dev/Model", "ZT-9" },
                        { "/Sys/Gateway", "10.77.0.254" },
                        { "/Sys/Subnet", "255.255.255.0" },
                        { "/Sys/Dhcp", "1" } };
    for (const auto& [path, value] : overrides)
        for (auto& segment : segments)
            if (segment.first == path)
                segment.second = value;
    for (const auto& gone : removed)
        std::erase_if(segments, [&](const auto& s) { return s.first == gone.first; });
    return segments;
}

/** A DevInfo answer: an Ok frame whose values are texts. */
juce::MemoryBlock deviceInfoReply(const Segments& segments)
{
    const auto frame = tolvenFrame(ZTolvenMessage::devInfoCommand, segments);
    const std::string word = "\x1b"
                             "DevInfo ";
    juce::MemoryBlock bytes("\x1bOk ", 4);
    bytes.append(static_cast<const char*>(frame.getData()) + word.size(), frame.getSize() - word.size());
    return bytes;
}

Segments deviceInfo(const Segments& extra = {}, const std::string& without = {})
{
    Segments segments { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
                        { "/Int/DestMac", ownMac },
                        { "/Sys/Ip", "10.77.0.2" },
                        { "/Sys/CtrlPort", "19150" },
                        { "/Sys/UpdatePort", "19151" } };
    std::erase_if(segments, [&](const auto& s) { return s.first == without; });
    segments.insert(segments.end(), extra.begin(), extra.end());
    return segments;
}
} // namespace

TEST(ZTolvenService, aHeartbeatOfAnUnknownDeviceBringsItsWholeIdentityAndOpensItsUpdateConnection)
{
    struct Case
    {
        juce::StringArray paths;
        std::string firstUpdateFrame;
    };
    for (const auto& c : { Case { { "/Dev/Mute", "/CPU/Input/SP/1" }, "Subscribe" }, Case { {}, "KeepAlive" } })
    {
        SCOPED_TRACE(c.firstUpdateFrame);
        ServiceFixture f;
        f.listener.subscriptions = c.paths;
        ASSERT_TRUE(f.start());
        TolvenSim sim(f.port);
        ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
        const auto id = idText(sim.device().deviceId);

        ASSERT_TRUE(sim.command(R"({"cmd": "heartbeat", "device": 0})"));
        ASSERT_TRUE(f.listener.waitFor("status "));
        EXPECT_EQ(f.listener.events(),
                  (std::vector<std::string> { "heartbeat " + id,
                                              "discovered " + id + " ZT-4|10.77.0.2|10.77.0.254|255.255.255.0|0",
                                              "info " + id + " 1 0", "status " + id + " 0" }));

        // The request as the device decoded it.
        const auto request = jsonAfterWords(sim.waitForLine("SEGMENTS 0 ctrl DevInfo "), 4);
        EXPECT_EQ(segmentsText(request),
                  R"([["/Int/SrcMac", "00-AA-BB-CC-DD-01"], ["/Int/DestMac", "00-00-00-00-00-00"]])");

        // Every field the device announced reached the identity.
        const auto announced = jsonAfterWords(sim.waitForLine("ANNOUNCE 0 "), 2);
        const auto identity = f.listener.identityOf(sim.device().deviceId);
        ASSERT_NE(identity, nullptr);
        ASSERT_NE(announced.getDynamicObject(), nullptr);
        EXPECT_EQ(announced.getDynamicObject()->getProperties().size(), 71);
        for (const auto& property : announced.getDynamicObject()->getProperties())
            EXPECT_EQ(announcedFieldOf(*identity, property.name.toString()), property.value.toString())
                << property.name.toString();
        EXPECT_EQ(juce::uint64(identity->ZgetDeviceID64()), sim.device().deviceId);

        // The update connection opens with the listeners' paths, or with a KeepAlive without any. On a
        // busy machine the connection's keep-alive may go out before the listeners were asked for their
        // paths; the paths still come, and nothing but keep-alives before them.
        const auto frame = sim.waitForLine("FRAME 0 update " + c.firstUpdateFrame + " ");
        ASSERT_FALSE(frame.empty());
        for (const auto& earlier : sim.linesStartingWith("FRAME 0 update "))
        {
            if (earlier == frame)
                break;
            EXPECT_EQ(juce::StringArray::fromTokens(juce::String(earlier), " ", "")[3].toStdString(), "KeepAlive");
        }
        const auto subscribed = jsonAfterWords(sim.waitForLine("SEGMENTS 0 update " + c.firstUpdateFrame + " "), 4);
        juce::StringArray paths;
        for (const auto& segment : *subscribed.getArray())
        {
            paths.add(segment[0].toString());
            EXPECT_EQ(segment[1].toString(), "");
        }
        EXPECT_EQ(paths, c.paths);
    }
}

TEST(ZTolvenService, theEdgeCasesOfHeartbeatsIdentitiesAndCommandsToTheProgram)
{
    struct Case
    {
        const char* name;
        int command; // HeartBeat, Reset, SetEthernet go to the UDP handler, DevInfo to the identity reader
        Segments segments;
        std::vector<std::string> events;
        std::string logLine = {};
        const char* sender = "10.77.0.2";
        int repeat = 1;
    };
    const std::string hb = "heartbeat " + simId0, st = "status " + simId0 + " 3";
    const std::string found = "discovered " + simId0 + " ZT-9|10.77.0.2|10.77.0.254|255.255.255.0|1";
    const std::string info = "info " + simId0 + " 1 0";
    const Case cases[] = {
        { "a heartbeat to every listener", ZTolvenMessage::heartBeatCommand, heartbeat(), { hb, found, st } },
        { "a heartbeat to our MAC",
          ZTolvenMessage::heartBeatCommand,
          heartbeat({ { "/Int/DestMac", ownMac } }),
          { hb, found, st } },
        { "a heartbeat to another program",
          ZTolvenMessage::heartBeatCommand,
          heartbeat({ { "/Int/DestMac", "00-AA-BB-CC-DD-02" } }),
          {} },
        { "the destination before the source",
          ZTolvenMessage::heartBeatCommand,
          { { "/Int/DestMac", "00-00-00-00-00-00" },
            { "/Int/SrcMac", "00-1B-2C-40-00-00" },
            { "/Sys/Ip", "10.77.0.2" },
            { "/Sys/CtrlPort", "19150" },
            { "/Sys/Status", "3" } },
          {} },
        { "our own MAC as source", ZTolvenMessage::heartBeatCommand, heartbeat({ { "/Int/SrcMac", ownMac } }), {} },
        { "a source that is no MAC",
          ZTolvenMessage::heartBeatCommand,
          heartbeat({ { "/Int/SrcMac", "00-1B-2C" } }),
          {} },
        { "control port 0", ZTolvenMessage::heartBeatCommand, heartbeat({ { "/Sys/CtrlPort", "0" } }), {} },
        { "no address", ZTolvenMessage::heartBeatCommand, heartbeat({}, { { "/Sys/Ip", "" } }), {} },
        { "the model before the last of the three",
          ZTolvenMessage::heartBeatCommand,
          { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
            { "/Int/DestMac", "00-00-00-00-00-00" },
            { "/Sys/Ip", "10.77.0.2" },
            { "/Dev/Model", "ZT-9" },
            { "/Sys/CtrlPort", "19150" },
            { "/Sys/Status", "3" },
            { "/Sys/Dhcp", "1" } },
          { hb, "discovered " + simId0 + " |10.77.0.2|||1", st } },
        { "an address that is not its sender",
          ZTolvenMessage::heartBeatCommand,
          heartbeat({ { "/Sys/Ip", "10.77.0.9" } }),
          {},
          "ZTolvenService->zhandleHeartBeatMessage: Heartbeat refused: /Sys/Ip 10.77.0.9 is not its sender 10.77.0.2" },
        { "a control port past 65535",
          ZTolvenMessage::heartBeatCommand,
          heartbeat({ { "/Sys/CtrlPort", "99999" } }),
          { hb, found, st },
          "ZreadNumber: Tolven /Sys/CtrlPort=\"99999\" is outside the field's range; read as 65535" },
        { "identity without update port", ZTolvenMessage::devInfoCommand, deviceInfo({}, "/Sys/UpdatePort"), {} },
        { "identity with the source last",
          ZTolvenMessage::devInfoCommand,
          { { "/Int/DestMac", ownMac },
            { "/Sys/Ip", "10.77.0.2" },
            { "/Sys/CtrlPort", "19150" },
            { "/Sys/UpdatePort", "19151" },
            { "/Int/SrcMac", "00-1B-2C-40-00-00" } },
          { info } },
        { "identity to another program",
          ZTolvenMessage::devInfoCommand,
          deviceInfo({ { "/Int/DestMac", "00-AA-BB-CC-DD-02" } }, "/Int/DestMac"),
          {} },
        { "the last card slot and the Dante card",
          ZTolvenMessage::devInfoCommand,
          deviceInfo({ { "/Dev/CardID/24", "77" }, { "/Dev/CardID/Dante", "5" } }),
          { info } },
        { "a card id past the int range",
          ZTolvenMessage::devInfoCommand,
          deviceInfo({ { "/Dev/CardID/1", "99999999999" } }),
          { info },
          "ZreadNumber: Tolven /Dev/CardID/1=\"99999999999\" is outside the field's range; read as 2147483647" },
        { "two Resets",
          ZTolvenMessage::resetCommand,
          { { "/Int/SrcMac", "00-1B-2C-40-00-00" }, { "/Int/DestMac", ownMac } },
          { "reset" },
          {},
          "10.77.0.2",
          2 },
        { "a SetEthernet to the program",
          ZTolvenMessage::setEthernetCommand,
          { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
            { "/Int/DestMac", ownMac },
            { "/Sys/Ip", "10.77.0.50" },
            { "/Sys/Gateway", "10.77.0.1" },
            { "/Sys/Subnet", "255.255.0.0" },
            { "/Sys/Dhcp", "0" },
            { "/Sys/DNSIp", "10.77.0.53" } },
          { "ethernet 10.77.0.50|10.77.0.1|255.255.0.0|0|10.77.0.53" } },
        { "a SetEthernet with a bad address",
          ZTolvenMessage::setEthernetCommand,
          { { "/Int/SrcMac", "00-1B-2C-40-00-00" }, { "/Int/DestMac", ownMac }, { "/Sys/Ip", "10.77.0" } },
          {},
          "ZTolvenService->ZudpMessageHandler: Error processing UDP device ethernet setup message" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ServiceFixture f;
        ZsetLogThreshold(ZLOG_DEBUG);
        f.listener.requestDeviceInfo = false; // no device to ask: the request has its own tests
        ASSERT_TRUE(f.startServerOnly());
        const auto frame = tolvenFrame(c.command, c.segments);
        for (int i = 0; i < c.repeat; ++i)
        {
            if (c.command == ZTolvenMessage::devInfoCommand)
            {
                const auto bytes = deviceInfoReply(c.segments);
                ZTolvenStringMessage answer;
                ASSERT_TRUE(answer.ZinterpretMessageBuffer(bytes.getData(), int(bytes.getSize())));
                EXPECT_EQ(f.service.zhandleDeviceInfoMessage(answer), ! c.events.empty());
            }
            else
            {
                bool flag = false;
                f.service.ZudpMessageHandler(frame, int(frame.getSize()), flag, c.sender, 19153);
            }
        }
        EXPECT_EQ(f.listener.events(), c.events);
        if (! c.logLine.empty())
        {
            EXPECT_TRUE(f.logHas(c.logLine)) << testing::PrintToString(f.log.lines());
        }
        else if (c.command
                 != ZTolvenMessage::devInfoCommand) // an accepted identity opens (and logs) its update connection
        {
            for (const auto& line : f.log.lines())
                EXPECT_EQ(line.find("ZTolvenService"), std::string::npos) << line;
        }
    }
}

TEST(ZTolvenService, anIdentityFillsTheLastCardSlotAndTheDanteCardApart)
{
    ServiceFixture f;
    ASSERT_TRUE(f.startServerOnly());
    ZTolvenStringMessage answer;
    const auto bytes = deviceInfoReply(deviceInfo({ { "/Dev/CardID/24", "77" }, { "/Dev/CardID/Dante", "5" } }));
    ASSERT_TRUE(answer.ZinterpretMessageBuffer(bytes.getData(), int(bytes.getSize())));
    ASSERT_TRUE(f.service.zhandleDeviceInfoMessage(answer));
    const auto identity = f.listener.identityOf(idOfMac("00-1B-2C-40-00-00"));
    ASSERT_NE(identity, nullptr);
    EXPECT_EQ(identity->ZgetCardID(23), 77);
    EXPECT_EQ(identity->ZgetDanteCardID(), 5);
    for (int slot = 0; slot < 23; ++slot)
        EXPECT_EQ(identity->ZgetCardID(slot), 0) << slot;
}
