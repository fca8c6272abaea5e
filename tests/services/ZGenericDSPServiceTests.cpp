#include "ZGenericDSPServiceLoad.h"
#include "ZGenericDSPServiceTestSupport.h"

#include "net/ZGenericTestProtocols.h"
#include "net/ZGenericTestSupport.h"
#include "net/ZNetworkTimerManager.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTCPGenericClient.h"
#include "net/ZTestTCPPeer.h"
#include "net/ZTestUDPPeer.h"
#include "net/ZUDPProcessor.h"
#include "net/ZUDPServer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace
{
using namespace ZGenericDSPTest;
using ServiceClock = std::chrono::steady_clock;
const juce::String serviceDevice = ZNetworkTest::deviceAddress;

std::string tcpProtocolAttributes(int port, const std::string& more = {})
{
    return "REMOTE_PORT=\"" + std::to_string(port)
        + "\" TRANSPORT=\"0\" TCP_KEEP=\"FALSE\" FRAME_TYPE=\"2\" STOP_BYTES=\"0d\" PROCESS_MESSAGE_ID_LIST=\"10 11\" "
        + more;
}

std::string udpProtocolAttributes(int remotePort, const std::string& more,
                                  const std::string& framing = R"(FRAME_TYPE="2" STOP_BYTES="0d")")
{
    return "REMOTE_PORT=\"" + std::to_string(remotePort) + "\" TRANSPORT=\"1\" PROCESS_MESSAGE_ID_LIST=\"10 11\" "
        + framing + " " + more;
}

const std::string startWithHello = R"(<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID="1"/></TCP_START_MESSAGE>)";

/** Short network timings with the service's tick as given, hand ticks, the log read back. */
struct ServiceFixture : GenericFixture
{
    static ZNetworkTiming withServiceTick(int tickMs)
    {
        auto t = ZgetNetworkTiming();
        t.genericServiceTickMs = tickMs;
        return t;
    }

    explicit ServiceFixture(int tickMs = 200) : serviceTiming(withServiceTick(tickMs)) {}

    ZScopedNetworkTiming serviceTiming;
};

/** A device that reads lines ended by a carriage return, keeps each with its arrival time and the
    index of its connection, answers the lines it knows, and keeps every connection open until
    the program or the test closes it. */
class LineDevice
{
public:
    struct Line
    {
        std::string text;
        int connection = 0;
        ServiceClock::time_point at;
    };

    explicit LineDevice(std::map<std::string, std::string> replies = {})
        : answers(std::move(replies)), peer([this](ZTestTCPPeer::Connection& c) { serve(c); })
    {
    }
    ~LineDevice() { done = true; }

    int port() const { return peer.ZgetPort(); }
    int accepted() const { return peer.ZgetNumAccepted(); }

    std::vector<Line> lines()
    {
        const std::lock_guard<std::mutex> guard(lock);
        return received;
    }

    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (const auto& line : lines())
            out.push_back(line.text + "@" + std::to_string(line.connection));
        return out;
    }

    bool waitForLines(size_t count, int timeoutMs = 5000)
    {
        return ZwaitFor([&] { return lines().size() >= count; }, timeoutMs);
    }

private:
    void serve(ZTestTCPPeer::Connection& c)
    {
        std::string line;
        while (! done)
        {
            const auto asked = ServiceClock::now();
            const auto byte = c.readExactly(1, 50);
            if (byte.empty())
            {
                // Nothing at once means the program closed the connection: the peer serves one
                // connection at a time, so this one must end for the next to be served.
                if (ServiceClock::now() - asked < std::chrono::milliseconds(40))
                    return;
                continue;
            }
            if (byte != "\r")
            {
                line += byte;
                continue;
            }
            {
                const std::lock_guard<std::mutex> guard(lock);
                received.push_back({ line, c.index, ServiceClock::now() });
            }
            const auto answer = answers.find(line);
            if (answer != answers.end())
                c.send(answer->second);
            line.clear();
        }
    }

    const std::map<std::string, std::string> answers;
    std::atomic<bool> done { false };
    std::mutex lock;
    std::vector<Line> received;
    ZTestTCPPeer peer;
};

