#include "dante/ZDanteEngineTestSupport.h"
#include "model/ZLogCapture.h"

using namespace ZDanteConmonBody;

namespace
{
/** A record of the fixture device and the ConMon processor's events, with the status messages
    handed to the processor as the layer would hand them. */
struct StatusHandlerFixture
{
    StatusHandlerFixture()
    {
        ZsetLogThreshold(ZLOG_WARNING);
        device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");
        conmon().ZaddListener(&events);
        log.clear();
    }

    ~StatusHandlerFixture() { conmon().ZremoveListener(&events); }

    static ZDanteConmonProcessor& conmon() { return ZDanteConmonProcessor::ZgetInstance(); }

    void send(const Bytes& body, const juce::String& from = "Stage-Box")
    {
        ZDanteConmonMessageHead head;
        head.sourceDeviceName = from;
        head.bodyLength = (std::uint32_t) body.size();
        conmon().ZdanteConmonMonitoringMessageHandler(head, body.data(), body.size());
    }

    /** The events of one message, forgetting earlier ones. */
    std::vector<std::string> eventsOf(const Bytes& body)
    {
        events.clear();
        send(body);
        return events.events();
    }

    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop { *simulation.layer };
    ZLogCapture log;
    ZTestDanteProcessorListener events;
    ZDanteProcessDevice::Ptr device;
};

InterfaceEntry interfaceEntry(std::uint8_t lastMacByte, std::uint32_t address, bool linkUp = true)
{
    InterfaceEntry entry;
    entry.flags = linkUp ? 0x1 : 0x0;
    entry.mac = { 0x00, 0x1D, 0xC1, 0x00, 0x00, lastMacByte };
    entry.address = address;
    entry.mask = 0xFFFFFF00;
    entry.gateway = address & 0xFFFFFF00;
    entry.linkSpeed = 1000;
    return entry;
}

Bytes versionsBody(std::uint16_t formatVersion)
{
    VersionsStatus status;
    status.formatVersion = formatVersion;
    status.software = { 4, 2, 13, 7 };
    status.firmware = { 1, 0, 300, 99 };
    status.capabilityMask = 0x12;
    status.modelName = "SB-16";
    return ZbuildVersionsStatus(status);
}
} // namespace

TEST(ZDanteStatusHandlers, eachStatusRaisesItsEventsOnceAndNothingWhenItRepeatsTheStoredValues)
{
    StatusHandlerFixture f;
    ClockingStatus clocking;
    clocking.clockState = 3;
    clocking.preferredLeader = true;
    clocking.firstValue = 1;
    clocking.portStates = { 9, 6 };
    std::vector<InterfaceStatistics> statistics(2);
    statistics[1].txErrors = 4;
    ManufacturerStatus maker;
    maker.hasName = maker.hasProductType = true;
    maker.name = "Zanvor";
    maker.productType = "DSP-8";
    maker.productVersion = 0x0102000A;
    maker.modelId = 42;

    const struct
    {
        const char* name;
        Bytes body;
        std::vector<std::string> first;
        std::vector<std::string> again;
    } cases[] = {
        { "interface status",
          ZbuildInterfaceStatus({ interfaceEntry(0x0C, 0x0A4D0002), interfaceEntry(0x0D, 0xC0A80102, false) }),
          { "address Stage-Box 0", "link Stage-Box 0", "config Stage-Box 0", "address Stage-Box 1", "link Stage-Box 1",
            "config Stage-Box 1" },
          { "link Stage-Box 0", "link Stage-Box 1" } },
        { "versions", versionsBody(0x0710), { "versions Stage-Box" }, {} },
        { "clocking",
          ZbuildClockingStatus(clocking),
          { "clocking Stage-Box", "port Stage-Box 0", "port Stage-Box 1" },
          {} },
        { "statistics", ZbuildInterfaceStatistics(statistics), { "statistics Stage-Box 1" }, {} },
        { "sampling rate", ZbuildSamplingRateStatus({ 48000, { 44100, 48000 } }), { "rate Stage-Box" }, {} },
        { "encoding", ZbuildEncodingStatus({ 24, { 16, 24 } }), { "encoding Stage-Box" }, {} },
        { "manufacturer", ZbuildManufacturerStatus(maker), { "manufacturer Stage-Box" }, {} },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(f.eventsOf(c.body), c.first) << c.name;
        EXPECT_EQ(f.eventsOf(c.body), c.again) << c.name;
    }
    EXPECT_EQ(f.device->ZgetInterfaceIP(1), 0xC0A80102u);
    EXPECT_EQ(f.device->ZgetProductVersion(), "1.2.10");
    EXPECT_EQ(f.device->ZgetPortState(1), 6);

    // The same rate with one more supported one: the event comes and the list is replaced.
    EXPECT_EQ(f.eventsOf(ZbuildSamplingRateStatus({ 48000, { 44100, 48000, 96000 } })),
              std::vector<std::string> { "rate Stage-Box" });
    EXPECT_EQ(f.device->ZgetAvailableSamplingRates(), (ZDanteProcessDevice::ValueList { 44100, 48000, 96000 }));
}

