#include "net/ZRateLimitedLog.h"
#include "net/ZUDPControllerServer.h"
#include "net/ZUDPIP232Server.h"
#include "net/ZUDPLuaServer.h"
#include "net/ZUDPProcessor.h"
#include "net/ZUDPQuarvineServer.h"
#include "net/ZUDPTolvenServer.h"

#include "ZNetworkTestSupport.h"
#include "ZTestUDPPeer.h"
#include "ZUDPTestDatagrams.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Record = ZTraceCapture::Record;
using ZNetworkTest::deviceAddress;
using ZNetworkTest::programAddress;

/** One message as a listener saw it. */
struct UDPDelivery
{
    std::string bytes;
    std::string sender;
    int senderPort = 0;
};

/** Records what reaches it; a test may run something in the call first (block, throw). */
class UDPRecordingListener final : public ZServerListener, public ZLuaNetworkListener
{
public:
    std::function<void(const std::string&)> inCall;

    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool&, const juce::String& sender,
                            int senderPort) override
    {
        record({ std::string(static_cast<const char*>(message.getData()), size_t(length)), sender.toStdString(),
                 senderPort });
    }

    void ZudpServerMessageHandler(juce::uint32 serverId, const void* data, int length) override
    {
        record(
            { std::string(static_cast<const char*>(data), size_t(length)), "server " + std::to_string(serverId), 0 });
    }

    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&) override {}
    void ZtcpServerConnectionCreatedHandler(juce::uint32, int, ZTCPProcessor*, int) override {}
    void ZtcpServerConnectionClosedHandler(juce::uint32, int, ZTCPProcessor*, int) override {}
    void ZtcpServerMessageHandler(juce::uint32, int, const juce::MemoryBlock&, int) override {}
    void ZtcpClientMessageHandler(juce::uint32, const void*, int) override {}

    /** Waits until at least count messages came. */
    bool waitFor(size_t count, int timeoutMs = 10000)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return got.size() >= count; });
    }

    std::vector<UDPDelivery> deliveries()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return got;
    }

    std::vector<std::string> sortedBytes()
    {
        std::vector<std::string> bytes;
        for (const auto& d : deliveries())
            bytes.push_back(d.bytes);
        std::sort(bytes.begin(), bytes.end());
        return bytes;
    }

private:
    void record(UDPDelivery delivery)
    {
        if (inCall)
            inCall(delivery.bytes);
        const std::lock_guard<std::mutex> guard(lock);
        got.push_back(std::move(delivery));
        changed.notify_all();
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<UDPDelivery> got;
};

/** A latch a listener waits on until the test opens it; counts who entered. */
struct UDPListenerGate
{
    void pass()
    {
        std::unique_lock<std::mutex> guard(lock);
        ++entered;
        changed.notify_all();
        changed.wait(guard, [&] { return open; });
    }
    void release()
    {
        const std::lock_guard<std::mutex> guard(lock);
        open = true;
        changed.notify_all();
    }
    bool waitEntered(int count, int timeoutMs = 10000)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return entered >= count; });
    }

    std::mutex lock;
    std::condition_variable changed;
    int entered = 0;
    bool open = false;
};

/** Opens the gate when it goes, so that a test that ends early never leaves processors waiting
    on it while the server (declared before this) goes. */
struct UDPGateReleaser
{
    UDPListenerGate& gate;
    ~UDPGateReleaser() { gate.release(); }
};

/** Short timings, ticks by hand, the log at DEBUG and the capture read back. */
struct UDPServerFixture
{
    explicit UDPServerFixture(const std::function<void(ZNetworkTiming&)>& adjust = {}) : timing(makeTiming(adjust))
    {
        ZsetLogThreshold(ZLOG_DEBUG);
    }

    static ZNetworkTiming makeTiming(const std::function<void(ZNetworkTiming&)>& adjust)
    {
        auto t = ZNetworkTest::ZshortTiming();
        if (adjust)
            adjust(t);
        return t;
    }

    ZScopedNetworkTiming timing;
    ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    ZTraceCapture capture;
    ZTestUDPPeer peer;
};

/** Starts a server made with ok, with the listener; fails the test when it could not bind. */
template <typename Server>
void startUDPServer(Server& server, bool ok, UDPRecordingListener& listener)
{
    ASSERT_TRUE(ok);
    server.ZaddServerListener(&listener);
    server.startThread();
}