long long serviceMillis(ServiceClock::time_point from, ServiceClock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

/** A UDP port nothing holds right now at the address ("": every local address). */
int freeUDPPort(const juce::String& address = serviceDevice)
{
    juce::DatagramSocket socket;
    socket.bindToPort(0, address);
    return socket.getBoundPort();
}

std::unique_ptr<ZDSPGenericParameterID> identityFor(const ZGenericProtocolDescription& description)
{
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    description.ZbuildDefaultKeyParamID(identity.get());
    identity->ZsetIPAddress(serviceDevice);
    return identity;
}
} // namespace

TEST(ZGenericDSPService, registersEachKeyOnceRefusesWhatCannotWorkAndKeepsHalfARegistrationUntilClearing)
{
    ServiceFixture fixture;
    LineDevice device;
    ZTestUDPPeer udpDevice(ZNetworkTest::deviceAddress);
    ASSERT_TRUE(udpDevice.ZisBound());
    ZGenericDSPService service;
    service.ZcreateClients();
    juce::String error;

    // The same TCP description twice: one set of each kind, the start message sent once.
    const auto tcp = protocolOf(tcpProtocolAttributes(device.port()), startWithHello + lineMessages);
    EXPECT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, tcp.get(), nullptr, error));
    EXPECT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, tcp.get(), nullptr, error));
    EXPECT_EQ(service.ZgetNumMessageSets(), 3);
    device.waitForLines(1);
    juce::Thread::sleep(200);
    EXPECT_EQ(device.texts(), std::vector<std::string> { "HELLO@0" });
    EXPECT_TRUE(service.ZisEnabled());

    // Another description for the same address and port is refused.
    const auto other = protocolOf(tcpProtocolAttributes(device.port()), lineMessages);
    EXPECT_FALSE(service.ZregisterGenericProtocolProcessing(serviceDevice, other.get(), nullptr, error));
    EXPECT_EQ(error, ZgetMessageText(236) + serviceDevice);
    EXPECT_EQ(fixture.countLines("ZGenericDSPService::ZregisterGenericProtocolProcessing: *** multiple TCP protocol "
                                 "registered to same IP address:"
                                 + serviceDevice.toStdString() + ":" + std::to_string(device.port())),
              1);

    // A UDP server on a port the system chooses, filed under the port it bound; a second one for
    // the same address and port is refused.
    const auto udp = protocolOf(udpProtocolAttributes(udpDevice.ZgetPort(), R"(NEED_UDP_SERVER="TRUE")"), lineMessages);
    EXPECT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, udp.get(), nullptr, error));
    const int bound = service.ZgetBoundPort(serviceDevice, 0);
    EXPECT_GT(bound, 0);
    EXPECT_TRUE(service.ZhasServerOnPort(bound));
    EXPECT_FALSE(service.ZregisterGenericProtocolProcessing(serviceDevice, udp.get(), nullptr, error));
    EXPECT_EQ(error, ZgetMessageText(239) + serviceDevice + ":0");
    EXPECT_EQ(fixture.countLines("ZGenericDSPService::zstartUDPServer: *** UDP port already used0"), 1);

    // A port another socket holds cannot be bound.
    const auto held = protocolOf(udpProtocolAttributes(udpDevice.ZgetPort(),
                                                       "NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\""
                                                           + std::to_string(udpDevice.ZgetPort()) + "\""),
                                 lineMessages);
    EXPECT_FALSE(service.ZregisterGenericProtocolProcessing(serviceDevice, held.get(), nullptr, error));
    EXPECT_EQ(error, ZgetMessageText(239) + serviceDevice + ":" + juce::String(udpDevice.ZgetPort()));

    // Start messages that cannot be sent fail the registration, but what it built stays.
    const int closedPort = ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::deviceAddress);
    const auto unreachable = protocolOf(tcpProtocolAttributes(closedPort), startWithHello + lineMessages);
    const int setsBefore = service.ZgetNumMessageSets();
    EXPECT_FALSE(service.ZregisterGenericProtocolProcessing(serviceDevice, unreachable.get(), nullptr, error));
    EXPECT_EQ(error, ZgetMessageText(237) + serviceDevice + ":" + juce::String(closedPort) + ZgetMessageText(238));
    EXPECT_EQ(fixture.countLines("ZGenericDSPService->ZregisterGenericProtocolProcessing: Error sending TCP Startup "
                                 "message! Skipping"),
              1);
    EXPECT_EQ(service.ZgetNumMessageSets(), setsBefore + 3);

    EXPECT_TRUE(service.ZclearGenericProtocolProcessing());
    EXPECT_EQ(service.ZgetNumMessageSets(), 0);
    EXPECT_FALSE(service.ZhasServerOnPort(bound));
    EXPECT_EQ(service.ZgetBoundPort(serviceDevice, 0), -1);
    EXPECT_FALSE(service.ZisEnabled());
    // Everything forgotten: the UDP description registers again.
    EXPECT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, udp.get(), nullptr, error));
    service.ZstopService();
}

