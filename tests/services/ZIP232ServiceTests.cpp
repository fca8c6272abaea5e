#include "ZTestSupport.h"
#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestUDPPeer.h"
#include "services/ZIP232ConfigRecord.h"
#include "services/ZIP232ReplyRecord.h"
#include "services/ZIP232Service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace
{
/** Every identity the service reports, in order. */
class RecordingIP232Listener final : public ZIP232DeviceServiceListener
{
public:
    void ZDeviceInfoReceived(juce::uint64 deviceId, const ZIP232DeviceID::Ptr& identity, bool complete) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        ids.push_back(deviceId);
        identities.push_back(identity);
        allComplete = allComplete && complete;
    }

    size_t count() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return identities.size();
    }

    ZIP232DeviceID::Ptr last() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return identities.empty() ? nullptr : identities.back();
    }

    juce::uint64 lastId() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return ids.empty() ? 0 : ids.back();
    }

    mutable std::mutex lock;
    std::vector<juce::uint64> ids;
    std::vector<ZIP232DeviceID::Ptr> identities;
    std::atomic<bool> allComplete { true };
};

juce::String ip232Attributes(const ZDeviceID& identity)
{
    juce::MemoryOutputStream out;
    identity.ZwriteXMLAttributes(out);
    return out.toString();
}

/** The simulated bridges of tests/sim/ip232_bridge_sim.py and a service on a free port of its own
    that broadcasts to the simulator's port. */
struct IP232Fixture
{
    explicit IP232Fixture(int intervalMs, int bridges = 1)
        : timing(ZNetworkTest::ZshortTiming()), sim("ip232_bridge_sim.py", { "--bridges", juce::String(bridges) })
    {
        ZsetLogThreshold(ZLOG_DEBUG);
        {
            const ZTestUDPPeer probe("0.0.0.0");
            localPort = probe.ZgetPort();
        }
        ZIP232Service::Timing t;
        t.discoveryIntervalMs = intervalMs;
        t.threadStopLimitMs = 2000;
        service.ZsetTiming(t);
        service.ZsetPorts(localPort, sim.ZgetPort());
        service.ZaddDeviceServiceListener(&listener);
    }

    ~IP232Fixture()
    {
        service.ZremoveDeviceServiceListener(&listener);
        service.ZstopService();
    }

    bool start()
    {
        service.ZcreateUDPClient();
        if (! service.ZstartUDPServer(ZNetworkTest::programAddress))
            return false;
        service.startThread();
        return true;
    }

    bool command(const std::string& json) { return sim.ZwriteLine(json); }

    /** The stamps (simulator's monotonic milliseconds) of the first count lines with the prefix. */
    std::vector<std::int64_t> stamps(const std::string& prefix, size_t count, int timeoutMs = 10000)
    {
        std::vector<std::int64_t> found;
        for (size_t i = 0; i < count; ++i)
        {
            const auto line = sim.ZwaitForLine(prefix, timeoutMs, i);
            if (line.empty())
                break;
            found.push_back(std::stoll(line.substr(prefix.size())));
        }
        return found;
    }

