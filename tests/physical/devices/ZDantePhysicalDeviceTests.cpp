#include "ZTestSupport.h"
#include "dante/ZDanteDeviceProxy.h"
#include "model/ZLogCapture.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "proxies/ZQuarvineDeviceProxies.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A Dante proxy around a record with two interfaces, 200 receive channels (more than a Dante
    device has) and 4 transmit channels, and some live values. */
std::unique_ptr<ZDanteDeviceProxy> makeDanteDevicePart(const juce::String& name)
{
    auto* identity = new ZDanteDeviceID();
    identity->ZsetDeviceName(name);
    identity->ZsetDanteVendorName("Zanvor");
    identity->ZsetDanteModelName("BOX");
    identity->ZsetDanteSoftwareVersion("4.2.13.7");
    identity->ZsetDanteSamplingRate(96000);
    identity->ZsetDanteAvailableSamplingRates({ 48000, 96000 });
    identity->ZsetDanteNumIn(200);
    identity->ZsetDanteNumOut(4);
    identity->ZsetDanteNumInterface(2);
    const std::uint8_t ip[4] = { 10, 77, 0, 2 };
    identity->ZsetDanteDeviceIP(0, ip);
    auto proxy = std::make_unique<ZDanteDeviceProxy>(identity);
    proxy->ZupdateProperties(1000, 16, 250);
    proxy->ZupdateClockingInfo(3, true, 7, 8, 9);
    proxy->ZdeviceInterfaceOnlineStatusUpdateHandler(1, true, 1000);
    proxy->ZdeviceIfstatUpdate(0, 1, 2, 3, 4, 0);
    proxy->ZdeviceDanteTransmitChannelNameChanged(1, "02", "Vocals");
    proxy->ZdeviceDanteReceiveChannelNameChanged(120, "In 121");
    proxy->ZdeviceDanteReceiveChannelConnectionChanged(2, "01@FOH");
    proxy->ZdeviceDanteTransmitChannelInfoChanged(1, 44100, true, false);
    return proxy;
}

/** Records the Dante slots as "name slot arguments" into a shared log. */
struct ZTestDanteSlotRecorder : ZPhysicalDanteDeviceStatusListener
{
    ZTestDanteSlotRecorder(juce::String nameToUse, std::vector<juce::String>& sharedLog)
        : name(std::move(nameToUse)), log(sharedLog)
    {
    }

    void ZdanteNameChanged(ZPhysicalDevice*, const juce::String& n, const juce::String& p, int z) override
    {
        add("1 " + n + " " + p + " " + juce::String(z));
    }
    void ZdanteOnlineStatusChanged(ZPhysicalDevice*, bool online) override { add("3 " + juce::String((int) online)); }
    void ZdanteDetailChanged(ZPhysicalDevice*) override { add("5"); }
    void ZdanteChannelCountChanged(ZPhysicalDevice*, int in, int out) override
    {
        add("6 " + juce::String(in) + " " + juce::String(out));
    }
    void ZdanteTransmitNameChanged(ZPhysicalDevice*, bool c, int ch) override { flagged(7, c, ch); }
    void ZdanteTransmitLabelChanged(ZPhysicalDevice*, bool c, int ch) override { flagged(8, c, ch); }
    void ZdanteTransmitEnableChanged(ZPhysicalDevice*, bool c, int ch) override { flagged(9, c, ch); }
    void ZdanteTransmitMuteChanged(ZPhysicalDevice*, bool c, int ch) override { flagged(10, c, ch); }
    void ZdanteTransmitRateChanged(ZPhysicalDevice*, int ch) override { add("11 " + juce::String(ch)); }
    void ZdanteReceiveNameChanged(ZPhysicalDevice*, bool c, int ch) override { flagged(12, c, ch); }
    void ZdanteReceiveMuteChanged(ZPhysicalDevice*, bool c, int ch) override { flagged(13, c, ch); }
    void ZdanteReceiveSubscriptionChanged(ZPhysicalDevice*, bool c, int ch) override { flagged(14, c, ch); }
    void ZdanteReceiveRateChanged(ZPhysicalDevice*, int ch) override { add("15 " + juce::String(ch)); }

    void flagged(int slot, bool confirmed, int channel)
    {
        add(juce::String(slot) + " " + juce::String((int) confirmed) + " " + juce::String(channel));
    }
    void add(const juce::String& what)
    {
        log.push_back(name + " " + what);
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            offMessageThread = true;
    }

    juce::String name;
    std::vector<juce::String>& log;
    bool offMessageThread = false;
};