void stopUDPServer(ZUDPServer& server)
{
    server.ZstopServer();
    server.stopThread(5000);
}

/** Sends the datagrams to the server, then waits until the listener has expected messages (and a
    moment longer, so that one too many would show). */
void sendToServerAndSettle(ZTestUDPPeer& peer, int port, const std::vector<std::string>& datagrams,
                           UDPRecordingListener& listener, size_t expected)
{
    for (const auto& d : datagrams)
        ASSERT_TRUE(peer.ZsendTo(programAddress, port, d));
    listener.waitFor(expected);
    juce::Thread::sleep(100);
}

int countUDPLogLinesStartingWith(const std::vector<std::string>& lines, const std::string& head)
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(head, 0) == 0; }));
}

/** Threads of this process, as the system counts them. */
int processThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

std::string udpBytesOf(size_t size, char fill)
{
    return std::string(size, fill);
}

} // namespace

TEST(ZUDPServer, aPortHeldWithoutAddressReuseGivesNoServerAndEachOperationSaysSo)
{
    UDPServerFixture fixture;
    ZTestUDPPeer holder("0.0.0.0");
    ASSERT_TRUE(holder.ZisBound());
    const auto port = std::to_string(holder.ZgetPort());

    bool ok = true;
    ZUDPQuarvineServer server(holder.ZgetPort(), ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(server.getThreadName().toStdString(), "UDP Server Thread :" + port);
    EXPECT_EQ(fixture.log.lines(),
              std::vector<std::string> { "ZUDPServer->ZUDPServer: Cannot create datagram and bind to port " + port
                                         + ". Abort!" });

    fixture.log.clear();
    server.startThread();
    ASSERT_TRUE(server.waitForThreadToExit(5000));
    server.ZstopServer();
    EXPECT_FALSE(server.ZsendMessage(deviceAddress, fixture.peer.ZgetPort(), "x", 1));
    const auto lines = fixture.log.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ZUDPQuarvineServer->run: Not able to run UDP Server Thread on port " + port);
    EXPECT_EQ(lines[1], "ZUDPServer->ZstopServer: No socket to stop on port " + port);
    EXPECT_EQ(countUDPLogLinesStartingWith(lines, "ZUDPServer->ZsendMessage: Error"), 2);
}

TEST(ZUDPServer, tolvenServerCutsFramesPerDatagramAndNamesTheSender)
{
    const struct
    {
        const char* what;
        std::vector<std::string> datagrams;
        std::vector<std::string> messages; // sorted
    } cases[] = {
        { "two frames with bytes between them",
          { "ab\x1BGet /A\rxy\x1BGet /B\rzz" },
          { "\x1BGet /A\r", "\x1BGet /B\r" } },
        // An incomplete frame at the end used to cost the next datagram when it came within 20 ms.
        { "the trailing incomplete frame and the next datagram",
          { "\x1BOne\r\x1BPart", "\x1BTwo\r" },
          { "\x1BOne\r", "\x1BTwo\r" } },
        { "a datagram without ESC, then a frame", { "junk", "pre\x1BHB\r" }, { "\x1BHB\r" } },
        { "a frame split over two datagrams is lost", { "\x1BHal", "f\r" }, {} },
    };
    for (const auto& c : cases)
    {
        UDPServerFixture fixture;
        UDPRecordingListener listener;
        bool ok = false;
        ZUDPTolvenServer server(ok, 0);
        startUDPServer(server, ok, listener);
        sendToServerAndSettle(fixture.peer, server.ZgetBoundPort(), c.datagrams, listener, c.messages.size());
        stopUDPServer(server);

        EXPECT_EQ(listener.sortedBytes(), c.messages) << c.what;
        for (const auto& d : listener.deliveries())
        {
            EXPECT_EQ(d.sender, deviceAddress) << c.what;
            EXPECT_EQ(d.senderPort, fixture.peer.ZgetPort()) << c.what;
        }
        const auto records = fixture.capture.records();
        EXPECT_EQ(records.size(), c.messages.size()) << c.what;
        for (const auto& r : records)
            EXPECT_EQ(r, (Record { "Recv", "Tolven_UDP", server.ZgetPort(), r.length })) << c.what;
    }
}

TEST(ZUDPServer, quarvineServerTestsEachFrameAndLogsWhyOneIsDropped)
{
    const struct
    {
        const char* what;
        std::string datagram;
        std::string message; // empty: dropped
        std::string debugLine;
    } cases[] = {
        { "first byte 0xFF", ZquarvineTestDatagram(50, 40, 0xFF), "",
          "ZUDPQuarvineServer->run: Invalid Start Byte Read \"-1\". Ignore message." },
        { "30 bytes declaring 40", ZquarvineTestDatagram(30, 40), "",
          "ZUDPQuarvineServer->run: Message buffer \"30\" shorter than expected message size \"42\". Ignore message." },
        { "50 bytes declaring 40 hand on 42", ZquarvineTestDatagram(50, 40),
          ZquarvineTestDatagram(50, 40).substr(0, 42), "" },
        { "a declared length below the header's", ZquarvineTestDatagram(50, 10), "",
          "ZUDPQuarvineServer->run: Message buffer \"50\" shorter than expected message size \"12\". Ignore message." },
    };
    for (const auto& c : cases)
    {
        UDPServerFixture fixture;
        UDPRecordingListener listener;
        bool ok = false;
        ZUDPQuarvineServer server(0, ok);
        startUDPServer(server, ok, listener);
        sendToServerAndSettle(fixture.peer, server.ZgetBoundPort(), { c.datagram }, listener,
                              c.message.empty() ? 0 : 1);
        stopUDPServer(server);

        const auto got = listener.deliveries();
        if (c.message.empty())
            EXPECT_TRUE(got.empty()) << c.what;
        else
        {
            ASSERT_EQ(got.size(), 1u) << c.what;
            EXPECT_EQ(got[0].bytes, c.message) << c.what;
            EXPECT_EQ(got[0].sender, deviceAddress) << c.what;
            EXPECT_EQ(got[0].senderPort, fixture.peer.ZgetPort()) << c.what;
        }
        const auto lines = fixture.log.lines();
        EXPECT_EQ(lines, c.debugLine.empty() ? std::vector<std::string> {} : std::vector<std::string> { c.debugLine })
            << c.what;
    }
}

TEST(ZUDPServer, aQuarvineFrameAFilterDropsIsTracedIgnoredAndNotDelivered)
{
    struct DroppingFilter final : ZMessageFilterListener
    {
        void ZfilterMessage(int kind, const void*, int length, bool& ignore) override
        {
            seen.push_back({ kind, length });
            ignore = true;
        }
        std::vector<std::pair<int, int>> seen;
    };

    for (const bool filterOn : { false, true })
    {
        UDPServerFixture fixture;
        UDPRecordingListener listener;
        DroppingFilter filter;
        bool ok = false;
        ZUDPQuarvineServer server(0, ok);
        server.ZaddMessageFilter(&filter);
        server.ZaddMessageFilter(nullptr);
        server.ZaddMessageFilter(&filter);
        if (filterOn)
            server.ZsetFilterOn();
        startUDPServer(server, ok, listener);
        const int port = server.ZgetBoundPort();
        sendToServerAndSettle(fixture.peer, port, { ZquarvineTestDatagram(42, 40) }, listener, filterOn ? 0 : 1);
        stopUDPServer(server);

        EXPECT_EQ(listener.deliveries().size(), filterOn ? 0u : 1u) << filterOn;
        const std::vector<std::pair<int, int>> asked =
            filterOn ? std::vector<std::pair<int, int>> { { 0, 42 } } : std::vector<std::pair<int, int>> {};
        EXPECT_EQ(filter.seen, asked) << filterOn;
        const std::vector<Record> traced { Record { filterOn ? "Igno" : "Recv", "Quarvine_UDP", port, 42 } };
        EXPECT_EQ(fixture.capture.records(), traced) << filterOn;
    }
}

TEST(ZUDPServer, oneMessageServersHandOnExactlyWhatTheirReadTakes)
{
    enum Kind
    {
        bridge,
        lua,
        controller
    };
    const struct
    {
        const char* what;
        Kind kind;
        std::vector<std::string> datagrams;
        std::vector<std::string> messages; // sorted
    } cases[] = {
        { "bridge replies are 35 bytes",
          bridge,
          { udpBytesOf(34, 'a'), udpBytesOf(35, 'b'), udpBytesOf(36, 'c') },
          { udpBytesOf(35, 'b') } },
        { "a bridge datagram cut to the read size is not a reply", bridge, { udpBytesOf(135, 'd') }, {} },
        { "a Lua datagram is read as 1024 bytes",
          lua,
          { udpBytesOf(1500, 'e'), "short" },
          { udpBytesOf(1024, 'e'), "short" } },
        { "a controller datagram is read as 1024 bytes",
          controller,
          { udpBytesOf(1500, 'f') },
          { udpBytesOf(1024, 'f') } },
    };
    for (const auto& c : cases)
    {
        UDPServerFixture fixture;
        UDPRecordingListener listener;
        bool ok = false;
        std::unique_ptr<ZUDPServer> server;
        if (c.kind == bridge)
            server = std::make_unique<ZUDPIP232Server>(ok, 0);
        else if (c.kind == controller)
            server = std::make_unique<ZUDPControllerServer>(0, ok);
        else
        {
            auto luaServer = std::make_unique<ZUDPLuaServer>(0, ok);
            luaServer->ZsetServerID(77);
            luaServer->ZaddLuaListener(&listener);
            server = std::move(luaServer);
        }
        // The Lua server delivers to its Lua listeners only: the plain list must stay silent.
        UDPRecordingListener plain;
        startUDPServer(*server, ok, c.kind == lua ? plain : listener);
        sendToServerAndSettle(fixture.peer, server->ZgetBoundPort(), c.datagrams, listener, c.messages.size());
        stopUDPServer(*server);

        EXPECT_EQ(listener.sortedBytes(), c.messages) << c.what;
        EXPECT_TRUE(plain.deliveries().empty()) << c.what;
        for (const auto& d : listener.deliveries())
            if (c.kind == lua)
                EXPECT_EQ(d.sender, "server 77") << c.what;
            else
            {
                EXPECT_EQ(d.sender, deviceAddress) << c.what;
                EXPECT_EQ(d.senderPort, fixture.peer.ZgetPort()) << c.what;
            }
        EXPECT_EQ(fixture.capture.records().size(), c.messages.size()) << c.what;
        EXPECT_TRUE(fixture.log.lines().empty()) << c.what;
    }
}

TEST(ZUDPServer, aSecondProcessorServesWhileTheFirstIsBusyAndIdleOnesRetireOnTheEleventhTick)
{
    UDPServerFixture fixture;
    UDPRecordingListener listener;
    UDPListenerGate gate;
    listener.inCall = [&](const std::string& bytes)
    {
        if (bytes == "first")
            gate.pass();
    };
    bool ok = false;
    ZUDPControllerServer server(0, ok);
    const UDPGateReleaser releaser { gate };
    startUDPServer(server, ok, listener);
    const int port = server.ZgetBoundPort();

    ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, port, "first"));
    ASSERT_TRUE(gate.waitEntered(1));
    ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, port, "second"));
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_EQ(listener.deliveries()[0].bytes, "second");
    EXPECT_EQ(server.ZgetNumProcessors(), 2);
    // The second processor is free again a moment after its listener returned.
    ASSERT_TRUE(ZwaitFor([&] { return server.ZgetNumBusyProcessors() == 1; }));

    // Busy for longer than the idle limit: never retired while its listener runs.
    ZdeliverNetworkTicks(server, 15);
    EXPECT_EQ(server.ZgetNumProcessors(), 1);
    gate.release();
    ASSERT_TRUE(listener.waitFor(2));
    ASSERT_TRUE(ZwaitFor([&] { return server.ZgetNumBusyProcessors() == 0; }));

    ZdeliverNetworkTicks(server, 10);
    EXPECT_EQ(server.ZgetNumProcessors(), 1);
    ZdeliverNetworkTicks(server, 1);
    EXPECT_EQ(server.ZgetNumProcessors(), 0);

    // A retired pool grows again on demand.
    ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, port, "third"));
    ASSERT_TRUE(listener.waitFor(3));
    EXPECT_EQ(server.ZgetNumProcessors(), 1);
    stopUDPServer(server);
    EXPECT_TRUE(fixture.log.lines().empty());
}

