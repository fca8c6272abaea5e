#include "ZTestSupport.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteDeviceProxy.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "dante/ZDanteProxyTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
ZDanteDeviceID::Ptr danteIdentity(const juce::String& name, int receiveCount = 8, int transmitCount = 8,
                                  int interfaceCount = 2)
{
    ZDanteDeviceID::Ptr identity(new ZDanteDeviceID());
    identity->ZsetDeviceName(name);
    identity->ZsetDanteNumIn(receiveCount);
    identity->ZsetDanteNumOut(transmitCount);
    identity->ZsetDanteNumInterface(interfaceCount);
    return identity;
}

bool loggedLine(const ZLogCapture& log, const std::string& line)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int countLogged(const ZLogCapture& log, const std::string& line)
{
    const auto lines = log.lines();
    return (int) std::count(lines.begin(), lines.end(), line);
}
} // namespace

TEST(ZDanteDeviceProxyTest, factoryMakesTheProxyAroundTheDanteRecordWithItsStartingValues)
{
    auto identity = danteIdentity("Amp-A", 4, 6);
    std::unique_ptr<ZBaseObject> made(ZObjectFactory::Zget().ZcreateObject(ZDanteDeviceProxy::definitionId, nullptr,
                                                                           ZFactoryArgument(identity.get())));
    auto* proxy = dynamic_cast<ZDanteDeviceProxy*>(made.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ZgetDanteIdentity(), identity.get());
    EXPECT_EQ(proxy->ZgetProxyType(), 410007);
    EXPECT_EQ(proxy->ZgetDeviceImageName(), "device_dante_png");
    EXPECT_EQ(proxy->ZgetPointCount(2, 0), 4);
    EXPECT_EQ(proxy->ZgetPointCount(2, 1), 6);
    EXPECT_EQ(proxy->ZgetPointCount(1, 0), 0);
    EXPECT_EQ(proxy->ZgetDanteClockState(), 6);
    EXPECT_TRUE(proxy->ZgetDanteTransmitChannelMuteState(5));
    EXPECT_TRUE(proxy->ZgetDanteReceiveChannelMuteState(3));
    EXPECT_FALSE(proxy->ZgetDanteTransmitChannelEnableState(0));
    EXPECT_FALSE(proxy->ZisIOCountReceived() || proxy->ZisManufacturerReceived() || proxy->ZisAnnounced()
                 || proxy->ZisStatisticsPolling());

    // Interface 0 stands for the device in the base's accessors.
    const std::uint8_t mac[6] = { 0x00, 0x1d, 0xc1, 0, 0, 0x0a };
    proxy->ZdeviceInterfaceUpdateHandler(2, 0, mac, 0x0a4d000a);
    ASSERT_NE(proxy->ZgetMacAddress(), nullptr);
    EXPECT_EQ(proxy->ZgetMacAddress()[5], 0x0a);
    EXPECT_EQ(proxy->ZgetIPAddress()[1], 77);
}

TEST(ZDanteDeviceProxyTest, anotherKindOfRecordIsLoggedAndCommandsThenFindNoName)
{
    ZLogCapture log;
    ZDeviceID::Ptr plain(new ZDeviceID());
    ZDanteDeviceProxy proxy(plain.get());
    EXPECT_EQ(proxy.ZgetDanteIdentity(), nullptr);
    proxy.ZconfigSetDeviceTransmitChannelMute(0, false);
    EXPECT_TRUE(loggedLine(log,
                           "ZDanteDeviceProxy->ZconfigSetDeviceTransmitChannelMute: Error getting Dante Device "
                           "name."));
    EXPECT_EQ(proxy.ZgetPendingMarks(0), 0);
}

/** A change made through the proxy stays pending until the device reports it back; a report of
    another value overwrites it and keeps the mark. */
