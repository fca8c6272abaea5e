#include "net/ZStartStopFrameReader.h"
#include "net/ZTCPTolvenClient.h"
#include "net/ZTCPTolvenClientConnection.h"
#include "net/ZTCPTolvenPeriodicSender.h"
#include "net/ZTCPTolvenReadLoop.h"
#include "net/ZTolvenMessage.h"
#include "net/ZTolvenNumericMessage.h"

#include "ZNetworkTestSupport.h"
#include "ZSimulatorProcess.h"
#include "ZTestTCPPeer.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using Bytes = std::string;
constexpr juce::uint64 deviceId = 0x001B2C3D4E5Full;

Bytes tolvenFrame(const char* word, const Bytes& body = {})
{
    return "\x1B" + Bytes(word) + " " + body + "\r";
}

juce::String hexOf(const Bytes& bytes)
{
    return juce::String::toHexString(bytes.data(), int(bytes.size()), 0);
}

/** A reply step of tests/sim/tolven_peer.py: the chunks sent pauseMs apart. */
juce::String replyStep(const std::vector<Bytes>& chunks, int pauseMs = 20)
{
    juce::StringArray hexChunks;
    for (const auto& chunk : chunks)
        hexChunks.add("\"" + hexOf(chunk) + "\"");
    return "{\"chunks\": [" + hexChunks.joinIntoString(", ") + "], \"pause_ms\": " + juce::String(pauseMs) + "}";
}

/** The frames the peer printed: command word and hex. */
struct PeerFrame
{
    std::int64_t millis = 0;
    std::string word, hex;
};

std::vector<PeerFrame> framesOf(const std::vector<std::string>& lines)
{
    std::vector<PeerFrame> frames;
    for (const auto& line : lines)
    {
        const auto parts = juce::StringArray::fromTokens(juce::String(line), " ", "");
        if (parts.size() >= 3 && parts[0] == "FRAME")
            frames.push_back({ parts[1].getLargeIntValue(), parts[2].toStdString(),
                               parts.size() > 3 ? parts[3].toStdString() : std::string() });
    }
    return frames;
}

/** Frames that reach a protocol listener, in order. */
struct RecordingListener final : ZTolvenProtocolListener
{
    void ZtolvenMessageHandler(juce::uint64 id, const juce::String& address, int port, const juce::MemoryBlock& frame,
                               int length) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        frames.emplace_back(static_cast<const char*>(frame.getData()), size_t(length));
        ids.push_back(id);
        peers.push_back(address.toStdString() + ":" + std::to_string(port));
    }

    std::vector<Bytes> received()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return frames;
    }

    std::mutex lock;
    std::vector<Bytes> frames;
    std::vector<juce::uint64> ids;
    std::vector<std::string> peers;
};

/** Short timings, ticks by hand, the log read back. */
struct TolvenFixture
{
    explicit TolvenFixture(const ZNetworkTiming& t = ZNetworkTest::ZshortTiming()) : timing(t)
    {
        ZsetLogThreshold(ZLOG_WARNING);
    }

    ZScopedNetworkTiming timing;
    ZScopedHandTicksOnly handTicks;
    ZScopedTestInterfaces interfaces;
    ZLogCapture log;

