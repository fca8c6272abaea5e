#include "dante/ZDanteEngineTestSupport.h"
#include "dante/layer/ZDanteConmonBody.h"
#include "model/ZLogCapture.h"

#include <thread>

namespace
{
std::vector<std::string> danteTimeOutEvents(const ZTestDanteProcessorListener& listener)
{
    std::vector<std::string> timeouts;
    for (const auto& event : listener.events())
        if (event.rfind("timeout ", 0) == 0)
            timeouts.push_back(event);
    return timeouts;
}

} // namespace

TEST(ZDanteRouteProcessor, expiriesAreToldOncePerDeviceAndPassAndAPingWithoutAHandleTimesOut)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::componentUpdate, ZDanteSimulatedFault::noAnswer);
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    ZTestDanteProcessorListener listener;
    route.ZaddListener(&listener);

    auto device = loop.openedDevice("Stage-Box");
    for (int i = 0; i < 3; ++i)
        route.ZupdateTransmitChannelInfo(device.get());
    auto unopened = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("FOH");
    route.ZpingDevice(unopened.get(), false);
    EXPECT_EQ(route.ZgetNumOutstanding(), 4);
    EXPECT_EQ(unopened->ZgetPingRetriesLeft(), ZDanteRouteProcessor::pingRetries);

    std::vector<std::pair<int, std::string>> told;
    for (int tick = 1; tick <= 12; ++tick)
    {
        listener.clear();
        route.ZcheckRequestTimeOuts();
        for (const auto& event : danteTimeOutEvents(listener))
            told.emplace_back(tick, event);
    }
    EXPECT_EQ(told,
              (std::vector<std::pair<int, std::string>> { { 3, "timeout FOH 4" }, { 11, "timeout Stage-Box 7" } }));
    EXPECT_EQ(route.ZgetNumOutstanding(), 0);
    EXPECT_EQ(route.ZgetOutstandingCount(), 0);
    route.ZremoveListener(&listener);
}

TEST(ZDanteRouteProcessor, anUpdateWhileABackgroundUpdateIsPendingRaisesOnlyTheChannelCounts)
{
    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    ZTestDanteProcessorListener listener;
    route.ZaddListener(&listener);
    auto device = loop.openedDevice("Stage-Box");

    device->ZsetPendingBackgroundRequest(999999);
    route.ZupdateTransmitChannelInfo(device.get());
    ASSERT_TRUE(loop.passUntil([&] { return listener.has("io Stage-Box 4 128"); }));
    loop.pass(5);
    EXPECT_EQ(listener.events(), (std::vector<std::string> { "io Stage-Box 4 128" }));

    device->ZclearPendingBackgroundRequest(999999);
    listener.clear();
    route.ZupdateTransmitChannelInfo(device.get());
    ASSERT_TRUE(loop.passUntil([&] { return listener.has("rxinfo Stage-Box 3"); }));
    for (const char* event : { "txname Stage-Box 0", "txname Stage-Box 127", "txinfo Stage-Box 127",
                               "rxname Stage-Box 3", "rxconnection Stage-Box 3" })
        EXPECT_TRUE(listener.has(event)) << event;
    EXPECT_EQ(device->ZgetTransmitChannelLabel(0), "Vocals");
    EXPECT_EQ(device->ZgetReceiveChannelSubscription(3), "01@FOH");
    EXPECT_FALSE(device->ZisTransmitChannelEnabled(127));

    // Nothing changed since: a second refresh raises only the counts.
    listener.clear();
    route.ZupdateTransmitChannelInfo(device.get());
    ASSERT_TRUE(loop.passUntil([&] { return listener.has("io Stage-Box 4 128"); }));
    loop.pass(5);
    EXPECT_EQ(listener.events(), (std::vector<std::string> { "io Stage-Box 4 128" }));
    route.ZremoveListener(&listener);
}

