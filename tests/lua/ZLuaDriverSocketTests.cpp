#include "ZLuaDriverTestSupport.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTCPLuaClient.h"
#include "net/ZTCPLuaServer.h"
#include "net/ZTestTCPPeer.h"
#include "net/ZTestUDPPeer.h"
#include "net/ZUDPLuaServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace ZLuaDriverTest;

// The drivers' sockets against Python peers on the device's side of the test namespace
// (tests/sim/lua_driver_peer.py), which check byte for byte what they receive.

namespace
{
/** What every socket driver of these tests has: its results shown in the log, the bytes of a
    message as hex, steps that the test runs inside the driver (as the control interface's
    callback, so on the test's thread and under ZLuaGlobalLock like any event), and callbacks that
    write down what arrives. */
const char* const socketDriverBody = R"(
function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  log(table.concat(parts, ",") .. "\n")
end
function hex(bytes)
  return (bytes:gsub(".", function(c) return string.format("%02x", c:byte()) end))
end
function LuaUIUpdatedCallback(key, code)
  local step, problem = load(code, "step", "t", _ENV)
  if step then step() else log("bad step: " .. problem .. "\n") end
end
function LuaTCPServerConnectionCreatedCallback(s, c) log("created " .. tostring(s) .. "," .. tostring(c) .. "\n") end
function LuaTCPServerConnectionClosedCallback(s, c) log("closed " .. tostring(s) .. "," .. tostring(c) .. "\n") end
function LuaTCPServerMessageReceivedCallback(s, c, m) ZTCPServerReplyMessage(pid, s, c, m) end
function LuaTCPClientMessageReceivedCallback(c, m) log("client " .. tostring(c) .. " " .. hex(m) .. "\n") end
function LuaUDPServerMessageReceivedCallback(s, m) log("udp " .. tostring(s) .. " " .. hex(m) .. "\n") end
)";

/** The short test timings, with one quick attempt to listen. */
ZNetworkTiming socketTiming()
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.listenAttempts = 1;
    timing.listenRetryMs = 10;
    return timing;
}

/** Starts a socket driver with the test bounds, but with room for the waits of sockets under the
    sanitizers (waits are not the script's own time). */
std::shared_ptr<ZLuaDeviceDriverProcessor> socketDriverStart(DriverRun& run, const juce::String& script = {})
{
    auto limits = testLimits();
    limits.waitMilliseconds = 60000;
    ZLuaDeviceDriverProcessor::ZsetStateLimits(limits);
    return run.start(socketDriverBody + script);
}

/** Runs Lua code inside the driver; the log it leaves. */
juce::String step(ZLuaDeviceDriverProcessor& processor, const juce::String& code)
{
    processor.ZclearLogText();
    processor.ZUIUpdated(nullptr, juce::var(code));
    return processor.ZgetLogText();
}

/** Writes a command to the peer and waits for its answer, the next line starting with prefix. */
std::string ask(ZSimulatorProcess& peer, const std::string& command, const std::string& prefix)
{
    const auto before = peer.ZlinesStartingWith(prefix).size();
    if (! peer.ZwriteLine(command))
        return "(not written)";
    return peer.ZwaitForLine(prefix, 15000, before);
}

std::string hexOf(const std::string& bytes)
{
    return juce::String::toHexString(bytes.data(), (int) bytes.size(), 0).toStdString();
}

/** A Lua string literal of the bytes. */
juce::String luaBytes(const std::string& bytes)
{
    juce::String literal("\"");
    for (const unsigned char c : bytes)
        literal << "\\" << juce::String((int) c);
    return literal + "\"";
}

int countOf(const juce::String& text, const juce::String& part)
{
    int count = 0;
    for (int at = text.indexOf(part); at >= 0; at = text.indexOf(at + 1, part))
        ++count;
    return count;
}

/** A UDP port of the program's side that nothing holds now. */
int freeUDPPort()
{
    const ZTestUDPPeer probe(ZNetworkTest::programAddress);
    return probe.ZgetPort();
}
} // namespace

