#include "dante/ZDanteNetworkFixture.h"
#include "dante/layer/ZDanteSimulatedLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <poll.h>
#include <thread>

namespace
{
ZDanteSimulatedNetwork fixtureNetwork()
{
    ZDanteSimulatedNetwork network;
    const std::string text(twoDeviceNetwork);
    EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "fixture", network));
    return network;
}

bool isReadable(int descriptor, int timeoutMilliseconds)
{
    pollfd entry { descriptor, POLLIN, 0 };
    return ::poll(&entry, 1, timeoutMilliseconds) == 1 && (entry.revents & POLLIN) != 0;
}

/** The engine's side of the simulation: an environment and a loop step as the engine makes it. */
class SimulatedEngine
{
public:
    explicit SimulatedEngine(ZDanteSimulatedLayer& layerToUse) : layer(layerToUse)
    {
        EXPECT_EQ(layer.ZcreateEnvironment(environment), ZDANTE_OK);
        runtime = layer.ZgetRuntime(environment);
    }

    /** One pass: ask for the sockets, wait on them at most `waitMilliseconds`, process. */
    void pass(int waitMilliseconds = 50)
    {
        ZDanteSocketSet sockets;
        int timeout = 0;
        ASSERT_EQ(layer.ZgetRuntimeSockets(runtime, sockets, timeout), ZDANTE_OK);
        ASSERT_FALSE(sockets.read.empty());
        isReadable(sockets.read.front(), juce::jmin(waitMilliseconds, timeout / 1000));
        layer.ZprocessSockets(runtime, sockets);
    }

    /** Passes until the condition holds (false after about five seconds). */
    bool passUntil(const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            pass();
        }
        return true;
    }

    ZDanteSimulatedLayer& layer;
    ZDanteEnvironment* environment = nullptr;
    ZDanteRuntime* runtime = nullptr;
};

/** A connected ConMon client registered for the status channel, with what it received. */
struct ConnectedClient
{
    ZDanteConmonClient* client = nullptr;
    std::vector<std::pair<juce::String, std::uint16_t>> messages; // sender, message type
    std::vector<ZDanteConmonMessageHead> heads;

    explicit ConnectedClient(SimulatedEngine& engine)
    {
        auto& layer = engine.layer;
        EXPECT_EQ(layer.ZcreateConmonClient("Zanvor Dante Console", client), ZDANTE_OK);
        EXPECT_EQ(layer.ZbindConmonClient(client, engine.environment), ZDANTE_OK);
        ZDanteResult connected = 1;
        layer.ZconnectConmonClient(client, [&](ZDanteConmonClient*, ZDanteResult result) { connected = result; });
        EXPECT_TRUE(engine.passUntil([&] { return connected != 1; }));
        ZDanteResult registered = 1;
        layer.conmon_client_register_monitoring_messages(
            client, [&](ZDanteConmonClient*, ZDanteRequestID, ZDanteResult result) { registered = result; }, nullptr,
            ZDANTE_CHANNEL_STATUS, 0,
            [this](ZDanteConmonClient*, const ZDanteConmonMessageHead& head, const std::uint8_t* body,
                   std::size_t length)
            {
                ZDanteConmonBody::Head read;
                if (ZDanteConmonBody::ZreadHead(body, length, read))
                    messages.emplace_back(head.sourceDeviceName, read.type);
                heads.push_back(head);
            });
        EXPECT_TRUE(engine.passUntil([&] { return registered != 1; }));
        EXPECT_EQ(registered, ZDANTE_OK);
    }
};
} // namespace