TEST(ZDanteRouteProcessor, aChannelIndexAtTheCountIsRefusedWithItsLineAndNoRequest)
{
    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    auto device = loop.openedDevice("Stage-Box");
    ZLogCapture log;
    const auto requestsBefore = simulation.layer->ZgetRequestTimes().size();

    const std::vector<std::pair<std::function<void()>, const char*>> cases {
        { [&] { route.ZsetTransmitChannelEnable(device.get(), 128, true); },
          "ZDanteRouteProcessor->ZsetTransmitChannelEnable: Channel number :128 over device max tx channels :128" },
        { [&] { route.ZsetTransmitChannelMute(device.get(), 128, true); },
          "ZDanteRouteProcessor->ZsetTransmitChannelMute: Channel number :128 over device max tx channels :128" },
        { [&] { route.ZsetTransmitChannelLabel(device.get(), 128, "New", "Old"); },
          "ZDanteRouteProcessor->ZsetTransmitChannelLabel: Channel number :128 over device max tx channels :128" },
        { [&] { route.ZsetReceiveChannelMute(device.get(), 4, true); },
          "ZDanteRouteProcessor->ZsetReceiveChannelMute: Channel number :4 over device max rx channels :4" },
        { [&] { route.ZsetReceiveChannelName(device.get(), 4, "In"); },
          "ZDanteRouteProcessor->ZsetReceiveChannelName: Channel number :4 over device max rx channels :4" },
        { [&] { route.ZsubscribeReceiveChannel(device.get(), 4, "01", "FOH"); },
          "ZDanteRouteProcessor->ZsubscribeReceiveChannel: Channel number :4 over device max rx channels :4" },
        { [&] { route.ZunSubscribeReceiveChannel(device.get(), -1); },
          "ZDanteRouteProcessor->ZunSubscribeReceiveChannel: Channel number :-1 over device max rx channels :4" },
        { [&] { route.ZsetTransmitChannelMute(nullptr, 0, true); },
          "ZDanteRouteProcessor->ZsetTransmitChannelMute: Null ProcessDevice. Abort!" },
    };
    for (const auto& [call, line] : cases)
    {
        log.clear();
        call();
        EXPECT_EQ(log.lines(), (std::vector<std::string> { line }));
    }
    EXPECT_EQ(simulation.layer->ZgetRequestTimes().size(), requestsBefore);
    EXPECT_EQ(route.ZgetNumOutstanding(), 0);

    // The last channel is within the count: the subscription reaches the device.
    route.ZsubscribeReceiveChannel(device.get(), 3, "02", "FOH");
    EXPECT_TRUE(loop.passUntil(
        [&]
        {
            return simulation.layer->ZgetDevice("Stage-Box").receive[3].subscription == "02@FOH"
                && route.ZgetNumOutstanding() == 0;
        }));
}

TEST(ZDanteRouteProcessor, aLabelChangeReservesASlotOnlyForARequestItMakes)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::channelOperation, ZDanteSimulatedFault::noAnswer);
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    ZTestDanteProcessorListener listener;
    route.ZaddListener(&listener);
    auto device = loop.openedDevice("Stage-Box");

    route.ZsetTransmitChannelLabel(device.get(), 0, "Lead", ""); // no old label: only the add
    EXPECT_EQ(route.ZgetNumOutstanding(), 1);
    route.ZsetTransmitChannelLabel(device.get(), 1, "", ""); // nothing to do: no slot
    EXPECT_EQ(route.ZgetNumOutstanding(), 1);
    for (int tick = 0; tick < 11; ++tick)
        route.ZcheckRequestTimeOuts();
    EXPECT_EQ(danteTimeOutEvents(listener), (std::vector<std::string> { "timeout Stage-Box 8" }))
        << "the one request made times out; no reserved but unused slot reports one";
    route.ZremoveListener(&listener);
}

