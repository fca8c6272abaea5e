#include "dante/ZDanteLifetimeTestSupport.h"

#include <thread>

namespace
{
bool allOnline(const ZTestDanteDeviceEvents& events, std::initializer_list<const char*> names)
{
    return std::all_of(names.begin(), names.end(),
                       [&](const char* name) { return events.has(std::string(name) + " online 1"); });
}
} // namespace

TEST(ZDanteLifetime, threeDevicesAreFoundOpenedPingedAndReportedWithTheirSimulatedValues)
{
    ZTestDanteRunningEngine engine;
    auto& events = engine.events;
    ASSERT_TRUE(engine.waitFor(
        [&] {
            return allOnline(events, { "Amp-A", "Box-B", "Desk-C" });
        }))
        << juce::StringArray(juce::String(events.events().size())).joinIntoString("");
    // The refresh ends with the rate, encoding and clocking queries; their answers come last.
    ASSERT_TRUE(
        engine.waitFor([&] { return events.count("Desk-C", "clocking") == 1 && events.count("Amp-A", "port") == 2; }));

    for (const char* event : {
             "Amp-A manufacturer Zanvor 77 AMP 41 2.1.7",
             "Amp-A versions AMP-4 4.2.13.7 1.0.300.99 2",
             "Amp-A address 127792054282 2 0 10 a4d000a",
             "Amp-A address 127792054282 2 1 26 a4e000a",
             "Amp-A link 0 1 1000",
             "Amp-A link 1 0 1000",
             "Amp-A config 0 ffffff00 a4d0001 0",
             "Amp-A config 1 ffff0000 0 1",
             "Amp-A rate 48000 2",
             "Amp-A encoding 24 2",
             "Amp-A clocking 3 1",
             "Amp-A port 0 9",
             "Amp-A port 1 6",
             "Amp-A io 2 2",
             "Amp-A txname 1 Out 2",
             "Amp-A rxname 1 In 2",
             "Box-B rate 96000 2",
             "Box-B encoding 32 2",
             "Box-B link 0 1 100",
             // Desk-C at 192.168.1.20: the first octet stays the most significant on the whole way.
             "Desk-C address 127792054284 1 0 12 c0a80114",
             "Desk-C rate 44100 1",
         })
        EXPECT_TRUE(events.has(event)) << event;

    auto& list = ZDanteProcessDeviceList::ZgetInstance();
    const auto amp = list.ZgetProcessDevice("Amp-A");
    ASSERT_NE(amp, nullptr);
    EXPECT_EQ(amp->ZgetDeviceID(), 0x001DC100000ALL);
    EXPECT_EQ(list.ZgetProcessDeviceByID(0x001DC100000CLL), list.ZgetProcessDevice("Desk-C"));
    EXPECT_TRUE(amp->ZisKeepAliveRegistered());
    EXPECT_TRUE(amp->ZisCapabilitiesOk());
    EXPECT_EQ(list.ZgetProcessDevice("Hidden"), nullptr);
    EXPECT_TRUE(engine.logged("******* node added  detected for device:Amp-A"));
    EXPECT_TRUE(engine.logged("ZDanteBase::ZdanteDevicePingResultHandler: Ping result okay for Device: Box-B"));
    for (const auto* name : { "Amp-A", "Box-B", "Desk-C" })
    {
        // One query each: the answered manufacturer query is not repeated by later node events.
        EXPECT_EQ(engine.received(name, ZDANTE_MSG_MANF_VERSIONS_QUERY), 1) << name;
        for (const char* kind : { "manufacturer", "versions", "rate", "encoding", "clocking", "online" })
            EXPECT_EQ(events.count(name, kind), 1) << name << " " << kind;
    }

    // Asked again, the devices answer with what the records hold: only the link event comes again.
    const auto links = events.count("Amp-A", "link");
    auto& conmon = ZDanteConmonProcessor::ZgetInstance();
    conmon.ZsendQueryMessage(amp.get(), ZDANTE_MSG_VERSIONS_QUERY);
    conmon.ZsendQueryMessage(amp.get(), ZDANTE_MSG_INTERFACE_QUERY);
    conmon.ZqueryDeviceAdditionalInformation(amp.get());
    ASSERT_TRUE(engine.waitFor([&] { return events.count("Amp-A", "link") == links + 2; }));
    ASSERT_TRUE(engine.waitFor([&] { return engine.received("Amp-A", ZDANTE_MSG_CLOCKING_CONTROL) == 2; }));
    juce::Thread::sleep(100);
    for (const char* kind : { "versions", "address", "config", "rate", "encoding", "clocking", "port" })
        EXPECT_EQ(events.count("Amp-A", kind),
                  juce::String(kind) == "address" || juce::String(kind) == "config" || juce::String(kind) == "port" ? 2
                                                                                                                    : 1)
            << kind;

    // A changed value is reported by the device on its own and reaches the listeners once.
    auto simulated = engine.layer().ZgetDevice("Box-B");
    simulated.samplingRates.supported.push_back(192000);
    engine.layer().ZputDevice(simulated);
    ASSERT_TRUE(engine.waitFor([&] { return events.has("Box-B rate 96000 3"); }));
}