TEST(ZLuaDriverSockets, failureResultsAndLogTextsBeforeAndAtTheTransports)
{
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;
    DriverRun run;
    const auto tcpPort = juce::String(ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::programAddress));
    const auto closedPort = juce::String(ZTestTCPPeer::ZfindClosedPort());
    const ZTestUDPPeer heldUDP("0.0.0.0"); // no address reuse: nothing else binds its port
    const auto held = juce::String(heldUDP.ZgetPort());
    const auto firstUDP = juce::String(freeUDPPort());
    const auto secondUDP = juce::String(freeUDPPort());
    ASSERT_TRUE(heldUDP.ZisBound());

    // Each call with the log it leaves: the failure text, if any, then its result.
    const struct
    {
        juce::String call, log;
    } cases[] = {
        { "ZTCPServerSetup(pid, " + tcpPort + ", 0)", "1.0" },
        { "ZTCPServerSetup(pid, " + tcpPort + ", 0)",
          "ZTCPServerSetup: Error creating TCP Server Port : " + tcpPort + "\n0.0" },
        { "ZTCPServerSetup(pid, 0, 0)", "ZTCPServerSetup: Error setup TCP server at Port : 0\n0.0" },
        { "ZTCPServerSetup(pid, -1.5, 0)", "ZTCPServerSetup: Error setup TCP server at Port : -1\n0.0" },
        { "ZTCPServerSetup(pid, 65536, 0)", "ZTCPServerSetup: Error setup TCP server at Port : 65536\n0.0" },
        { "ZTCPServerSetup(pid, {}, 0)", "0.0" },
        { "ZTCPServerSetup(pid, 5000)", "0.0" },
        { "ZTCPServerSetup(999, 5000, 0)", "0.0" },
        { "ZTCPServerSetup('x', 5000, 0)", "0.0" },
        { "ZTCPServerReplyMessage(pid, 1, 5, 'x')", "false" },
        { "ZTCPServerReplyMessage(pid, 7, 1, 'x')", "ZTCPServerReplyMessage: Error cannot find server ID : 7\nfalse" },
        { "ZTCPServerReplyMessage(pid, 1, 1, {})", "false" },
        { "ZTCPServerClose(pid, 7)", "ZTCPServerClose: Error cannot find server ID : 7\nfalse" },
        { "ZTCPServerClose(pid, 1)", "true" },
        { "ZTCPServerSetup(pid, " + tcpPort + ", 0)", "1.0" },
        { "ZTCPClientSetup(pid, '', 23, 0)", "ZTCPClientSetup: Invalid TCP IP and Port : :23\n0.0" },
        { "ZTCPClientSetup(pid, '10.77.0.2', 0, 0)", "ZTCPClientSetup: Invalid TCP IP and Port : 10.77.0.2:0\n0.0" },
        { "ZTCPClientSetup(pid, '10.77.0.2', 65536, 0)",
          "ZTCPClientSetup: Invalid TCP IP and Port : 10.77.0.2:65536\n0.0" },
        { "ZTCPClientSetup(pid, {}, 23, 0)", "0.0" },
        { "ZTCPClientSetup(pid, '10.77.0.2', " + closedPort + ", 0)", "1.0" },
        { "ZTCPClientIsConnected(pid, 1)", "false" },
        { "ZTCPClientIsConnected(pid, 7)", "ZTCPClientIsConnected: Error cannot find client ID : 7\nfalse" },
        { "ZTCPClientSendMessage(pid, 7, 'x')", "ZTCPClientSendMessage: Error cannot find client ID : 7\nfalse" },
        { "ZTCPClientSendMessage(pid, 1, nil)", "false" },
        { "ZTCPClientSendMessage(998, 1, 'x')", "false" },
        { "ZTCPClientClose(pid, 7)", "ZTCPClientClose: Error cannot find client ID : 7\nfalse" },
        { "ZTCPClientClose(pid, 1)", "true" },
        { "ZUDPServerSetup(pid, 0)", "ZUDPServerSetup: Invalid UDP Server Port : 0\n0.0" },
        { "ZUDPServerSetup(pid, 65536)", "ZUDPServerSetup: Invalid UDP Server Port : 65536\n0.0" },
        { "ZUDPServerSetup(pid, " + held + ")", "ZUDPServerSetup: Error creating UDP Server Port : " + held + "\n0.0" },
        { "ZUDPServerSetup(pid, '" + firstUDP + "')", "1.0" },
        { "ZUDPServerSetup(pid, " + secondUDP + ".9)", "2.0" },
        { "ZUDPServerSetup(pid, 'x')", "0.0" },
        { "ZUDPServerClose(pid, 7)", "ZUDPServerClose: Error cannot find server ID : 7\nfalse" },
        { "ZUDPServerSendMessage(pid, 7, '10.77.0.2', " + held + ", 'x')",
          "ZUDPServerSendMessage: Error cannot find server ID : 7\nfalse" },
        { "ZUDPServerSendMessage(pid, 1, '10.77.0.2', " + held + ", string.rep('a', 2049))",
          "ZUDPServerSendMessage: Error sending UDP message to remote 10.77.0.2:" + held + "\nfalse" },
        { "ZUDPServerSendMessage(pid, 1, '10.77.0.2', 65536, 'x')",
          "ZUDPServerSendMessage: Error sending UDP message to remote 10.77.0.2:65536\nfalse" },
        { "ZUDPServerSendMessage(pid, 1, '10.77.0.2', " + held + ", {})", "false" },
        { "ZUDPClientSendMessage(pid, '10.77.0.2', 0, 0, 'x')",
          "ZUDPClientSendMessage: Error sending UDP message to remote 10.77.0.2:0\nfalse" },
        { "ZUDPClientSendMessage(pid, '10.77.0.2', " + held + ", 0, nil)", "false" },
        { "ZUDPClientSendMessage(997, '10.77.0.2', " + held + ", 0, 'x')", "false" },
    };
    juce::String script("function init()\n");
    juce::String expected;
    for (const auto& c : cases)
    {
        script << "  show(" << c.call << ")\n";
        expected << c.log << "\n";
    }
    script << "end\n";

    auto processor = socketDriverStart(run, script);
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(DriverRun::logAfterStart(*processor), expected);

    // The numeric text and the fraction name the ports themselves.
    const ZScopedLock lock(ZLuaGlobalLock());
    ASSERT_NE(processor->ZfindUDPServer(1), nullptr);
    ASSERT_NE(processor->ZfindUDPServer(2), nullptr);
    EXPECT_EQ(processor->ZfindUDPServer(1)->ZgetBoundPort(), firstUDP.getIntValue());
    EXPECT_EQ(processor->ZfindUDPServer(2)->ZgetBoundPort(), secondUDP.getIntValue());
    EXPECT_EQ(processor->ZfindTCPClient(1), nullptr);
}

