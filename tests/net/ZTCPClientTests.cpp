#include "net/ZTCPClient.h"
#include "net/ZTCPClientConnection.h"

#include "ZNetworkTestSupport.h"
#include "ZSimulatorProcess.h"
#include "ZTestTCPPeer.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Record = ZTraceCapture::Record;

/** A running client with ticks by hand and short timings, and the log and capture read back. */
struct ClientFixture
{
    ZScopedNetworkTiming timing { ZNetworkTest::ZshortTiming() };
    ZScopedHandTicksOnly handTicks;
    ZScopedTestInterfaces interfaces;
    ZLogCapture log;
    ZTraceCapture capture;
    ZTCPClient client;

    ClientFixture()
    {
        ZsetLogThreshold(ZLOG_WARNING);
        client.ZstartClient();
    }
    ~ClientFixture() { client.ZstopClient(); }

    /** One exchange: the reply as text, or "<n>" for a non-positive result. */
    std::string ask(const ZTestTCPPeer& peer, const std::string& request, int capacity, bool drainFirst = false,
                    bool useEndByte = false, juce::uint8 endByte = 0, bool retireWhenIdle = true)
    {
        // Exactly capacity bytes on the heap, so a write past it is caught by the address sanitizer.
        auto reply = std::make_unique<char[]>(size_t(std::max(capacity, 1)));
        const int n =
            client.ZsendMessageAndGetReply(peer.ZgetAddress(), peer.ZgetPort(), retireWhenIdle, request.data(),
                                           int(request.size()), reply.get(), capacity, drainFirst, useEndByte, endByte);
        return n > 0 ? std::string(reply.get(), size_t(n)) : "<" + std::to_string(n) + ">";
    }
};

std::string portText(const ZTestTCPPeer& peer)
{
    return peer.ZgetAddress() + ":" + std::to_string(peer.ZgetPort());
}

/** Answers every request of requestSize bytes with the reply cut into segments, a pause between. */
ZTestTCPPeer::Handler answerInSegments(size_t requestSize, std::vector<std::string> segments, int pauseMs = 20)
{
    return [=](ZTestTCPPeer::Connection& c)
    {
        while (c.readExactly(requestSize).size() == requestSize)
            for (const auto& segment : segments)
            {
                c.send(segment);
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
    };
}
} // namespace

TEST(ZTCPClient, collectsAReplyInSeveralSegmentsUpToTheCapacityOrTheEndByte)
{
    const struct
    {
        const char* what;
        std::vector<std::string> segments;
        int capacity;
        bool useEndByte;
        std::string expected;
    } cases[] = {
        { "three segments fill the buffer", { "ABC", "DEFG", "HIJ" }, 10, false, "ABCDEFGHIJ" },
        { "more than the capacity stops at it",
          { std::string(40, 'x'), std::string(40, 'y') },
          50,
          false,
          std::string(40, 'x') + std::string(10, 'y') },
        { "the end byte ends the read before the rest", { "ab", "c\r", "late" }, 100, true, "abc\r" },
        { "an end byte inside a segment ends the read there", { "ab", "c\rlate" }, 100, true, "abc\r" },
    };

    for (const auto& c : cases)
    {
        ClientFixture fixture;
        ZTestTCPPeer peer(answerInSegments(3, c.segments));
        ASSERT_TRUE(peer.ZisListening());

        EXPECT_EQ(fixture.ask(peer, "req", c.capacity, false, c.useEndByte, '\r'), c.expected) << c.what;
        EXPECT_TRUE(fixture.log.lines().empty()) << c.what;
        const auto records = fixture.capture.records();
        ASSERT_EQ(records.size(), 2u) << c.what;
        EXPECT_EQ(records[0], (Record { "Send", peer.ZgetAddress(), peer.ZgetPort(), 3 })) << c.what;
        EXPECT_EQ(records[1], (Record { "Recv", peer.ZgetAddress(), peer.ZgetPort(), int(c.expected.size()) }))
            << c.what;
    }
}

TEST(ZTCPClient, aPeerSendingFarMoreThanTheCapacityNeverWritesPastIt)
{
    ClientFixture fixture;
    ZTestTCPPeer peer(answerInSegments(1, { std::string(1 << 20, 'z') }));
    std::vector<char> reply(64 + 16, '#');
    const int n = fixture.client.ZsendMessageAndGetReply(peer.ZgetAddress(), peer.ZgetPort(), true, "?", 1,
                                                         reply.data(), 64, false, false, 0);
    EXPECT_EQ(n, 64);
    EXPECT_EQ(std::string(reply.begin(), reply.begin() + 64), std::string(64, 'z'));
    EXPECT_EQ(std::string(reply.begin() + 64, reply.end()), std::string(16, '#'));
}