TEST(ZDanteRouteProcessor, theBackgroundUpdateWalksTheComponentsThenAsksForRateEncodingAndClockingPaced)
{
    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    auto device = loop.openedDevice("Stage-Box");
    ASSERT_EQ(route.ZgetNumBackgroundUpdates(), 1);

    for (int step = 0; step < ZDanteRouteProcessor::numBackgroundSteps; ++step)
    {
        EXPECT_TRUE(route.ZsendNextBackgroundUpdateChannelCommand()) << step;
        EXPECT_TRUE(device->ZhasPendingBackgroundRequest()) << step;
        ASSERT_TRUE(loop.passUntil([&] { return ! device->ZhasPendingBackgroundRequest(); })) << step;
    }
    EXPECT_EQ(route.ZgetNumBackgroundUpdates(), 0);
    EXPECT_FALSE(route.ZsendNextBackgroundUpdateChannelCommand());

    ASSERT_TRUE(loop.passUntil([&] { return simulation.layer->ZgetReceivedControlMessages().size() == 3; }));
    std::vector<std::uint16_t> types;
    for (const auto& [name, body] : simulation.layer->ZgetReceivedControlMessages())
    {
        EXPECT_EQ(name, "Stage-Box");
        ZDanteConmonBody::Head head;
        ASSERT_TRUE(ZDanteConmonBody::ZreadHead(body.data(), body.size(), head));
        types.push_back(head.type);
    }
    EXPECT_EQ(
        types,
        (std::vector<std::uint16_t> { ZDANTE_MSG_SRATE_CONTROL, ZDANTE_MSG_ENC_CONTROL, ZDANTE_MSG_CLOCKING_CONTROL }));
    const auto times = simulation.layer->ZgetRequestTimes();
    ASSERT_GE(times.size(), 3u);
    for (std::size_t i = times.size() - 2; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 45) << "back-to-back requests are paced (a lower bound)";
}

TEST(ZDanteConmonProcessor, requestsExpireOnTheEleventhTickWithTheirKind)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::controlMessage, ZDanteSimulatedFault::noAnswer);
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::keepAliveSubscribe, ZDanteSimulatedFault::noAnswer);
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& conmon = ZDanteConmonProcessor::ZgetInstance();
    ZTestDanteProcessorListener listener;
    conmon.ZaddListener(&listener);
    auto device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");

    conmon.ZsendIfstatQueryMessage(device.get());
    conmon.ZregisterDeviceKeepAliveMessage(device.get());
    EXPECT_EQ(conmon.ZgetNumOutstanding(), 2);
    for (int tick = 1; tick <= 10; ++tick)
        conmon.ZcheckRequestTimeOuts();
    EXPECT_TRUE(danteTimeOutEvents(listener).empty());
    conmon.ZcheckRequestTimeOuts();
    EXPECT_EQ(danteTimeOutEvents(listener),
              (std::vector<std::string> { "timeout Stage-Box 1", "timeout Stage-Box 2" }));
    EXPECT_EQ(conmon.ZgetOutstandingCount(), 0);
    conmon.ZremoveListener(&listener);
}

TEST(ZDanteConmonProcessor, theHundredAndFirstConcurrentRequestGivesUpWithItsLine)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::controlMessage, ZDanteSimulatedFault::noAnswer);
    auto timing = ZgetDanteTiming();
    timing.pacingMilliseconds = 0;
    ZsetDanteTiming(timing);
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& conmon = ZDanteConmonProcessor::ZgetInstance();
    auto device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");
    ZLogCapture log;

    // Configuration commands on several threads at once.
    std::vector<std::thread> senders;
    for (int thread = 0; thread < 4; ++thread)
        senders.emplace_back(
            [&, thread]
            {
                for (int i = thread; i < 101; i += 4)
                    conmon.ZsendSamplingRateControlMessage(device.get(), 48000);
            });
    for (auto& sender : senders)
        sender.join();

    EXPECT_EQ(conmon.ZgetNumOutstanding(), 100);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteConmonProcessor->zsendConMonControlMessage: Too many outstanding requests! Abort!" }));
    EXPECT_EQ(simulation.layer->ZgetReceivedControlMessages().size(), 0u) << "no answer, nothing applied";
}

