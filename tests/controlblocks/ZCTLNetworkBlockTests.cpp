#include "controlblocks/ZCTLTCPBlocks.h"
#include "controlblocks/ZCTLUDPBlocks.h"

#include "../fuzz/ZFuzzTargets.h"
#include "../model/ZLogCapture.h"
#include "../net/ZNetworkTestSupport.h"
#include "../net/ZTestTCPClientPeer.h"
#include "../net/ZTestTCPPeer.h"
#include "../net/ZTestUDPPeer.h"
#include "ZByteBlockTestRig.h"
#include "ZControlBlockTestSupport.h"
#include "ZTestControlRunner.h"

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLModuleListener.h"
#include "model/ZIO.h"
#include "net/ZTCPControllerProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Every test here talks over the private network namespace of the test command: the blocks at
// 10.77.0.1, their peers at 10.77.0.2.

using namespace ZControlBlockTest;
using ZNetworkTest::deviceAddress;
using ZNetworkTest::programAddress;

namespace ZNetworkBlockTest
{
/** Counts the block's "something to process" calls (from any thread). */
struct CountingModuleListener final : ZCTLModuleListener
{
    void ZcontrolModuleNeedsProcessing() override { ++calls; }
    std::atomic<int> calls { 0 };
};

/** The library, short network timings and ticks by hand only. */
class NetworkBlockFixture : public BlockFixture
{
public:
    /** A block of the library with its current values, settings set at block level (channel 255)
        and wired by hand: inputs from buffers 2, outputs to 3, 4 and 5. */
    template <typename Block>
    std::unique_ptr<Block> networkBlock(int definitionId, const std::vector<std::pair<int, juce::var>>& settings)
    {
        auto block = ZModelTest::make<Block>(definitionId);
        block->ZsetCompID(30);
        block->ZreConstructIOPointsFromDefinition();
        block->zreGenerateCurrentValueList(true, false, 0);
        for (const auto& [parameter, value] : settings)
            EXPECT_TRUE(block->ZsetModuleLevelValue((juce::uint8) parameter, value)) << parameter;
        block->ZsetInputBuffer(0, 2);
        for (int output = 0; output < 3; ++output)
            block->ZsetOutputBuffer(output, 3 + output);
        return block;
    }

    /** A UDP port at the program's address that nothing holds (bound once and released). */
    static int freeUDPPort()
    {
        const ZTestUDPPeer probe(programAddress);
        return probe.ZgetPort();
    }

private:
    ZScopedNetworkTiming timing { ZNetworkTest::ZshortTiming() };
    ZScopedHandTicksOnly handTicks;
};

juce::String netBlockPath(const char* name, int parameter)
{
    return juce::String("/CTL/") + name + "/30/9/255/0/" + juce::String(parameter);
}

std::string netBlockText(const juce::MemoryBlock& bytes)
{
    return bytes.toString().toStdString();
}

juce::var netBlockBytes(const std::string& bytes)
{
    return juce::var(juce::MemoryBlock(bytes.data(), bytes.size()));
}

bool netBlockLogged(const ZLogCapture& log, const std::string& line)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/** A Python 3 peer (standard library only) running beside the test: started with its script,
    read line by line while it runs. */
class PythonPeer
{
public:
    explicit PythonPeer(const juce::String& script)
    {
        started = process.start(juce::StringArray { "env", "-u", "GTEST_SHARD_INDEX", "-u", "GTEST_TOTAL_SHARDS",
                                                    "/usr/bin/python3", "-c", script },
                                juce::ChildProcess::wantStdOut);
    }
    ~PythonPeer()
    {
        if (process.isRunning())
            process.kill();
    }

    bool ZisStarted() const noexcept { return started; }

