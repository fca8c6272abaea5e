#include "ZTestSupport.h"
#include "app/ZAddressUtilities.h"
#include "app/ZZipUtilities.h"
#include "dspdata/ZZanvorNetworkConfig.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestUDPPeer.h"
#include "physical/ZIP232DeviceID.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZIP232Service.h"

#include <gtest/gtest.h>

using namespace ZRemoteCommandTest;
namespace C = ZRemoteCommand;

namespace
{
/** One command of a family table: what the device receives (a line of the simulator that starts
    with linePrefix and holds each text of expected), the identity field the command fills (read
    before and after), the action messages sent, and the text its failure logs. */
struct CommandRow
{
    int command;
    juce::Array<juce::var> arguments;
    std::string linePrefix;
    std::vector<std::string> expected;
    std::function<juce::String(const ZDeviceProxy&)> field;
    juce::String fieldAfter;
    juce::StringArray actions;
    /** The simulator setting that makes the device refuse the command; empty: no failure row. */
    std::string refuse;
    std::string failureLine;
    /** What the field holds after the failure when it is not what it held before (test states). */
    juce::String fieldAfterFailure = {};
};

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

/** Runs the rows on the proxy: each once against a device that takes it, then (where it has one)
    once against a device that refuses it. */
template <typename Fixture>
void runRows(Fixture& f, ZQuarvineDeviceProxy& proxy, const std::vector<CommandRow>& rows)
{
    ProxyMessages messages(proxy);
    // Lines of the prefix the simulator printed before the command: its own line comes after.
    const auto linesBefore = [&f](const std::string& prefix)
    {
        f.sim.sync();
        return f.sim.linesStartingWith(prefix).size();
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("command " + std::to_string(row.command));
        f.log.clear();
        auto skip = linesBefore(row.linePrefix);
        EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, row.command, row.arguments));
        const auto line = f.sim.waitForLine(row.linePrefix, 10000, skip);
        for (const auto& text : row.expected)
            EXPECT_NE(line.find(text), std::string::npos) << line << " lacks " << text;
        if (row.field != nullptr)
        {
            EXPECT_EQ(row.field(proxy), row.fieldAfter);
        }
        EXPECT_EQ(messages.receive(row.actions.size()), row.actions);
        EXPECT_FALSE(contains(f.log.lines(), "ZperformRemoteCommand")) << "a failure logged";

        if (row.refuse.empty())
            continue;
        SCOPED_TRACE("refused");
        const auto before = row.field != nullptr ? row.field(proxy) : juce::String();
        ASSERT_TRUE(f.set(row.refuse));
        f.log.clear();
        skip = linesBefore(row.linePrefix);
        EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, row.command, row.arguments));
        EXPECT_FALSE(f.sim.waitForLine(row.linePrefix, 10000, skip).empty());
        if (row.field != nullptr)
        {
            EXPECT_EQ(row.field(proxy), row.fieldAfterFailure.isNotEmpty() ? row.fieldAfterFailure : before);
        }
        EXPECT_TRUE(contains(f.log.lines(), row.failureLine)) << row.failureLine;
        const auto sent = messages.receive(0);
        EXPECT_FALSE(sent.contains("e@0")) << sent.joinIntoString(" ");
    }
}

juce::String tolvenField(const ZDeviceProxy& proxy, const std::function<juce::String(const ZTolvenDeviceID&)>& read)
{
    const auto* identity = dynamic_cast<const ZTolvenDeviceID*>(proxy.ZgetDeviceIdentity());
    return identity != nullptr ? read(*identity) : juce::String("-");
}

juce::String quarvineField(const ZDeviceProxy& proxy, const std::function<juce::String(const ZQuarvineDeviceID&)>& read)
{
    const auto* identity = dynamic_cast<const ZQuarvineDeviceID*>(proxy.ZgetDeviceIdentity());
    return identity != nullptr ? read(*identity) : juce::String("-");
}

std::string errorsOf(const char* word)
{
    return std::string(R"({"cmd": "set", "errors": {")") + word + R"(": 1}})";
}

/** The UDP test of either family: the simulator hears it as linePrefix, answers it (state 2), or,
    refused, lets it go unanswered (state 3). */
CommandRow udpTestRow(const std::string& linePrefix, const std::vector<std::string>& expected)
{
    return { C::udpTest,
             {},
             linePrefix,
             expected,
             [](const ZDeviceProxy& p)
             { return juce::String(dynamic_cast<const ZQuarvineDeviceProxy&>(p).ZgetUDPTestState()); },
             "2",
             { "g@2" },
             R"({"cmd": "set", "udp_delays": [null]})",
             "UDP test failed",
             "3" };
}

std::string hexOf(const char* text)
{
    return juce::String::toHexString(text, (int) std::strlen(text), 0).toStdString();
}
} // namespace