TEST(ZTCPClient, drainFirstDropsStaleBytesAndTracesEachFullChunk)
{
    ClientFixture fixture;
    std::atomic<bool> staleSent { false };
    ZTestTCPPeer peer(
        [&](ZTestTCPPeer::Connection& c)
        {
            c.readExactly(2);
            c.send("one!");
            c.send(std::string(250, 's')); // left over from the first exchange
            staleSent = true;
            c.readExactly(2);
            c.send("two!");
            c.readExactly(1);
        });

    EXPECT_EQ(fixture.ask(peer, "r1", 4), "one!");
    ASSERT_TRUE(ZwaitFor([&] { return staleSent.load(); }));
    juce::Thread::sleep(50);
    EXPECT_EQ(fixture.ask(peer, "r2", 4, true), "two!");

    const auto address = peer.ZgetAddress();
    const int port = peer.ZgetPort();
    const std::vector<Record> expected {
        { "Send", address, port, 2 },   { "Recv", address, port, 4 }, { "Igno", address, port, 100 },
        { "Igno", address, port, 100 }, { "Send", address, port, 2 }, { "Recv", address, port, 4 },
    };
    EXPECT_EQ(fixture.capture.records(), expected);
}

TEST(ZTCPClient, aPeerThatNeverAnswersGivesTheBytesReadAfterTheWaitAndLosesItsConnection)
{
    ClientFixture fixture;
    auto timing = ZNetworkTest::ZshortTiming();
    timing.replyWaitMs = 300;
    const ZScopedNetworkTiming shortWait(timing);
    std::atomic<bool> never { false };
    ZTestTCPPeer peer(
        [&](ZTestTCPPeer::Connection& c)
        {
            c.readExactly(3);
            c.send("pa"); // part of a reply, then silence
            c.waitFor(never);
        });

    EXPECT_EQ(fixture.ask(peer, "req", 10), "pa");
    EXPECT_EQ(fixture.log.lines(),
              std::vector<std::string> { "ZTCPClientConnection->ZsendMessageAndGetReply: Timeout on waiting for remote "
                                         "reply. Only 2 bytes read" });
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 1);
    ZdeliverNetworkTicks(fixture.client);
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 0);
}

TEST(ZTCPClient, aRefusedAddressIsNotTriedAgainForThirtyTicks)
{
    ClientFixture fixture;
    const int port = ZTestTCPPeer::ZfindClosedPort();
    ASSERT_NE(port, 0);
    char reply[8];
    const auto ask = [&]
    {
        return fixture.client.ZsendMessageAndGetReply(ZNetworkTest::deviceAddress, port, true, "x", 1, reply, 8, false,
                                                      false, 0);
    };
    const std::string refused = "ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!";
    const std::string tried = "ZTCPClientConnection->ZTCPClientConnection: Cannot form connection to remore host "
        + std::string(ZNetworkTest::deviceAddress) + ":" + std::to_string(port);

    EXPECT_EQ(ask(), -1);
    EXPECT_EQ(fixture.log.lines(), (std::vector<std::string> { tried, refused }));
    for (int tick = 1; tick <= 29; ++tick)
    {
        fixture.log.clear();
        ZdeliverNetworkTicks(fixture.client);
        EXPECT_EQ(ask(), -1);
        EXPECT_EQ(fixture.log.lines(), std::vector<std::string> { refused }) << "after tick " << tick;
    }

    fixture.log.clear();
    ZdeliverNetworkTicks(fixture.client);
    EXPECT_EQ(fixture.client.ZgetNumRefusedAddresses(), 0);
    EXPECT_EQ(ask(), -1);
    EXPECT_EQ(fixture.log.lines(), (std::vector<std::string> { tried, refused }));
}

TEST(ZTCPClient, aStoppedClientRefusesAtTheWarningLevel)
{
    ClientFixture fixture;
    ZTestTCPPeer peer(answerInSegments(1, { "y" }));
    fixture.client.ZstopClient();
    fixture.log.clear();

    EXPECT_EQ(fixture.ask(peer, "?", 1), "<-1>");
    EXPECT_EQ(fixture.log.lines(),
              (std::vector<std::string> { "ZTCPClient->zgetConnection: TCP client service NOT running or exiting!",
                                          "ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!" }));
    EXPECT_EQ(peer.ZgetNumAccepted(), 0);

    // The refusal is a warning: with only errors logged it is not written.
    fixture.log.clear();
    ZsetLogThreshold(ZLOG_ERROR);
    fixture.ask(peer, "?", 1);
    EXPECT_EQ(fixture.log.lines(),
              std::vector<std::string> { "ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!" });
}