TEST(ZDanteSimulatedLayer, requestsTakeAnIdAtOnceAndTheirResultsRunOnlyInsideALaterProcessingCall)
{
    ZDanteSimulatedLayer layer(fixtureNetwork());
    SimulatedEngine engine(layer);
    ZDanteRoutingDeviceSet* set = nullptr;
    ASSERT_EQ(layer.ZcreateRoutingDeviceSet(engine.environment, set), ZDANTE_OK);
    ZDanteRoutingDevice* device = nullptr;
    ASSERT_EQ(layer.ZopenRoutingDevice(set, "Stage-Box", device), ZDANTE_OK);

    std::vector<ZDanteRequestID> delivered;
    bool insideProcessing = true;
    const auto engineThread = std::this_thread::get_id();
    bool onEngineThread = true;
    auto record = [&](ZDanteRoutingDevice*, ZDanteRequestID id, ZDanteResult result)
    {
        EXPECT_EQ(result, ZDANTE_OK);
        insideProcessing = insideProcessing && layer.ZisProcessingOnThisThread();
        onEngineThread = onEngineThread && std::this_thread::get_id() == engineThread;
        delivered.push_back(id);
    };

    ZDanteRequestID first = 0, second = 0;
    ASSERT_EQ(layer.dr_device_ping(device, record, &first), ZDANTE_OK);
    EXPECT_NE(first, 0u);
    // A configuration command asks from its own thread.
    std::thread([&] { EXPECT_EQ(layer.ZqueryCapabilities(device, record, &second), ZDANTE_OK); }).join();
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_TRUE(delivered.empty()) << "nothing is delivered outside the processing call";

    ASSERT_TRUE(engine.passUntil([&] { return delivered.size() == 2; }));
    EXPECT_EQ(delivered, (std::vector<ZDanteRequestID> { first, second }));
    EXPECT_TRUE(insideProcessing);
    EXPECT_TRUE(onEngineThread);
}

TEST(ZDanteSimulatedLayer, theDescriptorBecomesReadableWhenAnEventIsDue)
{
    ZDanteSimulatedLayer layer(fixtureNetwork());
    SimulatedEngine engine(layer);
    engine.pass(0);
    layer.ZsetReplyLatency(40);
    ZDanteRoutingDeviceSet* set = nullptr;
    layer.ZcreateRoutingDeviceSet(engine.environment, set);
    ZDanteRoutingDevice* device = nullptr;
    ASSERT_EQ(layer.ZopenRoutingDevice(set, "Stage-Box", device), ZDANTE_OK); // its first state change is 40 ms away

    ZDanteSocketSet sockets;
    int timeout = 0;
    layer.ZgetRuntimeSockets(engine.runtime, sockets, timeout);
    ASSERT_EQ(sockets.read.size(), 1u);
    EXPECT_LE(timeout, 40000);
    EXPECT_FALSE(isReadable(sockets.read.front(), 0)) << "nothing is due yet";
    EXPECT_TRUE(isReadable(sockets.read.front(), 3000)) << "the due state change wakes the wait";
    layer.ZprocessSockets(engine.runtime, sockets);
    EXPECT_EQ(layer.ZgetDeviceState(device), ZDANTE_STATE_RESOLVED);
}

TEST(ZDanteSimulatedLayer, anOpenedDevicePassesTheRoutingStatesInTurn)
{
    ZDanteSimulatedLayer layer(fixtureNetwork());
    SimulatedEngine engine(layer);
    ZDanteRoutingDeviceSet* set = nullptr;
    layer.ZcreateRoutingDeviceSet(engine.environment, set);
    ZDanteRoutingDevice* device = nullptr;
    ASSERT_EQ(layer.ZopenRoutingDevice(set, "Stage-Box", device), ZDANTE_OK);
    std::vector<int> states;
    layer.ZsetDeviceChangedCallback(device,
                                    [&](ZDanteRoutingDevice* changed, std::uint32_t flags)
                                    {
                                        EXPECT_EQ(flags & ZDanteFlags::deviceStateChanged,
                                                  ZDanteFlags::deviceStateChanged);
                                        states.push_back(layer.ZgetDeviceState(changed));
                                    });
    ASSERT_TRUE(engine.passUntil([&] { return states.size() == 4; }));
    EXPECT_EQ(
        states,
        (std::vector<int> { ZDANTE_STATE_RESOLVED, ZDANTE_STATE_QUERYING, ZDANTE_STATE_QUERIED, ZDANTE_STATE_ACTIVE }));

    ZDanteRoutingDevice* unknown = nullptr;
    EXPECT_EQ(layer.ZopenRoutingDevice(set, "Nobody", unknown), ZDANTE_ERR_NOT_FOUND);
    EXPECT_EQ(unknown, nullptr);
}