    bool logHas(const std::string& text) const
    {
        for (const auto& line : log.lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

/** A connection made on its own (no client, no thread), for the frame reader. */
std::unique_ptr<ZTCPTolvenClientConnection> connectTo(const ZSimulatorProcess& peer)
{
    return std::make_unique<ZTCPTolvenClientConnection>(deviceId, ZNetworkTest::deviceAddress, peer.ZgetPort(), false,
                                                        juce::MemoryBlock());
}

Bytes blockText(const juce::MemoryBlock& block, int length)
{
    return length > 0 ? Bytes(static_cast<const char*>(block.getData()), size_t(length)) : Bytes();
}
} // namespace

TEST(ZTCPTolvenClientConnection, keepsASecondFrameOfOneSegmentForTheNextReadWithoutWaiting)
{
    TolvenFixture fixture;
    const auto first = tolvenFrame("Ok", "/Dev/Mute:1");
    const auto second = tolvenFrame("Update", "/Dev/CurrentPreset:4");
    ZSimulatorProcess peer("tolven_peer.py", { "--reply", replyStep({ "junk" + first + second }) });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();

    auto connection = connectTo(peer);
    ASSERT_TRUE(connection->ZisActive());
    juce::MemoryBlock block;
    int length = 0;
    const auto request = tolvenFrame("Get", "/Dev/Mute:");
    ASSERT_EQ(connection->ZsendMessageAndGetReply(request.data(), int(request.size()), block, length, 3000),
              int(first.size()));
    EXPECT_EQ(blockText(block, length), first);

    // No silence allowed at all: the second frame must come from what is already held.
    ASSERT_EQ(connection->zreadNextStartStopFramingMessage(block, length, 0), int(second.size()));
    EXPECT_EQ(blockText(block, length), second);
    EXPECT_EQ(framesOf(peer.ZreadLines(1)).size(), 1u);
}

TEST(ZTCPTolvenClientConnection, reassemblesAFrameSplitWithinTheSilenceBudgetAndDropsOneSplitBeyondIt)
{
    const auto frame = tolvenFrame("Ok", "/Dev/Name:Hall");
    const struct
    {
        int pauseMs, waitMs;
        bool whole;
    } cases[] { { 60, 600, true }, { 1000, 60, false } };
    for (const auto& c : cases)
    {
        TolvenFixture fixture;
        const auto next = tolvenFrame("Ok", "/Dev/Mute:0");
        ZSimulatorProcess peer("tolven_peer.py",
                               { "--reply", replyStep({ frame.substr(0, 7), frame.substr(7) + next }, c.pauseMs) });
        ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
        auto connection = connectTo(peer);
        const auto request = tolvenFrame("GetStr", Bytes("/Dev/Name:\0", 11));
        ASSERT_TRUE(connection->ZsendMessage(request.data(), int(request.size())));
        if (! c.whole)
        {
            // The short silence budget must start with the first piece already here; on a loaded
            // machine the peer's first piece could otherwise come after it, and the read would
            // then rightly wait for a frame that had not started.
            ASSERT_EQ(framesOf(peer.ZreadLines(1, 5000)).size(), 1u);
            juce::Thread::sleep(150);
        }

        juce::MemoryBlock block;
        int length = 0;
        const int got = connection->zreadNextStartStopFramingMessage(block, length, c.waitMs);
        if (c.whole)
        {
            ASSERT_EQ(got, int(frame.size()));
            EXPECT_EQ(blockText(block, length), frame);
        }
        else
        {
            EXPECT_EQ(got, -1);
            // The rest of the cut frame has no start byte and goes; the frame after it is whole.
            ASSERT_EQ(connection->zreadNextStartStopFramingMessage(block, length, 2000), int(next.size()));
            EXPECT_EQ(blockText(block, length), next);
        }
    }
}

TEST(ZTCPTolvenClientConnection, growsItsBufferForALongFrameAndShrinksItTenFramesLater)
{
    TolvenFixture fixture;
    const auto longFrame = tolvenFrame("Ok", "/Dev/Name:" + Bytes(5000 - 15, 'n'));
    ASSERT_EQ(longFrame.size(), 5000u);
    const auto shortFrame = tolvenFrame("Ok", "/Dev/Mute:1");
    ZSimulatorProcess peer("tolven_peer.py", { "--reply", replyStep({ longFrame }), "--echo" });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    auto connection = connectTo(peer);
    EXPECT_EQ(connection->ZgetReceiveCapacity(), 1024);

    juce::MemoryBlock block;
    int length = 0;
    const auto request = tolvenFrame("Get", "/Dev/Name:");
    ASSERT_EQ(connection->ZsendMessageAndGetReply(request.data(), int(request.size()), block, length, 3000), 5000);
    EXPECT_EQ(blockText(block, length), longFrame);
    EXPECT_EQ(connection->ZgetReceiveCapacity(), 8192);

    // A caller's block larger than the buffer would grow it again, so each short exchange brings a
    // fresh one.
    for (int frame = 1; frame <= 9; ++frame)
    {
        juce::MemoryBlock small;
        ASSERT_EQ(connection->ZsendMessageAndGetReply(shortFrame.data(), int(shortFrame.size()), small, length, 3000),
                  int(shortFrame.size()));
        EXPECT_EQ(connection->ZgetReceiveCapacity(), frame < 9 ? 8192 : 1024) << "frame " << frame;
    }
}

TEST(ZTCPTolvenClientConnection, dropsAFrameOverTheCapAndInactivates)
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.maxFrameBytes = 4096;
    TolvenFixture fixture(timing);
    ZSimulatorProcess peer("tolven_peer.py", { "--reply", replyStep({ tolvenFrame("Ok", Bytes(10000, 'x')) }) });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    auto connection = connectTo(peer);

    juce::MemoryBlock block;
    int length = 0;
    const auto request = tolvenFrame("Get", "/Dev/Name:");
    EXPECT_EQ(connection->ZsendMessageAndGetReply(request.data(), int(request.size()), block, length, 3000), -1);
    EXPECT_FALSE(connection->ZisActive());
    EXPECT_LE(connection->ZgetReceiveCapacity(), 4096);
    EXPECT_TRUE(fixture.logHas("ZTCPTolvenClientConnection::zreadNextStartStopFramingMessage: Frame from "
                               + std::to_string(deviceId) + "@10.77.0.2:" + std::to_string(peer.ZgetPort())
                               + " longer than 4096 bytes. Dropped; inactivating the connection."));
}

TEST(ZTCPTolvenClient, resendsOnceAfterTheBusyReplyAndReturnsOtherErrorsAtOnce)
{
    const auto busy = tolvenFrame("Error", "/Int/Error:10");
    const auto ok = tolvenFrame("Ok", "/Dev/Mute:1");
    const struct
    {
        const char* what;
        Bytes firstReply;
        int requests;
        Bytes result;
    } cases[] {
        { "busy, then an answer", busy, 2, ok },
        { "busy twice: the second goes to the caller", busy, 2, busy },
        { "another error value", tolvenFrame("Error", "/Int/Error:11"), 1, tolvenFrame("Error", "/Int/Error:11") },
        { "another first path", tolvenFrame("Error", "/Dev/Mute:10;/Int/Error:10"), 1,
          tolvenFrame("Error", "/Dev/Mute:10;/Int/Error:10") },
        { "not an error", tolvenFrame("Ok", "/Int/Error:10"), 1, tolvenFrame("Ok", "/Int/Error:10") },
    };
    for (const auto& c : cases)
    {
        TolvenFixture fixture;
        const auto second = c.result == busy ? busy : ok;
        ZSimulatorProcess peer("tolven_peer.py",
                               { "--reply", replyStep({ c.firstReply }), "--reply", replyStep({ second }) });
        ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
        ZTCPTolvenClient client;
        client.ZstartClient(false, nullptr, 0);

        const auto request = tolvenFrame("Set", "/Dev/Mute:1");
        juce::MemoryBlock reply;
        int length = 0;
        const int result = client.ZsendMessageAndGetReply(deviceId, ZNetworkTest::deviceAddress, peer.ZgetPort(),
                                                          request.data(), int(request.size()), reply, length);
        EXPECT_EQ(result, int(c.result.size())) << c.what;
        EXPECT_EQ(blockText(reply, length), c.result) << c.what;

        const auto frames = framesOf(peer.ZreadLines(size_t(c.requests), 3000));
        ASSERT_EQ(frames.size(), size_t(c.requests)) << c.what;
        if (c.requests == 2)
        {
            EXPECT_GE(frames[1].millis - frames[0].millis, ZgetNetworkTiming().tolvenBusyRetryMs - 10) << c.what;
        }
        EXPECT_EQ(fixture.logHas("ZTCPTolvenClient->ZsendMessageAndGetReply: Detect device busy and temperory not "
                                 "accepting command. IP:10.77.0.2:"
                                 + std::to_string(peer.ZgetPort())),
                  c.requests == 2)
            << c.what;
        client.ZstopClient();
    }
}

TEST(ZTCPTolvenClient, anAsynchronousClientHandsEveryPushedFrameToItsListenersAndRefusesRequests)
{
    TolvenFixture fixture;
    const auto first = tolvenFrame("Update", "/Dev/Mute:1");
    const auto second = tolvenFrame("Update", "/Dev/CurrentPreset:3");
    const auto third = tolvenFrame("UpdateStr", Bytes("/Dev/Name:Hall\0", 15));
    ZSimulatorProcess peer("tolven_peer.py", { "--push", hexOf(first + second), "--push", hexOf(third) });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();

    RecordingListener listener;
    ZTCPTolvenClient client;
    client.ZaddListener(&listener);
    client.ZstartClient(true, nullptr, 0);
    const auto subscribe = tolvenFrame("Subscribe", "/Dev/Mute:;/Dev/CurrentPreset:");
    ASSERT_TRUE(client.ZsendStartupMessage(deviceId, ZNetworkTest::deviceAddress, peer.ZgetPort(), subscribe.data(),
                                           int(subscribe.size())));
    ASSERT_TRUE(ZwaitFor([&] { return listener.received().size() >= 3; }, 5000));
    EXPECT_EQ(listener.received(), (std::vector<Bytes> { first, second, third }));
    EXPECT_EQ(listener.ids.front(), deviceId);
    EXPECT_EQ(listener.peers.front(), "10.77.0.2:" + std::to_string(peer.ZgetPort()));

    juce::MemoryBlock reply;
    int length = 0;
    EXPECT_EQ(client.ZsendMessageAndGetReply(deviceId, ZNetworkTest::deviceAddress, peer.ZgetPort(), subscribe.data(),
                                             int(subscribe.size()), reply, length),
              -1);
    EXPECT_TRUE(fixture.logHas("ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Trying to send message and get "
                               "reply on an async connection. This operation is NOT supported. Abort send!"));
    client.ZstopClient();
    client.ZremoveListener(&listener);
}

TEST(ZTCPTolvenClient, anIdleConnectionSleepsUntilBytesComeOrItIsStoppedAndStopsAtOnce)
{
    for (const bool asynchronous : { true, false })
    {
        SCOPED_TRACE(asynchronous ? "asynchronous" : "request mode");
        TolvenFixture fixture;
        const auto pushed = tolvenFrame("Update", "/Dev/Mute:1");
        ZSimulatorProcess peer("tolven_peer.py", { "--push", hexOf(pushed) });
        ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();

        RecordingListener listener;
        ZTCPTolvenClient client;
        client.ZaddListener(&listener);
        client.ZstartClient(asynchronous, nullptr, 0);
        const auto subscribe = tolvenFrame("Subscribe", "/Dev/Mute:");
        ASSERT_TRUE(client.ZsendStartupMessage(deviceId, ZNetworkTest::deviceAddress, peer.ZgetPort(), subscribe.data(),
                                               int(subscribe.size())));
        if (asynchronous)
        {
            ASSERT_TRUE(ZwaitFor([&] { return listener.received().size() >= 1; }, 5000));
        }
        else
        {
            ASSERT_EQ(peer.ZreadLines(1, 3000).size(), 1u);
        }

        // A thread that looked for work every few milliseconds would wake dozens of times a
        // second; per device, on a site of a hundred devices.
        // On a loaded machine the connection's thread may not yet have run far enough to name itself.
        ASSERT_TRUE(ZwaitFor([] { return ZthreadWakeUps(ZTCPTolvenClientConnection::threadNamePrefix) >= 0; }, 5000))
            << "no connection thread carries its name";
        const auto before = ZthreadWakeUps(ZTCPTolvenClientConnection::threadNamePrefix);
        juce::Thread::sleep(1000);
        EXPECT_LE(ZthreadWakeUps(ZTCPTolvenClientConnection::threadNamePrefix) - before, 3);

        const auto stopStarted = ZmonotonicMilliseconds();
        client.ZstopClient();
        EXPECT_LT(ZmonotonicMilliseconds() - stopStarted, 500);
        client.ZremoveListener(&listener);
    }
}

TEST(ZTCPTolvenClient, sendsTheStartupMessageOnlyOnTheConnectionItOpens)
{
    TolvenFixture fixture;
    ZSimulatorProcess peer("tolven_peer.py", {});
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    ZTCPTolvenClient client;
    client.ZstartClient(true, nullptr, 0);
    const auto host = juce::String(ZNetworkTest::deviceAddress);

    EXPECT_FALSE(client.ZhasConnection(deviceId, host, peer.ZgetPort()));
    const auto startup = tolvenFrame("Subscribe", "/Dev/Mute:");
    EXPECT_TRUE(client.ZsendStartupMessage(deviceId, host, peer.ZgetPort(), startup.data(), int(startup.size())));
    EXPECT_TRUE(client.ZhasConnection(deviceId, host, peer.ZgetPort()));
    EXPECT_FALSE(client.ZhasConnection(deviceId + 1, host, peer.ZgetPort())) << "the device id is part of the key";
    EXPECT_TRUE(client.ZsendStartupMessage(deviceId, host, peer.ZgetPort(), startup.data(), int(startup.size())));

    const auto update = tolvenFrame("Set", "/Dev/Mute:0");
    EXPECT_TRUE(client.ZsendMessage(deviceId, host, peer.ZgetPort(), false, update.data(), int(update.size())));
    const auto frames = framesOf(peer.ZreadLines(2, 3000));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].word, "Subscribe");
    EXPECT_EQ(frames[1].word, "Set");

    // Inactivated, the connection goes at the next tick; a stopped client refuses.
    client.ZinactivateConnection(deviceId, host, peer.ZgetPort());
    EXPECT_TRUE(client.ZhasConnection(deviceId, host, peer.ZgetPort()));
    // A tick that meets the connection's thread inside a read keeps it for the next tick.
    EXPECT_TRUE(ZwaitFor(
        [&]
        {
            ZdeliverNetworkTicks(client);
            return ! client.ZhasConnection(deviceId, host, peer.ZgetPort());
        },
        2000));
    client.ZstopClient();
    EXPECT_FALSE(client.ZsendMessage(deviceId, host, peer.ZgetPort(), false, update.data(), int(update.size())));
    EXPECT_TRUE(fixture.logHas("ZTCPTolvenClient->zgetConnection: TCP client service NOT running or exiting!"));
    EXPECT_TRUE(fixture.logHas("ZTCPTolvenClient->ZsendMessage: Failed to get connection! Aborted!"));
}

