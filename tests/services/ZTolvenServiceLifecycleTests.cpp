#include "ZTolvenServiceTestSupport.h"

#include "app/ZSystemSettings.h"
#include "net/ZTestUDPPeer.h"
#include "net/ZTolvenPathTable.h"
#include "net/ZTolvenStringMessage.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ZTolvenServiceTest;

namespace
{
juce::String hexOfBlock(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), int(block.getSize()), 0);
}

ZTolvenStringMessage& runMessage(ZTolvenStringMessage& message)
{
    message.ZinitializeMessage(ZTolvenMessage::runCommand);
    message.ZaddSegment(ZTolvenMessage::runCommand, juce::String("/Int/SrcMac"), juce::String(ownMac));
    message.ZaddSegment(ZTolvenMessage::runCommand, juce::String("/Int/TcpTest"), juce::String("1"));
    return message;
}
} // namespace

TEST(ZTolvenServiceBroadcasts, aBroadcastToAllInterfacesLeavesEachInterfaceForItsSubnetOnTheWire)
{
    ServiceFixture f;
    ASSERT_TRUE(f.start());
    TolvenSim sim(f.port);
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    ZTolvenStringMessage message;
    runMessage(message);

    ZTempFolder folder;
    const auto pcap = folder.ZgetChildFile("broadcast.pcap").getFullPathName();
    juce::ChildProcess capture;
    ASSERT_TRUE(capture.start(juce::StringArray { "tshark", "-i", "zv1", "-c", "1", "-a", "duration:30", "-f",
                                                  "udp and dst port " + juce::String(f.port), "-w", pcap },
                              0));
    // Until tshark has captured one: it needs a moment before it listens.
    for (int i = 0; i < 200 && capture.isRunning(); ++i)
    {
        EXPECT_TRUE(f.service.zudpSendBroadcastCommandToAllInterfaces(message));
        juce::Thread::sleep(100);
    }
    ASSERT_TRUE(capture.waitForProcessToFinish(30000));

    const auto heard = sim.waitForLine("UDP ");
    EXPECT_EQ(heard.rfind("UDP 10.77.0.1 Run ", 0), 0u) << heard << testing::PrintToString(f.log.lines());
    EXPECT_NE(heard.find(R"([["/Int/SrcMac", "00-AA-BB-CC-DD-01"], ["/Int/TcpTest", "1"]])"), std::string::npos);
    juce::uint32 exitCode = 0;
    const auto fields = ZrunTool(
        { "tshark", "-r", pcap, "-T", "fields", "-e", "ip.src", "-e", "ip.dst", "-e", "udp.dstport" }, exitCode);
    EXPECT_EQ(exitCode, 0u) << fields;
    EXPECT_TRUE(fields.contains("10.77.0.1\t10.77.0.255\t" + juce::String(f.port))) << fields;
}

TEST(ZTolvenServiceBroadcasts, withoutInterfacesABroadcastIsOneSendToTheEmptyHostAndItsFailureIsReported)
{
    ServiceFixture f;
    ASSERT_TRUE(f.start());
    ZSystemSettings::Zget().ZsetNetworkInterfaceAddresses({});
    ZTolvenStringMessage message;
    EXPECT_FALSE(f.service.zudpSendBroadcastCommandToAllInterfaces(runMessage(message)));
    EXPECT_TRUE(f.logHas("ZTolvenService::zudpSendBroadcastCommandToAllInterfaces: *** Error writing UDP message to "
                         "generic interface"))
        << testing::PrintToString(f.log.lines());

    ZTolvenStringMessage empty;
    f.log.clear();
    EXPECT_FALSE(f.service.zudpSendBroadcastCommandToAllInterfaces(empty));
    EXPECT_FALSE(f.service.zudpSendBroadcastCommandtoUniverse(empty));
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> {
                  "ZTolvenService::zudpSendBroadcastCommandToAllInterfaces: empty message. Abort!",
                  "ZTolvenService::zudpSendBroadcastCommandtoUniverse: Error writing UDP message to remote" }));
}

TEST(ZTolvenServiceBroadcasts, aUDPTestRequestIsAnsweredByBroadcastAndAnAnswerIsReported)
{
    ServiceFixture f;
    ASSERT_TRUE(f.start());
    TolvenSim sim(f.port);
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();

    ASSERT_TRUE(sim.command(R"({"cmd": "udptest", "device": 0})"));
    const auto heard = sim.waitForLine("UDP 10.77.0.1 Run ");
    EXPECT_EQ(segmentsText(jsonAfterWords(heard, 4)),
              R"([["/Int/SrcMac", "00-AA-BB-CC-DD-01"], ["/Int/DestMac", ")" + sim.device().mac
                  + R"("], ["/Int/UdpTestResp", "1"]])");

    const auto answer =
        tolvenFrame(ZTolvenMessage::runCommand,
                    { { "/Int/SrcMac", sim.device().mac }, { "/Int/DestMac", ownMac }, { "/Int/UdpTestResp", "1" } });
    ASSERT_TRUE(sim.command(R"({"cmd": "udp", "hex": ")" + hexOfBlock(answer).toStdString() + R"("})"));
    ASSERT_TRUE(f.listener.waitFor("udptest "));
    EXPECT_EQ(f.listener.events(), std::vector<std::string> { "udptest " + idText(sim.device().deviceId) });
}