TEST(ZLuaDriverSockets, echoDriverAnswersEveryMessageAndReportsEachConnectionWithItsIds)
{
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;
    DriverRun run;
    const auto port = juce::String(ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::programAddress));
    auto processor = socketDriverStart(run, "function init() show(ZTCPServerSetup(pid, " + port + ", 0)) end\n");
    ASSERT_NE(processor, nullptr);
    ASSERT_EQ(DriverRun::logAfterStart(*processor), "1.0\n");
    processor->ZclearLogText();

    ZSimulatorProcess peer("lua_driver_peer.py", { "tcp-client", "--port", port });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    const auto log = [&] { return processor->ZgetLogText(); };
    const auto tickServer = [&]
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        if (auto* server = processor->ZfindTCPServer(1))
            ZdeliverNetworkTicks(*server);
    };

    ASSERT_EQ(ask(peer, "CONNECT", "CONNECTED"), "CONNECTED 0");
    EXPECT_TRUE(ZwaitFor([&] { return log().contains("created 1.0,1.0\n"); })) << log();
    // Zero bytes, bytes above 127, and a message longer than one read may bring.
    const std::string messages[] = { std::string(1, '\0'), std::string("hello\0world", 11),
                                     std::string("\xff\x80\x7f\x00\x01", 5), std::string(3000, 'm') };
    for (const auto& message : messages)
        EXPECT_EQ(ask(peer, "ECHO 0 " + hexOf(message), "M"), "MATCH");

    ASSERT_EQ(ask(peer, "CONNECT", "CONNECTED"), "CONNECTED 1");
    EXPECT_TRUE(ZwaitFor([&] { return log().contains("created 1.0,2.0\n"); })) << log();
    EXPECT_EQ(ask(peer, "ECHO 1 " + hexOf(std::string("second\0", 7)), "M"), "MATCH");

    // The server learns of the end at its next tick; the id is then free for the next connection,
    // which the script hears of only after the end of the first.
    ASSERT_EQ(ask(peer, "CLOSE 0", "CLOSED"), "CLOSED");
    EXPECT_TRUE(ZwaitFor(
        [&]
        {
            tickServer();
            return log().contains("closed 1.0,1.0\n");
        }))
        << log();
    ASSERT_EQ(ask(peer, "CONNECT", "CONNECTED"), "CONNECTED 2");
    EXPECT_TRUE(ZwaitFor([&] { return countOf(log(), "created 1.0,1.0\n") == 2; })) << log();
    EXPECT_EQ(log(), "created 1.0,1.0\ncreated 1.0,2.0\nclosed 1.0,1.0\ncreated 1.0,1.0\n");
    EXPECT_EQ(ask(peer, "ECHO 2 " + hexOf("third"), "M"), "MATCH");
    EXPECT_EQ(ask(peer, "ECHO 1 " + hexOf("still second"), "M"), "MATCH");
}