TEST(ZTCPTolvenClient, aPeriodicMessageWithoutAnswerInactivatesARequestModeConnection)
{
    const struct
    {
        const char* keepalive;
        bool staysActive;
    } cases[] { { "answer", true }, { "ignore", false } };
    for (const auto& c : cases)
    {
        TolvenFixture fixture;
        ZSimulatorProcess peer("tolven_peer.py", { "--keepalive", c.keepalive });
        ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
        RecordingListener listener;
        ZTCPTolvenClient client;
        client.ZaddListener(&listener);
        const auto keepAlive = tolvenFrame("KeepAlive");
        client.ZstartClient(false, keepAlive.data(), int(keepAlive.size()));
        const auto host = juce::String(ZNetworkTest::deviceAddress);

        // The startup message waits for no answer, so only the periodic message can find the
        // device silent.
        const auto startup = tolvenFrame("Subscribe", "/Dev/Mute:");
        ASSERT_TRUE(client.ZsendStartupMessage(deviceId, host, peer.ZgetPort(), startup.data(), int(startup.size())));

        // Periodic rounds 300 ms apart, each with 500 ms to answer.
        juce::Thread::sleep(ZgetNetworkTiming().tolvenPeriodicMs + ZgetNetworkTiming().tolvenPeriodicReplyWaitMs + 300);
        ZdeliverNetworkTicks(client);
        EXPECT_EQ(client.ZhasConnection(deviceId, host, peer.ZgetPort()), c.staysActive) << c.keepalive;
        EXPECT_EQ(! listener.received().empty(), c.staysActive) << c.keepalive;
        if (c.staysActive)
            EXPECT_EQ(listener.received().front(), tolvenFrame("Ok"));
        else
            EXPECT_TRUE(
                fixture.logHas("ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!"));
        const auto frames = framesOf(peer.ZreadLines(2, 2000));
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(frames[0].word == "KeepAlive" ? frames[1].word : frames[0].word, "Subscribe");
        client.ZstopClient();
        client.ZremoveListener(&listener);
    }
}

