#include "ZTolvenServiceTestSupport.h"

#include "net/ZTolvenPathTable.h"

#include <gtest/gtest.h>

using namespace ZTolvenServiceTest;

namespace
{
juce::uint64 keyOf(const char* path)
{
    return ZTolvenPathTable::ZgetPathKey(path, int(std::strlen(path)));
}

/** A service with started clients and one simulated device. */
struct CommandFixture : ServiceFixture
{
    CommandFixture() : started(start()), sim(port), device(sim.ZisReady() ? sim.identityFor() : nullptr) {}

    bool ready() const { return started && sim.ZisReady(); }

    bool started;
    TolvenSim sim;
    ZTolvenDeviceID::Ptr device;
};
} // namespace

TEST(ZTolvenServiceCommands, eachSendVariantPutsItsCommandAndSegmentsOnTheControlConnection)
{
    struct Case
    {
        const char* word;
        bool waits; // the variants that do not wait go to a device that does not answer them
        std::function<bool(ZTolvenService&, ZDeviceID*)> send;
        const char* segments;
    };
    const Case cases[] = {
        { "Set", true, [](ZTolvenService& s, ZDeviceID* d) { return s.ZsendTCPCommand(d, "/Dev/Mute", "1"); },
          R"([["/Dev/Mute", "1"]])" },
        { "SetStr", true,
          [](ZTolvenService& s, ZDeviceID* d)
          { return s.ZsendTCPStringCommand(d, ZTolvenMessage::setStrCommand, "/Dev/Name", "Hall;East"); },
          R"([["/Dev/Name", "Hall;East"]])" },
        { "SetStr", true,
          [](ZTolvenService& s, ZDeviceID* d) {
              return s.ZsendTCPMultiSegmentStringCommand(d, { "/Dev/Name", "/Sys/TimeZone", "/Dev/Model" },
                                                         { "A", "B" });
          },
          R"([["/Dev/Name", "A"], ["/Sys/TimeZone", "B"]])" },
        { "Download", true,
          [](ZTolvenService& s, ZDeviceID* d)
          { return s.ZsendTCPBinaryCommand(d, ZTolvenMessage::downloadCommand, "/Dev/Netlist", "x;y", 3); },
          R"([["/Dev/Netlist", "x;y"]])" },
        { "Set", false, [](ZTolvenService& s, ZDeviceID* d) { return s.ZsendTCPCommandNoReply(d, "/Dev/Flash", "3"); },
          R"([["/Dev/Flash", "3"]])" },
        { "GetStr", false,
          [](ZTolvenService& s, ZDeviceID* d)
          { return s.ZsendTCPStringCommandNoReply(d, ZTolvenMessage::getStrCommand, "/Dev/Name", ""); },
          R"([["/Dev/Name", ""]])" },
        { "Upload", false,
          [](ZTolvenService& s, ZDeviceID* d) { return s.ZsendTCPBinaryCommandNoReply(d, "/Dev/Schematic", "ab", 2); },
          R"([["/Dev/Schematic", "ab"]])" },
    };
    CommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    std::map<std::string, size_t> seen;
    bool answering = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.segments);
        if (answering && ! c.waits)
        {
            // An answer nobody waits for would be taken as the reply of the next request.
            ASSERT_TRUE(f.sim.command(R"({"cmd": "set", "answer": false})"));
            ASSERT_TRUE(f.sim.sync());
            answering = false;
        }
        EXPECT_TRUE(c.send(f.service, f.device.get()));
        const auto line = f.sim.waitForLine("SEGMENTS 0 ctrl " + std::string(c.word) + " ", 10000, seen[c.word]++);
        EXPECT_EQ(segmentsText(jsonAfterWords(line, 4)), c.segments) << line;
    }
}

TEST(ZTolvenServiceCommands, aRequestToSomethingOtherThanATolvenDeviceFailsWithItsLine)
{
    CommandFixture f;
    ASSERT_TRUE(f.ready());
    ZQuarvineDeviceID::Ptr other(new ZQuarvineDeviceID());
    int value = 7;
    EXPECT_FALSE(f.service.ZsendTCPCommand(other.get(), "/Dev/Mute", "1"));
    EXPECT_FALSE(f.service.ZsendDSPRead(nullptr, "/Dev/Mute", keyOf("/Dev/Mute"), value));
    EXPECT_FALSE(f.service.ZsendDSPSubscriptionMessage(other.get(), { "/Dev/Mute" }));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> {
                  "ZTolvenService::ztcpSendControlCommandAndGetReply: Null device to send to! Operation aborted!",
                  "ZTolvenService->ZsendTCPCommand: Error sending message",
                  "ZTolvenService::ZsendDSPRead: Null device to send to! Operation aborted!",
                  "ZTolvenService::ZsendDSPSubscriptionMessage: Null device to send to! Operation aborted!" }));
}