TEST(ZLuaDriverSockets, tcpClientConnectsAtItsFirstSendClosesWhenIdleAndOpensAgain)
{
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;
    DriverRun run;
    ZSimulatorProcess peer("lua_driver_peer.py", { "tcp-server" });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    const auto port = juce::String(peer.ZgetPort());
    auto processor = socketDriverStart(run);
    ASSERT_NE(processor, nullptr);
    const auto tickClient = [&](int count)
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        if (auto* client = processor->ZfindTCPClient(1))
            ZdeliverNetworkTicks(*client, count);
    };

    EXPECT_EQ(step(*processor,
                   "client = ZTCPClientSetup(pid, '10.77.0.2', " + port
                       + ", 2000) show(client, ZTCPClientIsConnected(pid, client))"),
              "1.0,false\n");
    EXPECT_EQ(ask(peer, "COUNT", "CONNECTIONS"), "CONNECTIONS 0");

    const std::string first("\0hello\xff", 7);
    EXPECT_EQ(step(*processor, "show(ZTCPClientSendMessage(pid, client, " + luaBytes(first) + "))"), "true\n");
    EXPECT_EQ(ask(peer, "EXPECT 0 " + hexOf(first), "M"), "MATCH");
    EXPECT_EQ(step(*processor, "show(ZTCPClientIsConnected(pid, client), ZTCPClientSendMessage(pid, client, 12))"),
              "true,true\n");
    EXPECT_EQ(ask(peer, "EXPECT 0 " + hexOf("12"), "M"), "MATCH");
    EXPECT_EQ(ask(peer, "COUNT", "CONNECTIONS"), "CONNECTIONS 1");

    // The device's bytes reach the script whole.
    processor->ZclearLogText();
    EXPECT_EQ(ask(peer, "SEND 0 " + hexOf(std::string("\x01\0\xfe", 3)), "SENT"), "SENT");
    EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetLogText() == "client 1.0 0100fe\n"; }))
        << processor->ZgetLogText();

    // 2000 ms quiet: two ticks keep the connection, the third closes it.
    tickClient(2);
    EXPECT_EQ(step(*processor, "show(ZTCPClientIsConnected(pid, client))"), "true\n");
    tickClient(1);
    EXPECT_EQ(step(*processor, "show(ZTCPClientIsConnected(pid, client))"), "false\n");
    EXPECT_EQ(peer.ZwaitForLine("PEERCLOSED", 10000), "PEERCLOSED 0");

    EXPECT_EQ(step(*processor, "show(ZTCPClientSendMessage(pid, client, 'again'))"), "true\n");
    EXPECT_EQ(ask(peer, "EXPECT 1 " + hexOf("again"), "M"), "MATCH");
    EXPECT_EQ(ask(peer, "COUNT", "CONNECTIONS"), "CONNECTIONS 2");

    EXPECT_EQ(step(*processor, "show(ZTCPClientClose(pid, client), ZTCPClientIsConnected(pid, client))"),
              "ZTCPClientIsConnected: Error cannot find client ID : 1\ntrue,false\n");
    EXPECT_EQ(peer.ZwaitForLine("PEERCLOSED", 10000, 1), "PEERCLOSED 1");
}