//==============================================================================
TEST(ZRemoteCommands, eachTolvenCommandReachesTheDeviceFillsItsFieldAndFailsCleanly)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.set(
        R"({"cmd": "set", "values": {"/CPU/PMDA/Used/1": "11", "/CPU/Temperature": "47", "/Sys/Clock": "2001-02-03 04:05:06"}})"));
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    const ForwardedAnswers answers(f, proxy);

    const auto name = [](const ZDeviceProxy& p) { return tolvenField(p, [](auto& i) { return i.ZgetDeviceName(); }); };
    const std::vector<CommandRow> rows = {
        { C::renameDevice,
          { "Hall East" },
          "SEGMENTS 0 ctrl SetStr ",
          { R"(["/Dev/Name", "Hall East"])" },
          name,
          "Hall East",
          { "e@0" },
          errorsOf("SetStr"),
          "Error renaming the device" },
        { C::setDeviceFlash,
          { true },
          "SEGMENTS 0 ctrl Set ",
          { R"(["/Dev/Flash", "1"])" },
          nullptr,
          {},
          {},
          errorsOf("Set"),
          "Error setting the front panel flash" },
        { C::setDeviceMute,
          { false },
          "SEGMENTS 0 ctrl Set ",
          { R"(["/Dev/Mute", "0"])" },
          nullptr,
          {},
          {},
          errorsOf("Set"),
          "Error setting the mute" },
        { C::setDevicePassword,
          { "s3cret" },
          "SEGMENTS 0 ctrl SetStr ",
          { R"(["/Dev/Password", "s3cret"])" },
          [](const ZDeviceProxy& p) { return tolvenField(p, [](auto& i) { return i.ZgetDevicePassword(); }); },
          "s3cret",
          { "e@0" },
          errorsOf("SetStr"),
          "Error setting the device password" },
        { C::clearAllUserData,
          {},
          "SEGMENTS 0 ctrl Run ",
          { R"(["/Dev/ClearData", "1"])" },
          nullptr,
          {},
          {},
          errorsOf("Run"),
          "Error clearing the user data" },
        { C::readDeviceClock,
          {},
          "SEGMENTS 0 ctrl GetStr ",
          { R"(["/Sys/Clock", "0"])" },
          [](const ZDeviceProxy& p) { return tolvenField(p, [](auto& i) { return i.ZgetClockText(); }); },
          "2001-02-03 04:05:06",
          { "f@0", "o@0" },
          errorsOf("GetStr"),
          "Error reading the device clock" },
        { C::syncRealTimeClock,
          {},
          "SEGMENTS 0 ctrl SetStr ",
          { R"(["/Sys/Clock", "20)" },
          nullptr,
          {},
          {},
          errorsOf("SetStr"),
          "Error setting the device clock" },
        { C::setDNSAddress,
          { (juce::int64) 0x0A4D0035 },
          "SEGMENTS 0 ctrl SetStr ",
          { R"(["/Sys/DNSIp", "10.77.0.53"])" },
          [](const ZDeviceProxy& p) { return tolvenField(p, [](auto& i) { return i.ZgetDNSText(); }); },
          "10.77.0.53",
          { "e@0" },
          errorsOf("SetStr"),
          "Error setting the DNS address" },
        { C::setTimeSettings,
          { true, "CET-1CEST" },
          "SEGMENTS 0 ctrl SetStr ",
          { R"(["/Sys/TimeZone", "CET-1CEST"])" },
          [](const ZDeviceProxy& p) { return tolvenField(p, [](auto& i) { return i.ZgetTimeZone(); }); },
          "CET-1CEST",
          { "e@0" },
          errorsOf("SetStr"),
          "Error setting NTP and the time zone" },
        { C::recallPreset,
          { 5, "Evening" },
          "SEGMENTS 0 ctrl Set ",
          { R"(["/Dev/CurrentPreset", "5"])" },
          [](const ZDeviceProxy& p) { return juce::String(p.ZgetDeviceIdentity()->ZgetActivePreset()); },
          "5",
          { "e@0" },
          errorsOf("Set"),
          "Error recalling preset 5" },
        { C::readResourceInfo,
          {},
          "SEGMENTS 0 ctrl Get ",
          { R"(["/CPU/PMDA/Used/1", "0"])", R"(["/CPU/Temperature", "0"])" },
          [](const ZDeviceProxy& p)
          {
              return tolvenField(p,
                                 [](auto& i)
                                 {
                                     return juce::String(i.ZgetResourceFigure(ZTolvenDeviceID::pmda1)) + " "
                                         + juce::String(i.ZgetResourceFigure(ZTolvenDeviceID::temperature));
                                 });
          },
          "11 47",
          { "e@0" },
          errorsOf("Get"),
          "ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error reading device usage info" },
        { C::tcpTest,
          {},
          "SEGMENTS 0 ctrl Run ",
          { R"(["/Int/TcpTest", "1"])" },
          [](const ZDeviceProxy& p)
          { return juce::String(dynamic_cast<const ZQuarvineDeviceProxy&>(p).ZgetTCPTestState()); },
          "2",
          { "g@2" },
          errorsOf("Run"),
          "TCP test failed",
          "3" },
        udpTestRow("UDP 10.77.0.1 Run ",
                   { R"(["/Int/UdpTest", "1"])", R"(["/Int/DestMac", ")" + f.sim.device().mac + "\"]" }),
    };
    runRows(f, proxy, rows);

    // The clock read far from now marks word 2; the password never reached the log.
    EXPECT_NE(proxy.ZgetDeviceIdentity()->ZgetStatusWord2() & ZQuarvineDeviceProxy::statusClockNotSynchronised, 0u);
    EXPECT_EQ(proxy.ZgetTCPTestState(), ZQuarvineDeviceProxy::testFailed);
    EXPECT_EQ(ZreadFileBytes(ZgetLogFile()).find("s3cret"), std::string::npos);
}