TEST(ZTCPTolvenClient, refusesAnAddressThatDoesNotConnectAndRetiresIdleConnectionsOnRequest)
{
    TolvenFixture fixture;
    ZTCPTolvenClient client;
    client.ZstartClient(false, nullptr, 0);
    const auto closedPort = ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::deviceAddress);
    const auto request = tolvenFrame("Get", "/Dev/Mute:");
    juce::MemoryBlock reply;
    int length = 7;
    EXPECT_EQ(client.ZsendMessageAndGetReply(deviceId, ZNetworkTest::deviceAddress, closedPort, request.data(),
                                             int(request.size()), reply, length),
              -1);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(client.ZgetNumRefusedAddresses(), 1);
    EXPECT_TRUE(fixture.logHas("ZTCPTolvenClient->ZsendMessageAndGetReply: Failed to get connection to IP :10.77.0.2:"
                               + std::to_string(closedPort)));

    ZSimulatorProcess peer("tolven_peer.py", { "--echo" });
    ASSERT_TRUE(peer.ZisReady()) << peer.ZgetStartOutput();
    ASSERT_GT(client.ZsendMessageAndGetReply(deviceId, ZNetworkTest::deviceAddress, peer.ZgetPort(), request.data(),
                                             int(request.size()), reply, length),
              0);
    ZdeliverNetworkTicks(client, 5);
    EXPECT_EQ(client.ZgetNumConnections(), 1) << "a request's connection is kept while it is idle";
    client.ZsetIdleLimit(-1);
    ZdeliverNetworkTicks(client);
    EXPECT_EQ(client.ZgetNumConnections(), 0);
    client.ZstopClient();
}