TEST(ZDanteStatusHandlers, aThirdInterfaceIsNotStoredButLogsTheSixSetterLinesAndStillReportsItsLink)
{
    StatusHandlerFixture f;
    const auto events = f.eventsOf(ZbuildInterfaceStatus(
        { interfaceEntry(0x0C, 0x0A4D0002), interfaceEntry(0x0D, 0x0A4D0003), interfaceEntry(0x0E, 0x0A4D0004) }));
    EXPECT_EQ(std::count(events.begin(), events.end(), "link Stage-Box 2"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "address Stage-Box 2"), 0);
    EXPECT_EQ(f.device->ZgetInterfaceCount(), 3);
    EXPECT_EQ(f.device->ZgetInterfaceIP(1), 0x0A4D0003u);
    std::vector<std::string> setterLines;
    for (const auto& line : f.log.lines())
        if (line.find("Invalid interface Number") != std::string::npos)
            setterLines.push_back(line);
    EXPECT_EQ(setterLines,
              (std::vector<std::string> {
                  "ZDanteProcessDevice->ZsetDanteDeviceInterfaceMac: Invalid interface Number 2",
                  "ZDanteProcessDevice->ZsetDanteDeviceInterfaceIP: Invalid interface Number 2",
                  "ZDanteProcessDevice->ZsetDanteDeviceInterfaceSubnet: Invalid interface Number 2",
                  "ZDanteProcessDevice->ZsetDanteDeviceInterfaceGateway: Invalid interface Number 2",
                  "ZDanteProcessDevice->ZsetDanteDeviceInterfaceDNS: Invalid interface Number 2",
                  "ZDanteProcessDevice->ZsetDanteDeviceInterfaceDHCP: Invalid interface Number 2",
              }));
}

TEST(ZDanteStatusHandlers, theFirstMacReplacesTheTemporaryIdAndALaterOtherMacIsOnlyLogged)
{
    StatusHandlerFixture f;
    EXPECT_GE(f.device->ZgetDeviceID(), ZDanteProcessDeviceList::firstAllocatedID);
    f.send(ZbuildInterfaceStatus({ interfaceEntry(0x0C, 0x0A4D0002) }));
    EXPECT_EQ(f.device->ZgetDeviceID(), 0x001DC100000CLL);
    EXPECT_EQ(ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDeviceByID(0x001DC100000CLL), f.device);
    // The open follows once the address is known, for a device without capabilities.
    EXPECT_EQ(ZDanteBrowseProcessor::ZgetInstance().ZgetNumQueuedJobs(f.device.get()), 1);

    f.log.clear();
    f.send(ZbuildInterfaceStatus({ interfaceEntry(0x0F, 0x0A4D0002) }));
    EXPECT_EQ(f.device->ZgetDeviceID(), 0x001DC100000CLL);
    EXPECT_EQ(f.log.lines(),
              std::vector<std::string> { "ZDanteConmonProcessor->zhandleINTERFACE_STATUS: Already has a "
                                         "different Mac address for device:Stage-Box" });
}