TEST(ZRemoteCommands, theNetworkConfigurationReachesATolvenDeviceAsOneRecordWithItsNameServer)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);

    ZZanvorNetworkConfig::Ptr config(new ZZanvorNetworkConfig());
    config->currentIPAddress = { 10, 77, 0, 9 };
    config->currentSubnetMask = { 255, 255, 255, 0 };
    config->currentGateway = { 10, 77, 0, 254 };
    config->currentDHCP = 0;
    config->dnsAddress = { 10, 77, 0, 53 };
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::setNetworkConfig,
                                            { juce::var(config.get()) }));
    const auto line = f.sim.waitForLine("NETCONFIG 0 ");
    for (const char* text : { "10.77.0.9", "255.255.255.0", "10.77.0.254", "10.77.0.53" })
        EXPECT_NE(line.find(text), std::string::npos) << line;

    // A command without its record is refused before anything is sent.
    f.log.clear();
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::setNetworkConfig, { 5 }));
    EXPECT_TRUE(contains(f.log.lines(), "ZTolvenDeviceProxy->ZperformRemoteCommand: No network configuration given"));
}

// The WAN identity query asks the device at its address on the wide-area control port (a loopback
// address of its own here, so that the service tests' port at the device address stays free) and
// takes the name, model and MAC of its answer; an Error answer leaves the identity as it was.
TEST(ZRemoteCommands, theWANInformationReadFillsTheIdentityFromTheDevicesOwnAnswer)
{
    ZTolvenServiceTest::ServiceFixture f(commandTiming());
    ASSERT_TRUE(f.start());
    ZTolvenServiceTest::TolvenSim sim(
        f.port, 1, { "--wan-port", juce::String(ZTolvenService::wanControlPort), "--wan-host", "127.0.0.39" });
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    ASSERT_TRUE(sim.command(R"({"cmd": "set", "info": {"/Dev/Name": "Hall West", "/Dev/Model": "ZT-9"}})"));
    ASSERT_TRUE(sim.sync());
    const auto identity = sim.identityFor();
    const std::uint8_t wanAddress[4] = { 127, 0, 0, 39 };
    identity->ZsetIPAddress(wanAddress);
    identity->ZsetDeviceName("Before");
    identity->ZsetModelName("ZT-0");
    ZTolvenDeviceProxy proxy(identity.get());
    proxy.ZsetTolvenService(&f.service);
    ProxyMessages messages(proxy);

    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::readWanDeviceInfo));
    EXPECT_FALSE(sim.waitForLine("FRAME 0 ctrl DevInfo").empty());
    EXPECT_EQ(identity->ZgetDeviceName(), "Hall West");
    EXPECT_EQ(identity->ZgetModelName(), "ZT-9");
    EXPECT_EQ(identity->ZgetMacText(), juce::String(sim.device().mac));
    EXPECT_EQ(messages.receive(1), juce::StringArray("e@0"));

    ASSERT_TRUE(sim.command(R"({"cmd": "set", "info": {"/Dev/Name": "Renamed"}, "errors": {"DevInfo": 1}})"));
    ASSERT_TRUE(sim.sync());
    f.log.clear();
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::readWanDeviceInfo));
    EXPECT_EQ(identity->ZgetDeviceName(), "Hall West");
    EXPECT_TRUE(f.logHas("ZTolvenDeviceProxy->ZperformRemoteCommand: Error reading the WAN device information"));
    EXPECT_TRUE(messages.receive(0).isEmpty());
}

