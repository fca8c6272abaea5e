#include "net/ZLuaNetworkListener.h"
#include "net/ZTCPLuaServer.h"
#include "net/ZTCPProcessor.h"
#include "net/ZTCPServer.h"

#include "ZNetworkTestSupport.h"
#include "ZTCPServerTestSupport.h"
#include "ZTestTCPClientPeer.h"
#include "ZTestTCPPeer.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using ZTCPServerTest::ZserverTiming;
using ZTCPServerTest::ZstartServer;
using ZTCPServerTest::ZwaitUntilRunning;

std::vector<std::string> linesStartingWith(const ZLogCapture& log, const std::string& start)
{
    std::vector<std::string> found;
    for (const auto& line : log.lines())
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    return found;
}

bool logHas(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& line) { return line.find(text) != std::string::npos; });
}

/** Records what a Lua driver's processor would hear, in order, as text. */
class TCPLuaRecordingListener final : public ZLuaNetworkListener
{
public:
    void ZtcpServerConnectionCreatedHandler(juce::uint32 serverId, int connection, ZTCPProcessor* processor,
                                            int) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back("created " + std::to_string(serverId) + " " + std::to_string(connection));
        processors.push_back(processor);
    }
    void ZtcpServerConnectionClosedHandler(juce::uint32 serverId, int connection, ZTCPProcessor*, int) override
    {
        add("closed " + std::to_string(serverId) + " " + std::to_string(connection));
    }
    void ZtcpServerMessageHandler(juce::uint32 serverId, int connection, const juce::MemoryBlock& message,
                                  int length) override
    {
        add("message " + std::to_string(serverId) + " " + std::to_string(connection) + " "
            + std::string(static_cast<const char*>(message.getData()), size_t(length)));
    }
    void ZtcpClientMessageHandler(juce::uint32, const void*, int) override {}
    void ZudpServerMessageHandler(juce::uint32, const void*, int) override {}

    std::vector<std::string> seen() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return events;
    }
    ZTCPProcessor* processor(size_t index) const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return index < processors.size() ? processors[index] : nullptr;
    }
    bool waitForEvents(size_t count) const
    {
        return ZwaitFor([&] { return seen().size() >= count; });
    }

private:
    void add(const std::string& event)
    {
        const std::lock_guard<std::mutex> guard(lock);
        events.push_back(event);
    }

    mutable std::mutex lock;
    std::vector<std::string> events;
    std::vector<ZTCPProcessor*> processors;
};

/** Starts the thread of each processor it hears of itself, so that the server's own start of it
    fails; counts the removals. */
class TCPThreadTakingListener final : public ZServerListener
{
public:
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int) override { processor->startThread(); }
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override { ++removed; }
    void ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&) override {}
    void ZudpMessageHandler(const juce::MemoryBlock&, int, bool&, const juce::String&, int) override {}

    std::atomic<int> removed { 0 };
};

/** A Lua server whose connection ids have run out. */
class TestExhaustedLuaServer final : public ZTCPLuaServer
{
public:
    using ZTCPLuaServer::ZTCPLuaServer;
    void exhaustIds()
    {
        zwithConnectionIDs(
            [](ZUnique32BitID& ids)
            {
                ids.ZsetLargestID(0xFFFFFFFFu);
                return 0;
            });
    }
};

std::unique_ptr<ZTCPLuaServer> startLuaServer(ZTCPLuaServer* made, juce::uint32 serverId, ZLuaNetworkListener& listener)
{
    std::unique_ptr<ZTCPLuaServer> server(made);
    server->ZsetServerID(serverId);
    server->ZaddLuaListener(&listener);
    server->startThread();
    return server;
}
} // namespace

