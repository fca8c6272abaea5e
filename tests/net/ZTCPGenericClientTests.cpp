#include "net/ZTCPControllerClient.h"
#include "net/ZTCPGenericClient.h"
#include "net/ZTCPLuaClient.h"

#include "ZGenericTestProtocols.h"
#include "ZGenericTestSupport.h"
#include "ZNetworkTestSupport.h"
#include "ZTestTCPPeer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using GenericClock = std::chrono::steady_clock;

std::unique_ptr<ZGenericProtocolDescription> lineProtocol()
{
    auto description = std::make_unique<ZGenericProtocolDescription>();
    description->ZsetFrameType(Z_STOP_BYTE_ONLY);
    description->ZsetStopBytes(juce::MemoryBlock("\r", 1));
    return description;
}

juce::MemoryBlock genericBlockOf(const std::string& bytes)
{
    return { bytes.data(), bytes.size() };
}

long long millisBetween(GenericClock::time_point from, GenericClock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

/** A device that reads one byte, then sends what it is given, then stays until the test ends. */
ZTestTCPPeer::Handler sendAfterOneByte(std::string bytes)
{
    return [bytes](ZTestTCPPeer::Connection& c)
    {
        c.readExactly(1);
        c.send(bytes);
        std::atomic<bool> never { false };
        c.waitFor(never, 5000);
    };
}
} // namespace

TEST(ZTCPGenericClient, triesARefusingAddressOnceAndRefusesItForThirtyTicks)
{
    GenericFixture fixture;
    const auto description = lineProtocol();
    ZTCPGenericClient client;
    client.ZstartClient();
    const int closedPort = ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::deviceAddress);
    const auto attemptLine = "ZTCPGenericClientConnection->ZTCPClientConnection: Cannot form connection to remore host "
        + std::string(ZNetworkTest::deviceAddress) + ":" + std::to_string(closedPort);
    const std::string refusedLine = "ZTCPGenericClient->ZsendMessage: Failed to get connection! Aborted!";
    const auto send = [&]
    { return client.ZsendMessage(ZNetworkTest::deviceAddress, closedPort, description.get(), true, "x\r", 2); };

    EXPECT_FALSE(send());
    for (int tick = 1; tick < 30; ++tick)
    {
        ZdeliverNetworkTicks(client);
        EXPECT_FALSE(send()) << tick;
    }
    EXPECT_EQ(fixture.countLines(attemptLine), 1);
    EXPECT_EQ(fixture.countLines(refusedLine), 30);

    ZdeliverNetworkTicks(client);
    EXPECT_FALSE(send());
    EXPECT_EQ(fixture.countLines(attemptLine), 2) << "the thirtieth tick lets the address be tried again";
    client.ZstopClient();
}

TEST(ZTCPGenericClient, sendsTheStartMessagesWithTheirGapsOnlyOnTheConnectionItOpens)
{
    GenericFixture fixture;
    const auto description = lineProtocol();
    std::mutex lock;
    std::vector<GenericClock::time_point> arrivals;
    std::atomic<size_t> laterBytes { 0 };
    ZTestTCPPeer peer(
        [&](ZTestTCPPeer::Connection& c)
        {
            for (int i = 0; i < 3; ++i)
                if (c.readExactly(3).size() == 3)
                {
                    const std::lock_guard<std::mutex> guard(lock);
                    arrivals.push_back(GenericClock::now());
                }
            laterBytes = c.readExactly(1, 1500).size();
        });
    ASSERT_TRUE(peer.ZisListening());
    ZTCPGenericClient client;
    client.ZstartClient();
    const std::vector<juce::MemoryBlock> messages { genericBlockOf("M1\r"), genericBlockOf("M2\r"),
                                                    genericBlockOf("M3\r") };

    const auto called = GenericClock::now();
    ASSERT_TRUE(client.ZsendStartupMessage(ZNetworkTest::deviceAddress, peer.ZgetPort(), description.get(), false,
                                           messages, { 100, 0, 250 }));
    const auto returned = GenericClock::now();
    ASSERT_TRUE(ZwaitFor(
        [&]
        {
            const std::lock_guard<std::mutex> guard(lock);
            return arrivals.size() == 3;
        },
        3000));
    {
        const std::lock_guard<std::mutex> guard(lock);
        // Counted from the call, not from the first arrival, which a busy peer may take late.
        EXPECT_GE(millisBetween(called, arrivals[1]), 100) << "the second message waits for the first one's gap";
        EXPECT_LT(millisBetween(arrivals[1], arrivals[2]), 90) << "a gap of 0 sends the next at once";
        EXPECT_LT(millisBetween(arrivals[2], returned), 200) << "no gap after the last message";
    }

    // The connection is open now: the start messages are not sent again.
    EXPECT_TRUE(client.ZsendStartupMessage(ZNetworkTest::deviceAddress, peer.ZgetPort(), description.get(), false,
                                           messages, { 100, 0, 250 }));
    EXPECT_TRUE(ZwaitFor([&] { return peer.ZgetNumHandled() == 1; }, 5000));
    EXPECT_EQ(laterBytes.load(), 0u);
    client.ZstopClient();
}