TEST(ZTolvenServiceCommands, subscriptionsGoOnTheUpdateConnectionAndAnEmptyListSendsNothing)
{
    CommandFixture f;
    ASSERT_TRUE(f.ready());
    EXPECT_FALSE(f.service.ZsendDSPSubscriptionMessage(f.device.get(), {}));
    EXPECT_FALSE(f.service.ZsendDSPUnsubscriptionMessage(f.device.get(), {}));
    ASSERT_TRUE(f.sim.sync());
    EXPECT_TRUE(f.sim.linesStartingWith("CONNECT").empty());
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> {
                  "ZTolvenService::ZsendDSPSubscriptionMessage: empty subscription list! Operation aborted!",
                  "ZTolvenService::ZsendDSPUnsubscriptionMessage: empty subscription list! Operation aborted!" }));

    // The first subscription opens the connection (with what the listeners want, nothing here).
    EXPECT_TRUE(f.service.ZsendDSPSubscriptionMessage(f.device.get(), { "/Dev/Mute", "/Dev/Flash" }));
    EXPECT_TRUE(f.service.ZsendDSPUnsubscriptionMessage(f.device.get(), { "/Dev/Flash" }));
    EXPECT_EQ(segmentsText(jsonAfterWords(f.sim.waitForLine("SEGMENTS 0 update Subscribe "), 4)),
              R"([["/Dev/Mute", ""], ["/Dev/Flash", ""]])");
    EXPECT_EQ(segmentsText(jsonAfterWords(f.sim.waitForLine("SEGMENTS 0 update Unsubscribe "), 4)),
              R"([["/Dev/Flash", ""]])");
    const auto firstFrame = f.sim.waitForLine("FRAME 0 update ");
    EXPECT_NE(firstFrame.find(" KeepAlive "), std::string::npos) << firstFrame;
    EXPECT_EQ(f.sim.linesStartingWith("CONNECT 0 update").size(), 1u);
}