    bool logHas(const std::string& text) const
    {
        for (const auto& line : log.lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    ZScopedNetworkTiming timing;
    ZLogCapture log;
    ZSimulatorProcess sim;
    RecordingIP232Listener listener;
    int localPort = 0;
    ZIP232Service service;
};

ZIP232DeviceID::Ptr configuredBridge()
{
    ZIP232DeviceID::Ptr bridge(new ZIP232DeviceID());
    std::uint8_t mac[6] {}, target[4] {}, address[4] {}, gateway[4] {}, mask[4] {};
    ZparseMACText("00-1E-C0-00-00-00", mac);
    ZparseIPText("192.168.1.10", target);
    ZparseIPText("10.77.0.2", address);
    ZparseIPText("10.77.0.254", gateway);
    ZparseIPText("255.255.0.0", mask);
    bridge->ZsetMacAddress(mac);
    bridge->ZsetDeviceID64(ZmacToInt64(mac));
    bridge->ZsetTargetIPAddress(target);
    bridge->ZsetTargetPort(4660);
    bridge->ZsetIPAddress(address);
    bridge->ZsetDevicePort(10001);
    bridge->ZsetGateway(gateway);
    bridge->ZsetSubnetMask(mask);
    bridge->ZsetMode(3);
    bridge->ZsetBaudRate(115200);
    bridge->ZsetSerialParameters(3);
    bridge->ZsetBridgeID(0x1234);
    bridge->ZsetIDType(2);
    return bridge;
}

/** The simulator's JSON names of configuredBridge's fields. */
constexpr const char* configuredBridgeJSON =
    "{\"mac\": \"00-1E-C0-00-00-00\", \"target_ip\": \"192.168.1.10\", \"target_port\": 4660, \"ip\": "
    "\"10.77.0.2\", \"device_port\": 10001, \"gateway\": \"10.77.0.254\", \"mask\": \"255.255.0.0\", \"mode\": 3, "
    "\"baud\": 115200, \"param\": 3, \"bridge_id\": 4660, \"id_type\": 2}";
} // namespace

//==============================================================================
TEST(ZIP232Records, placeEveryFieldWhereTheBridgeReadsIt)
{
    const auto bridge = configuredBridge();
    std::array<std::uint8_t, ZIP232ConfigRecord::size> config {};
    ZIP232ConfigRecord().ZloadFromDeviceID(*bridge, config);
    const std::vector<std::uint8_t> target(config.begin() + 12, config.begin() + 16);
    EXPECT_EQ(target, (std::vector<std::uint8_t> { 10, 1, 168, 192 }));
    const std::vector<std::uint8_t> line(config.begin() + 29, config.begin() + 33);
    EXPECT_EQ(line, (std::vector<std::uint8_t> { 0x00, 0xC2, 0x01, 0x03 }));
    EXPECT_EQ(std::string(config.begin() + 6, config.begin() + 12), "110415");

    // A reply written from the identity reads back to the same record, version text included.
    bridge->ZsetFirmwareVersionByte(0x21);
    std::array<std::uint8_t, ZIP232ReplyRecord::size> reply {};
    const ZIP232ReplyRecord record;
    record.ZloadFromDeviceID(*bridge, reply);
    ZIP232DeviceID back;
    ASSERT_TRUE(record.ZstoreToDeviceID(back, reply.data(), int(reply.size())));
    EXPECT_EQ(back.ZgetVersion(), "2.1");
    EXPECT_EQ(back.ZgetTargetIPText(), "192.168.1.10");
    EXPECT_EQ(back.ZgetDeviceID64(), bridge->ZgetDeviceID64());
    EXPECT_EQ(ip232Attributes(back), ip232Attributes(*bridge));

    ZIP232DeviceID untouched;
    EXPECT_FALSE(record.ZstoreToDeviceID(untouched, reply.data(), ZIP232ReplyRecord::size - 1));
    EXPECT_EQ(ip232Attributes(untouched), ip232Attributes(ZIP232DeviceID()));
}

TEST(ZIP232Service, sendsItsFirstDiscoveryAtOnceAndThenOnItsInterval)
{
    // An interval of a minute: only a discovery sent before the first wait can arrive in time.
    IP232Fixture f(60000);
    ASSERT_TRUE(f.sim.ZisReady()) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.start());
    ASSERT_EQ(f.stamps("DISCOVERY ", 1).size(), 1u);
    // The bridge answered the discovery's source port, which is the reply server's.
    ASSERT_TRUE(ZwaitFor([&] { return f.listener.count() >= 1; }));
    EXPECT_EQ(f.listener.lastId(), 0x001EC0000000ULL);

    ZIP232Service::Timing t = f.service.ZgetTiming();
    t.discoveryIntervalMs = 300;
    f.service.ZsetTiming(t);
    const auto seen = f.stamps("DISCOVERY ", 5);
    ASSERT_EQ(seen.size(), 5u);
    // Stamps are taken where the datagrams arrive, which a loaded machine may do late for one and
    // on time for the next: the bound leaves room for that, and a discovery sent on every tick
    // instead of on the interval still falls far below it.
    for (size_t i = 2; i < seen.size(); ++i)
        EXPECT_GE(seen[i] - seen[i - 1], 240) << "discovery " << i;
    EXPECT_TRUE(f.listener.allComplete);
}