TEST(ZGenericDSPService, reportsTheFirstMatchingReportOfARegisteredDeviceWithTheSendersAddress)
{
    ServiceFixture fixture;
    LineDevice device(std::map<std::string, std::string> { { "HELLO", "LVL=5\rLVL=7\rPWR=1\r" } });
    ZGenericDSPService service;
    ReportRecorder recorder;
    service.ZaddDSPServiceListener(&recorder);
    service.ZcreateClients();
    juce::String error;
    const auto tcp = protocolOf(tcpProtocolAttributes(device.port()), startWithHello + lineMessages);
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, tcp.get(), nullptr, error));

    // LVL= also matches the LV report listed after it: only the first counts.
    ASSERT_TRUE(recorder.waitForReports(2));
    juce::Thread::sleep(200);
    EXPECT_EQ(recorder.texts(), (std::vector<std::string> { "10.77.0.2 LVL 5", "10.77.0.2 LVL 7" }));
    EXPECT_TRUE(recorder.all().front().create);

    // The same bytes from an address without registration, or on another port, go nowhere.
    service.ZgenericMessageHandler(0, "10.77.0.1", device.port(), "LVL=6\r", 6);
    service.ZgenericMessageHandler(0, serviceDevice, device.port() + 1, "LVL=6\r", 6);
    service.ZgenericMessageHandler(1, serviceDevice, device.port(), "LVL=6\r", 6);
    EXPECT_EQ(recorder.texts().size(), 2u);

    service.ZstopService();
    service.ZremoveDSPServiceListener(&recorder);
}

TEST(ZGenericDSPService, dropsAMessageWhileTheLastIsHandledAndDeletesABusySetOnlyWhenAPurgeFindsItFree)
{
    ServiceFixture fixture;
    LineDevice device;
    ZGenericDSPService service;
    ReportRecorder recorder;
    service.ZaddDSPServiceListener(&recorder);
    service.ZcreateClients();
    juce::String error;
    const auto tcp = protocolOf(tcpProtocolAttributes(device.port()), lineMessages);
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, tcp.get(), nullptr, error));
    ASSERT_EQ(service.ZgetNumMessageSets(), 3);

    recorder.hold();
    std::thread first([&] { service.ZgenericMessageHandler(0, serviceDevice, device.port(), "LVL=1\r", 6); });
    ASSERT_TRUE(recorder.waitForReports(1));
    service.ZgenericMessageHandler(0, serviceDevice, device.port(), "LVL=2\r", 6);

    EXPECT_TRUE(service.ZclearGenericProtocolProcessing());
    EXPECT_EQ(service.ZgetNumMessageSets(), 1) << "the busy incoming set waits for a later purge";
    service.zpurgeRetiredSets();
    EXPECT_EQ(service.ZgetNumMessageSets(), 1);

    recorder.release();
    first.join();
    service.zpurgeRetiredSets();
    EXPECT_EQ(service.ZgetNumMessageSets(), 0);
    EXPECT_EQ(recorder.texts(), std::vector<std::string> { "10.77.0.2 LVL 1" });
    service.ZstopService();
    service.ZremoveDSPServiceListener(&recorder);
}