TEST(ZTolvenServiceCommands, aKeepAliveAnswerReportsTheStatusAndOpensTheUpdateConnectionUnlessTold)
{
    struct Case
    {
        const char* name;
        int port;
        juce::uint64 deviceId; // 0: the simulated device's
        int status;
        bool opens;
        bool reported;
    };
    const Case cases[] = {
        { "from the control port", ZTolvenService::keepAliveControlPort, 0, 3, true, true },
        { "status bit 0x20 set", ZTolvenService::keepAliveControlPort, 0, 0x23, false, true },
        { "device id 99", ZTolvenService::keepAliveControlPort, 99, 3, false, true },
        { "from the update connection", 19151, 0, 3, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CommandFixture f;
        ASSERT_TRUE(f.ready());
        const auto id = c.deviceId != 0 ? c.deviceId : f.sim.device().deviceId;
        const auto frame = tolvenFrame(ZTolvenMessage::keepAliveCommand,
                                       { { "/Sys/UpdatePort", std::to_string(f.sim.device().updatePort) },
                                         { "/Sys/Status", std::to_string(c.status) } });
        f.service.ZtolvenMessageHandler(id, ZNetworkTest::deviceAddress, c.port, frame, int(frame.getSize()));
        if (c.opens)
        {
            EXPECT_FALSE(f.sim.waitForLine("FRAME 0 update KeepAlive").empty());
        }
        juce::Thread::sleep(100);
        ASSERT_TRUE(f.sim.sync());
        EXPECT_EQ(f.sim.linesStartingWith("CONNECT 0 update").size(), c.opens ? 1u : 0u);
        EXPECT_EQ(f.listener.events(),
                  c.reported ? std::vector<std::string> { "status " + idText(id) + " " + std::to_string(c.status) }
                             : std::vector<std::string> {});
        EXPECT_TRUE(f.log.lines().empty()) << testing::PrintToString(f.log.lines());
    }
}

TEST(ZTolvenServiceCommands, pushedValuesReachTheDSPListenersUnderTheKeyTheDeviceComputesForTheirPath)
{
    CommandFixture f;
    ASSERT_TRUE(f.ready());
    f.listener.subscriptions = { "/Dev/Mute", "/CPU/Input/SP/1" };
    ASSERT_TRUE(f.sim.command(R"({"cmd": "heartbeat", "device": 0})"));
    ASSERT_FALSE(f.sim.waitForLine("FRAME 0 update Subscribe").empty());
    ASSERT_TRUE(f.listener.waitFor("status "));
    f.listener.clear();

    ASSERT_TRUE(f.sim.command(
        R"({"cmd": "push", "device": 0, "segments": [["/Dev/Mute", "1"], ["/CPU/Input/SP/1", null], ["/Nope/Unknown", "-4"]]})"));
    ASSERT_TRUE(f.listener.waitFor("value ", 3));
    const auto pushes = f.sim.linesStartingWith("PUSH 0 ");
    ASSERT_EQ(pushes.size(), 3u);
    std::vector<std::string> expected { "update " + idText(f.sim.device().deviceId) };
    for (const auto& push : pushes)
    {
        // "PUSH 0 <key> <path> <value>": the device's own hash of the path.
        const auto parts = juce::StringArray::fromTokens(juce::String(push), " ", "");
        expected.push_back("value " + idText(f.sim.device().deviceId) + " " + parts[2].toStdString() + " "
                           + (parts.size() > 4 ? parts[4].toStdString() : std::string()));
    }
    EXPECT_EQ(f.listener.events(), expected);
    EXPECT_EQ(pushes[0].substr(0, 8 + std::to_string(keyOf("/Dev/Mute")).size()),
              "PUSH 0 " + std::to_string(keyOf("/Dev/Mute")) + " ");

    // A KeepAlive pushed on the update connection is no status answer: dropped.
    f.listener.clear();
    ASSERT_TRUE(
        f.sim.command(R"({"cmd": "push", "device": 0, "word": "KeepAlive", "segments": [["/Sys/Status", "5"]]})"));
    ASSERT_TRUE(f.sim.command(R"({"cmd": "push", "device": 0, "segments": [["/Dev/Mute", "0"]]})"));
    ASSERT_TRUE(f.listener.waitFor("value "));
    EXPECT_EQ(f.listener.events(),
              (std::vector<std::string> { "update " + idText(f.sim.device().deviceId),
                                          "value " + idText(f.sim.device().deviceId) + " "
                                              + std::to_string(keyOf("/Dev/Mute")) + " 0" }));
}

TEST(ZTolvenServiceCommands, aDSPReadTakesTheLeadingIntegerOfTheReplyToTheAskedPathOnly)
{
    struct Case
    {
        const char* name;
        const char* setup;
        bool ok;
        int value;
    };
    // In this order: the last one leaves the device answering for another path first.
    const Case cases[] = {
        { "digits and more", R"({"cmd": "set", "values": {"/Dev/Mute": "-12abc"}})", true, -12 },
        { "an empty value", R"({"cmd": "set", "values": {"/Dev/Mute": ""}})", true, 0 },
        { "after one busy reply", R"({"cmd": "set", "busy": 1, "values": {"/Dev/Mute": "42"}})", true, 42 },
        { "another path first", R"({"cmd": "set", "reply_first": "/Dev/Flash", "values": {"/Dev/Mute": "5"}})", false,
          99 },
    };
    CommandFixture f;
    ASSERT_TRUE(f.ready());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.log.clear();
        ASSERT_TRUE(f.sim.command(c.setup));
        ASSERT_TRUE(f.sim.sync());
        int value = 99;
        EXPECT_EQ(f.service.ZsendDSPRead(f.device.get(), "/Dev/Mute", keyOf("/Dev/Mute"), value), c.ok);
        EXPECT_EQ(value, c.value);
        // Refusing a reply for another path is silent (the client reports the busy reply itself).
        for (const auto& line : f.log.lines())
            EXPECT_EQ(line.rfind("ZTolvenService", 0), std::string::npos) << line;
    }
}

TEST(ZTolvenServiceCommands, aControlReadGivesTheTextAndTheCommandTextsLeaveOutTheFrameBytes)
{
    CommandFixture f;
    ASSERT_TRUE(f.ready());
    ASSERT_TRUE(f.sim.command(R"({"cmd": "set", "values": {"/CPU/Logic/ControlIn/1": "on;off"}})"));
    ASSERT_TRUE(f.sim.sync());
    juce::String text = "unchanged";
    EXPECT_TRUE(
        f.service.ZsendCTLRead(f.device.get(), "/CPU/Logic/ControlIn/1", keyOf("/CPU/Logic/ControlIn/1"), text));
    EXPECT_EQ(text, "on;off");
    EXPECT_FALSE(
        f.service.ZsendCTLRead(f.device.get(), "/CPU/Logic/ControlIn/2", keyOf("/CPU/Logic/ControlIn/1"), text));
    EXPECT_EQ(text, "on;off");

    juce::String command;
    ZTolvenService::ZobtainDSPReadCommandString("/Dev/Mute", command);
    EXPECT_EQ(command, "Get /Dev/Mute:");
    ZTolvenService::ZobtainDSPWriteCommandString("/Dev/Mute", -3, command);
    EXPECT_EQ(command, "Set /Dev/Mute:-3");
    ZTolvenService::ZobtainDSPReadCommandString("/Dev/Mute;Set /Dev/Flash", command);
    EXPECT_EQ(command, "");
}