/** Counts the change messages of a proxy. */
struct ChangeCount final : juce::ChangeListener
{
    explicit ChangeCount(juce::ChangeBroadcaster& watched) : broadcaster(watched)
    {
        broadcaster.addChangeListener(this);
    }
    ~ChangeCount() override { broadcaster.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

// A search (the WAN proxy's placeholder id) takes whichever device answers at the address and tells
// nobody; the query of a known id is accepted only from that device and makes it known to the
// service's listeners as a remote device. A WAN proxy reports a failed read too, so that whoever
// waits for its answer stops waiting.
TEST(ZRemoteCommands, aWanSearchTakesAnyDeviceQuietlyAndAQueryOnlyItsOwnDeviceForAll)
{
    ZTolvenServiceTest::ServiceFixture f(commandTiming());
    ASSERT_TRUE(f.start());
    ZTolvenServiceTest::TolvenSim sim(
        f.port, 1, { "--wan-port", juce::String(ZTolvenService::wanControlPort), "--wan-host", "127.0.0.39" });
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    const std::uint8_t wanAddress[4] = { 127, 0, 0, 39 };
    const auto proxyFor = [&](juce::int64 deviceId)
    {
        ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
        identity->ZsetDeviceID64(deviceId);
        identity->ZsetIPAddress(wanAddress);
        auto proxy = std::make_unique<ZTolvenWanDeviceProxy>(identity.get());
        proxy->ZsetTolvenService(&f.service);
        return proxy;
    };

    auto search = proxyFor(ZTolvenWanDeviceProxy::searchDeviceId);
    ChangeCount searchChanges(*search);
    EXPECT_TRUE(search->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::readWanDeviceInfo));
    EXPECT_EQ(search->ZgetDeviceIdentity()->ZgetMacText(), juce::String(sim.device().mac));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return searchChanges.count == 1; }));
    ZpumpMessages(200);
    EXPECT_TRUE(f.listener.eventsStartingWith("info ").empty()) << "a search tells nobody";
    EXPECT_TRUE(sim.linesStartingWith("CONNECT 0 update").empty()) << "and opens no update connection";

    // Another device id than the one at the address: refused, and still reported.
    auto stranger = proxyFor(0x0A0B0C0D0E0F);
    ChangeCount strangerChanges(*stranger);
    EXPECT_FALSE(stranger->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::readWanDeviceInfo));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return strangerChanges.count == 1; }));
    EXPECT_TRUE(f.listener.eventsStartingWith("info ").empty());

    auto connect = proxyFor((juce::int64) sim.device().deviceId);
    EXPECT_TRUE(connect->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::readWanDeviceInfo));
    // The listeners name a device by the twelve hex digits of its id.
    const auto idText =
        juce::String::toHexString((juce::int64) sim.device().deviceId).paddedLeft('0', 12).toStdString();
    ASSERT_TRUE(f.listener.waitFor("info " + idText));
    EXPECT_EQ(f.listener.eventsStartingWith("info ").front(), "info " + idText + " 1 1") << "a remote device";
}

TEST(ZRemoteCommands, aWallPlateReadsItsBluetoothUSBAndAmplifierSettingsIntoItsIdentity)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.set(
        R"({"cmd": "set", "values": {"/CPU/BT/Enable": "1", "/CPU/BT/BroadcastName": "Plate 4", "/CPU/USB/Enable": "1", "/CPU/USB/ID": "2", "/CPU/USB/Name": "ttyACM0", "/CPU/FELDI-AMP/TestVol": "-12", "/CPU/FELDI-AMP/MicName": "Lectern"}})"));
    ZTolvenZWPIODeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);

    const auto settings = [](const ZDeviceProxy& p)
    {
        return tolvenField(p,
                           [](auto& i)
                           {
                               const auto bt = i.ZgetBluetoothSettings();
                               const auto usb = i.ZgetUSBSettings();
                               const auto amp = i.ZgetAmplifierSettings();
                               return juce::String(bt.radioOn ? 1 : 0) + "|" + bt.broadcastName + "|"
                                   + juce::String(usb.portEnabled ? 1 : 0) + "|" + juce::String(usb.connectionType)
                                   + "|" + usb.portName + "|" + juce::String(amp.testVolume) + "|" + amp.microphoneName;
                           });
    };
    const std::vector<CommandRow> rows = {
        { C::readBluetoothInfo,
          {},
          "SEGMENTS 0 ctrl GetStr ",
          { R"(["/CPU/BT/BroadcastName", "0"])" },
          settings,
          "1|Plate 4|0|0||0|",
          { "e@0" },
          errorsOf("GetStr"),
          "Error reading the Bluetooth settings" },
        { C::readUSBInfo,
          {},
          "SEGMENTS 0 ctrl GetStr ",
          { R"(["/CPU/USB/Name", "0"])" },
          settings,
          "1|Plate 4|1|2|ttyACM0|0|",
          { "e@0" },
          errorsOf("GetStr"),
          "Error reading the USB settings" },
        { C::readAmpInfo,
          {},
          "SEGMENTS 0 ctrl GetStr ",
          { R"(["/CPU/FELDI-AMP/MicName", "0"])" },
          settings,
          "1|Plate 4|1|2|ttyACM0|-12|Lectern",
          { "e@0" },
          errorsOf("GetStr"),
          "Error reading the amplifier settings" },
    };
    runRows(f, proxy, rows);
}