struct ZTestDanteChangeCounter : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};
} // namespace

TEST(ZDantePhysicalDeviceTest, danteGettersAnswerFromTheDanteProxyUnderEitherNameAndNeutrallyWithoutOne)
{
    auto part = makeDanteDevicePart("Box-B");
    ZQuarvineDeviceProxy familyProxy(new ZQuarvineDeviceID());
    ZPhysicalDevice maker(&familyProxy);
    maker.ZsetDanteProxy(part.get());
    ZDantePhysicalDevice danteOnly(part.get());
    ZPhysicalDevice withoutDante(&familyProxy);

    using Read = std::function<juce::String(const ZPhysicalDevice&)>;
    const auto text = [](auto value) { return juce::String(value); };
    struct Row
    {
        const char* what;
        Read read;
        juce::String expected, neutral;
    };
    const Row rows[] = {
        { "name", [](const ZPhysicalDevice& d) { return d.ZgetDanteDeviceName(); }, "Box-B", "" },
        { "vendor", [](const ZPhysicalDevice& d) { return d.ZgetDanteVendorName(); }, "Zanvor", "" },
        { "model", [](const ZPhysicalDevice& d) { return d.ZgetDanteModelName(); }, "BOX", "" },
        { "software", [](const ZPhysicalDevice& d) { return d.ZgetDanteSoftwareVersion(); }, "4.2.13.7", "" },
        { "rate", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteSamplingRate()); }, "96000", "0" },
        { "rates", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteAvailableSamplingRates().size()); }, "2",
          "0" },
        { "latency", [&](const ZPhysicalDevice& d) { return text(d.ZgetDantePerformanceValue1()); }, "1000", "0" },
        { "latency alias", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteUnicastLatency()); }, "1000", "0" },
        { "fpp alias", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteUnicastFpp()); }, "16", "0" },
        { "minimum alias", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteUnicastLatencyMin()); }, "250", "0" },
        { "clock", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteClockStateCode()); }, "3", "6" },
        { "clock alias", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteClockState()); }, "3", "6" },
        { "preferred alias", [&](const ZPhysicalDevice& d) { return text((int) d.ZgetDantePreferredMaster()); }, "1",
          "0" },
        { "clock values",
          [&](const ZPhysicalDevice& d)
          {
              return text((int) d.ZgetDanteClockValue1()) + text((int) d.ZgetDanteClockValue2())
                  + text(d.ZgetDanteClockValue3());
          },
          "789", "000" },
        { "interfaces alias", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteNumInterface()); }, "2", "0" },
        { "link 1", [&](const ZPhysicalDevice& d) { return text((int) d.ZgetDanteInterfaceOnline(1)); }, "1", "0" },
        { "speed 1", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteInterfaceSpeed(1)); }, "1000", "0" },
        { "statistics aliases",
          [&](const ZPhysicalDevice& d)
          {
              return text(d.ZgetDanteInterfaceTxError(0)) + text(d.ZgetDanteInterfaceTxUtil(0))
                  + text(d.ZgetDanteInterfaceRxError(0)) + text(d.ZgetDanteInterfaceRxUtil(0));
          },
          "1234", "0000" },
        // 200 reported receive channels reach the device as the 128 a Dante array holds.
        { "receive count", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteNumReceiveChannels()); }, "128",
          "0" },
        { "transmit count", [&](const ZPhysicalDevice& d) { return text(d.ZgetDanteTransmitChannelCount()); }, "4",
          "0" },
        { "transmit lists",
          [&](const ZPhysicalDevice& d)
          { return text(d.ZgetDanteTransmitChannelNames().size()) + " " + d.ZgetDanteTransmitChannelLabels()[1]; },
          "128 Vocals", "0 " },
        { "receive names", [&](const ZPhysicalDevice& d) { return d.ZgetDanteReceiveChannelNames()[120]; }, "In 121",
          "" },
        { "subscriptions", [&](const ZPhysicalDevice& d) { return d.ZgetDanteReceiveConnectionNames()[2]; }, "01@FOH",
          "" },
        { "subscription", [&](const ZPhysicalDevice& d) { return d.ZgetDanteReceiveConnectionName(2); }, "01@FOH", "" },
        { "mute states",
          [&](const ZPhysicalDevice& d)
          {
              const auto s = d.ZgetDanteTransmitChannelMuteStates();
              return text(s.size()) + text((int) s[0]) + text((int) s[1]);
          },
          "12810", "000" },
        { "channel",
          [&](const ZPhysicalDevice& d)
          {
              return d.ZgetDanteTransmitChannelName(1) + d.ZgetDanteTransmitChannelLabel(1)
                  + text((int) d.ZgetDanteTransmitChannelMuteState(1)) + text((int) d.ZgetDanteTransmitChannelEnable(1))
                  + text(d.ZgetDanteTransmitChannelSamplingRate(1));
          },
          "02Vocals0144100", "100" },
    };

    ZLogCapture log;
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.read(maker), row.expected) << row.what << " (the maker's device)";
        EXPECT_EQ(row.read(danteOnly), row.expected) << row.what << " (the Dante-only device)";
        EXPECT_EQ(row.read(withoutDante), row.neutral) << row.what << " (no Dante part)";
    }
    EXPECT_TRUE(log.lines().empty());

    // Addresses point into the record, as their callers keep the pointer; another interface
    // number is refused before the proxy is asked.
    EXPECT_EQ(maker.ZgetDanteDeviceIp(0), part->ZgetDanteIdentity()->ZgetDanteDeviceIP(0));
    EXPECT_EQ(maker.ZgetDanteDeviceIp(0)[3], 2);
    EXPECT_EQ(danteOnly.ZgetDanteDeviceMac(2), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZPhysicalDevice->ZgetDanteDeviceMac: Invalid interface Number 2" }));

    // Maker texts: the reported vendor, "Unknown" without a proxy, empty without a Dante record.
    EXPECT_EQ(danteOnly.ZgetManufacturerName(), "Zanvor");
    EXPECT_EQ(ZDantePhysicalDevice(nullptr).ZgetManufacturerName(), "Unknown");
    ZDeviceProxy plain(new ZQuarvineDeviceID());
    EXPECT_EQ(ZDantePhysicalDevice(&plain).ZgetManufacturerName(), "");

    // An empty receive name stands for the channel's number.
    const auto alternative = danteOnly.ZgetDanteAlternativeReceiveChannelNames();
    EXPECT_EQ(alternative.size(), 128);
    EXPECT_EQ(alternative[0], "1");
    EXPECT_EQ(alternative[127], "128");
    EXPECT_EQ(danteOnly.ZgetDanteAlternativeReceiveChannelName(128), "");
}