TEST(ZTCPGenericClient, takesAFramedReplyAndInactivatesAConnectionWhosePeerStaysSilent)
{
    const struct
    {
        const char* what;
        std::string answer;
        int expected;
    } cases[] { { "answers", "OK\rmore", 3 }, { "stays silent", "", -1 } };
    for (const auto& c : cases)
    {
        GenericFixture fixture;
        const auto description = lineProtocol();
        ZTestTCPPeer peer(
            [&](ZTestTCPPeer::Connection& connection)
            {
                if (connection.readExactly(2) == "Q\r" && ! c.answer.empty())
                    connection.send(c.answer);
                std::atomic<bool> never { false };
                connection.waitFor(never, 3000);
            });
        ASSERT_TRUE(peer.ZisListening());
        ZTCPGenericClient client;
        client.ZstartClient();
        juce::MemoryBlock reply;
        const int length = client.ZsendMessageAndGetReply(ZNetworkTest::deviceAddress, peer.ZgetPort(),
                                                          description.get(), true, "Q\r", 2, reply);
        EXPECT_EQ(length, c.expected) << c.what;
        if (length > 0)
        {
            EXPECT_EQ(std::string(static_cast<const char*>(reply.getData()), size_t(length)), "OK\r");
            // The same address with another protocol is refused.
            auto other = lineProtocol();
            bool opened = true;
            EXPECT_EQ(
                client.zgetConnection(ZNetworkTest::deviceAddress, peer.ZgetPort(), other.get(), true, true, opened),
                nullptr);
            EXPECT_FALSE(opened);
            EXPECT_EQ(fixture.countLines(
                          "ZTCPGenericClient->zgetConnection: Detected a different protocol for connection. Abort!"),
                      1);
        }
        else
        {
            EXPECT_EQ(fixture.countLines(
                          "ZTCPGenericClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!"),
                      1);
        }

        ZdeliverNetworkTicks(client);
        EXPECT_EQ(client.ZgetNumConnections(), c.expected > 0 ? 1 : 0) << c.what;
        client.ZstopClient();
    }
}

TEST(ZTCPGenericClient, aPeerThatClosesTheStreamInactivatesTheConnectionAndTheNextSendOpensAnother)
{
    GenericFixture fixture;
    const auto description = lineProtocol();
    ZTestTCPPeer peer(
        [](ZTestTCPPeer::Connection& c)
        {
            if (c.readExactly(2) == "Q\r")
                c.send("A\r");
            c.close();
        });
    ASSERT_TRUE(peer.ZisListening());
    GenericRecorder listener;
    ZTCPGenericClient client;
    client.ZaddListener(&listener);
    client.ZstartClient();
    const auto closedLine = "Connection closed by " + std::string(ZNetworkTest::deviceAddress) + ":"
        + std::to_string(peer.ZgetPort()) + ". Inactivating the connection.";

    // Idle time-out off: only the peer's close may end this connection.
    ASSERT_TRUE(client.ZsendMessage(ZNetworkTest::deviceAddress, peer.ZgetPort(), description.get(), false, "Q\r", 2));
    EXPECT_EQ(listener.waitForMessages(1), std::vector<std::string> { "A\r" }) << "what came before the close counts";
    ASSERT_TRUE(ZwaitFor([&] { return fixture.countLines(closedLine) == 1; }, 5000)) << fixture.allLines();

    bool opened = true;
    EXPECT_EQ(
        client.zgetConnection(ZNetworkTest::deviceAddress, peer.ZgetPort(), description.get(), false, false, opened),
        nullptr)
        << "an inactive connection is handed to nobody";
    ZdeliverNetworkTicks(client);
    EXPECT_EQ(client.ZgetNumConnections(), 0) << "the next tick retires it";

    ASSERT_TRUE(client.ZsendMessage(ZNetworkTest::deviceAddress, peer.ZgetPort(), description.get(), false, "Q\r", 2));
    EXPECT_TRUE(ZwaitFor([&] { return peer.ZgetNumAccepted() == 2; }, 5000));
    EXPECT_TRUE(ZwaitFor([&] { return fixture.countLines(closedLine) == 2; }, 5000)) << "the new one ends the same way";
    client.ZstopClient();
    client.ZremoveListener(&listener);
}