TEST(ZUDPServer, aFloodWhileEveryProcessorIsBusyStopsAtTheCapAndCountsTheDrops)
{
    constexpr int cap = 4;
    UDPServerFixture fixture([](ZNetworkTiming& t) { t.maxUDPProcessors = cap; });
    UDPRecordingListener listener;
    UDPListenerGate gate;
    listener.inCall = [&](const std::string&) { gate.pass(); };
    bool ok = false;
    ZUDPControllerServer server(0, ok);
    const UDPGateReleaser releaser { gate };
    startUDPServer(server, ok, listener);
    const int port = server.ZgetBoundPort();

    const int threadsBefore = processThreadCount();
    int mostProcessors = 0, mostThreads = 0;
    const auto started = juce::Time::getMillisecondCounter();
    for (int i = 0; i < 10000; ++i)
    {
        fixture.peer.ZsendTo(programAddress, port, "datagram " + std::to_string(i));
        if (i % 100 == 0)
        {
            mostProcessors = std::max(mostProcessors, server.ZgetNumProcessors());
            mostThreads = std::max(mostThreads, processThreadCount());
        }
    }
    ASSERT_TRUE(gate.waitEntered(cap));
    ASSERT_TRUE(ZwaitFor([&] { return server.ZgetNumDropped() > 0; }));
    juce::Thread::sleep(200); // what the socket still holds is read and dropped meanwhile
    // The receive loop ends, the pool stays: from here on the counts are final.
    server.signalThreadShouldExit();
    ASSERT_TRUE(server.waitForThreadToExit(5000));
    const auto seconds = (juce::Time::getMillisecondCounter() - started) / 1000 + 1;
    const int dropped = server.ZgetNumDropped();

    EXPECT_LE(mostProcessors, cap);
    EXPECT_EQ(server.ZgetNumProcessors(), cap);
    // The pool's threads and the clean-up thread at most.
    EXPECT_LE(mostThreads - threadsBefore, cap + 1);
    EXPECT_LE(processThreadCount() - threadsBefore, cap + 1);
    EXPECT_LE(dropped + cap, 10000);

    const auto head = "ZUDPControllerServer->zdispatchMessage: All " + std::to_string(cap) + " processors busy on port "
        + std::to_string(port) + ": ";
    const auto warnings = countUDPLogLinesStartingWith(fixture.log.lines(), head);
    EXPECT_GE(warnings, 1);
    EXPECT_LE(warnings, int(seconds) + 1);
    const auto ignored = fixture.capture.records();
    EXPECT_EQ(std::count_if(ignored.begin(), ignored.end(), [](const Record& r) { return r.kind == "Igno"; }), dropped);

    gate.release();
    ASSERT_TRUE(listener.waitFor(size_t(cap)));
    // The tick writes the count the last line left out.
    ZdeliverNetworkTicks(server, 1);
    server.ZstopServer();
    EXPECT_EQ(int(listener.deliveries().size()), cap);
}