TEST(ZDantePhysicalDeviceTest, configurationCallsReachTheDanteProxysCommandsAndBothConnectOrdersGiveChannelAtDevice)
{
    auto part = makeDanteDevicePart("Box-B");
    ZQuarvineDeviceProxy familyProxy(new ZQuarvineDeviceID());
    ZPhysicalDevice maker(&familyProxy);
    maker.ZsetDanteProxy(part.get());

    // No Dante engine runs: each command the proxy receives logs that it could not go further.
    using Call = std::function<void(ZPhysicalDevice&)>;
    struct Row
    {
        Call call;
        const char* command;
    };
    const Row rows[] = {
        { [](ZPhysicalDevice& d) { d.ZconfigSetDeviceName("Box-C"); }, "ZconfigSetDeviceName" },
        { [](ZPhysicalDevice& d) { d.ZconfigSetDeviceTransmitChannelMute(1, true); },
          "ZconfigSetDeviceTransmitChannelMute" },
        { [](ZPhysicalDevice& d) { d.ZconfigSetDeviceTransmitChannelLabel(1, "Keys"); },
          "ZconfigSetDeviceTransmitChannelLabel" },
        { [](ZPhysicalDevice& d) { d.ZconfigSetDeviceReceiveChannelName(0, "Mic"); },
          "ZconfigSetDeviceReceiveChannelName" },
        { [](ZPhysicalDevice& d) { d.ZclearDanteReceiveChannel(2); }, "ZconfigClearDeviceReceiveChannel" },
        { [](ZPhysicalDevice& d) { d.ZconfigDeviceUnicastPerformance(2000, 0, 32); },
          "ZconfigDeviceUnicastPerformance" },
        { [](ZPhysicalDevice& d) { d.ZconfigDeviceInterfaceStatic(1, 1, 2, 3, 4); }, "ZconfigDeviceInterfaceStatic" },
        { [](ZPhysicalDevice& d) { d.ZconfigDeviceInterfaceDynamic(0); }, "ZconfigDeviceInterfaceDynamic" },
        { [](ZPhysicalDevice& d) { d.ZconfigDeviceEncodingFormat(24, 99); }, "ZconfigDeviceEncodingFormat" },
        { [](ZPhysicalDevice& d) { d.ZconfigDeviceSamplingRate(48000, 99); }, "ZconfigDeviceSamplingRate" },
        { [](ZPhysicalDevice& d) { d.ZconfigDeviceClockingPerferredMaster(true); },
          "ZconfigDeviceClockingPerferredMaster" },
        { [](ZPhysicalDevice& d) { d.ZsendDeviceIfstatClearError(); }, "ZsendDeviceIfstatClearError" },
        { [](ZPhysicalDevice& d) { d.ZsendDeviceIdentify(); }, "ZsendDeviceIdentify" },
        { [](ZPhysicalDevice& d) { d.ZsendDeviceSoftReset(); }, "ZsendDeviceSoftReset" },
        { [](ZPhysicalDevice& d) { d.ZcleanupAndDisconnectDevice(); }, "ZcleanupAndDisconnectDevice" },
    };
    for (const auto& row : rows)
    {
        ZLogCapture log;
        row.call(maker);
        EXPECT_EQ(
            log.lines(),
            (std::vector<std::string> { std::string("ZDanteDeviceProxy->") + row.command + ": Dante is not set up." }))
            << row.command;
    }
    EXPECT_EQ(part->ZgetDanteTransmitChannelLabel(1), "Keys");
    EXPECT_TRUE(part->ZgetDanteTransmitChannelMuteState(1));
    EXPECT_EQ(part->ZgetDanteReceiveChannelName(0), "Mic");

    // Device first (routing pages) or channel first: the proxy is asked for "channel@device".
    {
        ZLogCapture log;
        maker.ZconfigConnectDeviceReceiveChannel(3, "Amp-A", "Out 1");
        EXPECT_EQ(part->ZgetDanteReceiveConnectionName(3), "Out 1@Amp-A");
        maker.ZconfigClearDeviceReceiveChannel(3);
        EXPECT_EQ(part->ZgetDanteReceiveConnectionName(3), "");
        maker.ZconnectDanteReceiveChannel(3, "Out 1", "Amp-A");
        EXPECT_EQ(part->ZgetDanteReceiveConnectionName(3), "Out 1@Amp-A");
    }

    maker.ZsetDanteIfstatPolling(true);
    EXPECT_TRUE(part->ZisStatisticsPolling());
    maker.ZsetDanteProxyFlag(5);
    EXPECT_EQ(part->ZgetDanteProxyFlag(), 5);
    EXPECT_EQ(familyProxy.ZgetDanteProxyFlag(), 0);

    // Values a Dante device cannot take, and calls without any Dante part, are logged.
    ZLogCapture log;
    maker.ZconfigDeviceUnicastPerformance(-1, 16);
    maker.ZconfigDeviceUnicastPerformance(1000, 70000);
    ZPhysicalDevice withoutDante(&familyProxy);
    withoutDante.ZconfigConnectDeviceReceiveChannel(0, "Amp-A", "Out 1");
    withoutDante.ZcleanupAndDisconnectDevice();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZPhysicalDevice->ZconfigDeviceUnicastPerformance: Invalid latency -1 or frames per packet 16",
                  "ZPhysicalDevice->ZconfigDeviceUnicastPerformance: Invalid latency 1000 or frames per packet 70000",
                  "ZDanteDeviceProxy->ZcleanupAndDisconnectDevice: Error getting Dante Device name." }));
}