TEST(ZRemoteCommands, eachQuarvineCommandReachesTheDeviceFillsItsFieldAndFailsCleanly)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);
    const ForwardedAnswers answers(f, proxy);

    const std::string refuse = R"({"cmd": "set", "error": 7})";
    const std::vector<CommandRow> rows = {
        { C::renameDevice,
          { "Hall East" },
          "FRAME 0 000b ",
          { hexOf("Hall East") },
          [](const ZDeviceProxy& p) { return quarvineField(p, [](auto& i) { return i.ZgetDeviceName(); }); },
          "Hall East",
          { "e@0" },
          refuse,
          "Error renaming the device" },
        { C::setDeviceFlash,
          { true },
          "FRAME 0 000d ",
          {},
          nullptr,
          {},
          {},
          refuse,
          "Error setting the front panel flash" },
        { C::setDeviceMute, { true }, "FRAME 0 002a ", {}, nullptr, {}, {}, refuse, "Error setting the mute" },
        { C::setDevicePassword,
          { "s3cret" },
          "FRAME 0 0003 ",
          { hexOf("s3cret") },
          [](const ZDeviceProxy& p) { return quarvineField(p, [](auto& i) { return i.ZgetDevicePassword(); }); },
          "s3cret",
          { "e@0" },
          refuse,
          "Error setting the device password" },
        { C::remoteReset, {}, "FRAME 0 0001 ", {}, nullptr, {}, {}, refuse, "Error sending the remote reset" },
        { C::clearAllUserData, {}, "FRAME 0 0049 ", {}, nullptr, {}, {}, refuse, "Error clearing the user data" },
        { C::syncRealTimeClock,
          {},
          "FRAME 0 0045 ",
          { hexOf("20") },
          nullptr,
          {},
          {},
          refuse,
          "Error setting the device clock" },
        { C::setDNSAddress,
          { (juce::int64) 0x0A4D0035 },
          "FRAME 0 004c ",
          { "0a4d0035" },
          [](const ZDeviceProxy& p) { return quarvineField(p, [](auto& i) { return i.ZgetDNSText(); }); },
          "10.77.0.53",
          { "e@0" },
          refuse,
          "Error setting the DNS address" },
        { C::setTimeSettings,
          { true, "CET-1CEST" },
          "FRAME 0 004d ",
          { hexOf("CET-1CEST") },
          [](const ZDeviceProxy& p) { return quarvineField(p, [](auto& i) { return i.ZgetTimeZone(); }); },
          "CET-1CEST",
          { "e@0" },
          refuse,
          "Error setting NTP and the time zone" },
        { C::recallPreset,
          { 12, "Night" },
          "FRAME 0 0031 ",
          {},
          [](const ZDeviceProxy& p) { return juce::String(p.ZgetDeviceIdentity()->ZgetActivePreset()); },
          "12",
          { "e@0" },
          refuse,
          "Error recalling preset 12" },
        { C::tcpTest,
          {},
          "FRAME 0 0036 ",
          {},
          [](const ZDeviceProxy& p)
          { return juce::String(dynamic_cast<const ZQuarvineDeviceProxy&>(p).ZgetTCPTestState()); },
          "2",
          { "g@2" },
          refuse,
          "TCP test failed",
          "3" },
        udpTestRow("UDP 10.77.0.1 0037 ", {}),
    };
    runRows(f, proxy, rows);
    EXPECT_EQ(ZreadFileBytes(ZgetLogFile()).find("s3cret"), std::string::npos);
}

TEST(ZRemoteCommands, aQuarvineDeviceTakesItsOwnAddressesAndBothDanteInterfacesInOneRequest)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineDeviceProxy proxy(f.device.get());
    proxy.ZsetQuarvineService(&f.service);

    ZZanvorNetworkConfig::Ptr config(new ZZanvorNetworkConfig());
    config->currentIPAddress = { 10, 77, 0, 9 };
    config->newIPAddress[0] = { 10, 77, 1, 9 };
    config->newIPAddress[1] = { 10, 77, 2, 9 };
    config->dnsAddress = { 10, 77, 0, 53 };
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::setNetworkConfig,
                                            { juce::var(config.get()) }));
    const auto setup = f.sim.waitForLine("FRAME 0 000c ");
    for (const char* address : { "0a4d0009", "0a4d0109", "0a4d0209" })
        EXPECT_NE(setup.find(address), std::string::npos) << setup;
    EXPECT_NE(f.sim.waitForLine("FRAME 0 004c ").find("0a4d0035"), std::string::npos);
}