TEST(ZGenericDSPService, decodesLegacyMessagesOfItsDeviceAndTakesTheDeviceKeyFromTheSender)
{
    ServiceFixture fixture;
    ZTestUDPPeer device(ZNetworkTest::deviceAddress);
    ZTestUDPPeer stranger(ZNetworkTest::programAddress);
    ASSERT_TRUE(device.ZisBound());
    ASSERT_TRUE(stranger.ZisBound());
    ZGenericDSPService service;
    ReportRecorder recorder;
    service.ZaddDSPServiceListener(&recorder);
    service.ZcreateClients();
    const auto legacy =
        protocolOf(udpProtocolAttributes(device.ZgetPort(), R"(NEED_UDP_SERVER="TRUE" ZP_SPECIAL_HANDLE="TRUE")",
                                         R"(FRAME_TYPE="4")"),
                   lineMessages);
    juce::String error;
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, legacy.get(), nullptr, error));
    const int bound = service.ZgetBoundPort(serviceDevice, 0);
    ASSERT_GT(bound, 0);

    const std::string oneThenReport { 1, 0, 0, 16, 33, 31 };
    ASSERT_TRUE(stranger.ZsendTo(ZNetworkTest::deviceAddress, bound, oneThenReport));
    ASSERT_TRUE(device.ZsendTo(ZNetworkTest::deviceAddress, bound, oneThenReport));
    ASSERT_TRUE(recorder.waitForReports(1));
    juce::Thread::sleep(200);
    EXPECT_EQ(recorder.texts(), std::vector<std::string> { "10.77.0.2 NONE 1" })
        << "the stranger's datagram is dropped";
    service.ZstopService();
    service.ZremoveDSPServiceListener(&recorder);
}

TEST(ZGenericDSPService, sendsPeriodicMessagesOnTheTickWithTheirGaps)
{
    ServiceFixture fixture;
    LineDevice device;
    ZGenericDSPService service;
    service.ZstartService();
    juce::String error;
    const auto tcp = protocolOf(tcpProtocolAttributes(device.port()),
                                std::string(R"(<TCP_PERIODIC_MESSAGE>
            <OUT_MESSAGE MESSAGE_ID="2" PERIODIC_TIME="1000" MSG_START_OFFSET="400" MSG_SEND_GAP="150"/>
            <OUT_MESSAGE MESSAGE_ID="3" PERIODIC_TIME="1000" MSG_START_OFFSET="400"/></TCP_PERIODIC_MESSAGE>)")
                                    + lineMessages);
    const auto registered = ServiceClock::now();
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, tcp.get(), nullptr, error));
    ASSERT_TRUE(device.waitForLines(4, 5000));
    const auto lines = device.lines();
    service.ZstopService();

    ASSERT_EQ(lines[0].text, "LVL?");
    ASSERT_EQ(lines[1].text, "MUTE?");
    ASSERT_EQ(lines[2].text, "LVL?");
    // The offset is counted in 200 ms ticks: the first goes out on the second tick.
    EXPECT_GE(serviceMillis(registered, lines[0].at), 200);
    EXPECT_LE(serviceMillis(registered, lines[0].at), 1200);
    // Arrival times: a loaded machine may take the first line late and the second on time, so the
    // gap is checked with room; no gap at all arrives within a few milliseconds.
    EXPECT_GE(serviceMillis(lines[0].at, lines[1].at), 100) << "the gap after the first message of the set";
    EXPECT_GE(serviceMillis(lines[0].at, lines[2].at), 800);
    EXPECT_LE(serviceMillis(lines[0].at, lines[2].at), 1600);
}