TEST(ZDanteStatusHandlers, utilisationIsStoredInKilobitsWithThirtyTwoBitArithmetic)
{
    const struct
    {
        std::uint32_t bytesPerSecond;
        std::int32_t stored;
    } cases[] = { { 1000, 7 }, { 1024, 8 }, { 0x20000001, 0 }, { 0x1FFFFFFF, 4194303 } };
    for (const auto& c : cases)
    {
        StatusHandlerFixture f;
        std::vector<InterfaceStatistics> entries(1);
        entries[0].txUtilisation = entries[0].rxUtilisation = c.bytesPerSecond;
        f.send(ZbuildInterfaceStatistics(entries));
        EXPECT_EQ(f.device->ZgetInterfaceTxUtilisation(0), c.stored) << c.bytesPerSecond;
        EXPECT_EQ(f.device->ZgetInterfaceRxUtilisation(0), c.stored) << c.bytesPerSecond;
    }
}

TEST(ZDanteStatusHandlers, versionTextsFollowTheBodysFormatVersion)
{
    const struct
    {
        std::uint16_t formatVersion;
        const char* software;
        std::int32_t mask;
        const char* model;
    } cases[] = {
        { 0x01FF, "4.2.13.0", 0, "" },
        { 0x0200, "4.2.13.0", 0x12, "" },
        { 0x0701, "4.2.13.7", 0x12, "" },
        { 0x070C, "4.2.13.7", 0x12, "SB-16" },
    };
    for (const auto& c : cases)
    {
        StatusHandlerFixture f;
        f.send(versionsBody(c.formatVersion));
        EXPECT_EQ(f.device->ZgetSoftwareVersion(), c.software) << c.formatVersion;
        EXPECT_EQ(f.device->ZgetFirmwareVersion(), c.formatVersion >= 0x701 ? "1.0.300.99" : "1.0.300.0");
        EXPECT_EQ(f.device->ZgetCapabilityMask(), c.mask) << c.formatVersion;
        EXPECT_EQ(f.device->ZgetModelName(), c.model) << c.formatVersion;
    }
}

TEST(ZDanteStatusHandlers, manufacturerDataWithoutNamesLogsThemSetsTheFlagAndQueuesTheNextTwoQueries)
{
    StatusHandlerFixture f;
    auto& browse = ZDanteBrowseProcessor::ZgetInstance();
    ASSERT_TRUE(browse.ZqueueManufacturerQueryIfDue(f.device.get()));
    EXPECT_NE(f.device->ZgetManufacturerQueryDeadline(), 0);
    EXPECT_FALSE(browse.ZqueueManufacturerQueryIfDue(f.device.get()));
    browse.ZremoveFromQueues(f.device.get());
    ManufacturerStatus maker;
    maker.productVersion = 0x02010007;
    f.log.clear();
    // Nothing differs from the fresh record but the version: the event still comes once.
    EXPECT_EQ(f.eventsOf(ZbuildManufacturerStatus(maker)), std::vector<std::string> { "manufacturer Stage-Box" });
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> { "Null Manufacturer detected for Device:Stage-Box",
                                          "Null Product Type detected for Device:Stage-Box" }));
    EXPECT_TRUE(f.device->ZisManufacturerInfoReceived());
    EXPECT_EQ(f.device->ZgetManufacturerQueryDeadline(), 0);
    EXPECT_EQ(f.device->ZgetProductVersion(), "2.1.7");
    EXPECT_FALSE(browse.ZqueueManufacturerQueryIfDue(f.device.get()));

    // Then VERSIONS_QUERY, then INTERFACE_QUERY.
    EXPECT_EQ(browse.ZgetNumQueuedJobs(f.device.get()), 2);
    const auto before = f.simulation.layer->ZgetReceivedControlMessages().size();
    ASSERT_TRUE(browse.ZprocessNextQueuedJob());
    ASSERT_TRUE(browse.ZprocessNextQueuedJob());
    ASSERT_TRUE(
        f.loop.passUntil([&] { return f.simulation.layer->ZgetReceivedControlMessages().size() == before + 2; }));
    const auto received = f.simulation.layer->ZgetReceivedControlMessages();
    Head first, second;
    ASSERT_TRUE(ZreadHead(received[before].second.data(), received[before].second.size(), first));
    ASSERT_TRUE(ZreadHead(received[before + 1].second.data(), received[before + 1].second.size(), second));
    EXPECT_EQ(first.type, ZDANTE_MSG_VERSIONS_QUERY);
    EXPECT_EQ(second.type, ZDANTE_MSG_INTERFACE_QUERY);
}