TEST(ZTCPTolvenClient, aConnectionWhosePeerClosesIsInactivatedAndRetired)
{
    TolvenFixture fixture;
    const auto startup = tolvenFrame("Subscribe", "/Dev/Mute:");
    ZTestTCPPeer peer(
        [&](ZTestTCPPeer::Connection& c)
        {
            c.readExactly(startup.size());
            c.close();
        });
    ASSERT_TRUE(peer.ZisListening());
    ZTCPTolvenClient client;
    client.ZstartClient(true, nullptr, 0);
    const auto host = juce::String(peer.ZgetAddress());
    ASSERT_TRUE(client.ZsendStartupMessage(deviceId, host, peer.ZgetPort(), startup.data(), int(startup.size())));

    // The reading thread sees the end of the stream at once instead of waiting on a dead socket.
    EXPECT_TRUE(ZwaitFor(
        [&]
        {
            ZdeliverNetworkTicks(client);
            return ! client.ZhasConnection(deviceId, host, peer.ZgetPort());
        },
        5000));
    EXPECT_TRUE(fixture.logHas("ZTCPTolvenClientConnection::zreadNextStartStopFramingMessage: Connection closed by "
                               + std::to_string(deviceId) + "@" + peer.ZgetAddress() + ":"
                               + std::to_string(peer.ZgetPort()) + ". Inactivating the connection."));
    client.ZstopClient();
}

namespace
{
/** Frames that reach a protocol listener with the name of the thread that handed each on. */
struct ThreadRecordingListener final : ZTolvenProtocolListener
{
    void ZtolvenMessageHandler(juce::uint64, const juce::String&, int, const juce::MemoryBlock& frame,
                               int length) override
    {
        const auto* thread = juce::Thread::getCurrentThread();
        const std::lock_guard<std::mutex> guard(lock);
        frames.emplace_back(static_cast<const char*>(frame.getData()), size_t(length));
        threads.push_back(thread != nullptr ? thread->getThreadName().toStdString() : std::string("?"));
    }

    size_t count()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return frames.size();
    }

    std::mutex lock;
    std::vector<Bytes> frames;
    std::vector<std::string> threads;
};

/** A scripted byte source for the frame reader: one chunk per read, then nothing waiting. */
struct ChunkSource final : ZStartStopFrameReader::Source
{
    int ZreadSome(char* into, int capacity, int) override
    {
        if (chunks.empty())
            return ended ? -1 : 0;
        auto chunk = chunks.front();
        chunks.erase(chunks.begin());
        const int count = std::min(capacity, int(chunk.size()));
        std::memcpy(into, chunk.data(), size_t(count));
        if (count < int(chunk.size()))
            chunks.insert(chunks.begin(), chunk.substr(size_t(count)));
        return count;
    }
    bool ZshouldStop() override { return false; }

    std::vector<Bytes> chunks;
    bool ended = false;
};
} // namespace