TEST(ZGenericDSPService, sendsNoPeriodicMessageWhileNoRegistrationHasSucceeded)
{
    ServiceFixture fixture(20);
    LineDevice device;
    ZGenericDSPService service;
    service.ZstartService();
    juce::String error;
    const std::string periodic =
        R"(<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="2" PERIODIC_TIME="200"/></TCP_PERIODIC_MESSAGE>)";
    // Its start message fails, so its sets stay behind with periodic sending off.
    const int closedPort = ZTestTCPPeer::ZfindClosedPort(ZNetworkTest::deviceAddress);
    const auto unreachable = protocolOf(tcpProtocolAttributes(closedPort), startWithHello + periodic + lineMessages);
    ASSERT_FALSE(service.ZregisterGenericProtocolProcessing(serviceDevice, unreachable.get(), nullptr, error));
    EXPECT_FALSE(service.ZisEnabled());
    const std::string periodicRefused = "ZTCPGenericClient->ZsendMessage: Failed to get connection! Aborted!";
    juce::Thread::sleep(400);
    EXPECT_EQ(fixture.countLines(periodicRefused), 0);

    // A registration that works turns periodic sending on, for the sets left behind too.
    const auto reachable = protocolOf(tcpProtocolAttributes(device.port()), periodic + lineMessages);
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, reachable.get(), nullptr, error));
    EXPECT_TRUE(device.waitForLines(1));
    EXPECT_TRUE(ZwaitFor([&] { return fixture.countLines(periodicRefused) > 0; }, 5000));
    service.ZstopService();
}

TEST(ZGenericDSPService, sleepsWhileNoRegistrationHasPeriodicMessagesAndTicksOnceOneHas)
{
    ServiceFixture fixture(20);
    LineDevice device;
    ZGenericDSPService service;
    service.ZstartService();
    const auto wakeUpsOver = [](int ms)
    {
        const auto before = ZthreadWakeUps(ZGenericDSPService::threadName);
        juce::Thread::sleep(ms);
        return ZthreadWakeUps(ZGenericDSPService::threadName) - before;
    };
    // A tick of 20 ms would wake the thread about 50 times a second.
    EXPECT_LE(wakeUpsOver(1000), 2) << "started without registrations";

    juce::String error;
    const auto quiet = protocolOf(tcpProtocolAttributes(device.port()), lineMessages);
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, quiet.get(), nullptr, error));
    EXPECT_LE(wakeUpsOver(1000), 2) << "a registration without periodic messages";

    LineDevice polledDevice;
    const auto periodic = protocolOf(
        tcpProtocolAttributes(polledDevice.port()),
        std::string(R"(<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="2" PERIODIC_TIME="200"/></TCP_PERIODIC_MESSAGE>)")
            + lineMessages);
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, periodic.get(), nullptr, error)) << error;
    EXPECT_TRUE(polledDevice.waitForLines(2, 5000)) << "the periodic message goes out on the tick";

    service.ZclearGenericProtocolProcessing();
    ASSERT_TRUE(ZwaitFor([&] { return service.ZgetNumMessageSets() == 0; }, 5000));
    EXPECT_LE(wakeUpsOver(1000), 2) << "after the clearing";
    service.ZstopService();
}

TEST(ZGenericDSPService, aSetBeingSentWhenTheProcessingIsClearedGoesAsSoonAsItsSendEnds)
{
    ServiceFixture fixture(20);
    LineDevice device;
    ZGenericDSPService service;
    service.ZstartService();
    juce::String error;
    const auto tcp = protocolOf(tcpProtocolAttributes(device.port()),
                                std::string(R"(<TCP_PERIODIC_MESSAGE>
            <OUT_MESSAGE MESSAGE_ID="2" PERIODIC_TIME="200" MSG_SEND_GAP="1500"/>
            <OUT_MESSAGE MESSAGE_ID="3" PERIODIC_TIME="200"/></TCP_PERIODIC_MESSAGE>)")
                                    + lineMessages);
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, tcp.get(), nullptr, error)) << error;
    // The first message is out: the set is busy with its gap before the second.
    ASSERT_TRUE(device.waitForLines(1, 5000));
    service.ZclearGenericProtocolProcessing();
    // Not left to the purge a minute later.
    EXPECT_TRUE(ZwaitFor([&] { return service.ZgetNumMessageSets() == 0; }, 3000));
    service.ZstopService();
}