TEST(ZTolvenServiceLifecycle, aPortHeldElsewhereFailsTheStartButRequestsStillWork)
{
    ServiceFixture f;
    const ZTestUDPPeer holder("0.0.0.0", f.port); // without SO_REUSEADDR
    ASSERT_TRUE(holder.ZisBound());
    f.service.ZstartTCPClients();
    juce::Array<int> failed { 1, 2 };
    EXPECT_FALSE(f.service.ZstartService(f.own.get(), failed));
    EXPECT_EQ(failed, juce::Array<int> { f.port });
    EXPECT_EQ(f.service.ZgetBoundUDPPort(), -1);

    TolvenSim sim(f.port);
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    ASSERT_TRUE(sim.command(R"({"cmd": "set", "values": {"/Dev/Mute": "8"}})"));
    ASSERT_TRUE(sim.sync()); // the request goes to another of the simulator's threads
    int value = 0;
    EXPECT_TRUE(f.service.ZsendDSPRead(sim.identityFor().get(), "/Dev/Mute",
                                       ZTolvenPathTable::ZgetPathKey("/Dev/Mute", 9), value));
    EXPECT_EQ(value, 8);
}

TEST(ZTolvenServiceLifecycle, aSecondStartRebuildsTheIdentityRequestAndTheThreadStopsPromptly)
{
    ServiceFixture f;
    EXPECT_EQ(f.service.ZgetOwnMacText(), "");
    EXPECT_TRUE(f.service.ZstopTCPClients()); // never started
    ASSERT_TRUE(f.startServerOnly());
    const auto first = f.service.ZgetDeviceInfoRequest();
    const char requestBytes[] = "\x1b"
                                "DevInfo /Int/SrcMac:00-AA-BB-CC-DD-01\0;/Int/DestMac:00-00-00-00-00-00\0\r";
    const std::string request(requestBytes, sizeof(requestBytes) - 1);
    EXPECT_EQ(std::string(static_cast<const char*>(first.getData()), first.getSize()), request);

    ZQuarvineDeviceID::Ptr other(new ZQuarvineDeviceID());
    const std::uint8_t mac[6] { 0x00, 0xaa, 0xbb, 0xcc, 0xdd, 0x7e };
    other->ZsetMacAddress(mac);
    juce::Array<int> failed;
    f.service.ZsetUDPPort(0);
    ASSERT_TRUE(f.service.ZstartService(other.get(), failed));
    EXPECT_EQ(f.service.ZgetOwnMacText(), "00-AA-BB-CC-DD-7E");
    EXPECT_TRUE(f.service.ZgetDeviceInfoRequest().toString().contains("/Int/SrcMac:00-AA-BB-CC-DD-7E"));
    EXPECT_GT(f.service.ZgetBoundUDPPort(), 0);

    ASSERT_TRUE(f.service.ZstartService(nullptr, failed));
    EXPECT_EQ(f.service.ZgetOwnMacText(), "");

    f.service.startThread();
    EXPECT_EQ(f.service.getThreadName(), "Tolven Network Service");
    f.service.ZstopService();
    EXPECT_TRUE(f.service.stopThread(10000));
    EXPECT_TRUE(f.service.ZstopTCPClients());
    EXPECT_EQ(ZTolvenService::defaultUDPPort, 19153);
}