namespace
{
/** The statistic against a device that answers its first test after 150 ms, the second at once,
    the third never and the fourth at once; heardAs: how the simulator prints a test it heard. */
template <typename Fixture>
void checkUDPStatistic(Fixture& f, ZQuarvineDeviceProxy& proxy, const std::string& heardAs)
{
    const ForwardedAnswers answers(f, proxy);
    ASSERT_TRUE(f.set(R"({"cmd": "set", "udp_delays": [150, 0, null]})"));

    proxy.ZcountUDPMessage(true); // counts of an earlier run are cleared by the start
    const auto heard = f.sim.linesStartingWith(heardAs).size();
    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::startNetworkTest,
                                            { juce::String(ZNetworkTest::programAddress) }));
    EXPECT_EQ(proxy.ZgetUDPTestState(), ZQuarvineDeviceProxy::testRunning);
    EXPECT_FALSE(f.sim.waitForLine(heardAs, 10000, heard).empty()) << "sent on the chosen interface";
    ASSERT_TRUE(ZwaitFor([&] { return proxy.ZgetUDPTestAnswers() == 1; }));
    proxy.ZrunUDPStatisticStep();
    ASSERT_TRUE(ZwaitFor([&] { return proxy.ZgetUDPTestAnswers() == 2; }));
    proxy.ZrunUDPStatisticStep(); // unanswered
    juce::Thread::sleep(ZgetNetworkTiming().deviceTestReplyLimitMs + 100);
    proxy.ZrunUDPStatisticStep(); // finds the unanswered one past its time, sends the fourth
    ASSERT_TRUE(ZwaitFor([&] { return proxy.ZgetUDPTestAnswers() == 3; }));

    EXPECT_EQ(proxy.ZgetUDPMessagesSent(), 4);
    EXPECT_EQ(proxy.ZgetUDPMessagesFailed(), 1);
    // The answers at once may be late on a loaded machine, though not all of them by 100 ms.
    int counted = 0, slow = 0;
    for (int i = 0; i < ZQuarvineDeviceProxy::numResponseTimeCounters; ++i)
    {
        counted += proxy.ZgetResponseTimeCount(i);
        if (i >= 9) // counters above 100 ms
            slow += proxy.ZgetResponseTimeCount(i);
    }
    EXPECT_EQ(counted, 3);
    EXPECT_GE(slow, 1) << "the 150 ms answer";
    EXPECT_LE(slow, 2) << "an answer at once counted as slow";

    ASSERT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::stopNetworkTest));
    EXPECT_FALSE(proxy.ZisUDPStatisticRunning());
    EXPECT_EQ(proxy.ZgetUDPTestState(), ZQuarvineDeviceProxy::testReady);
    proxy.ZrunUDPStatisticStep();
    EXPECT_EQ(proxy.ZgetUDPMessagesSent(), 4) << "a stopped statistic sends nothing";
}
} // namespace

TEST(ZRemoteCommands, theUDPStatisticCountsEachAnswerByItsRoundTripAndAnUnansweredRequestAsFailed)
{
    {
        SCOPED_TRACE("Quarvine");
        QuarvineCommandFixture f;
        ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
        ZQuarvineDeviceProxy proxy(f.device.get());
        proxy.ZsetQuarvineService(&f.service);
        checkUDPStatistic(f, proxy, "UDP 10.77.0.1 0037 ");
    }
    {
        // A Tolven test on one interface goes out of it to the limited broadcast address.
        SCOPED_TRACE("Tolven");
        TolvenCommandFixture f;
        ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
        ZTolvenDeviceProxy proxy(f.device.get());
        proxy.ZsetTolvenService(&f.service);
        checkUDPStatistic(f, proxy, "UDPALL 10.77.0.1 Run ");
    }
}

