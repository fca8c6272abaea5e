#include "net/ZUDPClient.h"
#include "net/ZUDPClientConnection.h"

#include "ZNetworkTestSupport.h"
#include "ZTestUDPPeer.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Record = ZTraceCapture::Record;
using ZNetworkTest::deviceAddress;
using ZNetworkTest::programAddress;

/** A running client with ticks by hand and short timings, a device-side peer, and the log and
    capture read back. */
struct UDPClientFixture
{
    ZScopedNetworkTiming timing { ZNetworkTest::ZshortTiming() };
    ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    ZTraceCapture capture;
    ZTestUDPPeer peer;
    ZUDPClient client;

    UDPClientFixture()
    {
        ZsetLogThreshold(ZLOG_WARNING);
        client.ZstartClient();
    }
    ~UDPClientFixture() { client.ZstopClient(); }

    bool send(const std::string& bytes)
    {
        return client.ZsendMessage(deviceAddress, peer.ZgetPort(), bytes.data(), int(bytes.size()));
    }
};
} // namespace

TEST(ZUDPClient, keysNameHostLocalAddressPortAndLocalPort)
{
    EXPECT_EQ(ZUDPClient::ZmakeKey("10.77.0.2", "", 19153, 0), "10.77.0.2::19153:0");
    EXPECT_EQ(ZUDPClient::ZmakeKey("10.77.0.255", "10.77.0.1", 1500, 1500), "10.77.0.255:10.77.0.1:1500:1500");
}

TEST(ZUDPClient, threadsSendingOneWayShareOneSocket)
{
    UDPClientFixture fixture;
    constexpr int perThread = 50;
    std::vector<std::thread> senders;
    std::atomic<int> failures { 0 };
    for (int t = 0; t < 2; ++t)
        senders.emplace_back(
            [&, t]
            {
                for (int i = 0; i < perThread; ++i)
                    if (! fixture.send("thread " + std::to_string(t)))
                        ++failures;
            });
    for (auto& s : senders)
        s.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 1);
    int sourcePort = -1, received = 0;
    while (auto d = fixture.peer.ZreceiveOne(500))
    {
        if (sourcePort == -1)
            sourcePort = d->sourcePort;
        EXPECT_EQ(d->sourcePort, sourcePort);
        ++received;
    }
    EXPECT_EQ(received, 2 * perThread);
    EXPECT_TRUE(fixture.log.lines().empty());
}

TEST(ZUDPClient, oneHostThroughTwoLocalAddressesUsesTwoSockets)
{
    UDPClientFixture fixture;
    for (const char* local : { programAddress, deviceAddress })
        EXPECT_TRUE(fixture.client.ZsendMessageToInterface(deviceAddress, local, fixture.peer.ZgetPort(), "hi", 2));
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 2);
    std::vector<std::string> sources;
    while (auto d = fixture.peer.ZreceiveOne(500))
        sources.push_back(d->sourceAddress);
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources, (std::vector<std::string> { programAddress, deviceAddress }));
}

TEST(ZUDPClient, aConnectionUnusedForThreeTicksGoesAndTheNextSendBindsAnew)
{
    UDPClientFixture fixture;
    ASSERT_TRUE(fixture.send("one"));
    auto* connection = fixture.client.zgetConnection(deviceAddress, "", fixture.peer.ZgetPort(), 0);
    ASSERT_NE(connection, nullptr);
    const int firstPort = connection->ZgetBoundPort();
    fixture.client.ZreleaseConnection(connection);

    ZdeliverNetworkTicks(fixture.client, 2);
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 1);
    ZdeliverNetworkTicks(fixture.client, 1);
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 0);

    ASSERT_TRUE(fixture.send("two"));
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 1);
    const auto first = fixture.peer.ZreceiveOne();
    const auto second = fixture.peer.ZreceiveOne();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->sourcePort, firstPort);
    EXPECT_EQ(second->bytes, "two");
    EXPECT_TRUE(fixture.log.lines().empty());
}

TEST(ZUDPClient, aFailedBindIsLoggedOnceAndTriedAgainAfterTheNextTick)
{
    const std::string bindLine = "ZUDPClientConnection::ZUDPClientConnection: Error binding to local port : ";
    const std::string failedLine = "ZUDPClient->ZsendMessageToInterface: Failed to get connection! Aborted!";
    // An address that is not on the machine (only bound to, never sent to).
    const char* absentAddress = "10.77.0.9";

    UDPClientFixture fixture;
    const auto port = std::to_string(fixture.peer.ZgetPort());
    const auto attempt = [&]
    { return fixture.client.ZsendMessageToInterface(deviceAddress, absentAddress, fixture.peer.ZgetPort(), "x", 1); };

    EXPECT_FALSE(attempt());
    EXPECT_FALSE(attempt()); // the failed connection stays until the tick: no second bind
    EXPECT_EQ(fixture.log.lines(), (std::vector<std::string> { bindLine + port, failedLine, failedLine }));

    fixture.log.clear();
    ZdeliverNetworkTicks(fixture.client, 1);
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 0);
    EXPECT_FALSE(attempt());
    EXPECT_EQ(fixture.log.lines(), (std::vector<std::string> { bindLine + port, failedLine }));
}