TEST(ZTCPClient, stopClientReturnsOnlyAfterTheRequestInFlightHasFinished)
{
    ClientFixture fixture;
    std::atomic<bool> answer { false }, asked { false };
    ZTestTCPPeer peer(
        [&](ZTestTCPPeer::Connection& c)
        {
            c.readExactly(1);
            asked = true;
            c.waitFor(answer);
            c.send("done");
        });

    std::string reply;
    std::thread requester([&] { reply = fixture.ask(peer, "?", 4); });
    // The request is in flight once its byte has arrived; an accepted connection alone may still
    // be waiting for the requester's send, which a stop that came first would rightly refuse.
    ASSERT_TRUE(ZwaitFor([&] { return asked.load(); }));

    std::atomic<bool> stopped { false };
    std::thread stopper(
        [&]
        {
            fixture.client.ZstopClient();
            stopped = true;
        });
    juce::Thread::sleep(200);
    EXPECT_FALSE(stopped.load());
    EXPECT_FALSE(fixture.client.ZisRunning());

    answer = true;
    requester.join();
    stopper.join();
    EXPECT_EQ(reply, "done");
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 0);
}

TEST(ZTCPClient, checkConnectionTellsAnOpenPortFromAClosedOneWithoutLogging)
{
    const ZScopedNetworkTiming timing(ZNetworkTest::ZshortTiming());
    ZLogCapture log;
    ZTestTCPPeer peer([](ZTestTCPPeer::Connection&) {});
    EXPECT_TRUE(ZcheckTCPConnection(ZNetworkTest::deviceAddress, peer.ZgetPort()));
    EXPECT_FALSE(ZcheckTCPConnection(ZNetworkTest::deviceAddress, ZTestTCPPeer::ZfindClosedPort()));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZTCPClient, theTickRetiresIdleConnectionsOnlyWhenAskedToAndInactiveOnesAtOnce)
{
    const struct
    {
        const char* what;
        bool retireWhenIdle;
        bool inactivateAll;
        int ticksKept; // ticks after which the connection is still there; -1: never goes
    } cases[] = {
        { "retire when idle goes on the third tick", true, false, 2 },
        { "kept while not retiring when idle", false, false, -1 },
        { "inactivated goes on the first tick", false, true, 0 },
    };

    for (const auto& c : cases)
    {
        ClientFixture fixture;
        ZTestTCPPeer peer(answerInSegments(1, { "k" }));
        EXPECT_EQ(fixture.ask(peer, "?", 1, false, false, 0, c.retireWhenIdle), "k") << c.what;
        if (c.inactivateAll)
        {
            fixture.client.ZinactivateAllConnections();
            fixture.log.clear();
            // Until the tick retires it, the inactive connection is found and refused.
            EXPECT_EQ(fixture.ask(peer, "?", 1), "<-1>") << c.what;
            EXPECT_EQ(
                fixture.log.lines(),
                std::vector<std::string> { "ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!" })
                << c.what;
        }

        for (int tick = 1; tick <= 10; ++tick)
        {
            ZdeliverNetworkTicks(fixture.client);
            const bool kept = c.ticksKept < 0 || tick <= c.ticksKept;
            EXPECT_EQ(fixture.client.ZgetNumConnections(), kept ? 1 : 0) << c.what << ", tick " << tick;
        }

        // A request after the retirement connects anew.
        EXPECT_EQ(fixture.ask(peer, "?", 1), "k") << c.what;
        EXPECT_EQ(peer.ZgetNumAccepted(), c.ticksKept < 0 ? 1 : 2) << c.what;
    }
}

namespace
{
std::atomic<int> brokenPipeSignals { 0 };
void countBrokenPipe(int)
{
    ++brokenPipeSignals;
}
} // namespace

TEST(ZTCPClientConnection, aWriteToAPeerThatClosedRaisesNoSignalAndGoesOutAgainOnANewConnection)
{
    const ZScopedNetworkTiming timing(ZNetworkTest::ZshortTiming());
    ZLogCapture log;
    ZTraceCapture capture;
    ZTestTCPPeer peer(
        [](ZTestTCPPeer::Connection& c)
        {
            c.readExactly(5);
            c.close(); // the first connection ends after one message
        });

    // The process ignores SIGPIPE; count it for this test so that a write without protection shows.
    struct sigaction counting
    {
    }, previous {};
    counting.sa_handler = countBrokenPipe;
    sigemptyset(&counting.sa_mask);
    sigaction(SIGPIPE, &counting, &previous);
    brokenPipeSignals = 0;

    ZTCPClientConnection connection(ZNetworkTest::deviceAddress, peer.ZgetPort());
    ASSERT_TRUE(connection.ZisActive());
    EXPECT_TRUE(connection.ZsendMessage("first", 5));
    ASSERT_TRUE(ZwaitFor([&] { return peer.ZgetNumHandled() == 1; }));
    juce::Thread::sleep(50);
    connection.ZsendMessage("lost!", 5); // taken by the system, answered by a reset
    juce::Thread::sleep(50);
    const bool third = connection.ZsendMessage("third", 5);

    sigaction(SIGPIPE, &previous, nullptr);
    EXPECT_EQ(brokenPipeSignals.load(), 0);
    EXPECT_TRUE(third);
    EXPECT_TRUE(ZwaitFor([&] { return peer.ZgetNumAccepted() == 2; }));
    const auto records = capture.records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().kind, "Re-S");
    const auto lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              "ZTCPClientConnection->ZsendMessage: Error writing TCP message to " + portText(peer)
                  + " : error =-1. Retry 2...");
}