TEST(ZRemoteCommands, theBridgeConfigurationSendsFortyBytesAndADiscoveryAtLeast100msLater)
{
    ZScopedNetworkTiming timing(ZNetworkTest::ZshortTiming());
    ZSimulatorProcess sim("ip232_bridge_sim.py", { "--bridges", "1" });
    ASSERT_TRUE(sim.ZisReady());
    int localPort = 0;
    {
        const ZTestUDPPeer probe("0.0.0.0");
        localPort = probe.ZgetPort();
    }
    ZIP232Service service;
    const struct StopAtEnd
    {
        ZIP232Service& service;
        ~StopAtEnd() { service.ZstopService(); }
    } stopAtEnd { service };
    ZIP232Service::Timing bridgeTiming;
    bridgeTiming.discoveryIntervalMs = 60000;
    bridgeTiming.threadStopLimitMs = 2000;
    service.ZsetTiming(bridgeTiming);
    service.ZsetPorts(localPort, sim.ZgetPort());
    service.ZcreateUDPClient();
    ASSERT_TRUE(service.ZstartUDPServer(ZNetworkTest::programAddress));

    ZIP232DeviceID::Ptr bridge(new ZIP232DeviceID());
    std::uint8_t mac[6] {}, target[4] {};
    ZparseMACText(juce::String(sim.ZwaitForLine("BRIDGE 0 ").substr(9)).trim(), mac);
    ZparseIPText("10.77.0.1", target);
    bridge->ZsetMacAddress(mac);
    bridge->ZsetTargetIPAddress(target);
    bridge->ZsetTargetPort(4660);
    ZIP232DeviceProxy proxy(bridge.get());
    {
        ZLogCapture log;
        EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::setSerialConfig,
                                                 { juce::var(bridge.get()) }))
            << "no service yet";
        EXPECT_TRUE(
            contains(log.lines(), "ZIP232DeviceProxy->ZperformRemoteCommand: Error sending the serial configuration"));
    }
    proxy.ZsetIP232Service(&service);
    const auto start = ZmonotonicMilliseconds();
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::setSerialConfig,
                                            { juce::var(bridge.get()) }));
    EXPECT_GE(ZmonotonicMilliseconds() - start, 100) << "the discovery follows the configuration after 100 ms";

    const auto config = juce::StringArray::fromTokens(juce::String(sim.ZwaitForLine("CONFIG ")), " ", "");
    ASSERT_GE(config.size(), 3);
    EXPECT_EQ(config[2].length(), 80) << "40 bytes";
    const auto discovery = juce::StringArray::fromTokens(juce::String(sim.ZwaitForLine("DISCOVERY ")), " ", "");
    ASSERT_GE(discovery.size(), 2);
    // As the bridge hears them: the configuration first, the discovery well after it (a loaded
    // machine may deliver the first one late, so the bound leaves room).
    EXPECT_GE(discovery[1].getLargeIntValue() - config[1].getLargeIntValue(), 50);
}

//==============================================================================
namespace
{
/** The pattern bytes the simulator's "file_sizes" fills a file with. */
juce::MemoryBlock simulatorPattern(int size)
{
    juce::MemoryBlock bytes((size_t) size);
    for (int i = 0; i < size; ++i)
        static_cast<std::uint8_t*>(bytes.getData())[i] = std::uint8_t((i * 7 + 3) % 256);
    return bytes;
}

juce::StringArray fileNamesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
        names.add(entry.getFile().getRelativePathFrom(folder));
    names.sort(false);
    return names;
}

std::string fileInfo(const char* path, const char* size)
{
    return std::string(R"({"cmd": "set", "file_info": {")") + path + R"(": [["/CPU/File/Info/size", ")" + size
        + R"("], ["/CPU/File/Info/hash", "0123456789abcdef0123456789abcdef"]]}})";
}
} // namespace

TEST(ZRemoteCommands, aDeviceFileReplacesTheLocalCopyOnlyWhenItCameWhole)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("panels/ZTouchConfig.xml");
    ASSERT_TRUE(target.getParentDirectory().createDirectory());
    ASSERT_TRUE(target.replaceWithText("old design"));

    // Two pieces; the second one fails: the old file stays and nothing is left beside it.
    constexpr int size = 1500000;
    ASSERT_TRUE(f.set(
        R"({"cmd": "set", "file_sizes": {"/root/data/ZTouchConfig.xml": 1500000}, "errors": {"DownloadFile": [1, 1]}})"));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::copyPanelDesign,
                                             { target.getFullPathName() }));
    EXPECT_EQ(target.loadFileAsString(), "old design");
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()), juce::StringArray({ "panels", "panels/ZTouchConfig.xml" }));
    EXPECT_TRUE(contains(f.log.lines(),
                         "ZTolvenDSPDeviceProxy->ZperformRemoteCommand: Error copying "
                         "/root/data/ZTouchConfig.xml: read failed"));

    // The next copy comes whole and replaces it.
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::copyPanelDesign,
                                            { target.getFullPathName() }));
    juce::MemoryBlock copied;
    ASSERT_TRUE(target.loadFileAsData(copied));
    EXPECT_TRUE(copied == simulatorPattern(size));
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()), juce::StringArray({ "panels", "panels/ZTouchConfig.xml" }));

    // Each copy command takes its own device file.
    const struct
    {
        int command;
        const char* devicePath;
    } copies[] = { { C::copyDiagnosticReport, "/root/report" },
                   { C::copyRuntimeLog, "/root/tmp/zanvor_runtime.log" },
                   { C::copyLogArchive, "/root/tmp/zanvor_log.tar.gz" } };
    for (const auto& copy : copies)
    {
        SCOPED_TRACE(copy.devicePath);
        ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "files": {")") + copy.devicePath + R"(": ")"
                          + hexOf(copy.devicePath) + R"("}})"));
        const auto local = folder.ZgetChildFile("copy.bin");
        EXPECT_TRUE(
            proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, copy.command, { local.getFullPathName() }));
        EXPECT_EQ(local.loadFileAsString(), copy.devicePath);
    }
}