TEST(ZGenericDSPService, sendsUDPCommandsFromTheBoundServerPortOrTheConfiguredLocalPort)
{
    ServiceFixture fixture;
    ZTestUDPPeer udpDevice(ZNetworkTest::deviceAddress);
    ASSERT_TRUE(udpDevice.ZisBound());
    ZGenericDSPService service;
    service.ZcreateClients();
    juce::String error;

    const auto withServer =
        protocolOf(udpProtocolAttributes(udpDevice.ZgetPort(), R"(NEED_UDP_SERVER="TRUE")"), lineMessages);
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, withServer.get(), nullptr, error));
    const auto identity = identityFor(*withServer);
    ASSERT_TRUE(service.ZsendDSPUDPCommand(withServer.get(), withServer->ZfindMessageDescription(4), identity.get(),
                                           nullptr, 42));
    auto got = udpDevice.ZreceiveOne();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->bytes, "SET=42\r");
    EXPECT_EQ(got->sourcePort, service.ZgetBoundPort(serviceDevice, 0)) << "sent from the server's own socket";

    const int localPort = freeUDPPort();
    const auto withLocalPort =
        protocolOf(udpProtocolAttributes(udpDevice.ZgetPort(), "LOCAL_UDP_PORT=\"" + std::to_string(localPort) + "\""),
                   lineMessages);
    ASSERT_TRUE(service.ZsendDSPUDPCommand(withLocalPort.get(), withLocalPort->ZfindMessageDescription(4),
                                           identity.get(), nullptr, 7));
    got = udpDevice.ZreceiveOne();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->bytes, "SET=7\r");
    EXPECT_EQ(got->sourcePort, localPort);

    EXPECT_FALSE(service.ZsendDSPUDPCommand(withLocalPort.get(), withLocalPort->ZfindMessageDescription(4), nullptr,
                                            nullptr, 7));
    EXPECT_EQ(fixture.countLines(
                  "ZGenericDSPService->ZsendDSPUDPCommand: Error sending DSP command. Null param ID Send Aborted!"),
              1);
    service.ZstopService();
}

TEST(ZGenericDSPService, tcpCommandsNeedARegistrationAndReportOnlyWhatAMatchingReplyCarries)
{
    ServiceFixture fixture;
    LineDevice device(
        std::map<std::string, std::string> { { "LVL?", "LVL=9\r" }, { "MUTE?", "NOPE\r" }, { "SET=1", "OK\r" } });
    ZGenericDSPService service;
    ReportRecorder recorder;
    service.ZaddDSPServiceListener(&recorder);
    service.ZcreateClients();
    const auto tcp = protocolOf(tcpProtocolAttributes(device.port()), startWithHello + lineMessages);
    const auto identity = identityFor(*tcp);
    const auto* levelQuery = tcp->ZfindMessageDescription(2);
    const auto* levelReport = tcp->ZfindMessageDescription(10);

    EXPECT_FALSE(service.ZsendDSPTCPCommand(tcp.get(), levelQuery, levelReport, identity.get(), nullptr, {}));
    EXPECT_EQ(fixture.countLines("ZGenericDSPService->ZsendDSPTCPCommand: Protocol not registered yet, skipping TCP "
                                 "out message!"),
              1);
    EXPECT_EQ(device.accepted(), 0);

    juce::String error;
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, tcp.get(), nullptr, error));
    const struct
    {
        const char* what;
        int out;
        int reply; // 0: none
        juce::var value;
        bool result;
        std::vector<std::string> reports;
    } cases[] {
        { "a matching reply reports its value", 2, 10, {}, true, { "10.77.0.2 LVL 9" } },
        { "a reply that does not match", 3, 10, {}, false, {} },
        { "a matching reply without a value", 4, 12, 1, true, {} },
        { "no reply awaited", 4, 0, 2, true, {} },
    };
    for (const auto& c : cases)
    {
        const auto before = recorder.texts().size();
        EXPECT_EQ(service.ZsendDSPTCPCommand(tcp.get(), tcp->ZfindMessageDescription(c.out),
                                             c.reply == 0 ? nullptr : tcp->ZfindMessageDescription(c.reply),
                                             identity.get(), nullptr, c.value),
                  c.result)
            << c.what;
        const auto texts = recorder.texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + long(before), texts.end()), c.reports) << c.what;
    }
    EXPECT_EQ(fixture.countLines("ZGenericDSPService->ZsendDSPTCPCommand: Error reading back message. Aborted!"), 1);
    juce::String key;
    identity->ZgetKeyStringValue(0, key);
    EXPECT_EQ(key, "NONE") << "the reply is read into a copy";

    // Once the idle time-out retired the connection, the next command opens one with the start
    // messages first.
    ASSERT_TRUE(device.waitForLines(5));
    for (int tick = 0; tick < 3; ++tick)
        ZdeliverNetworkTicks(*service.ZgetTCPClient());
    EXPECT_EQ(service.ZgetTCPClient()->ZgetNumConnections(), 0);
    EXPECT_TRUE(service.ZsendDSPTCPCommand(tcp.get(), levelQuery, levelReport, identity.get(), nullptr, {}));
    ASSERT_TRUE(device.waitForLines(7));
    EXPECT_EQ(device.texts(),
              (std::vector<std::string> { "HELLO@0", "LVL?@0", "MUTE?@0", "SET=1@0", "SET=2@0", "HELLO@1", "LVL?@1" }))
        << "what the device saw, with the connection it came on";
    service.ZstopService();
    service.ZremoveDSPServiceListener(&recorder);
}