TEST(ZDanteStatusHandlers, hostileBodiesChangeNothingAndLogAndStrangersAreDroppedSilently)
{
    auto withCount = [](Bytes body, std::uint16_t count)
    {
        body[8] = (std::uint8_t)(count >> 8);
        body[9] = (std::uint8_t) count;
        return body;
    };
    auto truncated = [](Bytes body)
    {
        body.pop_back();
        return body;
    };
    const auto interfaces = ZbuildInterfaceStatus({ interfaceEntry(0x0C, 0x0A4D0002) });
    const auto statistics = ZbuildInterfaceStatistics(std::vector<InterfaceStatistics>(2));
    const auto rates = ZbuildSamplingRateStatus({ 48000, { 44100, 48000 } });
    ClockingStatus clocking;
    clocking.portStates = { 9, 6 };
    const struct
    {
        const char* name;
        Bytes body;
        const char* line;
    } cases[] = {
        { "interface count of 255", withCount(interfaces, 255),
          "ZDanteConmonProcessor->zhandleINTERFACE_STATUS: Malformed status message ignored for device:Stage-Box" },
        { "interface count beyond the body", withCount(interfaces, 2),
          "ZDanteConmonProcessor->zhandleINTERFACE_STATUS: Malformed status message ignored for device:Stage-Box" },
        { "truncated interface entry", truncated(interfaces),
          "ZDanteConmonProcessor->zhandleINTERFACE_STATUS: Malformed status message ignored for device:Stage-Box" },
        { "statistics count beyond the body", withCount(statistics, 3),
          "ZDanteConmonProcessor->zhandleIFSTATS_STATUS: Malformed status message ignored for device:Stage-Box" },
        { "truncated rate list", truncated(rates),
          "ZDanteConmonProcessor->zhandleSRATE_STATUS: Malformed status message ignored for device:Stage-Box" },
        { "truncated clock ports", truncated(ZbuildClockingStatus(clocking)),
          "ZDanteConmonProcessor->zhandleCLOCKING_STATUS: Malformed status message ignored for device:Stage-Box" },
        { "truncated versions", truncated(versionsBody(0x070C)),
          "ZDanteConmonProcessor->zhandleVERSIONS_STATUS: Malformed status message ignored for device:Stage-Box" },
        { "truncated manufacturer", truncated(ZbuildManufacturerStatus({})),
          "ZDanteConmonProcessor->zhandleMANF_VERSIONS_STATUS: Malformed status message ignored for "
          "device:Stage-Box" },
        { "shorter than a head", Bytes { 0x07, 0x10, 0x00 },
          "ZDanteConmonProcessor->ZdanteConmonMonitoringMessageHandler: Message too short from device:Stage-Box "
          "Length:3" },
    };
    StatusHandlerFixture f;
    const auto id = f.device->ZgetDeviceID();
    for (const auto& c : cases)
    {
        f.log.clear();
        EXPECT_TRUE(f.eventsOf(c.body).empty()) << c.name;
        EXPECT_EQ(f.log.lines(), std::vector<std::string> { c.line }) << c.name;
    }
    EXPECT_EQ(f.device->ZgetDeviceID(), id);
    EXPECT_EQ(f.device->ZgetInterfaceCount(), 0);
    EXPECT_EQ(f.device->ZgetSamplingRate(), 0);
    EXPECT_TRUE(f.device->ZgetAvailableSamplingRates().empty());
    EXPECT_FALSE(f.device->ZisManufacturerInfoReceived());

    f.log.clear();
    f.send(interfaces, "Stranger");
    f.send(ZbuildQuery(ZDANTE_MSG_RX_CHANNEL_CHANGE), "Stranger");
    EXPECT_TRUE(f.events.events().empty());
    EXPECT_TRUE(f.log.lines().empty());

    // A routing change needs an open routing handle.
    EXPECT_TRUE(f.eventsOf(ZbuildQuery(ZDANTE_MSG_RX_CHANNEL_CHANGE)).empty());
    EXPECT_EQ(f.log.lines(),
              std::vector<std::string> { "ZDanteConmonProcessor->zhandleRX_CHANNEL_CHANGE: Route "
                                         "Device Not Connected :Stage-Box" });
}