TEST(ZTCPServer, givesUpAPortAnotherListenerHoldsAfterThreeAttemptsASecondApart)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    ZTestTCPPeer holder([](ZTestTCPPeer::Connection&) {}, "0.0.0.0");
    ASSERT_TRUE(holder.ZisListening());
    ZLogCapture log;

    bool ok = true;
    const auto before = ZmonotonicMilliseconds();
    ZTCPServer server(holder.ZgetPort(), ZTCPServer::controllerKind, ok);
    const auto elapsed = ZmonotonicMilliseconds() - before;

    EXPECT_FALSE(ok);
    EXPECT_FALSE(server.ZisListening());
    EXPECT_GE(elapsed, 3 * ZserverTiming().listenRetryMs - 10);
    const auto port = std::to_string(holder.ZgetPort());
    const std::vector<std::string> failures {
        "ZTCPServer->ZTCPServer: ****** Listen failed on Port : " + port + "  retry count : 3",
        "ZTCPServer->ZTCPServer: ****** Listen failed on Port : " + port + "  retry count : 2",
        "ZTCPServer->ZTCPServer: ****** Listen failed on Port : " + port + "  retry count : 1",
    };
    EXPECT_EQ(linesStartingWith(log, "ZTCPServer->ZTCPServer: ****** Listen failed"), failures);
    EXPECT_EQ(linesStartingWith(log, "ZTCPServer->ZTCPServer: Server setup completed"),
              std::vector<std::string> { "ZTCPServer->ZTCPServer: Server setup completed on Port : " + port
                                         + " *** FAILED ***" });

    // An owner that starts it anyway gets a thread that ends at once.
    server.startThread();
    EXPECT_TRUE(server.waitForThreadToExit(5000));
    EXPECT_TRUE(logHas(log, "ZTCPServer->run: Not able to run TCP Server Thread on port " + port));
}

TEST(ZTCPServer, stopWhileTheAcceptWaitsEndsTheThreadThroughALoopbackConnectionWithoutAProcessor)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    ZTCPRecordingListener listener;
    auto server = ZstartServer(ZTCPServer::controllerKind, &listener);
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->getThreadName().startsWith("TCP Server Thread :"));
    const auto waiting = "ZTCPServer->run: waiting for new connection from port " + std::to_string(server->ZgetPort());
    ASSERT_TRUE(ZwaitFor([&] { return logHas(log, waiting); }));

    server->ZstopServer();

    EXPECT_TRUE(server->waitForThreadToExit(5000));
    EXPECT_TRUE(
        logHas(log, "ZTCPServer->run: Stopped TCP Server Thread on port " + std::to_string(server->ZgetPort())));
    EXPECT_TRUE(listener.created().empty());
    EXPECT_EQ(server->ZgetNumProcessors(), 0);
}

TEST(ZTCPServer, retiresEndedConnectionsAtTheNextTickAndSilentOnesAfterTheIdleTimeOut)
{
    struct Case
    {
        const char* name;
        int idleTimeoutMs;
        bool peerCloses;
        int ticksKept; // ticks after which the connection is still there
        bool goesAtTheNextTick;
    };
    const Case cases[] = {
        { "silent, 10000 ms", 10000, false, 10, true },
        { "silent, time-out off", 0, false, 30, false },
        { "peer closed, time-out off", 0, true, 0, true },
        { "peer closed, 10000 ms", 10000, true, 0, true },
    };

    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZTCPRecordingListener listener;
        auto server = ZstartServer(ZTCPServer::controllerKind, &listener, c.idleTimeoutMs);
        ASSERT_NE(server, nullptr);
        ZTestTCPClientPeer client(server->ZgetPort());
        ASSERT_TRUE(client.ZisConnected());
        ASSERT_TRUE(listener.waitForConnections(1));
        auto* processor = listener.created().front();
        ASSERT_TRUE(ZwaitUntilRunning(*processor));
        if (c.peerCloses)
        {
            client.Zclose();
            ASSERT_TRUE(ZwaitFor([&] { return processor->ZisInactive(); }));
        }

        ZdeliverNetworkTicks(*server, c.ticksKept);
        EXPECT_EQ(server->ZgetNumProcessors(), 1);
        EXPECT_EQ(listener.numRemoved(), 0);

        ZdeliverNetworkTicks(*server, 1);
        EXPECT_EQ(server->ZgetNumProcessors(), c.goesAtTheNextTick ? 0 : 1);
        EXPECT_EQ(listener.removedIds(), c.goesAtTheNextTick ? std::vector<int> { 1 } : std::vector<int> {});
        if (c.goesAtTheNextTick && ! c.peerCloses)
        {
            EXPECT_TRUE(client.ZwaitForClose());
        }

        server->ZstopServer();
        EXPECT_TRUE(server->waitForThreadToExit(5000));
    }
}