TEST(ZGenericDSPService, anEmbeddedProtocolDrivesADeviceEndToEnd)
{
    ServiceFixture fixture;
    const auto protocols = ZloadEmbeddedGenericProtocols();
    ASSERT_EQ(protocols.count(2000000), 1u);
    const auto& projector = *protocols.at(2000000);
    std::atomic<int> queries { 0 };
    ZTestTCPPeer peer(
        [&](ZTestTCPPeer::Connection& c)
        {
            // Its periodic power query comes 2 s after the registration; the answer is a report.
            if (c.readExactly(6, 8000) == "*PWR?\r")
            {
                ++queries;
                c.send("PWR=ON\r");
            }
            std::atomic<bool> never { false };
            c.waitFor(never, 3000);
        },
        ZNetworkTest::deviceAddress, projector.ZgetRemotePort());
    ASSERT_TRUE(peer.ZisListening());
    ZGenericDSPService service;
    ReportRecorder recorder;
    service.ZaddDSPServiceListener(&recorder);
    service.ZstartService();
    juce::String error;
    ASSERT_TRUE(service.ZregisterGenericProtocolProcessing(serviceDevice, &projector, nullptr, error));
    ASSERT_TRUE(recorder.waitForReports(1, 8000));
    EXPECT_EQ(queries.load(), 1);
    EXPECT_EQ(recorder.texts(), std::vector<std::string> { "10.77.0.2 PWR 1" });
    service.ZstopService();
    service.ZremoveDSPServiceListener(&recorder);
}

// The figure of the service's cost: ZANVOR_GENERIC_SERVICE_SECONDS=60 measures the full minute
// (the suite takes 10 s); the release figure comes from the benchmark of the same run.
TEST(ZGenericDSPService, aHundredUDPDevicesQueriedEverySecondSleepBetweenAnswersAndEveryAnswerArrives)
{
    ServiceFixture fixture;
    constexpr int devices = 100;
    const auto* configured = std::getenv("ZANVOR_GENERIC_SERVICE_SECONDS");
    const int seconds = configured != nullptr ? std::max(5, std::atoi(configured)) : 10;
    const auto run = ZrunUDPDevicesQueriedEverySecond(devices, seconds);
    ASSERT_EQ(run.error, "");

    std::printf("generic DSP service, %d UDP devices for %d s: %.2f %% of one core, %.0f wake-ups a second, %d "
                "answers, %d reports\n",
                devices, seconds, run.cpuPercentOfOneCore, run.wakeUpsPerSecond, run.answered, run.reports);
    EXPECT_GE(run.answered, devices * (seconds - 2)) << "every device is queried once a second";
    EXPECT_GE(run.reports, run.answered) << "every answer is reported";
    // Processor time under the sanitizers on a machine shared with the rest of the suite says
    // little; wake-ups do not depend on either. Every answer wakes a receive thread and its report
    // the processor; a thread that polled its socket instead would wake thousands of times.
    EXPECT_LT(run.wakeUpsPerSecond, devices * 5.0);
#if ! defined(__SANITIZE_THREAD__)
    EXPECT_LT(run.cpuPercentOfOneCore, 50.0) << "a thread spins";
#endif
}