    /** The next line it printed; empty when it ended without one. Blocks while it runs. */
    std::string ZreadLine()
    {
        std::string line;
        char c = 0;
        while (process.readProcessOutput(&c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    bool ZhasEnded() const { return ! const_cast<juce::ChildProcess&>(process).isRunning(); }
    bool ZwaitToEnd(int timeoutMs = 20000) { return process.waitForProcessToFinish(timeoutMs); }

private:
    juce::ChildProcess process;
    bool started = false;
};
} // namespace ZNetworkBlockTest

using namespace ZNetworkBlockTest;

//==============================================================================
TEST(ZCTLNetworkBlockTest, datagramsComeOutOnePerRunOldestFirstAndEmptyOnesAreNotQueued)
{
    NetworkBlockFixture fixture;
    const int port = NetworkBlockFixture::freeUDPPort();
    auto block = fixture.networkBlock<ZCTLBUDPIN_CComponent>(800003, { { 1, port } });
    CountingModuleListener listener;
    block->ZaddControlModuleListener(&listener);
    TestControlRunner runner({ block.get() });
    runner.start();
    ASSERT_EQ(block->ZgetServerPort(), port);

    runner.pass();
    EXPECT_TRUE(runner.ran.empty()); // nothing waits

    // The server may hand datagrams that arrive together to its processors in any order: each is
    // sent once the one before is queued, so the queue's order is the sending order.
    ZTestUDPPeer peer;
    int expected = 0;
    for (const char* datagram : { "AB", "", "second", "third" })
    {
        ASSERT_TRUE(peer.ZsendTo(programAddress, port, datagram));
        if (*datagram != 0)
        {
            ASSERT_TRUE(ZwaitFor([&] { return block->ZgetNumQueued() == expected + 1; }));
        }
        expected = block->ZgetNumQueued();
    }
    juce::Thread::sleep(100); // the empty datagram would have been queued by now
    EXPECT_EQ(block->ZgetNumQueued(), 3);
    EXPECT_EQ(listener.calls.load(), 3);

    const struct
    {
        const char* hex;
        int calls;
    } runs[] = { { "4142", 4 }, { "7365636f6e64", 5 }, { "7468697264", 5 } };
    for (const auto& run : runs)
    {
        runner.pass();
        EXPECT_EQ(runner.paths, juce::StringArray { netBlockPath("BUDPIN_C", 0) });
        EXPECT_EQ(runner.texts, juce::StringArray { run.hex });
        EXPECT_EQ(runner.written, std::vector<int> { 3 });
        EXPECT_EQ(listener.calls.load(), run.calls) << run.hex; // told again while more wait
    }
    EXPECT_EQ(netBlockText(block->ZgetLastReceived()), "third");
    runner.pass();
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_FALSE(block->ZisPending());
    block->ZremoveControlModuleListener(&listener);
    runner.stop();
    EXPECT_EQ(block->ZgetServerPort(), -1);
}

TEST(ZCTLNetworkBlockTest, aPythonPeerReceivesExactlyTheOutputBlocksBytesAndTsharkSeesThePorts)
{
    NetworkBlockFixture fixture;
    const int remotePort = NetworkBlockFixture::freeUDPPort();
    const int localPort = NetworkBlockFixture::freeUDPPort();
    auto block = fixture.networkBlock<ZCTLBUDPOUTCComponent>(
        800005, { { 1, juce::String(deviceAddress) }, { 2, remotePort }, { 3, localPort } });
    TestControlRunner runner({ block.get() });
    runner.start();
    ASSERT_TRUE(block->ZhasClient());

    // Both addresses belong to the namespace, so the datagram travels through its loopback.
    ZTempFolder folder;
    const auto pcap = folder.ZgetChildFile("out.pcap").getFullPathName();
    juce::ChildProcess capture;
    ASSERT_TRUE(capture.start(juce::StringArray { "tshark", "-i", "lo", "-c", "1", "-a", "duration:30", "-f",
                                                  "udp and dst port " + juce::String(remotePort), "-w", pcap },
                              0));
    PythonPeer peer("import socket\n"
                    "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
                    "s.bind(('10.77.0.2', "
                    + juce::String(remotePort)
                    + "))\n"
                      "s.settimeout(30)\n"
                      "data, source = s.recvfrom(4096)\n"
                      "print(data.hex(), source[1], flush=True)\n");
    ASSERT_TRUE(peer.ZisStarted());

    // Until both the peer and the capture, which need a moment to listen, have one datagram.
    const std::string bytes("\x00\x41\xff\r\nz", 6);
    for (int i = 0; i < 300 && (! peer.ZhasEnded() || capture.isRunning()); ++i)
    {
        runner.write(2, netBlockBytes(bytes));
        runner.pass();
        EXPECT_EQ(runner.texts, juce::StringArray { "0041ff0d0a7a" });
        juce::Thread::sleep(100);
    }
    EXPECT_EQ(peer.ZreadLine(), "0041ff0d0a7a " + std::to_string(localPort));
    ASSERT_TRUE(capture.waitForProcessToFinish(30000));

    juce::uint32 exitCode = 0;
    const auto fields = ZrunTool({ "tshark", "-r", pcap, "-T", "fields", "-e", "ip.dst", "-e", "udp.srcport", "-e",
                                   "udp.dstport", "-e", "data.data" },
                                 exitCode);
    EXPECT_EQ(exitCode, 0u) << fields;
    // The last line: tshark may say first that it runs as root.
    EXPECT_EQ(fields.trim().fromLastOccurrenceOf("\n", false, false),
              juce::String("10.77.0.2\t") + juce::String(localPort) + "\t" + juce::String(remotePort)
                  + "\t0041ff0d0a7a");
    EXPECT_TRUE(ZCTLByteString::Zsame(block->ZgetLastSent(), juce::MemoryBlock(bytes.data(), bytes.size())));
}

TEST(ZCTLNetworkBlockTest, theUDPInputOutputBlockSendsFromItsServerPortAndWithoutOneOnlyReports)
{
    NetworkBlockFixture fixture;
    ZTestUDPPeer peer;
    const int localPort = NetworkBlockFixture::freeUDPPort();

    // Local port 0: no server; the Tx bytes are reported, nothing goes out, nothing comes in.
    auto silent = fixture.networkBlock<ZCTLBUDPIO_CComponent>(
        800007, { { 2, juce::String(deviceAddress) }, { 3, peer.ZgetPort() }, { 4, 0 } });
    TestControlRunner quiet({ silent.get() });
    quiet.start();
    EXPECT_FALSE(silent->ZhasServer());
    EXPECT_TRUE(silent->ZisPending());
    quiet.write(2, netBlockBytes("AB"));
    quiet.pass();
    EXPECT_EQ(quiet.paths, juce::StringArray { netBlockPath("BUDPIO_C", 0) });
    EXPECT_EQ(quiet.texts, juce::StringArray { "4142" });
    EXPECT_FALSE(peer.ZreceiveOne(300).has_value());

    // With a server: the datagram leaves from the server's port, the peer's answer comes out.
    auto block = fixture.networkBlock<ZCTLBUDPIO_CComponent>(
        800007, { { 2, juce::String(deviceAddress) }, { 3, peer.ZgetPort() }, { 4, localPort } });
    TestControlRunner runner({ block.get() });
    runner.start();
    ASSERT_TRUE(block->ZhasServer());
    runner.pass(); // the pending run
    runner.write(2, netBlockBytes("ping"));
    runner.pass();
    const auto datagram = peer.ZreceiveOne();
    ASSERT_TRUE(datagram.has_value());
    EXPECT_EQ(datagram->bytes, "ping");
    EXPECT_EQ(datagram->sourcePort, localPort);

    // An empty byte string (and a value without bytes) is reported but not sent.
    runner.write(2, 5);
    runner.pass();
    EXPECT_EQ(runner.texts, juce::StringArray { "" });
    EXPECT_FALSE(peer.ZreceiveOne(300).has_value());

    ASSERT_TRUE(peer.ZsendTo(programAddress, localPort, "pong"));
    ASSERT_TRUE(ZwaitFor([&] { return block->ZgetNumQueued() == 1; }));
    runner.pass();
    EXPECT_EQ(runner.paths, juce::StringArray { netBlockPath("BUDPIO_C", 1) });
    EXPECT_EQ(runner.texts, juce::StringArray { "706f6e67" });
}

//==============================================================================
TEST(ZCTLNetworkBlockTest, theTCPInputBlockSendsToTheLastDeliveringConnectionOrToAll)
{
    NetworkBlockFixture fixture;
    const int port = ZTestTCPPeer::ZfindClosedPort(programAddress);
    auto block = fixture.networkBlock<ZCTLBTCPIN_CComponent>(800002, { { 2, port }, { 3, 1 }, { 4, 3 } });
    TestControlRunner runner({ block.get() });
    runner.start();
    ASSERT_TRUE(block->ZhasServer());
    EXPECT_FALSE(block->ZisSendingToAll());
    EXPECT_EQ(block->ZgetTimeout(), 0);
    runner.pass();
    EXPECT_TRUE(runner.ran.empty()); // the TCP input block waits for data or its input

    ZTestTCPClientPeer first(port), second(port);
    ASSERT_TRUE(first.ZisConnected());
    ASSERT_TRUE(second.ZisConnected());
    ASSERT_TRUE(ZwaitFor([&] { return block->ZgetNumConnections() == 2; }));

    // Before any message: nowhere to send.
    runner.write(2, netBlockBytes("early"));
    runner.pass();
    EXPECT_EQ(runner.texts, juce::StringArray { "6561726c79" });
    EXPECT_EQ(first.ZreadExactly(1, 300), "");
    EXPECT_EQ(second.ZreadExactly(1, 300), "");

    ASSERT_TRUE(second.Zsend("hello"));
    ASSERT_TRUE(ZwaitFor([&] { return block->ZgetNumQueued() == 1; }));
    runner.write(2, netBlockBytes("reply"));
    runner.pass();
    EXPECT_EQ(runner.paths, (juce::StringArray { netBlockPath("BTCPIN_C", 0), netBlockPath("BTCPIN_C", 1) }));
    EXPECT_EQ(runner.texts, (juce::StringArray { "7265706c79", "68656c6c6f" }));
    EXPECT_EQ(second.ZreadExactly(5), "reply");
    EXPECT_EQ(first.ZreadExactly(1, 300), "");

    // "Tx Dest." 0 sends to everyone: a Python client joins and receives it too.
    PythonPeer python("import socket\n"
                      "s = socket.create_connection(('10.77.0.1', "
                      + juce::String(port)
                      + "), timeout=30, source_address=('10.77.0.2', 0))\n"
                        "data = b''\n"
                        "while len(data) < 6:\n"
                        "    chunk = s.recv(4096)\n"
                        "    if not chunk: break\n"
                        "    data += chunk\n"
                        "print(data.hex(), flush=True)\n");
    ASSERT_TRUE(python.ZisStarted());
    ASSERT_TRUE(ZwaitFor([&] { return block->ZgetNumConnections() == 3; }, 20000));
    block->ZupdateControlParameter(255, 0, 3, "0");
    EXPECT_TRUE(block->ZisSendingToAll());
    runner.write(2, netBlockBytes("to all"));
    runner.pass();
    EXPECT_EQ(first.ZreadExactly(6), "to all");
    EXPECT_EQ(second.ZreadExactly(6), "to all");
    EXPECT_EQ(python.ZreadLine(), "746f20616c6c");

    // The end closes the connections rather than waiting out a stop bound.
    const auto start = std::chrono::steady_clock::now();
    runner.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(block->ZhasServer());
    EXPECT_TRUE(first.ZwaitForClose(5000));
    EXPECT_EQ(block->ZgetNumConnections(), 0);
    EXPECT_EQ(block->ZgetLastConnection(), -1);
}

TEST(ZCTLNetworkBlockTest, theTCPInputBlockKeepsItsConnectionMapAndTakesSettingsAtRunTime)
{
    NetworkBlockFixture fixture;
    auto block = fixture.networkBlock<ZCTLBTCPIN_CComponent>(800002, { { 2, 0 } });
    block->ZinitializeProcessControl();
    EXPECT_FALSE(block->ZhasServer()); // port 0: no server, still pending
    EXPECT_TRUE(block->ZisPending());

    ZLogCapture log;
    auto socket = std::make_unique<juce::StreamingSocket>();
    ZTCPControllerProcessor processor(std::move(socket), 5000, nullptr);
    block->ZtcpConnectionCreatedHandler(nullptr, 5000);
    block->ZtcpConnectionCreatedHandler(&processor, 5000);
    const int id = processor.ZgetConnectionID();
    EXPECT_GT(id, 0);
    block->ZtcpConnectionCreatedHandler(&processor, 5000);
    EXPECT_EQ(block->ZgetNumConnections(), 1);
    block->ZtcpConnectionRemovedHandler(&processor, 5000);
    block->ZtcpConnectionRemovedHandler(&processor, 5000);
    block->ZtcpConnectionRemovedHandler(nullptr, 5000);
    EXPECT_EQ(block->ZgetNumConnections(), 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: Invalid Protocol",
                  "ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: duplicate TCP connection detected. ignore this "
                  "new one!",
                  "ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Cannot location connection to remote. Ignore!",
                  "ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Invalid Protocol" }));