TEST(ZTCPGenericClient, aProtocolThatCannotReceiveIsNamedOnceWhenItsConnectionOpens)
{
    GenericFixture fixture;
    const auto protocols = ZloadEmbeddedGenericProtocols();
    ASSERT_EQ(protocols.count(2000004), 1u);
    ZTestTCPPeer peer(sendAfterOneByte(std::string(48, 'f')));
    ASSERT_TRUE(peer.ZisListening());
    GenericRecorder listener;
    ZTCPGenericClient client;
    client.ZaddListener(&listener);
    client.ZstartClient();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(client.ZsendMessage(ZNetworkTest::deviceAddress, peer.ZgetPort(), protocols.at(2000004).get(),
                                        false, "?", 1));
    EXPECT_TRUE(listener.waitForMessages(0).empty());
    EXPECT_EQ(fixture.countLines("ZTCPGenericClientConnection->ZTCPGenericClientConnection: Protocol of 10.77.0.2:"
                                 + std::to_string(peer.ZgetPort())
                                 + " has frame type 3, which reads nothing: its 2 incoming message(s) can never be "
                                   "received"),
              1)
        << fixture.allLines();
    client.ZstopClient();
    client.ZremoveListener(&listener);
}

TEST(ZTCPControllerClient, cutsABurstIntoMessagesOfAtMost1024BytesInOrderAndAsksWithoutOpening)
{
    GenericFixture fixture;
    std::string burst;
    for (int i = 0; i < 1500; ++i)
        burst += char('A' + i % 26);
    ZTestTCPPeer peer(sendAfterOneByte(burst));
    ASSERT_TRUE(peer.ZisListening());
    GenericRecorder listener;
    ZTCPControllerClient client;
    client.ZaddListener(&listener);
    client.ZstartClient();

    EXPECT_FALSE(client.ZisConnected(ZNetworkTest::deviceAddress, peer.ZgetPort(), true));
    EXPECT_EQ(client.ZgetNumConnections(), 0);
    EXPECT_EQ(peer.ZgetNumAccepted(), 0);

    bool opened = false;
    ASSERT_TRUE(client.ZsendMessage(ZNetworkTest::deviceAddress, peer.ZgetPort(), true, "?", 1, opened));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(client.ZisConnected(ZNetworkTest::deviceAddress, peer.ZgetPort(), true));
    std::string joined;
    ZwaitFor(
        [&]
        {
            joined.clear();
            for (const auto& delivery : listener.deliveries())
                joined += delivery.bytes;
            return joined.size() >= burst.size();
        },
        5000);
    EXPECT_EQ(joined, burst);
    const auto deliveries = listener.deliveries();
    EXPECT_GE(deliveries.size(), 2u);
    for (const auto& delivery : deliveries)
    {
        EXPECT_LE(delivery.bytes.size(), 1024u);
        EXPECT_EQ(delivery.origin, "0 10.77.0.2:" + std::to_string(peer.ZgetPort()));
    }
    client.ZstopClient();
    client.ZremoveListener(&listener);
}

TEST(ZTCPLuaClient, keepsAConnectionWithoutIdleTimeOutAndHandsMessagesOnWithItsClientId)
{
    const struct
    {
        int idleTimeoutMs;
        bool enabled;
        int ticksKept; // ticks after the send that keep the connection (-1: all)
    } cases[] { { 0, false, -1 }, { 2000, true, 2 } };
    for (const auto& c : cases)
    {
        GenericFixture fixture;
        ZTestTCPPeer peer(sendAfterOneByte("hello"));
        ASSERT_TRUE(peer.ZisListening());
        GenericRecorder listener;
        ZTCPLuaClient client(ZNetworkTest::deviceAddress, peer.ZgetPort());
        client.ZsetClientId(7);
        EXPECT_EQ(client.ZsetIdleTimeout(c.idleTimeoutMs), c.enabled);
        client.ZaddListener(&listener);
        client.ZstartClient();
        EXPECT_FALSE(client.ZisConnected());

        bool opened = false;
        ASSERT_TRUE(client.ZsendMessage("?", 1, opened));
        EXPECT_TRUE(opened);
        ASSERT_EQ(listener.waitForMessages(1), std::vector<std::string> { "hello" });
        EXPECT_EQ(listener.deliveries().front().origin, "lua 7");

        const int ticks = c.ticksKept < 0 ? 20 : c.ticksKept;
        for (int tick = 1; tick <= ticks; ++tick)
        {
            ZdeliverNetworkTicks(client);
            EXPECT_TRUE(client.ZisConnected()) << c.idleTimeoutMs << " tick " << tick;
        }
        if (c.ticksKept >= 0)
        {
            ZdeliverNetworkTicks(client);
            EXPECT_EQ(client.ZgetNumConnections(), 0) << "retired on the third tick after the send";
        }
        client.ZinactivateAllConnections();
        client.ZstopClient();
        client.ZremoveListener(&listener);
    }
}