TEST(ZDanteStatusHandlers, nullRecordsAreRefusedByEachStatusHandler)
{
    StatusHandlerFixture f;
    const auto body = ZbuildQuery(ZDANTE_MSG_INTERFACE_STATUS);
    using Handler = void (ZDanteConmonProcessor::*)(ZDanteProcessDevice*, const std::uint8_t*, std::size_t);
    const std::pair<Handler, const char*> cases[] = {
        { &ZDanteConmonProcessor::zhandleINTERFACE_STATUS, "zhandleINTERFACE_STATUS" },
        { &ZDanteConmonProcessor::zhandleCLOCKING_STATUS, "zhandleCLOCKING_STATUS" },
        { &ZDanteConmonProcessor::zhandleMANF_VERSIONS_STATUS, "zhandleMANF_VERSIONS_STATUS" },
        { &ZDanteConmonProcessor::zhandleIFSTATS_STATUS, "zhandleIFSTATS_STATUS" },
    };
    for (const auto& [handler, name] : cases)
    {
        f.log.clear();
        (f.conmon().*handler)(nullptr, body.data(), body.size());
        EXPECT_EQ(f.log.lines(),
                  std::vector<std::string> { "ZDanteConmonProcessor->" + std::string(name)
                                             + ": Null ProcessDevice. Abort!" });
    }
}

TEST(ZDanteStatusHandlers, aKeepAliveResultForAClearedRequestIsUnknownAndReceiveStatusesReachTheListeners)
{
    StatusHandlerFixture f;
    auto& conmon = f.conmon();
    conmon.ZregisterDeviceKeepAliveMessage(f.device.get());
    conmon.ZclearOutstandingDeviceRequest(f.device.get());
    ASSERT_TRUE(f.loop.passUntil(
        [&]
        {
            const auto lines = f.log.lines();
            return std::find(lines.begin(), lines.end(),
                             "ZDanteCommonProcessor->ZdanteConmonKeepAliveResultHandler: Unknown request ID. Not "
                             "handled!")
                != lines.end();
        }));
    EXPECT_FALSE(f.events.has("keepalive Stage-Box 1"));

    // A subscription that is answered: the device then tells its receive status, and each change.
    conmon.ZregisterDeviceKeepAliveMessage(f.device.get());
    ASSERT_TRUE(f.loop.passUntil([&] { return f.events.has("rxstatus Stage-Box 0"); }));
    EXPECT_TRUE(f.events.has("keepalive Stage-Box 1"));
    f.simulation.layer->ZsetKeepAliveStatus("Stage-Box", 18);
    ASSERT_TRUE(f.loop.passUntil([&] { return f.events.has("rxstatus Stage-Box 18"); }));
}