TEST(ZDanteLifetime, channelAndLabelNodesOnlyLogAndADeviceWithoutTheRoutingBitIsIgnored)
{
    ZTestDanteRunningEngine engine;
    ASSERT_TRUE(engine.waitFor([&] { return allOnline(engine.events, { "Amp-A", "Box-B", "Desk-C" }); }));
    const struct
    {
        const char* name;
        ZDanteNodeKind kind;
        const char* line;
    } cases[] = {
        { "Chan-X", ZDANTE_NODE_CHANNEL,
          "ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Device:Chan-X->Channel Node Changed type: ADDED" },
        { "Label-Y", ZDANTE_NODE_LABEL,
          "ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Device:Label-Y->Label Node Changed type: ADDED" },
        { "Hidden", ZDANTE_NODE_DEVICE,
          "ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Device:Hidden->Device Node Changed type: ADDED" },
    };
    for (const auto& c : cases)
    {
        engine.log.clear();
        engine.layer().ZannounceNode(c.name, c.kind, ZDANTE_NODE_ADDED);
        ASSERT_TRUE(engine.waitFor([&] { return engine.logged(c.line); })) << c.name;
        juce::Thread::sleep(60);
        // The other devices' traffic goes on meanwhile; of the node, only its line is written.
        std::vector<std::string> aboutTheNode;
        for (const auto& line : engine.log.lines())
            if (line.find(c.name) != std::string::npos)
                aboutTheNode.push_back(line);
        EXPECT_EQ(aboutTheNode, std::vector<std::string> { c.line }) << c.name;
        EXPECT_EQ(ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice(c.name), nullptr) << c.name;
    }
    EXPECT_EQ(ZDanteProcessDeviceList::ZgetInstance().ZgetNumProcessDevices(), 3);
}

TEST(ZDanteLifetime, aLostManufacturerAnswerIsAskedForAgainOnceItsWaitHasPassed)
{
    // Without a later node event the housekeeping asks again. With node events (and no
    // housekeeping), none before the wait has passed sends a second query, the first one after it does.
    for (const bool nodeEvents : { false, true })
    {
        SCOPED_TRACE(nodeEvents ? "with node events" : "housekeeping alone");
        // The wait runs from when the query was queued, which is after this and before it was sent.
        const auto start = ZmonotonicMilliseconds();
        ZTestDanteRunningEngine engine(
            ZtestThreeDeviceNetwork(),
            [nodeEvents](ZDanteTiming& t)
            {
                t.manufacturerQueryMilliseconds = 1200;
                if (nodeEvents)
                    t.housekeepingMilliseconds = 600000;
            },
            [](ZDanteSimulatedLayer& layer) { layer.ZdropManufacturerAnswers("Box-B", 1); });
        ASSERT_TRUE(engine.waitFor([&] { return engine.received("Box-B", ZDANTE_MSG_MANF_VERSIONS_QUERY) == 1; }));
        if (nodeEvents)
        {
            const auto record = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Box-B");
            ASSERT_NE(record, nullptr);
            const auto deadline = record->ZgetManufacturerQueryDeadline();
            int early = 0;
            for (; early < 3 && ZmonotonicMilliseconds() < deadline - 150; ++early)
            {
                engine.layer().ZannounceNode("Box-B", ZDANTE_NODE_DEVICE, ZDANTE_NODE_MODIFIED);
                juce::Thread::sleep(30);
            }
            while (ZmonotonicMilliseconds() < deadline + 50)
                juce::Thread::sleep(10);
            EXPECT_GT(early, 0) << "the first query went out late; the wait was over before a node event";
            EXPECT_EQ(engine.received("Box-B", ZDANTE_MSG_MANF_VERSIONS_QUERY), 1);
            engine.layer().ZannounceNode("Box-B", ZDANTE_NODE_DEVICE, ZDANTE_NODE_MODIFIED);
        }
        ASSERT_TRUE(engine.waitFor([&] { return engine.events.has("Box-B manufacturer Zanvor 0 IO 7 1.0.1"); }));
        EXPECT_EQ(engine.received("Box-B", ZDANTE_MSG_MANF_VERSIONS_QUERY), 2);
        EXPECT_GE(ZmonotonicMilliseconds() - start, 1200);
        if (! nodeEvents)
        {
            ASSERT_TRUE(engine.waitFor([&] { return engine.events.has("Box-B online 1"); }));
        }
    }
}