    // A message of no length is nobody's delivery.
    juce::MemoryBlock reply;
    int replyLength = 7;
    bool flag = true;
    block->ZtcpMessageHandler(9, juce::MemoryBlock(), 0, reply, replyLength, flag);
    EXPECT_EQ(block->ZgetLastConnection(), -1);
    EXPECT_EQ(block->ZgetNumQueued(), 0);
    EXPECT_EQ(replyLength, 0);
    EXPECT_FALSE(flag);

    // Settings at run time: the time-out choices, others ignored.
    const struct
    {
        const char* choice;
        int timeout;
    } choices[] = { { "2", 300000 }, { "7", 300000 }, { "0", 10000 }, { "x", 10000 }, { "3", 0 }, { "1", 60000 } };
    for (const auto& c : choices)
    {
        block->ZupdateControlParameter(255, 0, 4, c.choice);
        EXPECT_EQ(block->ZgetTimeout(), c.timeout) << c.choice;
    }
    block->ZupdateControlParameter(255, 0, 3, "1");
    EXPECT_FALSE(block->ZisSendingToAll());
    block->ZupdateControlParameter(0, 0, 3, "0"); // not the block's channel
    EXPECT_FALSE(block->ZisSendingToAll());
    block->ZterminateProcessControl();
}

TEST(ZCTLNetworkBlockTest, aRunningTCPServerTakesANewTimeOutAtOnce)
{
    NetworkBlockFixture fixture;
    const int port = ZTestTCPPeer::ZfindClosedPort(programAddress);
    auto block = fixture.networkBlock<ZCTLBTCPIN_CComponent>(800002, { { 2, port }, { 4, 9 } });
    block->ZinitializeProcessControl();
    ASSERT_TRUE(block->ZhasServer());
    EXPECT_EQ(block->ZgetTimeout(), ZCTLBTCPIN_CComponent::defaultTimeoutMs); // 9 is no choice

    EXPECT_EQ(block->ZgetServerIdleTimeout(), ZCTLBTCPIN_CComponent::defaultTimeoutMs);
    block->ZupdateControlParameter(255, 0, 4, "2");
    EXPECT_EQ(block->ZgetTimeout(), 300000);
    EXPECT_EQ(block->ZgetServerIdleTimeout(), 300000);
    block->ZupdateControlParameter(255, 0, 4, "3");
    EXPECT_EQ(block->ZgetServerIdleTimeout(), 0);
    block->ZterminateProcessControl();
}

//==============================================================================
TEST(ZCTLNetworkBlockTest, anUnreachablePeerShowsConnectingForOneRunAndNeverConnected)
{
    NetworkBlockFixture fixture;
    const int port = ZTestTCPPeer::ZfindClosedPort();
    auto block =
        fixture.networkBlock<ZCTLBTCPOUTCComponent>(800004, { { 4, juce::String(deviceAddress) }, { 5, port } });
    // The outputs as the compile numbers them: points are made kind by kind.
    ASSERT_EQ(block->ZgetNumOutputPoints(), 3);
    EXPECT_EQ(block->ZgetOutputPoint(ZCTLBTCPOUTCComponent::connectingOutput)->ZgetBaseLabel(), "Connecting");
    EXPECT_EQ(block->ZgetOutputPoint(ZCTLBTCPOUTCComponent::connectedOutput)->ZgetBaseLabel(), "Connected");
    EXPECT_EQ(block->ZgetOutputPoint(ZCTLBTCPOUTCComponent::rxOutput)->ZgetBaseLabel(), "Rx");
    TestControlRunner runner({ block.get() });
    runner.start();
    ASSERT_TRUE(block->ZhasClient());

    ZLogCapture log;
    runner.write(2, netBlockBytes("AB"));
    runner.pass();
    EXPECT_EQ(runner.paths, (juce::StringArray { netBlockPath("BTCPOUTC", 0), netBlockPath("BTCPOUTC", 2) }));
    EXPECT_EQ(runner.texts, (juce::StringArray { "4142", "1" }));
    EXPECT_TRUE((bool) runner.values[3]);
    EXPECT_TRUE(netBlockLogged(log, "ZTCPControllerClient->ZsendMessage: Failed to get connection! Aborted!"));

    runner.pass();
    EXPECT_EQ(runner.paths, juce::StringArray { netBlockPath("BTCPOUTC", 2) });
    EXPECT_EQ(runner.texts, juce::StringArray { "0" });
    runner.pass();
    EXPECT_TRUE(runner.paths.isEmpty());
    EXPECT_EQ(runner.valid[4], 0); // Connected was never anything but false

    // In the back-off the next send tries no connection.
    runner.write(2, netBlockBytes("AB"));
    runner.pass();
    EXPECT_EQ(runner.paths, juce::StringArray { netBlockPath("BTCPOUTC", 0) });
}

TEST(ZCTLNetworkBlockTest, theTCPOutputBlockTalksToAPythonServerAndShowsConnected)
{
    NetworkBlockFixture fixture;
    const int port = ZTestTCPPeer::ZfindClosedPort();
    PythonPeer server("import socket\n"
                      "srv = socket.socket()\n"
                      "srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)\n"
                      "srv.bind(('10.77.0.2', "
                      + juce::String(port)
                      + "))\n"
                        "srv.listen(1)\n"
                        "srv.settimeout(30)\n"
                        "print('ready', flush=True)\n"
                        "c, _ = srv.accept()\n"
                        "c.settimeout(30)\n"
                        "data = c.recv(4096)\n"
                        "c.sendall(b'pong')\n"
                        "print(data.hex(), flush=True)\n"
                        "print('closed' if c.recv(1) == b'' else 'open', flush=True)\n");
    ASSERT_TRUE(server.ZisStarted());
    ASSERT_EQ(server.ZreadLine(), "ready");

    auto block = fixture.networkBlock<ZCTLBTCPOUTCComponent>(
        800004, { { 4, juce::String(deviceAddress) }, { 5, port }, { 6, 1 } });
    TestControlRunner runner({ block.get() });
    runner.start();
    runner.write(2, netBlockBytes("ping"));
    runner.pass();
    EXPECT_EQ(runner.texts, (juce::StringArray { "70696e67", "1", "1" }));
    EXPECT_EQ(server.ZreadLine(), "70696e67");

    juce::StringArray seen;
    for (int i = 0; i < 200 && ! seen.contains("706f6e67"); ++i)
    {
        runner.pass();
        seen.addArray(runner.texts);
        juce::Thread::sleep(20);
    }
    // Connecting falls back once, Rx comes (in either order, as the answer arrives).
    seen.sort(false);
    EXPECT_EQ(seen, (juce::StringArray { "0", "706f6e67" }));
    EXPECT_TRUE((bool) runner.values[4]);

    const auto start = std::chrono::steady_clock::now();
    runner.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(server.ZreadLine(), "closed");
    EXPECT_FALSE(block->ZhasClient());
}

//==============================================================================
TEST(ZCTLNetworkBlockTest, startFailuresLeaveTheBlockStoppedAndNotPending)
{
    NetworkBlockFixture fixture;
    ZTestUDPPeer holder(programAddress); // holds its port without sharing it
    ASSERT_TRUE(holder.ZisBound());
    const struct
    {
        int definitionId;
        std::vector<std::pair<int, juce::var>> settings;
        std::string line;
    } cases[] = {
        { 800003,
          { { 1, holder.ZgetPort() } },
          "ZCTLBUDPIN_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : "
              + std::to_string(holder.ZgetPort()) },
        { 800007,
          { { 4, holder.ZgetPort() } },
          "ZCTLBUDPIO_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : "
              + std::to_string(holder.ZgetPort()) },
        { 800005,
          { { 2, 20 } },
          "ZCTLBUDPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : 20" },
        { 800005,
          { { 1, "10.77.0.2" }, { 2, 0 } },
          "ZCTLBUDPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : 0" },
        { 800004,
          { { 5, 1.5e10 } },
          "ZCTLBTCPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : 0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        ZLogCapture log;
        auto block = fixture.networkBlock<ZCTLCompilableComponent>(c.definitionId, c.settings);
        block->ZinitializeProcessControl();
        EXPECT_FALSE(block->ZisPending());
        EXPECT_TRUE(netBlockLogged(log, c.line));
        block->ZterminateProcessControl();
    }

    // A port is an integer of 0 to 65535: a number is truncated, anything beyond is 0 (logged).
    ZLogCapture log;
    auto truncated = fixture.networkBlock<ZCTLBUDPIN_CComponent>(800003, { { 1, 1234.9 } });
    truncated->ZinitializeProcessControl();
    EXPECT_EQ(truncated->ZgetPort(), 1234);
    truncated->ZterminateProcessControl();
    auto beyond = fixture.networkBlock<ZCTLBUDPIN_CComponent>(800003, { { 1, 70000 } });
    beyond->ZinitializeProcessControl();
    EXPECT_EQ(beyond->ZgetPort(), 0);
    EXPECT_EQ(beyond->ZgetServerPort(), -1);
    EXPECT_TRUE(beyond->ZisPending());
    EXPECT_TRUE(
        netBlockLogged(log, "ZCTLBUDPIN_CComponent::ZinitializeProcessControl: Port out of range : 70000, taken as 0"));
}

TEST(ZCTLNetworkBlockTest, aFloodIsHeldAtTheQueueBoundWithOneOverflowLine)
{
    NetworkBlockFixture fixture;
    const int port = NetworkBlockFixture::freeUDPPort();
    auto block = fixture.networkBlock<ZCTLBUDPIN_CComponent>(800003, { { 1, port } });
    CountingModuleListener delivered;
    block->ZaddControlModuleListener(&delivered);
    block->ZinitializeProcessControl();
    ZLogCapture log;
    ZTestUDPPeer peer;
    const std::string datagram(16, 'f');
    // Paced to about 256 datagrams in flight, so that most reach the block rather than being
    // dropped by the socket; a pause without progress gives up on the ones that were.
    constexpr int count = 100000;
    int lost = 0;
    for (int i = 0; i < count; ++i)
    {
        if (i % 128 == 0)
        {
            int seen = delivered.calls.load();
            auto progress = std::chrono::steady_clock::now();
            while (i - lost - delivered.calls.load() > 256)
            {
                if (const int now = delivered.calls.load(); now != seen)
                {
                    seen = now;
                    progress = std::chrono::steady_clock::now();
                }
                else if (std::chrono::steady_clock::now() - progress > std::chrono::milliseconds(50))
                {
                    lost = i - now;
                    break;
                }
                std::this_thread::yield();
            }
        }
        ASSERT_TRUE(peer.ZsendTo(programAddress, port, datagram));
    }
    // Until deliveries stop.
    for (int last = -1; last != delivered.calls.load();)
    {
        last = delivered.calls.load();
        juce::Thread::sleep(300);
    }
    EXPECT_GT(delivered.calls.load(), 2 * (int) ZBoundedQueue<int>::capacity);
    EXPECT_EQ(block->ZgetNumQueued(), (int) ZBoundedQueue<int>::capacity);
    block->ZterminateProcessControl();
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Queue full") != std::string::npos; }),
              1);
    EXPECT_EQ(block->ZgetNumQueued(), 0);
    block->ZremoveControlModuleListener(&delivered);
}

TEST(ZCTLNetworkBlockTest, everyBlockEndsPromptlyWithAPeerConnected)
{
    NetworkBlockFixture fixture;
    // The device side holds its connection until the program closes it.
    ZTestTCPPeer peer([](ZTestTCPPeer::Connection& connection) { connection.readExactly(1 << 20, 30000); });
    ASSERT_TRUE(peer.ZisListening());
    ZTestUDPPeer udpPeer;

    std::vector<std::unique_ptr<ZCTLCompilableComponent>> blocks;
    blocks.push_back(
        fixture.networkBlock<ZCTLCompilableComponent>(800003, { { 1, NetworkBlockFixture::freeUDPPort() } }));
    blocks.push_back(fixture.networkBlock<ZCTLCompilableComponent>(
        800007,
        { { 2, juce::String(deviceAddress) }, { 3, udpPeer.ZgetPort() }, { 4, NetworkBlockFixture::freeUDPPort() } }));
    blocks.push_back(fixture.networkBlock<ZCTLCompilableComponent>(
        800005, { { 1, juce::String(deviceAddress) }, { 2, udpPeer.ZgetPort() } }));
    const int tcpPort = ZTestTCPPeer::ZfindClosedPort(programAddress);
    blocks.push_back(fixture.networkBlock<ZCTLCompilableComponent>(800002, { { 2, tcpPort } }));
    blocks.push_back(fixture.networkBlock<ZCTLCompilableComponent>(
        800004, { { 4, juce::String(deviceAddress) }, { 5, peer.ZgetPort() } }));

    std::vector<ZCTLCompilableComponent*> running;
    for (auto& block : blocks)
        running.push_back(block.get());
    TestControlRunner runner(running);
    runner.start();
    for (auto* block : running)
        EXPECT_TRUE(block->ZisPending()) << block->ZgetDefinitionID();
    ZTestTCPClientPeer client(tcpPort);
    ASSERT_TRUE(client.ZisConnected());
    runner.write(2, netBlockBytes("x"));
    runner.pass();
    ASSERT_TRUE(ZwaitFor([&] { return peer.ZgetNumAccepted() == 1; }));
    for (int sender = 0; sender < 2; ++sender) // the UDP input/output and output blocks
        EXPECT_EQ(udpPeer.ZreceiveOne().value_or(ZTestUDPPeer::Datagram {}).bytes, "x");
    ASSERT_TRUE(ZwaitFor([&] { return dynamic_cast<ZCTLBTCPIN_CComponent&>(*blocks[3]).ZgetNumConnections() == 1; }));

    const auto start = std::chrono::steady_clock::now();
    runner.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(client.ZwaitForClose(5000));
    EXPECT_TRUE(ZwaitFor([&] { return peer.ZgetNumHandled() == 1; }, 5000));

    // Stopped blocks run on: inputs are taken and reported, nothing is sent or received.
    runner.write(2, netBlockBytes("y"));
    runner.pass();
    EXPECT_FALSE(udpPeer.ZreceiveOne(300).has_value());
}

TEST(ZCTLNetworkBlockTest, theProjectAndSchematicSeedsCarryTheBlocksSettings)
{
    const ZFuzz::ZEnvironment environment;
    for (const char* target : { "project", "schematic" })
    {
        SCOPED_TRACE(target);
        ZTempFolder folder;
        ZFuzz::ZwriteSeeds(target, folder.ZgetFolder());
        juce::String seeds;
        for (const auto& file : folder.ZgetFolder().findChildFiles(juce::File::findFiles, false))
            seeds += file.loadFileAsString();
        for (const int id : { 800002, 800003, 800004, 800005, 800007 })
            EXPECT_TRUE(seeds.contains("DEF_ID=\"" + juce::String(id) + "\"")) << id;
        EXPECT_TRUE(seeds.contains("V=\"10.77.0.2\""));
        EXPECT_TRUE(seeds.contains("V=\"6001\""));
    }
}