TEST(ZDanteSimulatedLayer, aSubscriptionShowsInTheChannelAndInAChangeMessageOfTheReceiver)
{
    ZDanteSimulatedLayer layer(fixtureNetwork());
    SimulatedEngine engine(layer);
    ConnectedClient conmon(engine);
    ZDanteRoutingDeviceSet* set = nullptr;
    layer.ZcreateRoutingDeviceSet(engine.environment, set);
    ZDanteRoutingDevice* device = nullptr;
    layer.ZopenRoutingDevice(set, "Stage-Box", device);
    std::vector<ZDanteRxChannel*> receive;
    ASSERT_EQ(layer.ZgetReceiveChannels(device, receive), ZDANTE_OK);
    ASSERT_EQ(receive.size(), 4u);

    ZDanteResult result = 1;
    ZDanteRequestID id = 0;
    layer.dr_rxchannel_subscribe(
        receive[3], "02", "FOH", [&](ZDanteRoutingDevice*, ZDanteRequestID, ZDanteResult r) { result = r; }, &id);
    ASSERT_TRUE(engine.passUntil([&] { return ! conmon.messages.empty(); }));
    EXPECT_EQ(result, ZDANTE_OK);
    EXPECT_EQ(layer.ZgetRxChannelSubscription(receive[3]), "02@FOH");
    EXPECT_EQ(layer.ZgetRxChannelName(receive[0]), "01");
    EXPECT_EQ(conmon.messages.front(),
              std::make_pair(juce::String("Stage-Box"), (std::uint16_t) ZDANTE_MSG_RX_CHANNEL_CHANGE));
    const auto& head = conmon.heads.front();
    EXPECT_EQ(head.sourceAddress, 0x0A4D0002u) << "the address of the sender's first interface";
    EXPECT_EQ(head.channelType, ZDANTE_CHANNEL_STATUS);
    EXPECT_EQ(head.messageClass, ZdanteNetworkMessageClass);
    EXPECT_EQ(head.vendor, ZdanteNetworkVendorID);
    EXPECT_EQ(head.bodyLength, ZDanteConmonBody::headSize);

    layer.dr_rxchannel_subscribe(
        receive[3], {}, {}, [&](ZDanteRoutingDevice*, ZDanteRequestID, ZDanteResult r) { result = r; }, &id);
    ASSERT_TRUE(engine.passUntil([&] { return conmon.messages.size() == 2; }));
    EXPECT_TRUE(layer.ZgetRxChannelSubscription(receive[3]).isEmpty());
}

TEST(ZDanteSimulatedLayer, aRenameClosesTheHandleAndTheDeviceComesBackUnderItsNewName)
{
    ZDanteSimulatedLayer layer(fixtureNetwork());
    SimulatedEngine engine(layer);
    ZDanteBrowse* browse = nullptr;
    ZDanteBrowseConfig* config = nullptr;
    ASSERT_EQ(layer.ZcreateBrowse(engine.environment, ZDanteFlags::browseAllKinds, browse), ZDANTE_OK);
    ASSERT_EQ(layer.ZcreateBrowseConfig(config), ZDANTE_OK);
    std::vector<std::pair<juce::String, int>> nodes;
    layer.ZsetBrowseCallbacks(config,
                              [&](ZDanteBrowse*, ZDanteBrowseNode* node, ZDanteNodeChange change)
                              { nodes.emplace_back(layer.ZgetNodeDeviceName(node), change); },
                              {}, {});
    ASSERT_EQ(layer.ZstartBrowse(browse, config), ZDANTE_OK);
    ASSERT_TRUE(engine.passUntil([&] { return nodes.size() == 2; }));

    ZDanteRoutingDeviceSet* set = nullptr;
    layer.ZcreateRoutingDeviceSet(engine.environment, set);
    ZDanteRoutingDevice* device = nullptr;
    layer.ZopenRoutingDevice(set, "Stage-Box", device);
    ASSERT_EQ(layer.ZrenameDeviceAndClose(device, "Stage-Left"), ZDANTE_OK);
    EXPECT_EQ(layer.ZgetDeviceState(device), ZDANTE_STATE_DELETING);
    ZDanteRequestID id = 0;
    ZDanteResult pinged = 1;
    layer.dr_device_ping(
        device, [&](ZDanteRoutingDevice*, ZDanteRequestID, ZDanteResult r) { pinged = r; }, &id);
    ASSERT_TRUE(engine.passUntil([&] { return nodes.size() == 4 && pinged != 1; }));
    EXPECT_NE(pinged, ZDANTE_OK) << "the closed handle no longer reaches the device";
    EXPECT_EQ(nodes[2], std::make_pair(juce::String("Stage-Box"), (int) ZDANTE_NODE_REMOVED));
    EXPECT_EQ(nodes[3], std::make_pair(juce::String("Stage-Left"), (int) ZDANTE_NODE_ADDED));
    EXPECT_EQ(layer.ZgetDevice("Stage-Left").name, "Stage-Left");
}