TEST(ZTCPClient, exchangesWithThePythonDeviceSimulatorInSegments)
{
    ClientFixture fixture;
    ZSimulatorProcess simulator(
        "tcp_reply_peer.py",
        { "--request-size", "4", "--reply", "0102030405060708090a0d", "--segments", "4", "--pause-ms", "15" });
    ASSERT_TRUE(simulator.ZisReady()) << simulator.ZgetStartOutput();

    unsigned char reply[32] {};
    const unsigned char request[] = { 0xde, 0xad, 0xbe, 0xef };
    const int n = fixture.client.ZsendMessageAndGetReply(ZNetworkTest::deviceAddress, simulator.ZgetPort(), true,
                                                         request, 4, reply, sizeof(reply), false, true, 0x0d);
    ASSERT_EQ(n, 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(reply[i], i + 1);
    EXPECT_EQ(reply[10], 0x0d);
    EXPECT_EQ(simulator.ZreadLines(1), std::vector<std::string> { "REQUEST deadbeef" });
}

TEST(ZTCPClientConnection, aPeerGoneForGoodFailsEverySendAttemptWithTheLoggedSequence)
{
    const ZScopedNetworkTiming timing(ZNetworkTest::ZshortTiming());
    ZLogCapture log;
    auto peer = std::make_unique<ZTestTCPPeer>(
        [](ZTestTCPPeer::Connection& c)
        {
            c.readExactly(5);
            c.close();
        });
    const auto where = portText(*peer);
    ZTCPClientConnection connection(ZNetworkTest::deviceAddress, peer->ZgetPort());
    ASSERT_TRUE(connection.ZsendMessage("first", 5));
    ASSERT_TRUE(ZwaitFor([&] { return peer->ZgetNumHandled() == 1; }));
    peer.reset(); // nothing listens any more
    juce::Thread::sleep(50);
    connection.ZsendMessage("lost!", 5); // taken by the system, answered by a reset
    juce::Thread::sleep(50);
    log.clear();

    char reply[4];
    EXPECT_EQ(connection.ZsendMessageAndGetReply("again", 5, reply, 4, false, false, 0), -1);
    EXPECT_FALSE(connection.ZisActive());
    EXPECT_FALSE(connection.ZsendMessage("late!", 5));
    EXPECT_EQ(connection.ZsendMessageAndGetReply("late!", 5, reply, 4, false, false, 0), 0);

    const std::string head = "ZTCPClientConnection->ZsendMessage: ";
    const std::vector<std::string> expected {
        head + "Error writing TCP message to " + where + " : error =-1. Retry 2...",
        head + "Cannot form connection to remote host " + where + ". Abort message sent",
        head + "Error writing TCP message to " + where + " : error =-1. Retry 1...",
        head + "Error writing TCP message to " + where + " : error =-1. Retry 0...",
        head + "All retry failed writing TCP message to " + where + ". Inactivating the connection.",
        "ZTCPClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!",
        head + "Connective already inactive. Waiting for cleanup",
        "ZTCPClientConnection->ZsendMessageAndGetReply: Connective already inactive. Waiting for cleanup",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST(ZTCPClient, twoPeersWhoseKeyTextsHashAlikeKeepTheirOwnConnections)
{
    // Found by search: the 32-bit text hashes of these two keys are equal.
    const std::string firstHost = ZNetworkTest::deviceAddress, secondHost = "127.0.0.137";
    const int firstPort = 30700, secondPort = 16003;
    ASSERT_EQ(juce::String(firstHost + ":" + std::to_string(firstPort)).hashCode(),
              juce::String(secondHost + ":" + std::to_string(secondPort)).hashCode());

    ClientFixture fixture;
    ZTestTCPPeer first(answerInSegments(1, { "1st" }), firstHost, firstPort);
    ZTestTCPPeer second(answerInSegments(1, { "2nd" }), secondHost, secondPort);
    ASSERT_TRUE(first.ZisListening() && second.ZisListening());

    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(fixture.ask(first, "?", 3), "1st");
        EXPECT_EQ(fixture.ask(second, "?", 3), "2nd");
    }
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 2);
    EXPECT_EQ(first.ZgetNumAccepted(), 1);
    EXPECT_EQ(second.ZgetNumAccepted(), 1);
}