TEST(ZIP232Service, configurationMatchesTheBridgesEncodingAndIsFollowedByADiscovery)
{
    IP232Fixture f(3000);
    ASSERT_TRUE(f.sim.ZisReady()) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.start());
    const auto first = f.stamps("DISCOVERY ", 1);
    ASSERT_EQ(first.size(), 1u);
    juce::Thread::sleep(800);

    const auto bridge = configuredBridge();
    ASSERT_TRUE(f.service.ZsendIP232Config(bridge.get()));
    const auto configLine = f.sim.ZwaitForLine("CONFIG ");
    ASSERT_FALSE(configLine.empty());
    ASSERT_TRUE(f.command(std::string("{\"cmd\": \"encode\", \"fields\": ") + configuredBridgeJSON + "}"));
    const auto encoded = f.sim.ZwaitForLine("ENCODED ");
    ASSERT_FALSE(encoded.empty());
    const auto parts = juce::StringArray::fromTokens(juce::String(configLine), " ", "");
    ASSERT_GE(parts.size(), 3);
    EXPECT_EQ(parts[2].toStdString(), encoded.substr(8));
    EXPECT_EQ(parts[2].substring(24, 32), "0a01a8c0"); // 192.168.1.10, reversed
    EXPECT_EQ(parts[2].substring(58, 66), "00c20103"); // 115200 baud, parameter byte 3
    EXPECT_EQ(parts[2].substring(12, 24), "313130343135"); // "110415"

    const auto configStamp = std::stoll(parts[1].toStdString());
    const auto discoveries = f.stamps("DISCOVERY ", 3);
    ASSERT_EQ(discoveries.size(), 3u);
    EXPECT_GE(discoveries[1] - configStamp, 90);
    // The follow-up left the rhythm alone: the next periodic one comes 3 s after the first.
    EXPECT_LT(discoveries[2] - discoveries[1], 2700);
    EXPECT_GE(discoveries[2] - discoveries[0], 2950);

    // The bridge took the settings and reports them in its next reply.
    ASSERT_TRUE(ZwaitFor(
        [&]
        {
            const auto last = f.listener.last();
            return last != nullptr && last->ZgetTargetIPText() == "192.168.1.10";
        }));
    EXPECT_EQ(f.listener.last()->ZgetBaudRate(), 115200u);
    EXPECT_EQ(f.listener.last()->ZgetBridgeID(), 0x1234);
}

TEST(ZIP232Service, takesOnlyWholeRepliesFromTheBridgeTheyName)
{
    IP232Fixture f(60000);
    ASSERT_TRUE(f.sim.ZisReady()) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.command("{\"cmd\": \"silent\", \"on\": true}"));
    ASSERT_TRUE(f.start());
    ASSERT_EQ(f.stamps("DISCOVERY ", 1).size(), 1u);
    const auto to = std::to_string(f.localPort);

    // A reply cut to 34 bytes, and one that names a bridge address it did not come from.
    ASSERT_TRUE(f.command("{\"cmd\": \"reply\", \"cut\": 34, \"port\": " + to + "}"));
    ASSERT_TRUE(f.command("{\"cmd\": \"reply\", \"port\": " + to + ", \"fields\": {\"ip\": \"10.77.0.9\"}}"));
    ASSERT_TRUE(ZwaitFor([&] { return f.logHas("names bridge address 10.77.0.9 but came from 10.77.0.2"); }));
    ASSERT_TRUE(f.command("{\"cmd\": \"reply\", \"port\": " + to + ", \"fields\": {\"version\": 33}}"));
    ASSERT_TRUE(ZwaitFor([&] { return f.listener.count() >= 1; }));
    juce::Thread::sleep(200);
    ASSERT_EQ(f.listener.count(), 1u);

    const auto identity = f.listener.last();
    EXPECT_EQ(identity->ZgetVersion(), "2.1");
    EXPECT_EQ(identity->ZgetIPText(), "10.77.0.2");
    EXPECT_EQ(identity->ZgetMacText(), "00-1E-C0-00-00-00");
    const auto attributes = ip232Attributes(*identity);
    const auto element =
        juce::XmlDocument::parse(juce::String("<") + identity->ZgetXMLElementName() + attributes + "/>");
    ASSERT_NE(element, nullptr);
    ZIP232DeviceID back;
    back.ZloadXML(*element);
    EXPECT_EQ(ip232Attributes(back), attributes);
    EXPECT_EQ(back.ZgetDeviceID64(), identity->ZgetDeviceID64());
}

TEST(ZIP232Service, logsWhatItCannotSend)
{
    ZLogCapture log;
    ZIP232Service service;
    EXPECT_FALSE(service.zsendDiscoveryMessage());
    EXPECT_FALSE(service.ZsendIP232Config(nullptr));
    EXPECT_FALSE(service.ZsendIP232Config(configuredBridge().get()));
    juce::MemoryBlock none;
    int replyLength = 0;
    bool flag = false;
    service.ZtcpMessageHandler(1, none, 0, none, replyLength, flag);
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string> { "ZIP232Service->zsendDiscoveryMessage: UDP Client not available. Send Aborted!",
                                    "ZIP232Service->ZsendIP232Config: Error sending UDP message to remote",
                                    "ZIP232Service->ZsendIP232Config: Error sending UDP message to remote",
                                    "ZIP232Service->ZtcpMessageHandler: Do not expect TCP message received" }));
}