TEST(ZLuaDriverSockets, refusedConnectionIsLoggedAndNotTriedAgainForThirtyTicks)
{
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;
    ZLogCapture programLog;
    DriverRun run;
    const auto port = juce::String(ZTestTCPPeer::ZfindClosedPort());
    auto processor = socketDriverStart(run);
    ASSERT_NE(processor, nullptr);
    const auto tickClient = [&](int count)
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        if (auto* client = processor->ZfindTCPClient(1))
            ZdeliverNetworkTicks(*client, count);
    };
    const auto failures = [&]
    {
        const auto lines = programLog.lines();
        return std::count(lines.begin(), lines.end(),
                          "ZTCPLuaClient->ZsendMessage: Failed to get connection! Aborted!");
    };

    EXPECT_EQ(step(*processor,
                   "client = ZTCPClientSetup(pid, '10.77.0.2', " + port
                       + ", 0) show(client, ZTCPClientSendMessage(pid, client, 'x'))"),
              "1.0,false\n");
    EXPECT_EQ(failures(), 1);

    // The device comes up; the client keeps away until its block has run out.
    ZSimulatorProcess peer("lua_driver_peer.py", { "tcp-server", "--port", port.toStdString() });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    EXPECT_EQ(step(*processor, "show(ZTCPClientSendMessage(pid, client, 'x'))"), "false\n");
    tickClient(29);
    EXPECT_EQ(step(*processor, "show(ZTCPClientSendMessage(pid, client, 'x'))"), "false\n");
    EXPECT_EQ(failures(), 3);
    EXPECT_EQ(ask(peer, "COUNT", "CONNECTIONS"), "CONNECTIONS 0");
    tickClient(1);
    EXPECT_EQ(step(*processor, "show(ZTCPClientSendMessage(pid, client, 'up'))"), "true\n");
    EXPECT_EQ(ask(peer, "EXPECT 0 " + hexOf("up"), "M"), "MATCH");
    EXPECT_EQ(failures(), 3);
}

TEST(ZLuaDriverSockets, datagramsLeaveFromTheServerPortAndTheClientLocalPortByteForByte)
{
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;
    DriverRun run;
    ZSimulatorProcess peer("lua_driver_peer.py", { "udp-receiver" });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    const auto peerPort = juce::String(peer.ZgetPort());
    const auto serverPort = juce::String(freeUDPPort());
    const auto localPort = juce::String(freeUDPPort());
    auto processor = socketDriverStart(run);
    ASSERT_NE(processor, nullptr);

    EXPECT_EQ(step(*processor, "udp = ZUDPServerSetup(pid, " + serverPort + ") show(udp)"), "1.0\n");
    const std::string datagram("\0\x01\xff"
                               "abc\x80",
                               7);
    EXPECT_EQ(step(*processor,
                   "show(ZUDPServerSendMessage(pid, udp, '10.77.0.2', " + peerPort + ", " + luaBytes(datagram) + "))"),
              "true\n");
    EXPECT_EQ(ask(peer, "EXPECTDGRAM " + hexOf(datagram) + " " + serverPort.toStdString(), "M"), "MATCH");
    const std::string largest(2048, '\xa5');
    EXPECT_EQ(step(*processor,
                   "show(ZUDPServerSendMessage(pid, udp, '10.77.0.2', " + peerPort + ", string.rep('\\165', 2048)))"),
              "true\n");
    EXPECT_EQ(ask(peer, "EXPECTDGRAM " + hexOf(largest) + " " + serverPort.toStdString(), "M"), "MATCH");

    // The number 12 is sent as its text; the client's socket is bound to the local port.
    EXPECT_EQ(
        step(*processor, "show(ZUDPClientSendMessage(pid, '10.77.0.2', " + peerPort + ", " + localPort + ", 12))"),
        "true\n");
    EXPECT_EQ(ask(peer, "EXPECTDGRAM " + hexOf("12") + " " + localPort.toStdString(), "M"), "MATCH");
    EXPECT_EQ(step(*processor,
                   "show(ZUDPClientSendMessage(pid, '10.77.0.2', " + peerPort + ", " + localPort + ", "
                       + luaBytes(datagram) + "))"),
              "true\n");
    EXPECT_EQ(ask(peer, "EXPECTDGRAM " + hexOf(datagram) + " " + localPort.toStdString(), "M"), "MATCH");

    // A device's datagram reaches the script whole, one callback per datagram.
    processor->ZclearLogText();
    EXPECT_EQ(ask(peer, "SENDTO 10.77.0.1 " + serverPort.toStdString() + " " + hexOf(datagram), "SENT"), "SENT");
    EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetLogText() == "udp 1.0 " + juce::String(hexOf(datagram)) + "\n"; }))
        << processor->ZgetLogText();

    // A closed server hears nothing more and its port is free again.
    EXPECT_EQ(step(*processor, "show(ZUDPServerClose(pid, udp), ZUDPServerSetup(pid, " + serverPort + "))"),
              "true,1.0\n");
}