TEST(ZDanteSimulatedLayer, eachFaultSwitchHasItsEffect)
{
    {
        ZDanteSimulatedLayer layer(fixtureNetwork());
        layer.ZsetFault(ZDanteSimulatedRequest::environment, ZDanteSimulatedFault::error);
        ZDanteEnvironment* environment = nullptr;
        EXPECT_EQ(layer.ZcreateEnvironment(environment), ZDANTE_ERR_FAILED);
        EXPECT_EQ(environment, nullptr);
    }
    {
        ZDanteSimulatedLayer layer(fixtureNetwork());
        layer.ZsetFault(ZDanteSimulatedRequest::conmonConnect, ZDanteSimulatedFault::error);
        SimulatedEngine engine(layer);
        ZDanteConmonClient* client = nullptr;
        layer.ZcreateConmonClient("Zanvor Dante Console", client);
        layer.ZbindConmonClient(client, engine.environment);
        ZDanteResult connected = 1;
        layer.ZconnectConmonClient(client, [&](ZDanteConmonClient*, ZDanteResult r) { connected = r; });
        ASSERT_TRUE(engine.passUntil([&] { return connected != 1; }));
        EXPECT_EQ(connected, ZDANTE_ERR_REFUSED);
        EXPECT_TRUE(layer.ZgetConmonServerName(client).isEmpty());
    }
    {
        ZDanteSimulatedLayer layer(fixtureNetwork());
        SimulatedEngine engine(layer);
        ZDanteConmonClient* client = nullptr;
        layer.ZcreateConmonClient("Zanvor Dante Console", client);
        layer.ZbindConmonClient(client, engine.environment);
        layer.ZconnectConmonClient(client, {});
        layer.ZsetFault(ZDanteSimulatedRequest::registration, ZDanteSimulatedFault::error);
        std::vector<ZDanteResult> results;
        auto collect = [&](ZDanteConmonClient*, ZDanteRequestID, ZDanteResult r) { results.push_back(r); };
        layer.conmon_client_register_monitoring_messages(client, collect, nullptr, ZDANTE_CHANNEL_STATUS, 0, {});
        layer.conmon_client_subscribe_global(client, collect, nullptr, ZDANTE_CHANNEL_STATUS);
        ASSERT_TRUE(engine.passUntil([&] { return results.size() == 2; }));
        EXPECT_EQ(results, (std::vector<ZDanteResult> { ZDANTE_ERR_REFUSED, ZDANTE_ERR_REFUSED }));
    }
    {
        // Per request kind: no answer leaves the slot's id without a result; an error answers.
        ZDanteSimulatedLayer layer(fixtureNetwork());
        SimulatedEngine engine(layer);
        ZDanteRoutingDeviceSet* set = nullptr;
        layer.ZcreateRoutingDeviceSet(engine.environment, set);
        ZDanteRoutingDevice* device = nullptr;
        layer.ZopenRoutingDevice(set, "Stage-Box", device);
        layer.ZsetFault(ZDanteSimulatedRequest::ping, ZDanteSimulatedFault::noAnswer);
        layer.ZsetFault(ZDanteSimulatedRequest::capabilities, ZDanteSimulatedFault::error);
        std::map<ZDanteRequestID, ZDanteResult> results;
        auto collect = [&](ZDanteRoutingDevice*, ZDanteRequestID id, ZDanteResult r) { results[id] = r; };
        ZDanteRequestID ping = 0, capabilities = 0, update = 0;
        layer.dr_device_ping(device, collect, &ping);
        layer.ZqueryCapabilities(device, collect, &capabilities);
        layer.ZupdateComponent(device, collect, &update, ZDANTE_COMPONENT_RX_CHANNELS);
        EXPECT_NE(ping, 0u);
        ASSERT_TRUE(engine.passUntil([&] { return results.size() == 2; }));
        for (int i = 0; i < 5; ++i)
            engine.pass(10);
        EXPECT_EQ(results.count(ping), 0u);
        EXPECT_EQ(results[capabilities], ZDANTE_ERR_REFUSED);
        EXPECT_EQ(results[update], ZDANTE_OK);
    }
}