TEST(ZTCPServer, sendsToTheConnectionWithAnIdOrToEveryConnection)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZTCPRecordingListener listener;
    auto server = ZstartServer(ZTCPServer::controllerKind, &listener);
    ASSERT_NE(server, nullptr);

    EXPECT_TRUE(server->ZsendMessageToAllConnections("none", 4));
    ZTestTCPClientPeer first(server->ZgetPort());
    ASSERT_TRUE(listener.waitForConnections(1));
    ZTestTCPClientPeer second(server->ZgetPort());
    ASSERT_TRUE(listener.waitForConnections(2));
    EXPECT_EQ(server->ZgetConnectionIDs(), (std::vector<int> { 1, 2 }));

    EXPECT_TRUE(server->ZsendMessageToProcessor(2, "two", 3));
    EXPECT_FALSE(server->ZsendMessageToProcessor(7, "seven", 5));
    EXPECT_TRUE(server->ZsendMessageToAllConnections("all", 3));
    EXPECT_EQ(second.ZreadExactly(6), "twoall");
    EXPECT_EQ(first.ZreadExactly(3), "all");
    EXPECT_EQ(first.ZreadExactly(1, 200), "");

    // A datagram is not a TCP server's business.
    ZLogCapture log;
    bool flag = false;
    server->ZincomingUDPMessageHandler(juce::MemoryBlock("x", 1), 1, flag, "10.77.0.2", 1);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZTCPServer->ZincomingUDPMessageHandler: Unexpected UDP message" });
    EXPECT_TRUE(listener.messages().empty());

    server->ZstopServer();
    EXPECT_TRUE(server->waitForThreadToExit(5000));
    EXPECT_TRUE(first.ZwaitForClose());
}

TEST(ZTCPServer, aReplyAndASendFromAnotherThreadNeverInterleaveOnTheWire)
{
    // Blocks larger than the socket's buffers, so that each write goes out in several pieces.
    constexpr size_t blockBytes = 192 * 1024;
    constexpr int rounds = 16;
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZTCPRecordingListener listener;
    // One block for each byte asked: two requests may arrive in one read.
    listener.answer = [&](const ZTCPRecordingListener::Message& message, juce::MemoryBlock& reply, int& replyLength)
    {
        replyLength = int(blockBytes) * message.length;
        reply.setSize(size_t(replyLength));
        reply.fillWith('R');
    };
    auto server = ZstartServer(ZTCPServer::controllerKind, &listener);
    ASSERT_NE(server, nullptr);
    ZTestTCPClientPeer client(server->ZgetPort());
    ASSERT_TRUE(listener.waitForConnections(1));

    std::thread other(
        [&]
        {
            const std::string block(blockBytes, 'S');
            for (int round = 0; round < rounds; ++round)
            {
                EXPECT_TRUE(server->ZsendMessageToProcessor(1, block.data(), int(block.size())));
                EXPECT_TRUE(client.Zsend("?"));
            }
        });
    const auto stream = client.ZreadExactly(2 * rounds * blockBytes, 60000);
    other.join();

    ASSERT_EQ(stream.size(), 2 * rounds * blockBytes);
    int replies = 0;
    for (size_t start = 0; start < stream.size(); start += blockBytes)
    {
        const auto first = stream[start];
        EXPECT_TRUE(std::all_of(stream.begin() + std::ptrdiff_t(start),
                                stream.begin() + std::ptrdiff_t(start + blockBytes),
                                [&](char c) { return c == first; }))
            << "block at " << start << " is mixed";
        replies += first == 'R';
    }
    EXPECT_EQ(replies, rounds);

    server->ZstopServer();
    EXPECT_TRUE(server->waitForThreadToExit(5000));
}