TEST(ZTolvenServiceLifecycle, aStopDoesNotWaitForDevicesThatNeverAnswerTheirIdentityRequests)
{
    // The program's own reply wait: a stop that waited for the device would take it.
    auto timing = ZNetworkTest::ZshortTiming();
    timing.replyWaitMs = ZNetworkTiming().replyWaitMs;
    ServiceFixture f(timing);
    ASSERT_TRUE(f.start());
    f.service.startThread();
    TolvenSim sim(f.port, 2);
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    ASSERT_TRUE(sim.command(R"({"cmd": "set", "device": "all", "answer": false})"));
    ASSERT_TRUE(sim.sync());

    // Device 0's heartbeat asks for its identity on the server's delivery, which the stop waits
    // for; a caller on another thread asks device 1.
    ASSERT_TRUE(sim.command(R"({"cmd": "heartbeat", "device": 0})"));
    ASSERT_FALSE(sim.waitForLine("FRAME 0 ctrl DevInfo").empty());
    std::atomic<std::int64_t> callerEndedAt { 0 };
    std::atomic<bool> callerResult { true };
    std::thread caller(
        [&]
        {
            callerResult = f.service.ZsendDeviceInfoRequest(sim.identityFor(1).get());
            callerEndedAt = ZmonotonicMilliseconds();
        });
    ASSERT_FALSE(sim.waitForLine("FRAME 1 ctrl DevInfo").empty());

    const auto stopAt = ZmonotonicMilliseconds();
    f.service.ZstopService();
    const auto stopMs = ZmonotonicMilliseconds() - stopAt;
    caller.join();
    EXPECT_LT(stopMs, timing.threadStopLimitMs);
    EXPECT_TRUE(f.listener.waitFor("infoFailed ", 1, 0)) << "the delivery ended before the stop returned";
    EXPECT_FALSE(callerResult.load());
    EXPECT_LT(callerEndedAt.load() - stopAt, 1000);
    EXPECT_TRUE(f.service.stopThread(timing.threadStopLimitMs));
}

TEST(ZTolvenServiceLifecycle, theProcessServiceIsMadeOnceAndGoneAfterShutdown)
{
    auto* service = ZTolvenService::ZgetInstance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ZTolvenService::ZgetInstance(), service);
    EXPECT_FALSE(service->readCurrentDSPValues.load());
    ZTolvenService::ZshutdownInstance();
    EXPECT_EQ(ZTolvenService::ZgetInstance(), nullptr);
    ZTolvenService::ZallowRestart();
    EXPECT_NE(ZTolvenService::ZgetInstance(), nullptr);
    ZTolvenService::ZshutdownInstance();
    ZTolvenService::ZallowRestart();
}

TEST(ZTolvenServiceLifecycle, listenersComeAndGoWhileHeartbeatsAreDeliveredAndARemovedOneIsNeverCalledAgain)
{
    // Registration happens while the UDP server already delivers: the lists must stay whole, and a
    // listener must be safe to delete once its removal returned.
    ServiceFixture f;
    f.listener.record = false;
    f.listener.requestDeviceInfo = false;
    ASSERT_TRUE(f.startServerOnly());
    struct Guarded final : ZTolvenDeviceServiceListener
    {
        void ZDeviceHeartBeatReceived(juce::uint64, bool&, bool&, bool&) override { check(); }
        void ZDeviceDiscovered(juce::uint64, const juce::String&, const juce::String&, const juce::String&,
                               const juce::String&, bool) override
        {
            check();
        }
        void ZDeviceInfoRequestFailed(juce::uint64, const juce::String&, const juce::String&, const juce::String&,
                                      bool) override
        {
            check();
        }
        void ZDeviceStatusReceived(juce::uint64, int) override { check(); }
        void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override { check(); }
        void ZDeviceInfoReceived(juce::uint64, const ZTolvenDeviceID::Ptr&, bool, bool) override { check(); }
        void ZDeviceUdpTestResponse(juce::uint64) override { check(); }
        void ZDeviceUpdateReceived(juce::uint64) override { check(); }
        void check()
        {
            calls++;
            if (removed.load())
                lateCalls++;
        }
        std::atomic<bool> removed { false };
        std::atomic<int> calls { 0 }, lateCalls { 0 };
    };
    const auto frame = tolvenFrame(ZTolvenMessage::heartBeatCommand,
                                   { { "/Int/SrcMac", "00-1B-2C-40-00-00" },
                                     { "/Int/DestMac", "00-00-00-00-00-00" },
                                     { "/Sys/Ip", "10.77.0.2" },
                                     { "/Sys/CtrlPort", "19150" },
                                     { "/Sys/Status", "1" } });
    std::atomic<bool> stop { false };
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back(
            [&]
            {
                while (! stop.load())
                {
                    bool flag = false;
                    f.service.ZudpMessageHandler(frame, int(frame.getSize()), flag, "10.77.0.2", 19153);
                }
            });
    int totalCalls = 0, lateCalls = 0;
    for (int round = 0; round < 400; ++round)
    {
        auto guarded = std::make_unique<Guarded>();
        f.service.ZaddDeviceServiceListener(guarded.get());
        juce::Thread::sleep(1);
        f.service.ZremoveDeviceServiceListener(guarded.get());
        guarded->removed = true;
        totalCalls += guarded->calls.load();
        lateCalls += guarded->lateCalls.load();
    }
    stop = true;
    for (auto& sender : senders)
        sender.join();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_GT(totalCalls, 0);
}