TEST(ZUDPServer, anIdleServerSleepsUntilADatagramComesAndStopsAtOnce)
{
    UDPServerFixture fixture;
    UDPRecordingListener listener;
    bool ok = false;
    ZUDPTolvenServer server(ok, 0);
    startUDPServer(server, ok, listener);
    sendToServerAndSettle(fixture.peer, server.ZgetBoundPort(), { "\x1BHB\r" }, listener, 1);

    // Every device family has its servers: one that looked for datagrams every read step would
    // wake 50 times a second for nothing.
    const auto before = ZthreadWakeUps(ZUDPServer::threadNamePrefix);
    ASSERT_GE(before, 0) << "the receive thread does not carry its name";
    juce::Thread::sleep(1000);
    EXPECT_LE(ZthreadWakeUps(ZUDPServer::threadNamePrefix) - before, 3);

    const auto sent = ZmonotonicMilliseconds();
    ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, server.ZgetBoundPort(), "\x1BHB\r"));
    ASSERT_TRUE(listener.waitFor(2));
    EXPECT_LT(ZmonotonicMilliseconds() - sent, 500) << "a datagram waited for the sleep to end";

    const auto stopStarted = ZmonotonicMilliseconds();
    stopUDPServer(server);
    EXPECT_LT(ZmonotonicMilliseconds() - stopStarted, 500);
}