TEST(ZLuaDriverSockets, closingAFloodedServerNeitherStallsNorLeavesItsThreads)
{
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;
    // From a step of the script (another thread than the server's) and from the server's own
    // message callback, whose thread cannot wait for itself.
    const struct
    {
        const char* name;
        const char* onMessage;
        bool closeFromStep;
    } cases[] = {
        { "from another thread", "count = count + 1", true },
        { "from its own callback", "count = count + 1 if count == 20 then show(ZTCPServerClose(pid, s)) end", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DriverRun run;
        const auto port = juce::String(ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::programAddress));
        auto processor = socketDriverStart(run,
                                           "count = 0\nfunction init() show(ZTCPServerSetup(pid, " + port
                                               + ", 0)) end\n"
                                                 "function LuaTCPServerMessageReceivedCallback(s, c, m) "
                                               + c.onMessage + " end\n");
        ASSERT_NE(processor, nullptr);
        ZSimulatorProcess peer("lua_driver_peer.py", { "tcp-client", "--port", port });
        ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
        ASSERT_EQ(ask(peer, "CONNECT", "CONNECTED"), "CONNECTED 0");
        ASSERT_TRUE(peer.ZwriteLine("FLOOD 0"));

        if (c.closeFromStep)
        {
            ASSERT_TRUE(ZwaitFor([&] { return step(*processor, "show(count > 20)") == "true\n"; }));
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(step(*processor, "show(ZTCPServerClose(pid, 1))"), "true\n");
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_LT(took, std::chrono::seconds(2));
        }
        else
        {
            EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetLogText().contains("true\n"); }))
                << processor->ZgetLogText();
        }
        EXPECT_EQ(peer.ZwaitForLine("FLOODEND", 10000), "FLOODEND");
        // The id is free again, and so is the port: at once after a close that waited, as soon
        // as the closer is done after one that could not.
        const auto setupAgain = "show(ZTCPServerSetup(pid, " + port + ", 0))";
        if (c.closeFromStep)
            EXPECT_EQ(step(*processor, setupAgain), "1.0\n");
        else
            EXPECT_TRUE(ZwaitFor([&] { return step(*processor, setupAgain) == "1.0\n"; }));
    }
}

TEST(ZLuaDriverSockets, aSocketClosedFromItsOwnCallbackClosesAndItsIdComesBack)
{
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;

    // The TCP client's connection thread and the UDP server's processor thread deliver the message
    // that asks for the close: neither can wait for itself.
    {
        SCOPED_TRACE("TCP client");
        DriverRun run;
        ZSimulatorProcess peer("lua_driver_peer.py", { "tcp-server" });
        ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
        const auto port = juce::String(peer.ZgetPort());
        auto processor = socketDriverStart(run,
                                           "function LuaTCPClientMessageReceivedCallback(c, m)\n"
                                           "  if m == 'bye' then show(ZTCPClientClose(pid, c)) end\n"
                                           "end\n");
        ASSERT_NE(processor, nullptr);
        EXPECT_EQ(step(*processor,
                       "client = ZTCPClientSetup(pid, '10.77.0.2', " + port
                           + ", 0) show(client, ZTCPClientSendMessage(pid, client, 'hi'))"),
                  "1.0,true\n");
        EXPECT_EQ(ask(peer, "EXPECT 0 " + hexOf("hi"), "M"), "MATCH");
        processor->ZclearLogText();
        EXPECT_EQ(ask(peer, "SEND 0 " + hexOf("bye"), "SENT"), "SENT");
        EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetLogText() == "true\n"; })) << processor->ZgetLogText();
        EXPECT_EQ(peer.ZwaitForLine("PEERCLOSED", 10000), "PEERCLOSED 0");
        EXPECT_EQ(step(*processor, "show(ZTCPClientSetup(pid, '10.77.0.2', " + port + ", 0))"), "1.0\n");
    }
    {
        SCOPED_TRACE("UDP server");
        DriverRun run;
        ZSimulatorProcess peer("lua_driver_peer.py", { "udp-receiver" });
        ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
        const auto port = juce::String(freeUDPPort());
        auto processor = socketDriverStart(run,
                                           "function LuaUDPServerMessageReceivedCallback(s, m)\n"
                                           "  if m == 'bye' then show(ZUDPServerClose(pid, s)) end\n"
                                           "end\n");
        ASSERT_NE(processor, nullptr);
        EXPECT_EQ(step(*processor, "show(ZUDPServerSetup(pid, " + port + "))"), "1.0\n");
        processor->ZclearLogText();
        EXPECT_EQ(ask(peer, "SENDTO 10.77.0.1 " + port.toStdString() + " " + hexOf("bye"), "SENT"), "SENT");
        EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetLogText() == "true\n"; })) << processor->ZgetLogText();
        // The id comes back with the next setup.
        const auto setupAgain = "show(ZUDPServerSetup(pid, " + port + "))";
        EXPECT_TRUE(ZwaitFor([&] { return step(*processor, setupAgain) == "1.0\n"; }));
    }
}