TEST(ZTCPServer, aSendToPeersThatDoNotReadHoldsUpNeitherTheTickNorTheAccept)
{
    constexpr int stuckPeers = 4;
    constexpr size_t blockBytes = 16 * 1024 * 1024; // far more than a connection's socket buffers
    auto shortened = ZserverTiming();
    shortened.writeWaitMs = 1000;
    const ZScopedNetworkTiming timing(shortened);
    const ZScopedHandTicksOnly handTicks;
    ZTCPRecordingListener listener;
    auto server = ZstartServer(ZTCPServer::controllerKind, &listener, 0);
    ASSERT_NE(server, nullptr);
    std::vector<std::unique_ptr<ZTestTCPClientPeer>> peers;
    for (int i = 0; i < stuckPeers; ++i)
    {
        peers.push_back(std::make_unique<ZTestTCPClientPeer>(server->ZgetPort()));
        ASSERT_TRUE(listener.waitForConnections(size_t(i + 1)));
    }

    // Twice to every peer, as a control block's send to all would; none of the peers reads.
    std::atomic<int> sendsDone { 0 };
    std::thread sender(
        [&]
        {
            const std::string block(blockBytes, 'S');
            for (int round = 0; round < 2; ++round)
            {
                server->ZsendMessageToAllConnections(block.data(), int(block.size()));
                ++sendsDone;
            }
        });

    // Ticks for longer than one write may wait, with a fifth peer arriving meanwhile.
    const auto start = ZmonotonicMilliseconds();
    std::int64_t longestTick = 0, acceptMs = -1;
    int ticks = 0;
    while (sendsDone < 2 && ZmonotonicMilliseconds() - start < shortened.writeWaitMs + 500)
    {
        const auto tickStart = ZmonotonicMilliseconds();
        server->ZnetworkTimerCallback();
        longestTick = std::max(longestTick, ZmonotonicMilliseconds() - tickStart);
        if (++ticks == 5)
        {
            const auto connectStart = ZmonotonicMilliseconds();
            peers.push_back(std::make_unique<ZTestTCPClientPeer>(server->ZgetPort()));
            if (listener.waitForConnections(stuckPeers + 1, shortened.writeWaitMs * 2))
                acceptMs = ZmonotonicMilliseconds() - connectStart;
        }
        ZwaitFor([&] { return sendsDone == 2; }, 20);
    }
    EXPECT_EQ(sendsDone.load(), 0) << "the sends ended before the ticks were watched";
    EXPECT_GT(ticks, 10);
    EXPECT_LT(longestTick, 50);
    EXPECT_GE(acceptMs, 0);
    EXPECT_LT(acceptMs, 500);

    // Peers that go let the writes waiting for them fail at once.
    for (auto& peer : peers)
        peer->Zclose();
    sender.join();
    server->ZstopServer();
    EXPECT_TRUE(server->waitForThreadToExit(5000));
}

TEST(ZTCPServer, aConnectionWhoseThreadDoesNotStartIsClosedAndRemovedAtOnce)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    TCPThreadTakingListener listener;
    auto server = ZstartServer(ZTCPServer::controllerKind, &listener);
    ASSERT_NE(server, nullptr);

    // No tick is given: the connection goes without one.
    ZTestTCPClientPeer client(server->ZgetPort());
    EXPECT_TRUE(client.ZwaitForClose());
    EXPECT_TRUE(ZwaitFor([&] { return listener.removed == 1; }));
    EXPECT_EQ(server->ZgetNumProcessors(), 0);
    EXPECT_EQ(linesStartingWith(log,
                                "ZTCPServer->run: Cannot start the TCP Processor Thread on port "
                                    + std::to_string(server->ZgetPort()))
                  .size(),
              1u);

    server->ZstopServer();
    EXPECT_TRUE(server->waitForThreadToExit(5000));
}