TEST(ZUDPServer, aServerThatEndsWhileItsListenerRunsWaitsForThatDelivery)
{
    UDPServerFixture fixture;
    UDPRecordingListener listener;
    UDPListenerGate gate;
    listener.inCall = [&](const std::string&) { gate.pass(); };
    bool ok = false;
    auto server = std::make_unique<ZUDPControllerServer>(0, ok);
    startUDPServer(*server, ok, listener);
    ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, server->ZgetBoundPort(), "held"));
    ASSERT_TRUE(gate.waitEntered(1));
    // The delivery is inside the server's listener pass: the server must outlast it, or the
    // processor ends its pass on freed memory.
    std::thread opener(
        [&]
        {
            juce::Thread::sleep(200);
            gate.release();
        });
    server->ZstopServer();
    server->stopThread(5000);
    server.reset();
    opener.join();
    EXPECT_TRUE(listener.waitFor(1));
}

TEST(ZUDPServer, aThrowingListenerIsLoggedAndTheOthersAndTheNextDatagramStillArrive)
{
    UDPServerFixture fixture;
    UDPRecordingListener quiet, throwing;
    throwing.inCall = [](const std::string& bytes)
    {
        if (bytes == "one")
            throw std::runtime_error("listener failed");
    };
    bool ok = false;
    ZUDPControllerServer server(0, ok);
    server.ZaddServerListener(&quiet);
    startUDPServer(server, ok, throwing); // added last: called first
    ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, server.ZgetBoundPort(), "one"));
    ASSERT_TRUE(quiet.waitFor(1));
    ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, server.ZgetBoundPort(), "two"));
    ASSERT_TRUE(quiet.waitFor(2));
    ASSERT_TRUE(throwing.waitFor(1));
    stopUDPServer(server);

    EXPECT_EQ(quiet.sortedBytes(), (std::vector<std::string> { "one", "two" }));
    EXPECT_EQ(throwing.sortedBytes(), (std::vector<std::string> { "two" }));
    EXPECT_EQ(fixture.log.lines(),
              std::vector<std::string> { "ZUDPControllerServer->ZincomingUDPMessageHandler: "
                                         "Exception in a listener! Skipping it..." });
}