TEST(ZStartStopFrameReader, readsWhatHasArrivedWithoutWaitingAndKeepsAnUnfinishedFrameWithinItsBudget)
{
    const auto first = tolvenFrame("Update", "/Dev/Mute:1");
    const auto second = tolvenFrame("Update", "/Dev/CurrentPreset:2");
    struct Arrival
    {
        std::int64_t atMs;
        Bytes bytes;
    };
    struct Case
    {
        const char* name;
        std::vector<Arrival> arrivals;
        std::vector<Bytes> expected;
    };
    const std::vector<Case> cases {
        { "two frames in one chunk", { { 0, first + second } }, { first, second } },
        { "noise before the start byte", { { 0, "xx" + first } }, { first } },
        { "a frame split across arrivals within the budget",
          { { 0, first.substr(0, 4) }, { 900, first.substr(4) + second } },
          { first, second } },
        { "an unfinished frame given up after the budget",
          { { 0, first.substr(0, 4) }, { 1200, first.substr(4) }, { 1300, second } },
          { second } },
        { "a frame longer than the buffer grows it",
          { { 0, tolvenFrame("Update", "/Dev/Name:" + Bytes(100, 'a')) } },
          { tolvenFrame("Update", "/Dev/Name:" + Bytes(100, 'a')) } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZStartStopFrameReader reader(ZTolvenMessage::startByte, ZTolvenMessage::stopByte, 16);
        ChunkSource source;
        juce::MemoryBlock block;
        std::vector<Bytes> got;
        for (const auto& arrival : c.arrivals)
        {
            source.chunks.push_back(arrival.bytes);
            for (;;)
            {
                int length = 0;
                const int result = reader.ZreadFrameFromArrived(source, block, length, 4096, arrival.atMs, 1000);
                if (result <= 0)
                {
                    EXPECT_EQ(result, ZStartStopFrameReader::noFrame);
                    break;
                }
                EXPECT_EQ(result, length);
                got.push_back(blockText(block, length));
            }
        }
        EXPECT_EQ(got, c.expected);
    }

    // A closed stream and a frame past the cap end the read as the waiting read ends it.
    ZStartStopFrameReader reader(ZTolvenMessage::startByte, ZTolvenMessage::stopByte, 16);
    ChunkSource source;
    juce::MemoryBlock block;
    int length = 0;
    source.chunks = { "\x1B" + Bytes(40, 'a') };
    EXPECT_EQ(reader.ZreadFrameFromArrived(source, block, length, 32, 0, 1000), ZStartStopFrameReader::frameTooLong);
    source.chunks = { first.substr(0, 3) };
    source.ended = true;
    EXPECT_EQ(reader.ZreadFrameFromArrived(source, block, length, 4096, 0, 1000), ZStartStopFrameReader::streamEnded);
    EXPECT_EQ(reader.ZgetHeld(), 0);
}

TEST(ZTCPTolvenClient, oneReaderThreadHandsOnTheFramesOfEveryAsynchronousConnectionAndNoneAfterTheStop)
{
    TolvenFixture fixture;
    constexpr int devices = 12;
    const auto startup = tolvenFrame("Subscribe", "/Dev/CurrentPreset:");
    const auto frameOf = [&](int device)
    { return tolvenFrame("Update", "/Dev/CurrentPreset:" + std::to_string(device)); };
    std::atomic<bool> push { false }, flood { false }, done { false };
    std::vector<std::unique_ptr<ZTestTCPPeer>> peers;
    for (int device = 0; device < devices; ++device)
        peers.push_back(std::make_unique<ZTestTCPPeer>(
            [&, device](ZTestTCPPeer::Connection& c)
            {
                c.readExactly(startup.size());
                if (! c.waitFor(push))
                    return;
                // The rest of the frame comes later than a connection's own read step waits.
                const auto frame = frameOf(device);
                c.send(frame.substr(0, 5));
                juce::Thread::sleep(100);
                c.send(frame.substr(5));
                if (! c.waitFor(flood))
                    return;
                while (! done && c.send(frameOf(device)))
                    juce::Thread::sleep(1);
            }));

    ThreadRecordingListener listener;
    ZTCPTolvenClient client;
    client.ZaddListener(&listener);
    client.ZstartClient(true, nullptr, 0);
    for (int device = 0; device < devices; ++device)
    {
        ASSERT_TRUE(peers[size_t(device)]->ZisListening());
        ASSERT_TRUE(client.ZsendStartupMessage(deviceId + juce::uint64(device), ZNetworkTest::deviceAddress,
                                               peers[size_t(device)]->ZgetPort(), startup.data(), int(startup.size())));
    }
    push = true;
    ASSERT_TRUE(ZwaitFor([&] { return listener.count() >= size_t(devices); }, 10000));
    {
        const std::lock_guard<std::mutex> guard(listener.lock);
        std::vector<Bytes> expected;
        for (int device = 0; device < devices; ++device)
            expected.push_back(frameOf(device));
        auto got = listener.frames;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
        for (const auto& name : listener.threads)
            EXPECT_EQ(name, ZTCPTolvenReadLoop::threadName);
    }

    // Stopping while every device floods its connection: once the stop returns nothing more is
    // handed on, and no connection is read after it went (the sanitizer flavour sees that).
    flood = true;
    ASSERT_TRUE(ZwaitFor([&] { return listener.count() >= size_t(devices) * 10; }, 10000));
    client.ZstopClient();
    const auto afterStop = listener.count();
    juce::Thread::sleep(100);
    EXPECT_EQ(listener.count(), afterStop);
    done = true;
    client.ZremoveListener(&listener);
}

namespace
{
/** A device-side peer that keeps the time of every KeepAlive it receives and answers it (request
    mode) after answerDelayMs, other frames after their own rule. */
struct KeepAliveDevice
{
    explicit KeepAliveDevice(bool answerKeepAlive, int answerDelayMs = 0)
        : peer(
            [this, answerKeepAlive, answerDelayMs](ZTestTCPPeer::Connection& c)
            {
                for (;;)
                {
                    long long arrivedMs = -1;
                    const auto frame = c.readThrough('\r', arrivedMs, 30000);
                    if (frame.empty() || frame.back() != '\r')
                        return;
                    if (frame.rfind("\x1BKeepAlive", 0) == 0)
                    {
                        {
                            // The system starts stamping a moment after the first read asks for
                            // it: the times begin with the first stamped message, and every later
                            // one has its stamp.
                            const std::lock_guard<std::mutex> guard(lock);
                            if (arrivedMs >= 0 || ! keepAliveTimes.empty())
                                keepAliveTimes.push_back(arrivedMs);
                            ++keepAlivesReceived;
                        }
                        keepAliveSeen = true;
                        if (! answerKeepAlive)
                            continue;
                        if (answerDelayMs > 0)
                            juce::Thread::sleep(answerDelayMs);
                        c.send(tolvenFrame("KeepAlive", "/Sys/Status:0"));
                    }
                    else if (frame.rfind("\x1BGet", 0) == 0)
                        c.send(tolvenFrame("Ok", "/Dev/Mute:1"));
                }
            })
    {
    }

    /** When the KeepAlives reached the device's socket (ms, the system's receive stamps). */
    std::vector<std::int64_t> times()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return keepAliveTimes;
    }

    size_t received()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return keepAlivesReceived;
    }

    std::mutex lock;
    std::vector<std::int64_t> keepAliveTimes;
    size_t keepAlivesReceived = 0;
    std::atomic<bool> keepAliveSeen { false };
    ZTestTCPPeer peer; // last: its thread ends before what it uses goes
};
} // namespace