TEST(ZDanteLifetime, anUnansweredPingIsRetriedTenTimesThenTheDeviceGoesOffLineAndItsRecordGoes)
{
    // Declared first, so that it outlives the processing thread that calls it.
    ZTestDanteProcessorListener timeouts;
    ZTestDanteRunningEngine engine(ZtestThreeDeviceNetwork(), {},
                                   [](ZDanteSimulatedLayer& layer)
                                   { layer.ZsetFault(ZDanteSimulatedRequest::ping, ZDanteSimulatedFault::noAnswer); });
    ZDanteRouteProcessor::ZgetInstance().ZaddListener(&timeouts);
    ASSERT_TRUE(engine.waitFor([&] { return engine.events.has("Box-B online 0"); }));
    engine.base->ZstopDanteProcessing();
    ZDanteRouteProcessor::ZgetInstance().ZremoveListener(&timeouts);

    const auto all = timeouts.events();
    EXPECT_EQ(std::count(all.begin(), all.end(), "timeout Box-B 4"), 11);
    EXPECT_TRUE(engine.logged("ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ping fail after retry!!!!"));
    EXPECT_FALSE(engine.events.has("Box-B online 1"));
    EXPECT_EQ(ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Box-B"), nullptr);
}

TEST(ZDanteLifetime, aStalledOpenIsClosedAndReopenedAtMostFiveTimes)
{
    ZTestDanteRunningEngine engine(
        ZtestThreeDeviceNetwork(), [](ZDanteTiming& t) { t.housekeepingMilliseconds = 5; },
        [](ZDanteSimulatedLayer& layer)
        { layer.ZsetFault(ZDanteSimulatedRequest::capabilities, ZDanteSimulatedFault::noAnswer); });
    ASSERT_TRUE(engine.waitFor(
        [&]
        {
            const auto device = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Desk-C");
            return device != nullptr && device->ZgetReopenTriesLeft() == 0;
        }));
    // Two more rounds of seven checks, counted: on a loaded machine a fixed pause may hold fewer.
    auto& browse = ZDanteBrowseProcessor::ZgetInstance();
    const auto runs = browse.ZgetNumHousekeepingRuns();
    ASSERT_TRUE(engine.waitFor([&] { return browse.ZgetNumHousekeepingRuns() >= runs + 14; }));
    for (int triesLeft = 0; triesLeft < 5; ++triesLeft)
        EXPECT_EQ(engine.countLogged("ZDanteBrowseProcessor->ZcheckStalledOpens: Reopening device:Desk-C tries left:"
                                     + std::to_string(triesLeft)),
                  1)
            << triesLeft;
    EXPECT_EQ(engine.countLogged("ZDanteBrowseProcessor->ZcheckStalledOpens: Reopening device:Desk-C tries left:-1"),
              0);
    EXPECT_FALSE(engine.events.has("Desk-C online 1"));
}

TEST(ZDanteLifetime, removingARecordEmptiesEveryQueueAndHappensOnceWhenTwoThreadsRemoveIt)
{
    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop(*simulation.layer);
    ZLogCapture log;
    auto* base = ZDanteBase::ZgetInstance();
    ZTestDanteDeviceEvents events;
    base->ZaddDanteNetworkListener(&events);
    auto& browse = ZDanteBrowseProcessor::ZgetInstance();

    for (int round = 0; round < 20; ++round)
    {
        auto device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");
        ASSERT_NE(device, nullptr);
        device->ZsetKeepAliveRegistered(true);
        for (int i = 0; i < 3; ++i)
            browse.ZqueueRePing(device.get());
        browse.ZqueueDelayedAction(device.get(), ZDanteBrowseProcessor::actionOpen);
        browse.ZqueueDelayedAction(device.get(), ZDanteBrowseProcessor::actionQueryCapabilities);
        browse.ZqueueKeepAliveSubscription(device.get());
        browse.ZqueueConmonQuery(device.get(), ZDANTE_MSG_VERSIONS_QUERY);
        ZDanteRouteProcessor::ZgetInstance().ZqueueBackgroundUpdate(device.get());
        ASSERT_EQ(browse.ZgetNumQueuedJobs(device.get()), 7);

        std::thread other([base] { base->ZremoveDanteDevice("Stage-Box"); });
        base->ZremoveDanteDevice("Stage-Box");
        other.join();

        EXPECT_TRUE(device->ZisRemoved());
        EXPECT_EQ(browse.ZgetNumQueuedJobs(device.get()), 0);
        EXPECT_FALSE(browse.ZprocessNextQueuedJob());
        EXPECT_EQ(ZDanteRouteProcessor::ZgetInstance().ZgetNumBackgroundUpdates(), 0);
        // The keep-alive unsubscription is the one request the removal makes, and it is made once.
        EXPECT_EQ(ZDanteConmonProcessor::ZgetInstance().ZgetNumOutstanding(), 1);
        ZDanteConmonProcessor::ZgetInstance().ZclearOutstandingDeviceRequest(device.get());
        // A removed record takes no new work.
        browse.ZqueueRePing(device.get());
        EXPECT_EQ(browse.ZgetNumQueuedJobs(device.get()), 0);
    }
    EXPECT_EQ(events.count("Stage-Box", "online"), 20);
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "ZDanteBase->zcheckForRemoveDevice: Cannot obtain process device object"),
              20);
    base->ZremoveDanteNetworkListener(&events);
}