TEST(ZDanteDeviceProxyTest, channelReportsConfirmOrContradictWhatWasPending)
{
    struct Case
    {
        const char* what;
        std::uint16_t mark;
        std::function<void(ZDanteDeviceProxy&, int)> command;
        std::function<void(ZDanteDeviceProxy&, int)> reportSame, reportOther;
        const char* confirmed;
        const char* contradicted;
    } cases[] = {
        { "transmit mute", ZDanteDeviceProxy::pendingTransmitMute,
          [](auto& p, int c) { p.ZconfigSetDeviceTransmitChannelMute(c, false); },
          [](auto& p, int c) { p.ZdeviceDanteTransmitChannelInfoChanged(c, 0, false, false); },
          [](auto& p, int c) { p.ZdeviceDanteTransmitChannelInfoChanged(c, 0, false, true); }, "G", "y" },
        { "transmit enable", ZDanteDeviceProxy::pendingTransmitEnable,
          [](auto& p, int c) { p.ZconfigSetDeviceTransmitChannelEnable(c, true); },
          [](auto& p, int c) { p.ZdeviceDanteTransmitChannelInfoChanged(c, 0, true, true); },
          [](auto& p, int c) { p.ZdeviceDanteTransmitChannelInfoChanged(c, 0, false, true); }, "H", "z" },
        { "transmit label", ZDanteDeviceProxy::pendingTransmitLabel,
          [](auto& p, int c) { p.ZconfigSetDeviceTransmitChannelLabel(c, "Vocals"); },
          [](auto& p, int c) { p.ZdeviceDanteTransmitChannelNameChanged(c, "", "Vocals"); },
          [](auto& p, int c) { p.ZdeviceDanteTransmitChannelNameChanged(c, "", "Drums"); }, "F", "w" },
        { "receive mute", ZDanteDeviceProxy::pendingReceiveMute,
          [](auto& p, int c) { p.ZconfigSetDeviceReceiveChannelMute(c, false); },
          [](auto& p, int c) { p.ZdeviceDanteReceiveChannelInfoChanged(c, 0, false); },
          [](auto& p, int c) { p.ZdeviceDanteReceiveChannelInfoChanged(c, 0, true); }, "J", "C" },
        { "receive name", ZDanteDeviceProxy::pendingReceiveName,
          [](auto& p, int c) { p.ZconfigSetDeviceReceiveChannelName(c, "Left"); },
          [](auto& p, int c) { p.ZdeviceDanteReceiveChannelNameChanged(c, "Left"); },
          [](auto& p, int c) { p.ZdeviceDanteReceiveChannelNameChanged(c, "Right"); }, "I", "A" },
        { "receive subscription", ZDanteDeviceProxy::pendingReceiveSubscription,
          [](auto& p, int c) { p.ZconfigConnectDeviceReceiveChannel(c, "Out 1", "Amp-A"); },
          [](auto& p, int c) { p.ZdeviceDanteReceiveChannelConnectionChanged(c, "Out 1@Amp-A"); },
          [](auto& p, int c) { p.ZdeviceDanteReceiveChannelConnectionChanged(c, "02@Desk"); }, "K", "D" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto identity = danteIdentity("Box-B");
        ZDanteDeviceProxy proxy(identity.get());
        ZTestProxyActionRecorder recorder(proxy);
        const int channel = 3;
        const auto number = juce::String("@") + juce::String(channel);

        c.command(proxy, channel);
        EXPECT_EQ(proxy.ZgetPendingMarks(channel), c.mark);
        c.reportSame(proxy, channel);
        EXPECT_EQ(proxy.ZgetPendingMarks(channel), 0);
        EXPECT_EQ(recorder.take(1), juce::StringArray(c.confirmed + number));
        // The same report again confirms nothing: there is nothing pending any more.
        c.reportSame(proxy, channel);
        EXPECT_EQ(recorder.take(0), juce::StringArray());

        c.command(proxy, channel + 1);
        c.reportOther(proxy, channel + 1);
        EXPECT_EQ(proxy.ZgetPendingMarks(channel + 1), c.mark);
        EXPECT_EQ(recorder.take(1), juce::StringArray(c.contradicted + juce::String("@") + juce::String(channel + 1)));
        EXPECT_TRUE(recorder.allOnMessageThread());
    }
}

TEST(ZDanteDeviceProxyTest, subscribingBuildsChannelAtDeviceAndAnUnchangedCommandAsksNothing)
{
    ZTestDanteSimulation simulation;
    ZLogCapture log;
    ZDanteBase::ZgetInstance();
    auto identity = danteIdentity("Box-B");
    ZDanteDeviceProxy proxy(identity.get());

    proxy.ZconfigConnectDeviceReceiveChannel(3, "Out 1", "Amp-A");
    EXPECT_EQ(proxy.ZgetDanteReceiveConnectionName(3), "Out 1@Amp-A");
    // The engine has no record of the device: it says so, and the change stays pending.
    const auto linesAfterFirst = log.lines();
    EXPECT_TRUE(loggedLine(log,
                           "ZDanteBase::ZconfigConnectDeviceReceiveChannel: Cannot obtain destination device "
                           ":Box-B Or Channel Number:3"));
    EXPECT_EQ(proxy.ZgetPendingMarks(3), ZDanteDeviceProxy::pendingReceiveSubscription);

    proxy.ZconfigConnectDeviceReceiveChannel(3, "Out 1", "Amp-A");
    EXPECT_EQ(log.lines(), linesAfterFirst);

    proxy.ZconfigClearDeviceReceiveChannel(3);
    EXPECT_EQ(proxy.ZgetDanteReceiveConnectionName(3), "");
    EXPECT_GT(log.lines().size(), linesAfterFirst.size());
}

TEST(ZDanteDeviceProxyTest, channelNumbersOutsideTheArraysAreLoggedAndChangeNothing)
{
    ZLogCapture log;
    auto identity = danteIdentity("Box-B", 128, 128);
    ZDanteDeviceProxy proxy(identity.get());
    ZTestProxyActionRecorder recorder(proxy);

    for (int channel : { 128, -1 })
    {
        proxy.ZdeviceDanteReceiveChannelInfoChanged(channel, 48000, false);
        proxy.ZdeviceDanteReceiveChannelConnectionChanged(channel, "01@Amp-A");
        proxy.ZconfigSetDeviceReceiveChannelMute(channel, false);
        EXPECT_TRUE(loggedLine(log,
                               "ZDanteDeviceProxy->ZdeviceDanteReceiveChannelInfoChanged: Invalid Out Channel "
                                   + std::to_string(channel)));
        EXPECT_TRUE(loggedLine(log,
                               "ZDanteDeviceProxy->ZdeviceDanteReceiveChannelConnectionChanged: Invalid Out "
                               "Channel "
                                   + std::to_string(channel)));
        EXPECT_TRUE(loggedLine(log,
                               "ZDanteDeviceProxy->ZconfigSetDeviceReceiveChannelMute: Invalid Channel Number "
                                   + std::to_string(channel) + ". Aborted!"));
    }
    EXPECT_EQ(recorder.take(0), juce::StringArray());

    proxy.ZdeviceDanteReceiveChannelInfoChanged(127, 48000, false);
    EXPECT_EQ(recorder.take(2), juce::StringArray({ "B@127", "C@127" }));
    EXPECT_FALSE(proxy.ZgetDanteReceiveChannelMuteState(127));
    EXPECT_EQ(proxy.ZgetDanteReceiveChannelSamplingRate(127), 48000);
}

TEST(ZDanteDeviceProxyTest, gettersCheckTheirRangeAndAnswerTheirDefault)
{
    ZLogCapture log;
    auto identity = danteIdentity("Box-B", 4, 2);
    ZDanteDeviceProxy proxy(identity.get());
    proxy.ZdeviceDanteReceiveChannelInfoChanged(4, 48000, false); // stored, but beyond the device's count
    proxy.ZdeviceDanteTransmitChannelInfoChanged(2, 48000, true, false);

    EXPECT_TRUE(proxy.ZgetDanteReceiveChannelMuteState(4));
    EXPECT_EQ(proxy.ZgetDanteReceiveChannelSamplingRate(4), 0);
    EXPECT_TRUE(proxy.ZgetDanteTransmitChannelMuteState(2));
    EXPECT_FALSE(proxy.ZgetDanteTransmitChannelEnableState(2));
    EXPECT_EQ(proxy.ZgetDanteDeviceIp(2), nullptr);
    EXPECT_FALSE(proxy.ZgetDanteInterfaceOnline(-1));
    EXPECT_EQ(proxy.ZgetDanteDeviceClockStateName(2), "");
    for (const auto* line : {
             "ZDanteDeviceProxy->ZgetDanteReceiveChannelMuteState: Invalid Input Channel Number 4",
             "ZDanteDeviceProxy->ZgetDanteReceiveChannelSamplingRate: Invalid Input Channel Number 4",
             "ZDanteDeviceProxy->ZgetDanteTransmitChannelMuteState: Invalid Output Channel Number 2",
             "ZDanteDeviceProxy->ZgetDanteTransmitChannelEnableState: Invalid Output Channel Number 2",
             "ZDanteDeviceProxy->ZgetDanteDeviceIp: Invalid interface Number 2",
             "ZDanteDeviceProxy->ZgetDanteInterfaceOnline: Invalid interface Number -1",
             "ZDanteDeviceProxy->ZgetDanteDeviceClockStateName: Invalid interface Number 2",
         })
        EXPECT_TRUE(loggedLine(log, line)) << line;

    EXPECT_TRUE(proxy.ZgetDanteReceiveChannelMuteState(3)); // below the count: the stored value
}

TEST(ZDanteDeviceProxyTest, interfaceReportsKeepAtMostTwoInterfacesAndAddressesFirstOctetFirst)
{
    ZLogCapture log;
    auto identity = danteIdentity("Amp-A", 2, 2, 0);
    ZDanteDeviceProxy proxy(identity.get());
    ZTestProxyActionRecorder recorder(proxy);
    const std::uint8_t mac[6] = { 0x00, 0x1d, 0xc1, 0x00, 0x00, 0x1a };

    proxy.ZdeviceInterfaceUpdateHandler(3, 1, mac, 0x0a4e000a); // 10.78.0.10
    EXPECT_TRUE(loggedLine(log, "ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: max interface too large : 3"));
    EXPECT_EQ(identity->ZgetDanteNumInterface(), 2);
    const auto* ip = identity->ZgetDanteDeviceIP(1);
    EXPECT_EQ(juce::String((int) ip[0]) + "." + juce::String((int) ip[1]) + "." + juce::String((int) ip[2]) + "."
                  + juce::String((int) ip[3]),
              "10.78.0.10");
    EXPECT_EQ(identity->ZgetDanteDeviceMac(1)[5], 0x1a);
    EXPECT_EQ(recorder.take(2), juce::StringArray({ "r", "t" }));

    proxy.ZdeviceInterfaceUpdateHandler(2, 1, mac, 0x0a4e000a);
    EXPECT_EQ(recorder.take(0), juce::StringArray());

    proxy.ZdeviceInterfaceUpdateHandler(2, 2, mac, 0x0a4e000a);
    EXPECT_TRUE(loggedLine(log,
                           "ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: trying to set interface number : "
                           "2. Aborted!"));

    proxy.ZdeviceInterfaceDetailUpdate(1, 0xffff0000, 0x0a4e0001, 0x0a4e0002, true);
    EXPECT_EQ(identity->ZgetDanteDeviceSubnetMask(1)[1], 0xff);
    EXPECT_EQ(identity->ZgetDanteDeviceSubnetMask(1)[2], 0x00);
    EXPECT_EQ(identity->ZgetDanteDeviceGateway(1)[3], 1);
    EXPECT_TRUE(identity->ZgetDanteDeviceDHCP(1));
    EXPECT_EQ(recorder.take(1), juce::StringArray({ "t" }));
}

TEST(ZDanteDeviceProxyTest, linksDecideOnLineWhichSendsQWhileOtherProxiesStillSendC)
{
    ZScopedHandTicksOnly handTicks;
    auto identity = danteIdentity("Amp-A", 2, 2, 2);
    ZDanteDeviceProxy proxy(identity.get());
    ZTestProxyActionRecorder recorder(proxy);

    proxy.ZdeviceInterfaceOnlineStatusUpdateHandler(1, true, 1000);
    EXPECT_TRUE(proxy.ZisOnline());
    EXPECT_EQ(proxy.ZgetDanteInterfaceSpeed(1), 1000u);
    EXPECT_EQ(recorder.take(3), juce::StringArray({ "s", "q@1", "b@1" }));

    proxy.ZdeviceInterfaceOnlineStatusUpdateHandler(0, false, 0); // the other link still carries the device
    EXPECT_TRUE(proxy.ZisOnline());
    proxy.ZdeviceInterfaceOnlineStatusUpdateHandler(1, false, 0);
    EXPECT_FALSE(proxy.ZisOnline());
    EXPECT_EQ(recorder.take(3), juce::StringArray({ "s", "q@0", "b@0" }));

    ZDeviceProxy plain(danteIdentity("Other").get());
    ZTestProxyActionRecorder plainRecorder(plain);
    plain.ZsetOnlineFlag(true);
    EXPECT_EQ(plainRecorder.take(1), juce::StringArray({ "c@1" }));
}

TEST(ZDanteDeviceProxyTest, statisticsArePolledOnlyWhileOnLineAndSwitchedOn)
{
    ZScopedHandTicksOnly handTicks;
    ZTestDanteSimulation simulation;
    ZLogCapture log;
    ZDanteBase::ZgetInstance();
    auto identity = danteIdentity("Ghost");
    ZDanteDeviceProxy proxy(identity.get());
    // The engine knows no such device: each query it is asked for leaves this line.
    const std::string query = "ZDanteBase::ZsendDeviceIfstatQuery: Cannot obtain destination device :Ghost";

    proxy.ZsetStatisticsPolling(true);
    ZdeliverNetworkTicks(proxy, 2);
    EXPECT_EQ(countLogged(log, query), 0); // off line

    proxy.ZupdateOnlineStatus("Ghost", true);
    proxy.ZsetStatisticsPolling(false);
    ZdeliverNetworkTicks(proxy, 2);
    EXPECT_EQ(countLogged(log, query), 0); // switched off

    proxy.ZsetStatisticsPolling(true);
    ZdeliverNetworkTicks(proxy, 2);
    EXPECT_EQ(countLogged(log, query), 2);

    proxy.ZsetStatisticsPolling(false);
    ZdeliverNetworkTicks(proxy, 1);
    EXPECT_EQ(countLogged(log, query), 2);
}

TEST(ZDanteDeviceProxyTest, deviceWideUpdatesSendTheirLetterOnlyOnAChange)
{
    auto identity = danteIdentity("Amp-A");
    ZDanteDeviceProxy proxy(identity.get());
    ZTestProxyActionRecorder recorder(proxy);

    struct Case
    {
        const char* letter;
        std::function<void()> update;
    } cases[] = {
        { "p", [&] { proxy.ZupdateManufacturerInfo("Amp-A", "Zanvor", 77, "AMP", 41, "2.1.7"); } },
        { "t", [&] { proxy.ZupdateVersionInfo("AMP-4", "4.2.13.7", "1.0.300.99", 2); } },
        { "t",
          [&] {
              proxy.ZupdateSamplingRate(48000, { 44100, 48000 });
          } },
        { "t",
          [&] {
              proxy.ZupdateEncoding(24, { 16, 24 });
          } },
        { "M", [&] { proxy.ZupdateClockingInfo(3, true, 1, 2, 3); } },
        { "M", [&] { proxy.ZdeviceClockingStateUpdate(1, 9); } },
        { "L", [&] { proxy.ZupdateProperties(1000, 16, 250); } },
        { "u", [&] { proxy.ZupdateIOCount(4, 6); } },
        { "N@1", [&] { proxy.ZdeviceIfstatUpdate(1, 1, 20, 3, 40, 5); } },
        { "d", [&] { proxy.ZupdateOnlineStatus("Amp-A2", false); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.letter);
        c.update();
        EXPECT_EQ(recorder.take(1), juce::StringArray(c.letter));
        c.update();
        EXPECT_EQ(recorder.take(0), juce::StringArray());
    }

    EXPECT_EQ(identity->ZgetDanteVendorName(), "Zanvor");
    EXPECT_EQ(identity->ZgetDanteAvailableSamplingRates().size(), 2);
    EXPECT_EQ(proxy.ZgetDanteClockStateName(), "SYNC");
    EXPECT_EQ(proxy.ZgetDanteDeviceClockStateName(1), "SLAVE");
    EXPECT_EQ(proxy.ZgetDantePerformanceValue(2), 250);
    EXPECT_EQ(proxy.ZgetDanteIfstatRxUtilitization(1), 40);
    EXPECT_EQ(identity->ZgetDeviceName(), "Amp-A2");
    EXPECT_EQ(ZDanteDeviceProxy::ZgetClockStateName(5), "DELAY RESET");
    EXPECT_EQ(ZDanteDeviceProxy::ZgetPortStateName(11), "unknown");
}