TEST(ZTCPTolvenClient, oneThreadSendsThePeriodicMessageOfEveryConnectionAtItsIntervalWhileConnectionThreadsSleep)
{
    for (const bool asynchronous : { true, false })
    {
        SCOPED_TRACE(asynchronous ? "asynchronous" : "request mode");
        auto timing = ZNetworkTest::ZshortTiming();
        timing.tolvenPeriodicMs = 200;
        timing.tolvenPeriodicAlignMs = 50;
        TolvenFixture fixture(timing);
        constexpr int devices = 6;
        std::vector<std::unique_ptr<KeepAliveDevice>> peers;
        juce::StringArray connectionThreads;
        for (int device = 0; device < devices; ++device)
        {
            peers.push_back(std::make_unique<KeepAliveDevice>(! asynchronous));
            ASSERT_TRUE(peers.back()->peer.ZisListening());
            connectionThreads.add(ZTCPTolvenClientConnection::ZgetThreadName(peers.back()->peer.ZgetPort()));
        }

        RecordingListener listener;
        ZTCPTolvenClient client;
        client.ZaddListener(&listener);
        const auto keepAlive = tolvenFrame("KeepAlive");
        client.ZstartClient(asynchronous, keepAlive.data(), int(keepAlive.size()));
        const auto startup = tolvenFrame("Subscribe", "/Dev/Mute:");
        for (int device = 0; device < devices; ++device)
            ASSERT_TRUE(client.ZsendStartupMessage(deviceId + juce::uint64(device), ZNetworkTest::deviceAddress,
                                                   peers[size_t(device)]->peer.ZgetPort(), startup.data(),
                                                   int(startup.size())));
        ASSERT_TRUE(ZwaitFor(
            [&]
            {
                return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->times().size() >= 2; })
                    && ZthreadWakeUps(connectionThreads) >= 0
                    && ZthreadWakeUps(ZTCPTolvenPeriodicSender::threadName) >= 0;
            },
            10000));

        // Per connection, a thread of its own woke once per round and once more for the answer.
        constexpr int windowMs = 1500;
        const int rounds = windowMs / timing.tolvenPeriodicMs + 1;
        const auto connectionWakes = ZthreadWakeUps(connectionThreads);
        const auto senderWakes = ZthreadWakeUps(ZTCPTolvenPeriodicSender::threadName);
        juce::Thread::sleep(windowMs);
        EXPECT_LE(ZthreadWakeUps(connectionThreads) - connectionWakes, 2);
        EXPECT_LE(ZthreadWakeUps(ZTCPTolvenPeriodicSender::threadName) - senderWakes,
                  rounds * (asynchronous ? 2 : 4) + 10);

        // The device sees the same interval as ever: the mean between the first message and the
        // last within half an alignment step short of it and an alignment step (and the load's
        // delays) over it, never two messages close together. The times are when the messages
        // reached the device's socket, so a device thread that a loaded machine holds up does not
        // make two of them look close.
        for (auto& p : peers)
        {
            const auto times = p->times();
            ASSERT_GE(times.size(), 5u);
            const double mean = double(times.back() - times[1]) / double(times.size() - 2);
            EXPECT_GE(mean, timing.tolvenPeriodicMs - timing.tolvenPeriodicAlignMs / 2 - 10);
            EXPECT_LE(mean, timing.tolvenPeriodicMs + timing.tolvenPeriodicAlignMs + 100);
            for (size_t i = 2; i < times.size(); ++i)
                EXPECT_GE(times[i] - times[i - 1], timing.tolvenPeriodicMs / 2) << "message " << i;
        }

        // Request mode: every answer reaches the listeners, and the connections stay.
        if (! asynchronous)
        {
            size_t answers = 0, sent = 0;
            for (const auto& frame : listener.received())
                answers += frame == tolvenFrame("KeepAlive", "/Sys/Status:0") ? 1 : 0;
            for (auto& p : peers)
                sent += p->received();
            EXPECT_GE(answers + size_t(devices), sent);
            for (int device = 0; device < devices; ++device)
                EXPECT_TRUE(client.ZhasConnection(deviceId + juce::uint64(device), ZNetworkTest::deviceAddress,
                                                  peers[size_t(device)]->peer.ZgetPort()));
        }
        EXPECT_FALSE(fixture.logHas("Timeout on Read"));
        client.ZstopClient();
        client.ZremoveListener(&listener);
    }
}