TEST(ZDanteLifetime, aPingResultForARemovedRecordDoesNotBringItBackOnLine)
{
    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop(*simulation.layer);
    auto* base = ZDanteBase::ZgetInstance();
    ZTestDanteDeviceEvents events;
    base->ZaddDanteNetworkListener(&events);
    auto device = loop.openedDevice("Stage-Box");
    ZDanteRouteProcessor::ZgetInstance().ZaddListener(base);
    ZDanteRouteProcessor::ZgetInstance().ZpingDevice(device.get(), false);
    base->ZremoveDanteDevice("Stage-Box");
    for (int i = 0; i < 5; ++i)
        loop.pass();
    EXPECT_EQ(events.events(), std::vector<std::string> { "Stage-Box online 0" });
    ZDanteRouteProcessor::ZgetInstance().ZremoveListener(base);
    base->ZremoveDanteNetworkListener(&events);
}

TEST(ZDanteLifetime, anUnansweredPingIsReportedEvenWhenAnotherRequestOfTheDeviceExpiresInTheSamePass)
{
    ZTestDanteSimulation simulation;
    auto timing = ZgetDanteTiming();
    timing.pingTicks = timing.updateTicks = 2;
    ZsetDanteTiming(timing);
    ZTestDanteManualLoop loop(*simulation.layer);
    auto device = loop.openedDevice("Stage-Box");
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::componentUpdate, ZDanteSimulatedFault::noAnswer);
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::ping, ZDanteSimulatedFault::noAnswer);
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    ZTestDanteProcessorListener timeouts;
    route.ZaddListener(&timeouts);

    // The update takes the earlier slot; one event per device and pass must still be the ping's,
    // which drives the retries and the removal.
    route.ZupdateTransmitChannelInfo(device.get());
    route.ZpingDevice(device.get(), false);
    for (int tick = 0; tick < 3; ++tick)
        route.ZcheckRequestTimeOuts();
    EXPECT_EQ(timeouts.events(), std::vector<std::string> { "timeout Stage-Box 4" });
    route.ZremoveListener(&timeouts);
}