TEST(ZDanteSimulatedLayer, controlMessagesReachNamedDevicesOnly)
{
    ZDanteSimulatedLayer layer(fixtureNetwork());
    SimulatedEngine engine(layer);
    ConnectedClient conmon(engine);
    std::map<ZDanteRequestID, ZDanteResult> results;
    auto collect = [&](ZDanteConmonClient*, ZDanteRequestID id, ZDanteResult r) { results[id] = r; };
    const auto body = ZDanteConmonBody::ZbuildSamplingRateControl(96000);
    ZDanteRequestID known = 0, unknown = 0;
    EXPECT_EQ(layer.conmon_client_send_control_message(conmon.client, collect, &known, "FOH", ZdanteNetworkMessageClass,
                                                       ZdanteNetworkVendorID, body.data(), body.size(), {}),
              ZDANTE_OK);
    layer.conmon_client_send_control_message(conmon.client, collect, &unknown, "Nobody", ZdanteNetworkMessageClass,
                                             ZdanteNetworkVendorID, body.data(), body.size(), {});
    ZDanteRequestID refused = 0;
    EXPECT_EQ(layer.conmon_client_send_control_message(conmon.client, collect, &refused, "FOH",
                                                       ZdanteNetworkMessageClass, ZdanteNetworkVendorID, body.data(), 3,
                                                       {}),
              ZDANTE_ERR_INVALID_ARGUMENT)
        << "a body shorter than its head";
    ASSERT_TRUE(engine.passUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[known], ZDANTE_OK);
    EXPECT_EQ(results[unknown], ZDANTE_ERR_NOT_FOUND);
    const auto received = layer.ZgetReceivedControlMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, "FOH");
    EXPECT_EQ(received[0].second, body);
}

TEST(ZDanteSimulatedLayer, localChangesReachConnectedClientsThroughTheirCallbacksOnly)
{
    ZDanteSimulatedLayer layer(fixtureNetwork());
    SimulatedEngine engine(layer);
    ConnectedClient conmon(engine);
    ZDanteConmonClient* unconnected = nullptr;
    layer.ZcreateConmonClient("Other", unconnected);

    std::map<juce::String, int> calls;
    bool insideProcessing = true;
    auto counter = [&](const char* name)
    {
        return [&, name](ZDanteConmonClient* client)
        {
            EXPECT_EQ(client, conmon.client);
            insideProcessing = insideProcessing && layer.ZisProcessingOnThisThread();
            ++calls[name];
        };
    };
    for (auto* client : { conmon.client, unconnected })
    {
        layer.ZsetNetworksChangedCallback(client, counter("networks"));
        layer.ZsetLocalNameChangedCallback(client, counter("name"));
        layer.ZsetDnsDomainChangedCallback(client, counter("domain"));
    }

    ZDanteLocalInterface second;
    second.name = "sim1";
    second.index = 4;
    second.ipv4 = 0x0A4D0001;
    layer.ZsetLocalInterfaces({ second });
    layer.ZsetLocalName("Console-2");
    layer.ZsetDnsDomain("stage.example");
    layer.ZsetDnsDomain("stage.example"); // unchanged: not told again
    EXPECT_TRUE(calls.empty()) << "nothing is told outside the processing call";
    ASSERT_TRUE(engine.passUntil([&] { return calls.size() == 3; }));
    for (int i = 0; i < 3; ++i)
        engine.pass(10);
    EXPECT_EQ(calls, (std::map<juce::String, int> { { "networks", 1 }, { "name", 1 }, { "domain", 1 } }));
    EXPECT_TRUE(insideProcessing);
    EXPECT_EQ(layer.ZgetConmonLocalServerName(conmon.client), "Console-2");
}