TEST(ZUDPServer, aListenerMayLeaveTheListDuringItsCallAndHearsNothingAfterwards)
{
    UDPServerFixture fixture;
    UDPRecordingListener staying, leaving;
    bool ok = false;
    ZUDPControllerServer server(0, ok);
    leaving.inCall = [&](const std::string&) { server.ZremoveServerListener(&leaving); };
    server.ZaddServerListener(&staying);
    startUDPServer(server, ok, leaving);
    for (const char* text : { "a", "b" })
    {
        ASSERT_TRUE(fixture.peer.ZsendTo(programAddress, server.ZgetBoundPort(), text));
        ASSERT_TRUE(staying.waitFor(text[0] == 'a' ? 1 : 2));
    }
    stopUDPServer(server);
    EXPECT_EQ(leaving.deliveries().size(), 1u);
}

TEST(ZUDPServer, sendsUpToTheLargestDatagramFromItsOwnPortAndRefusesOneByteMore)
{
    const struct
    {
        bool controller;
        std::string refusal;
    } cases[] = {
        { false, "ZUDPServer->ZsendMessage: Message size \"2049\" exceed system maximum of \"2048\"" },
        { true, "ZUDPControllerServer->ZsendMessage: Message size \"2049\" exceed system maximum of \"2048\"" },
    };
    for (const auto& c : cases)
    {
        UDPServerFixture fixture;
        bool ok = false;
        std::unique_ptr<ZUDPServer> server;
        ZUDPControllerServer* controller = nullptr;
        if (c.controller)
        {
            auto made = std::make_unique<ZUDPControllerServer>(0, ok);
            controller = made.get();
            server = std::move(made);
        }
        else
            server = std::make_unique<ZUDPTolvenServer>(ok, 0);
        ASSERT_TRUE(ok);
        const auto send = [&](const std::string& bytes)
        {
            return controller != nullptr
                ? controller->ZsendMessage(deviceAddress, fixture.peer.ZgetPort(), bytes.data(), int(bytes.size()))
                : server->ZsendMessage(deviceAddress, fixture.peer.ZgetPort(), bytes.data(), int(bytes.size()));
        };

        EXPECT_TRUE(send(udpBytesOf(2048, 'm')));
        const auto received = fixture.peer.ZreceiveOne();
        ASSERT_TRUE(received.has_value());
        EXPECT_EQ(received->bytes.size(), 2048u);
        EXPECT_EQ(received->sourcePort, server->ZgetBoundPort());
        EXPECT_FALSE(send(udpBytesOf(2049, 'm')));
        EXPECT_EQ(fixture.log.lines(), std::vector<std::string> { c.refusal });
        const std::vector<Record> traced { Record { "Send", deviceAddress, fixture.peer.ZgetPort(), 2048 } };
        EXPECT_EQ(fixture.capture.records(), traced);
    }
}