TEST(ZDantePhysicalDeviceTest, eachDanteMessageReachesItsSlotOnceOnTheMessageThreadAndNeverTheFamilySlots)
{
    const auto code = [](int c, int number) { return ZDeviceProxy::ZgetActionText(c, number); };
    using D = ZDanteDeviceProxy;
    struct Row
    {
        juce::String message;
        juce::String slot; // what each Dante listener records
    };
    const Row rows[] = {
        { "p", "5" },
        { "r", "5" },
        { "s", "5" },
        { "t", "5" },
        { "M", "5" },
        { "L", "5" },
        { code(D::actionInterfaceStatistics, 1), "5" },
        { "u", "6 128 4" },
        { code(D::actionDanteOnlineChanged, 1), "3 1" },
        { code(D::actionTransmitNameChanged, 3), "7 0 3" },
        { code(D::actionTransmitNameConfirmed, 3), "7 1 3" },
        { code(D::actionTransmitLabelChanged, 2), "8 0 2" },
        { code(D::actionTransmitLabelConfirmed, 2), "8 1 2" },
        { code(D::actionTransmitEnableChanged, 1), "9 0 1" },
        { code(D::actionTransmitEnableConfirmed, 1), "9 1 1" },
        { code(D::actionTransmitMuteChanged, 0), "10 0 0" },
        { code(D::actionTransmitMuteConfirmed, 0), "10 1 0" },
        { code(D::actionTransmitRateChanged, 5), "11 5" },
        { code(D::actionReceiveNameChanged, 6), "12 0 6" },
        { code(D::actionReceiveNameConfirmed, 6), "12 1 6" },
        { code(D::actionReceiveMuteChanged, 7), "13 0 7" },
        { code(D::actionReceiveMuteConfirmed, 7), "13 1 7" },
        { code(D::actionReceiveSubscriptionChanged, 127), "14 0 127" },
        { code(D::actionReceiveSubscriptionConfirmed, 127), "14 1 127" },
        { code(D::actionReceiveRateChanged, 9), "15 9" },
        // The Dante part's state byte and a family's on-line letter raise nothing.
        { "b@2", "" },
        { "c@1", "" },
        { "o", "" },
    };

    // The listeners outlive the device they listen to.
    std::vector<juce::String> log;
    ZTestDanteSlotRecorder both("both", log), second("second", log);
    ZTestStatusListener status("status");
    ZTestDanteChangeCounter changes;
    auto part = makeDanteDevicePart("Box-B");
    ZQuarvineDeviceProxy familyProxy(new ZQuarvineDeviceID());
    ZPhysicalDevice maker(&familyProxy);
    maker.ZsetDanteProxy(part.get());

    // "both" sits in both Dante lists and must hear each message once.
    maker.ZaddDanteStatusListener(&both);
    maker.ZregisterDanteListener(&both);
    maker.ZregisterDanteListener(&second);
    maker.ZaddStatusListener(&status);
    maker.addChangeListener(&changes);

    for (const auto& row : rows)
    {
        log.clear();
        changes.count = 0;
        part->sendActionMessage(row.message);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return changes.count > 0; })) << row.message;
        ZpumpMessages(5);
        const auto expected = row.slot.isEmpty()
            ? std::vector<juce::String> {}
            : std::vector<juce::String> { "both " + row.slot, "second " + row.slot };
        EXPECT_EQ(log, expected) << row.message;
    }
    EXPECT_TRUE(status.calls.empty()) << "the Dante part's letters passed for the family proxy's";
    EXPECT_FALSE(both.offMessageThread || second.offMessageThread);

    // A rename tells the new and the previous name.
    log.clear();
    part->ZrenameDevice("Box-C");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! log.empty(); }));
    ZpumpMessages(5);
    EXPECT_EQ(log, (std::vector<juce::String> { "both 1 Box-C Box-B 0", "second 1 Box-C Box-B 0" }));

    // The family proxy's own letters keep their slots and reach no Dante listener.
    log.clear();
    familyProxy.ZsetOnlineFlag(true);
    familyProxy.ZsetState(2);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return status.calls.size() == 2; }));
    EXPECT_EQ(status.calls, (std::vector<juce::String> { "online 1", "state 2" }));
    EXPECT_TRUE(log.empty());

    // A listener taken out of both lists hears nothing more.
    maker.ZremoveDanteStatusListener(&both);
    part->sendActionMessage("t");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! log.empty(); }));
    EXPECT_EQ(log, (std::vector<juce::String> { "second 5" }));
    maker.removeChangeListener(&changes);
}

TEST(ZDantePhysicalDeviceTest, aDanteOnlyDeviceHearsItsOwnProxyAsStatusAndDanteSlots)
{
    std::vector<juce::String> log;
    ZTestDanteSlotRecorder dante("dante", log);
    ZTestStatusListener status("status");
    auto part = makeDanteDevicePart("Box-B");
    ZDantePhysicalDevice device(part.get());
    device.ZregisterDanteListener(&dante);
    device.ZaddStatusListener(&status);

    // The part's link is up: it went on line when it was made.
    ASSERT_TRUE(device.ZisOnline());
    part->ZsetOnlineFlag(false);
    part->ZsetState(3);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return status.calls.size() == 2; }));
    ZpumpMessages(5);
    EXPECT_EQ(status.calls, (std::vector<juce::String> { "online 0", "state 3" }));
    EXPECT_EQ(log, (std::vector<juce::String> { "dante 3 0" }));

    // Its first rename names the name it was made with.
    log.clear();
    part->ZrenameDevice("Box-C");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! log.empty(); }));
    EXPECT_EQ(log, (std::vector<juce::String> { "dante 1 Box-C Box-B 0" }));
}