TEST(ZDanteSimulatedLayer, controlMessagesChangeTheDeviceTheyAreSentTo)
{
    using namespace ZDanteConmonBody;
    using Device = ZDanteSimulatedNetwork::Device;
    struct Case
    {
        const char* name;
        Bytes body;
        ZDanteResult expected;
        std::function<bool(const Device&)> holds;
    };
    const std::vector<Case> cases {
        { "supported rate", ZbuildSamplingRateControl(48000), ZDANTE_OK,
          [](const Device& d) { return d.samplingRates.current == 48000; } },
        { "unsupported rate", ZbuildSamplingRateControl(22050), ZDANTE_ERR_REFUSED,
          [](const Device& d) { return d.samplingRates.current == 48000; } },
        { "rate query", ZbuildSamplingRateQuery(), ZDANTE_OK,
          [](const Device& d) { return d.samplingRates.current == 48000; } },
        { "encoding", ZbuildEncodingControl(24), ZDANTE_OK, [](const Device& d) { return d.encodings.current == 24; } },
        { "follower only", ZbuildClockingFollowerOnly(true), ZDANTE_OK,
          [](const Device& d) { return (d.clocking.firstValue & 1) == 1 && d.clocking.preferredLeader; } },
        { "not preferred", ZbuildClockingPreferredLeader(0), ZDANTE_OK,
          [](const Device& d) { return (d.clocking.firstValue & 1) == 1 && ! d.clocking.preferredLeader; } },
        { "static second interface", ZbuildInterfaceStatic(1, 0x0A4D0009, 0xFFFF0000, 0x0A4D0001, 0x0A4D00FE),
          ZDANTE_OK,
          [](const Device& d)
          {
              const auto& e = d.interfaces[1].entry;
              return ! e.isDHCP() && e.address == 0x0A4D0009 && e.mask == 0xFFFF0000 && e.dnsServer == 0x0A4D0001
                  && e.gateway == 0x0A4D00FE;
          } },
        { "dynamic second interface", ZbuildInterfaceDynamic(1), ZDANTE_OK,
          [](const Device& d) { return d.interfaces[1].entry.isDHCP(); } },
        { "a third interface", ZbuildInterfaceStatic(2, 1, 2, 3, 4), ZDANTE_ERR_REFUSED,
          [](const Device&) { return true; } },
        { "clear errors", ZbuildInterfaceStatisticsClearErrors(), ZDANTE_OK,
          [](const Device& d)
          { return d.interfaces[0].statistics.txErrors == 0 && d.interfaces[0].statistics.rxErrors == 0; } },
    };

    ZDanteSimulatedLayer layer(fixtureNetwork());
    auto device = layer.ZgetDevice("Stage-Box");
    device.interfaces[0].statistics.txErrors = 5;
    device.interfaces[0].statistics.rxErrors = 6;
    layer.ZputDevice(device);
    SimulatedEngine engine(layer);
    ConnectedClient conmon(engine);
    for (const auto& c : cases)
    {
        ZDanteResult result = 1;
        ZDanteRequestID id = 0;
        ASSERT_EQ(layer.conmon_client_send_control_message(
                      conmon.client, [&](ZDanteConmonClient*, ZDanteRequestID, ZDanteResult r) { result = r; }, &id,
                      "Stage-Box", ZdanteNetworkMessageClass, ZdanteNetworkVendorID, c.body.data(), c.body.size(), {}),
                  ZDANTE_OK)
            << c.name;
        ASSERT_TRUE(engine.passUntil([&] { return result != 1; })) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_TRUE(c.holds(layer.ZgetDevice("Stage-Box"))) << c.name;
    }
    EXPECT_EQ(layer.ZgetReceivedControlMessages().size(), cases.size());
}