TEST(ZTCPTolvenClient, aCallerWhoSendsWhileThePeriodicAnswerIsOwedReadsItFirstAndGetsItsOwnReply)
{
    auto timing = ZNetworkTest::ZshortTiming();
    timing.tolvenPeriodicMs = 60000; // one periodic message only: the first, at once
    TolvenFixture fixture(timing);
    KeepAliveDevice device(true, 200);
    ASSERT_TRUE(device.peer.ZisListening());
    RecordingListener listener;
    ZTCPTolvenClient client;
    client.ZaddListener(&listener);
    const auto keepAlive = tolvenFrame("KeepAlive");
    client.ZstartClient(false, keepAlive.data(), int(keepAlive.size()));
    const auto host = juce::String(ZNetworkTest::deviceAddress);
    const auto startup = tolvenFrame("Subscribe", "/Dev/Mute:");
    ASSERT_TRUE(
        client.ZsendStartupMessage(deviceId, host, device.peer.ZgetPort(), startup.data(), int(startup.size())));
    ASSERT_TRUE(ZwaitFor([&] { return device.keepAliveSeen.load(); }, 5000));

    // The device answers the KeepAlive 200 ms late; the request goes out meanwhile, and its reply
    // comes after that answer.
    const auto request = tolvenFrame("Get", "/Dev/Mute:");
    juce::MemoryBlock reply;
    int length = 0;
    EXPECT_GT(client.ZsendMessageAndGetReply(deviceId, host, device.peer.ZgetPort(), request.data(),
                                             int(request.size()), reply, length),
              0);
    EXPECT_EQ(blockText(reply, length), tolvenFrame("Ok", "/Dev/Mute:1"));
    EXPECT_TRUE(ZwaitFor([&] { return ! listener.received().empty(); }, 5000));
    EXPECT_EQ(listener.received(), std::vector<Bytes> { tolvenFrame("KeepAlive", "/Sys/Status:0") });
    EXPECT_TRUE(client.ZhasConnection(deviceId, host, device.peer.ZgetPort()));
    EXPECT_FALSE(fixture.logHas("Timeout on Read"));
    client.ZstopClient();
    client.ZremoveListener(&listener);
}

TEST(ZTCPTolvenPeriodicSender, connectionsThatEndWhileTheirMessagesGoOutLeaveTheSenderBeforeTheirSocket)
{
    // Messages every few milliseconds, so that endings meet the sender inside a turn; the sanitizer
    // flavours see any use of a connection or socket that went.
    auto timing = ZNetworkTest::ZshortTiming();
    timing.tolvenPeriodicMs = 3;
    timing.tolvenPeriodicAlignMs = 1;
    timing.tolvenPeriodicReplyWaitMs = 1000;
    TolvenFixture fixture(timing);
    auto sender = std::make_shared<ZTCPTolvenPeriodicSender>();
    sender->startThread();
    constexpr int devices = 4;
    std::vector<std::unique_ptr<KeepAliveDevice>> peers;
    for (int device = 0; device < devices; ++device)
    {
        peers.push_back(std::make_unique<KeepAliveDevice>(true));
        ASSERT_TRUE(peers.back()->peer.ZisListening());
    }

    const auto keepAlive = tolvenFrame("KeepAlive");
    const juce::MemoryBlock periodic(keepAlive.data(), keepAlive.size());
    juce::Random random(78);
    for (int round = 0; round < 12; ++round)
    {
        std::vector<std::unique_ptr<ZTCPTolvenClientConnection>> connections;
        for (int device = 0; device < devices; ++device)
        {
            connections.push_back(std::make_unique<ZTCPTolvenClientConnection>(
                deviceId + juce::uint64(device), ZNetworkTest::deviceAddress, peers[size_t(device)]->peer.ZgetPort(),
                device % 2 == 0, periodic, nullptr, sender));
            ASSERT_TRUE(connections.back()->ZisActive());
            connections.back()->Zstart();
        }
        EXPECT_EQ(sender->ZgetNumScheduled(), devices);
        juce::Thread::sleep(random.nextInt(15));
        // Each way a connection ends: inactivated (its socket closes at once), marked inactive, or
        // deleted while it is still scheduled.
        for (int device = 0; device < devices; ++device)
        {
            auto& connection = *connections[size_t(device)];
            switch ((device + round) % 3)
            {
                case 0:
                    connection.zinactivate();
                    break;
                case 1:
                    connection.ZclearActive();
                    break;
                default:
                    break;
            }
            connections[size_t(device)].reset();
        }
        EXPECT_EQ(sender->ZgetNumScheduled(), 0) << "round " << round;
    }
    for (auto& p : peers)
        EXPECT_GE(p->times().size(), 1u);
}