TEST(ZTCPServer, idleConnectionsSleepUntilBytesComeOrTheyAreStopped)
{
    constexpr int connections = 20;
    constexpr int quietMs = 2000;
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZTCPRecordingListener listener;
    auto server = ZstartServer(ZTCPServer::controllerKind, &listener);
    ASSERT_NE(server, nullptr);
    std::vector<std::unique_ptr<ZTestTCPClientPeer>> clients;
    for (int i = 0; i < connections; ++i)
        clients.push_back(std::make_unique<ZTestTCPClientPeer>(server->ZgetPort()));
    ASSERT_TRUE(listener.waitForConnections(connections));
    for (auto* processor : listener.created())
        ASSERT_TRUE(ZwaitUntilRunning(*processor));

    const long before = ZthreadWakeUps(ZTCPProcessor::threadName);
    std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
    const long wakeUps = ZthreadWakeUps(ZTCPProcessor::threadName) - before;

    // About one safety-net wake-up a second each; a thread that polled its socket every read step
    // would wake fifty times as often.
    EXPECT_LT(wakeUps, connections * (quietMs / 1000) * 5);
    const auto stopStart = ZmonotonicMilliseconds();
    server->ZstopServer();
    EXPECT_LT(ZmonotonicMilliseconds() - stopStart, 3000);
    EXPECT_TRUE(server->waitForThreadToExit(5000));
}

TEST(ZTCPLuaServer, numbersConnectionsFromOneAndReusesTheIdOfOneThatClosed)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    TCPLuaRecordingListener lua;
    bool ok = false;
    auto server = startLuaServer(new ZTCPLuaServer(0, ZTCPServer::controllerKind, ok), 7, lua);
    ASSERT_TRUE(ok);

    std::vector<std::unique_ptr<ZTestTCPClientPeer>> clients;
    for (size_t i = 0; i < 3; ++i)
    {
        clients.push_back(std::make_unique<ZTestTCPClientPeer>(server->ZgetPort()));
        ASSERT_TRUE(lua.waitForEvents(i + 1));
    }
    EXPECT_EQ(server->ZgetConnectionIDs(), (std::vector<int> { 1, 2, 3 }));

    ASSERT_TRUE(clients[0]->Zsend("abc"));
    ASSERT_TRUE(lua.waitForEvents(4));
    EXPECT_EQ(clients[0]->ZreadExactly(1, 200), ""); // a driver answers later, not in the call

    auto* second = lua.processor(1);
    clients[1]->Zclose();
    ASSERT_TRUE(ZwaitFor([&] { return second->ZisInactive(); }));
    ZdeliverNetworkTicks(*server);
    clients.push_back(std::make_unique<ZTestTCPClientPeer>(server->ZgetPort()));
    ASSERT_TRUE(lua.waitForEvents(6));

    EXPECT_EQ(lua.seen(),
              (std::vector<std::string> { "created 7 1", "created 7 2", "created 7 3", "message 7 1 abc", "closed 7 2",
                                          "created 7 2" }));
    EXPECT_TRUE(server->ZsendMessageToProcessor(2, "late", 4));
    EXPECT_EQ(clients[3]->ZreadExactly(4), "late");

    server->ZstopServer();
    EXPECT_TRUE(server->waitForThreadToExit(5000));
}

TEST(ZTCPLuaServer, refusesAConnectionWhenNoIdIsLeft)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    TCPLuaRecordingListener lua;
    bool ok = false;
    auto* exhausted = new TestExhaustedLuaServer(0, ZTCPServer::controllerKind, ok);
    exhausted->exhaustIds();
    auto server = startLuaServer(exhausted, 3, lua);
    ASSERT_TRUE(ok);

    ZTestTCPClientPeer client(server->ZgetPort());
    EXPECT_TRUE(client.ZwaitForClose());
    EXPECT_TRUE(lua.seen().empty());
    EXPECT_EQ(server->ZgetNumProcessors(), 0);
    const auto port = std::to_string(server->ZgetPort());
    // The client may see the close before the accept thread has written its lines.
    EXPECT_TRUE(ZwaitFor([&] { return logHas(log, "ZTCPServer->run: Cannot create TCP Processor on port " + port); }));
    EXPECT_TRUE(
        logHas(log, "ZTCPLuaServer->zcreateProcessor: No connection id left on port " + port + ". Connection refused"));

    server->ZstopServer();
    EXPECT_TRUE(server->waitForThreadToExit(5000));
}