TEST(ZRemoteCommands, aDeviceFileSizeBelowZeroOrAboveTheCapFailsBeforeAnythingIsRequested)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("report.txt");

    for (const char* size : { "-1", "314572800" })
    {
        SCOPED_TRACE(size);
        ASSERT_TRUE(f.set(fileInfo("/root/report", size)));
        f.log.clear();
        EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::copyDiagnosticReport,
                                                 { target.getFullPathName() }));
        EXPECT_TRUE(contains(f.log.lines(), std::string("Error copying /root/report: file size ") + size + " refused"));
        EXPECT_FALSE(target.exists());
    }
    ASSERT_TRUE(f.sim.sync());
    EXPECT_TRUE(f.sim.linesStartingWith("SEGMENTS 0 ctrl DownloadFile").empty());
}

TEST(ZRemoteCommands, aZippedProjectBackupGivesOnlyItsFirstEntrysBytesAtTheCallersPath)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    ZTempFolder folder;
    const auto inner = folder.ZgetChildFile("inner");
    ASSERT_TRUE(inner.createDirectory());
    const auto target = inner.getChildFile("backup.xml");

    const juce::String project = "<PROJECT NAME=\"Hall\"/>";
    juce::MemoryBlock archive;
    ASSERT_TRUE(ZUtility::ZzipDataAsEntry(project.toRawUTF8(), project.getNumBytesAsUTF8(), "../evil", archive));
    ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "files": {"/root/data/ProjectFileBackup.xml": ")")
                      + juce::String::toHexString(archive.getData(), (int) archive.getSize(), 0).toStdString()
                      + R"("}})"));
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::copyProjectBackup,
                                            { target.getFullPathName() }));
    EXPECT_EQ(target.loadFileAsString(), project);
    EXPECT_EQ(fileNamesIn(folder.ZgetFolder()), juce::StringArray({ "inner", "inner/backup.xml" }));

    // A backup that is no ZIP is copied as it is.
    ASSERT_TRUE(f.set(std::string(R"({"cmd": "set", "files": {"/root/data/ProjectFileBackup.xml": ")")
                      + hexOf("<PROJECT/>") + R"("}})"));
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::copyProjectBackup,
                                            { target.getFullPathName() }));
    EXPECT_EQ(target.loadFileAsString(), "<PROJECT/>");
}

TEST(ZRemoteCommands, theSamplingRateClearsTheDeviceWaitsAndThenSetsTheRate)
{
    TolvenCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZTolvenDSPDeviceProxy proxy(f.device.get());
    proxy.ZsetTolvenService(&f.service);
    proxy.ZsetState(ZDeviceProxy::stateReady);
    ProxyMessages messages(proxy);
    messages.receive(1);

    // Refused: nothing more is sent, the design still counts as gone.
    ASSERT_TRUE(f.set(errorsOf("Run")));
    EXPECT_FALSE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::setSamplingRate, { 2 }));
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateUploadRequested);
    EXPECT_EQ(messages.receive(1), juce::StringArray({ "b@3" }));
    EXPECT_TRUE(contains(f.log.lines(), "Error clearing the device data before the sampling rate"));

    proxy.ZsetState(ZDeviceProxy::stateReady);
    messages.receive(1);
    const auto start = ZmonotonicMilliseconds();
    EXPECT_TRUE(proxy.ZprocessRemoteCommand(ZBaseProxy::kProxyCommandImmediate, C::setSamplingRate, { 2 }));
    EXPECT_GE(ZmonotonicMilliseconds() - start, ZgetNetworkTiming().samplingRateClearWaitMs);
    EXPECT_EQ(f.sim.waitForLine("SEGMENTS 0 ctrl Set "), R"(SEGMENTS 0 ctrl Set [["/Dev/SamplingRate", "2"]])");
    ASSERT_TRUE(f.sim.sync());
    const auto run = f.sim.linesStartingWith("SEGMENTS 0 ctrl Run ");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[1], R"(SEGMENTS 0 ctrl Run [["/Dev/ClearData", "1"]])");
    EXPECT_EQ(proxy.ZgetState(), ZDeviceProxy::stateUploadRequested);
    EXPECT_EQ(messages.receive(1), juce::StringArray({ "b@3" }));
    EXPECT_EQ(dynamic_cast<ZTolvenDeviceID*>(proxy.ZgetDeviceIdentity())->ZgetSamplingRate(), 2);
}