TEST(ZDanteConmonProcessor, theManagerInterfaceIsSetOnlyForAnotherValidInterface)
{
    ZTestDanteSimulation simulation;
    ZDanteLocalInterface first, second;
    first.name = "sim0";
    first.index = 3;
    second.name = "sim1";
    second.index = 4;
    simulation.layer->ZsetLocalInterfaces({ first, second });
    auto& conmon = ZDanteConmonProcessor::ZgetInstance();
    ZTestDanteProcessorListener listener;
    conmon.ZaddListener(&listener);
    ZTestDanteManualLoop loop(*simulation.layer);
    ASSERT_TRUE(loop.passUntil([&] { return listener.has("interface sim0"); }));
    EXPECT_TRUE(listener.has("interfaces sim0,sim1"));
    EXPECT_EQ(conmon.ZgetInterfaceNames(), juce::StringArray({ "sim0", "sim1" }));

    ZLogCapture log;
    const juce::String prefix = "ZDanteConmonProcessor::ZsetConmonManagerInterface: ";
    juce::String reason;
    EXPECT_FALSE(conmon.ZsetConmonManagerInterface(0, &reason));
    EXPECT_EQ(reason, ZDanteConmonProcessor::alreadyActiveText);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  (prefix + "interface name : sim0 is already active. No need to set interface!").toStdString() }));
    for (const int bad : { -1, 2 })
    {
        log.clear();
        reason.clear();
        EXPECT_FALSE(conmon.ZsetConmonManagerInterface(bad, &reason));
        EXPECT_EQ(reason, ZDanteConmonProcessor::invalidIndexText);
        EXPECT_EQ(log.lines(),
                  (std::vector<std::string> { (prefix + "invalid interface index : " + juce::String(bad)).toStdString(),
                                              (prefix + "interface index : 0 - name : sim0").toStdString(),
                                              (prefix + "interface index : 1 - name : sim1").toStdString() }));
    }
    listener.clear();
    loop.pass(5);
    EXPECT_TRUE(listener.events().empty()) << "nothing was sent to the manager";

    EXPECT_TRUE(conmon.ZsetConmonManagerInterface(1));
    ASSERT_TRUE(loop.passUntil([&] { return listener.has("interface sim1"); }));
    EXPECT_EQ(conmon.ZgetActiveInterfaceName(), "sim1");
    conmon.ZremoveListener(&listener);
}

TEST(ZDanteConmonProcessor, routingChangeMessagesRaiseTheirEventOnlyForAnOpenedDevice)
{
    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop(*simulation.layer);
    auto& conmon = ZDanteConmonProcessor::ZgetInstance();
    ZTestDanteProcessorListener listener;
    conmon.ZaddListener(&listener);
    auto device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");
    ZLogCapture log;
    ZDanteConmonMessageHead head;
    head.sourceDeviceName = "Stage-Box";
    const auto body = ZDanteConmonBody::ZbuildQuery(ZDANTE_MSG_RX_CHANNEL_CHANGE);

    conmon.ZdanteConmonMonitoringMessageHandler(head, body.data(), body.size());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteConmonProcessor->zhandleRX_CHANNEL_CHANGE: Route Device Not Connected :Stage-Box" }));
    EXPECT_TRUE(listener.events().empty());

    ZDanteRouteProcessor::ZgetInstance().ZopenDevice(device.get());
    conmon.ZdanteConmonMonitoringMessageHandler(head, body.data(), body.size());
    head.sourceDeviceName = "Nobody";
    conmon.ZdanteConmonMonitoringMessageHandler(head, body.data(), body.size());
    conmon.ZdanteConmonMonitoringMessageHandler(head, body.data(), 3);
    EXPECT_EQ(listener.events(), (std::vector<std::string> { "rxchange Stage-Box" }));
    conmon.ZremoveListener(&listener);
}