TEST(ZUDPClient, aLocalPortHeldByAnotherSocketFailsTheBind)
{
    UDPClientFixture fixture;
    ZTestUDPPeer holder(programAddress);
    ASSERT_TRUE(holder.ZisBound());
    EXPECT_FALSE(fixture.client.ZsendMessage(deviceAddress, fixture.peer.ZgetPort(), holder.ZgetPort(), "x", 1));
    EXPECT_EQ(fixture.log.lines(),
              (std::vector<std::string> { "ZUDPClientConnection::ZUDPClientConnection: Error binding to local port : "
                                              + std::to_string(fixture.peer.ZgetPort()),
                                          "ZUDPClient->ZsendMessage: Failed to get connection! Aborted!" }));
}

TEST(ZUDPClient, stopWaitsForASendInFlightAndThenRefuses)
{
    UDPClientFixture fixture;
    auto* connection = fixture.client.zgetConnection(deviceAddress, "", fixture.peer.ZgetPort(), 0);
    ASSERT_NE(connection, nullptr);

    std::atomic<bool> stopped { false };
    std::thread stopper(
        [&]
        {
            fixture.client.ZstopClient();
            stopped = true;
        });
    ASSERT_TRUE(ZwaitFor([&] { return ! fixture.client.ZisRunning(); }));
    juce::Thread::sleep(100);
    EXPECT_FALSE(stopped.load());
    // The connection a sender holds is still open for its send.
    EXPECT_TRUE(connection->ZsendMessage("late", 4));
    fixture.client.ZreleaseConnection(connection);
    stopper.join();

    EXPECT_TRUE(stopped.load());
    EXPECT_EQ(fixture.client.ZgetNumConnections(), 0);
    EXPECT_EQ(fixture.peer.ZreceiveOne()->bytes, "late");
    EXPECT_FALSE(fixture.send("after"));
    EXPECT_EQ(fixture.log.lines(),
              (std::vector<std::string> { "ZUDPClient->zgetConnection: UDP client service NOT running or exiting!",
                                          "ZUDPClient->ZsendMessage: Failed to get connection! Aborted!" }));
}

TEST(ZUDPClient, sizesFromZeroToTheLargestDatagramAreSentAndTracedOneMoreIsRefused)
{
    UDPClientFixture fixture;
    for (const size_t size : { size_t(0), size_t(2048) })
    {
        EXPECT_TRUE(fixture.send(std::string(size, 'z'))) << size;
        const auto d = fixture.peer.ZreceiveOne();
        ASSERT_TRUE(d.has_value()) << size;
        EXPECT_EQ(d->bytes.size(), size);
    }
    EXPECT_FALSE(fixture.send(std::string(2049, 'z')));
    EXPECT_EQ(fixture.log.lines(),
              std::vector<std::string> {
                  "ZUDPClientConnection->ZsendMessage: Message size \"2049\" exceed system maximum of \"2048\"" });
    const int port = fixture.peer.ZgetPort();
    EXPECT_EQ(fixture.capture.records(),
              (std::vector<Record> { { "Send", deviceAddress, port, 0 }, { "Send", deviceAddress, port, 2048 } }));
}

TEST(ZUDPClient, aBroadcastThroughAnInterfaceLeavesFromItsAddressOnTheWire)
{
    UDPClientFixture fixture;
    ZTestUDPPeer listener("0.0.0.0");
    ASSERT_TRUE(listener.ZisBound());
    const auto port = std::to_string(listener.ZgetPort());
    const char* broadcast = "10.77.0.255";

    ZTempFolder folder;
    const auto pcap = folder.ZgetChildFile("broadcast.pcap").getFullPathName();
    juce::ChildProcess capture;
    ASSERT_TRUE(capture.start(juce::StringArray { "tshark", "-i", "zv1", "-c", "1", "-a", "duration:30", "-f",
                                                  "udp and dst port " + juce::String(port), "-w", pcap },
                              0));
    // Until tshark has captured one: it needs a moment before it listens.
    bool heard = false;
    for (int i = 0; i < 200 && capture.isRunning(); ++i)
    {
        EXPECT_TRUE(fixture.client.ZsendMessageToInterface(broadcast, programAddress, listener.ZgetPort(), "bc", 2));
        if (auto d = listener.ZreceiveOne(100))
        {
            heard = true;
            EXPECT_EQ(d->sourceAddress, programAddress);
            EXPECT_EQ(d->bytes, "bc");
        }
        juce::Thread::sleep(100);
    }
    ASSERT_TRUE(capture.waitForProcessToFinish(30000));
    EXPECT_TRUE(heard);

    juce::uint32 exitCode = 0;
    const auto fields = ZrunTool(
        { "tshark", "-r", pcap, "-T", "fields", "-e", "ip.src", "-e", "ip.dst", "-e", "udp.dstport" }, exitCode);
    EXPECT_EQ(exitCode, 0u) << fields;
    EXPECT_TRUE(fields.contains("10.77.0.1\t10.77.0.255\t" + juce::String(port))) << fields;
}