TEST(ZUDPServer, aTcpMessageIsRefusedWithALogLine)
{
    UDPServerFixture fixture;
    bool ok = false;
    ZUDPControllerServer server(0, ok);
    juce::MemoryBlock message("x", 1), reply;
    int replyLength = 0;
    bool flag = false;
    server.ZincomingTCPMessageHandler(1, message, 1, reply, replyLength, flag);
    EXPECT_EQ(fixture.log.lines(),
              std::vector<std::string> { "ZUDPServer->ZincomingTCPMessageHandler: Unexpected TCP message" });
}

TEST(ZUDPProcessor, aMessageLargerThanTheBufferEnlargesItForGood)
{
    struct Collector final : ZServerProcessListener
    {
        void ZincomingTCPMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&) override {}
        void ZincomingUDPMessageHandler(const juce::MemoryBlock& message, int length, bool&, const juce::String& sender,
                                        int port) override
        {
            const std::lock_guard<std::mutex> guard(lock);
            got.emplace_back(std::string(static_cast<const char*>(message.getData()), size_t(length)) + "@"
                             + sender.toStdString() + ":" + std::to_string(port));
        }
        std::mutex lock;
        std::vector<std::string> got;
    } collector;

    ZScopedNetworkTiming timing(ZNetworkTest::ZshortTiming());
    ZUDPProcessor processor(collector);
    EXPECT_EQ(processor.ZgetBufferSize(), 2048u);
    const auto large = udpBytesOf(3000, 'L');
    ASSERT_TRUE(processor.ZacceptMessage(large.data(), int(large.size()), deviceAddress, 4000));
    EXPECT_FALSE(processor.ZacceptMessage("x", 1, deviceAddress, 4000)); // busy until delivered
    processor.startThread();
    ASSERT_TRUE(ZwaitFor([&] { return ! processor.ZisBusy(); }));
    ASSERT_TRUE(processor.ZacceptMessage("small", 5, deviceAddress, 4001));
    ASSERT_TRUE(ZwaitFor([&] { return ! processor.ZisBusy(); }));
    processor.ZstopProcessor();
    ASSERT_TRUE(processor.waitForThreadToExit(5000));

    EXPECT_EQ(processor.ZgetBufferSize(), 3000u);
    EXPECT_EQ(collector.got, (std::vector<std::string> { large + "@10.77.0.2:4000", "small@10.77.0.2:4001" }));
}

TEST(ZRateLimitedLog, writesAtMostOneLinePerIntervalAndCountsWhatItLeftOut)
{
    ZRateLimitedLog limit(1000);
    const struct
    {
        std::int64_t now;
        bool written;
        int leftOut;
    } steps[] = {
        { 5000, true, 0 }, { 5001, false, 0 }, { 5999, false, 0 },
        { 6000, true, 2 }, { 6500, false, 0 }, { 9000, true, 1 },
    };
    for (const auto& step : steps)
    {
        int leftOut = -1;
        EXPECT_EQ(limit.ZshouldWrite(step.now, leftOut), step.written) << step.now;
        EXPECT_EQ(leftOut, step.written ? step.leftOut : -1) << step.now;
    }
    int leftOut = 0;
    EXPECT_FALSE(limit.ZshouldWrite(9001, leftOut));
    EXPECT_EQ(limit.ZtakeLeftOut(), 1);
    EXPECT_EQ(limit.ZtakeLeftOut(), 0);
}