TEST(ZLuaDriverSockets, aDriverHoldsAtMostItsCapOfEachKindOfTransport)
{
    // A script that opens transports in a loop costs the program descriptors and threads: past a
    // kind's cap every setup fails, and the program grows by no more than the caps allow.
    const ZScopedNetworkTiming timing(socketTiming());
    const ZScopedHandTicksOnly handTicks;
    const ZLogCapture programLog;
    ZsetLogThreshold(ZLOG_WARNING);
    const auto entries = [](const char* folder)
    { return juce::File(folder).getNumberOfChildFiles(juce::File::findFilesAndDirectories); };

    DriverRun run;
    // Servers on the ports from base up, where nothing listens now (or most of them).
    const auto base = juce::String(ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::programAddress));
    auto processor = socketDriverStart(run,
                                       "base = " + base
                                           + "\n"
                                             "function opened(setup, attempts)\n"
                                             "  local n = 0\n"
                                             "  for i = 0, attempts - 1 do if setup(i) ~= 0 then n = n + 1 end end\n"
                                             "  return n\n"
                                             "end\n");
    ASSERT_NE(processor, nullptr);
    const int descriptorsBefore = entries("/proc/self/fd");
    const int threadsBefore = entries("/proc/self/task");

    using Processor = ZLuaDeviceDriverProcessor;
    const struct
    {
        const char* setups;
        int cap;
        const char* refusal;
    } kinds[] = {
        { "opened(function(i) return ZTCPServerSetup(pid, base + i, 0) end, 100) + "
          "opened(function(i) return ZUDPServerSetup(pid, base + i) end, 100)",
          Processor::maxServers,
          "ZUDPServerSetup: Error the driver holds 64 servers, the most it may; close one first." },
        { "opened(function() return ZTCPClientSetup(pid, '10.77.0.2', 9, 0) end, 100)", Processor::maxTCPClients,
          "ZTCPClientSetup: Error the driver holds 64 TCP clients, the most it may; close one first." },
        { "opened(function() return ZURLClientSetup(pid) end, 20) + "
          "opened(function() return ZHTTPClientSetup(pid) end, 20)",
          Processor::maxWebClients,
          "ZHTTPClientSetup: Error the driver holds 16 web clients, the most it may; close one first." },
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.setups);
        const auto log = step(*processor, "show(" + juce::String(kind.setups) + ")");
        EXPECT_TRUE(log.endsWith(juce::String(kind.refusal) + "\n" + juce::String(kind.cap) + "\n")) << log;
        // The program log tells of each kind's cap once, whichever setup met it first.
        const auto text = juce::String(kind.refusal).fromFirstOccurrenceOf(": ", false, false).toStdString();
        const auto lines = programLog.lines();
        const auto warnings = std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
        EXPECT_EQ(warnings, 1);
    }

    // Each transport costs at most one descriptor and one thread of the program (a client none
    // until it connects).
    const int caps = Processor::maxServers + Processor::maxTCPClients + Processor::maxWebClients;
    EXPECT_LE(entries("/proc/self/fd") - descriptorsBefore, caps);
    EXPECT_LE(entries("/proc/self/task") - threadsBefore, caps);
    // Closing one makes room for one.
    EXPECT_EQ(step(*processor, "show(ZTCPClientClose(pid, 5), ZTCPClientSetup(pid, '10.77.0.2', 9, 0))"), "true,5.0\n");
}
