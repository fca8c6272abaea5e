#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZDSPExchangeTable.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDSPProxyTestSupport.h"
#include "proxies/ZDSPZanvorTestSupport.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZDeviceProxyManager.h"
#include "proxies/ZRemoteCommandTestSupport.h"
#include "services/ZQuarvineMessage.h"
#include "services/ZQuarvineService.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenService.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <tuple>

// Device tests: run inside the test namespace (scripts/netns-run.sh), where the simulated devices
// listen at 10.77.0.2.

using namespace ZRemoteCommandTest;

namespace
{
/** The [path, value] pairs of the last SEGMENTS line of the Tolven simulator with the prefix. */
juce::var lastSegments(ZTolvenServiceTest::TolvenSim& sim, const std::string& prefix)
{
    sim.sync();
    const auto lines = sim.linesStartingWith(prefix);
    return lines.empty() ? juce::var() : ZTolvenServiceTest::jsonAfterWords(lines.back(), 4);
}

bool logHas(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

/** A Tolven service with one simulated device, its device proxy and the DSP proxy manager. */
struct TolvenRig
{
    TolvenRig() { devices.tolvenDevices.add(f.device.get()); }
    juce::int64 id() const { return f.device->ZgetDeviceID64(); }

    TolvenCommandFixture f;
    ZTestZanvorManager devices { &f.service, nullptr };
};

/** A Quarvine service with simulated devices (the first with a device proxy) and the manager. */
struct QuarvineRig
{
    QuarvineRig() { devices.quarvineDevices.add(f.device.get()); }
    juce::int64 id() const { return f.device->ZgetDeviceID64(); }

    QuarvineCommandFixture f;
    ZTestZanvorManager devices { nullptr, &f.service };
};
} // namespace

//==============================================================================
TEST(ZDSPExchangeTable, tolvenRowsSetAndGetThePathOfTheParameter)
{
    TolvenRig rig;
    ASSERT_TRUE(rig.f.ready()) << rig.f.sim.ZgetStartOutput();
    auto& sim = rig.f.sim;

    struct Case
    {
        const char* name;
        int dspType, processorKind;
        juce::var written, readBack;
        const char* writeWord;
        const char* readText;
    };
    const Case cases[] {
        { "DSP parameter", 1, ZDSPZanvorParameterID::dspProcessor, -600, -250, "Set", "-250" },
        // DSP type 2 is addressed by path on Tolven-protocol devices, as type 1.
        { "DSP type 2", 2, ZDSPZanvorParameterID::dataBusProcessor, 17, 42, "Set", "42" },
        { "control-logic text", 1, ZDSPZanvorParameterID::controlProcessor, juce::String("Hall;East"),
          juce::String("Stage"), "SetStr", "Stage" },
    };
    juce::uint8 parameter = 0;
    for (const auto& c : cases)
    {
        auto identity = ZtestTolvenParameter(c.dspType, c.processorKind, ++parameter);
        const auto path = identity->ZgetParameterPath().toStdString();
        ZDSPExchangeRow row;
        row.name = c.name;
        row.writeProxy = rig.devices.proxy(rig.id(), *identity);
        row.written = c.written;
        row.deviceTookWrite = [&, path, c](std::string& detail)
        {
            const auto segments = lastSegments(sim, std::string("SEGMENTS 0 ctrl ") + c.writeWord + " ");
            detail = juce::JSON::toString(segments, true).toStdString();
            return segments.size() == 1 && segments[0][0].toString().toStdString() == path
                && segments[0][1].toString() == c.written.toString();
        };
        row.readBack = c.readBack;
        row.beforeRead = [&, path, c]
        { ASSERT_TRUE(rig.f.set(R"({"cmd": "set", "values": {")" + path + R"(": ")" + c.readText + R"("}})")); };
        ZcheckDSPExchange(row);
    }
}

TEST(ZDSPExchangeTable, quarvineRowsWriteTheEntryAndReadTheDevicesValue)
{
    QuarvineRig rig;
    ASSERT_TRUE(rig.f.ready()) << rig.f.sim.ZgetStartOutput();
    auto gain = ZtestQuarvineParameter(5), mute = ZtestQuarvineParameter(6);

    ZDSPExchangeRow row;
    row.name = "Quarvine DSP parameter";
    row.writeProxy = rig.devices.proxy(rig.id(), *gain);
    row.written = -1234;
    row.deviceTookWrite = [&](std::string& detail)
    {
        rig.f.sim.sync();
        const auto lines = rig.f.sim.linesStartingWith("DSP 0 0 1 ");
        if (lines.empty())
            return false;
        detail = lines.back();
        const auto entry = ZTolvenServiceTest::jsonAfterWords(lines.back(), 4)[0];
        return entry["name"] == "EQ" && (int) entry["type"] == 3 && (int) entry["module"] == 258
            && (int) entry["channel"] == 1 && (int) entry["aux"] == 0 && (int) entry["param"] == 5
            && (bool) entry["write"] && (int) entry["value"] == -1234;
    };
    // A parameter nobody wrote holds the simulator's own value.
    row.readProxy = rig.devices.proxy(rig.id(), *mute);
    row.readBack = ZquarvineSimValue(258, 1, 0, 6);
    ZcheckDSPExchange(row);
}

//==============================================================================
TEST(ZDSPZanvorExchange, aParameterWhoseDeviceHasNoProxyOfItsFamilyKeepsTheUsersValueAndSendsNothing)
{
    TolvenRig rig;
    ASSERT_TRUE(rig.f.ready()) << rig.f.sim.ZgetStartOutput();
    ZLogCapture log;

    // The Tolven device's id with a Quarvine (type 0) identity, and a type no family has.
    auto quarvineOnTolven = ZtestQuarvineParameter(5);
    auto noFamily = ZtestTolvenParameter(7, 0, 1);
    auto* first = rig.devices.proxy(rig.id(), *quarvineOnTolven);
    auto* second = rig.devices.proxy(rig.id(), *noFamily);
    for (auto* proxy : { first, second })
    {
        ASSERT_NE(proxy, nullptr);
        EXPECT_TRUE(proxy->ZupdateNetwork(33));
        ASSERT_TRUE(ZwaitFor([&] { return ! proxy->ZisWriteActive() && proxy->ZgetRunningCommandCount() == 0; }));
        EXPECT_EQ((int) proxy->ZgetCurrentValue(), 33);
        EXPECT_FALSE(proxy->ZhasValue());
        EXPECT_TRUE(proxy->ZreadProxyDSPValueFromNetwork());
        ASSERT_TRUE(ZwaitFor([&] { return proxy->ZgetRunningCommandCount() == 0; }));
        EXPECT_EQ((int) proxy->ZgetCurrentValue(), 33);
    }
    EXPECT_TRUE(logHas(log,
                       "ZDSPZanvorProxy->ZperformRemoteCommand: No Quarvine device proxy for device "
                           + juce::String::toHexString(rig.id()).toStdString() + ", value not sent"));
    EXPECT_TRUE(logHas(log,
                       "ZDSPZanvorProxy->ZperformRemoteCommand: No Quarvine device proxy for device "
                           + juce::String::toHexString(rig.id()).toStdString() + ", value not read"));
    EXPECT_TRUE(logHas(log,
                       "ZDSPZanvorProxy->ZperformRemoteCommand: Parameter of no device family (DSP type 7), "
                       "value not sent"));
    ASSERT_TRUE(rig.f.sim.sync());
    EXPECT_TRUE(rig.f.sim.linesStartingWith("SEGMENTS 0 ctrl Set").empty());
    EXPECT_TRUE(rig.f.sim.linesStartingWith("SEGMENTS 0 ctrl Get").empty());
}

TEST(ZDSPZanvorExchange, aDeviceRemovedWhileAWriteRunsIsNotUsedAfterItsRemoval)
{
    TolvenRig rig;
    ASSERT_TRUE(rig.f.ready()) << rig.f.sim.ZgetStartOutput();
    ZLogCapture log;
    auto identity = ZtestTolvenParameter(1, 0, 3);
    auto* proxy = rig.devices.proxy(rig.id(), *identity);
    ASSERT_NE(proxy, nullptr);

    // A slow device: the write is on the wire while the device goes.
    ASSERT_TRUE(rig.f.set(R"({"cmd": "set", "delay_ms": 400})"));
    EXPECT_TRUE(proxy->ZupdateNetwork(5));
    ASSERT_TRUE(ZwaitFor([&] { return proxy->ZgetWriteState() == ZDSPProxy::WriteState::writeSending; }));
    ASSERT_TRUE(rig.devices.tolvenDevices.zremoveProxy(rig.id()));
    EXPECT_FALSE(proxy->ZisOnline());
    ASSERT_TRUE(ZwaitFor([&] { return ! proxy->ZisWriteActive() && proxy->ZgetRunningCommandCount() == 0; }));

    // The next write finds no device and says so; the value stays the user's.
    EXPECT_TRUE(proxy->ZupdateNetwork(6));
    ASSERT_TRUE(ZwaitFor([&] { return ! proxy->ZisWriteActive() && proxy->ZgetRunningCommandCount() == 0; }));
    EXPECT_EQ((int) proxy->ZgetCurrentValue(), 6);
    EXPECT_TRUE(logHas(log, "No Tolven device proxy for device"));
}

//==============================================================================
TEST(ZDSPZanvorExchange, aSubscribedTolvenParameterTakesPushedValuesUntilItUnsubscribes)
{
    ZTolvenServiceTest::ServiceFixture f(commandTiming());
    ASSERT_TRUE(f.start());
    ZTolvenServiceTest::TolvenSim sim(f.port, 1, { "--push-ms", "100" });
    ASSERT_TRUE(sim.ZisReady()) << sim.ZgetStartOutput();
    const auto device = sim.identityFor();
    ZTestZanvorManager devices { &f.service, nullptr };
    devices.tolvenDevices.add(device.get());

    auto gain = ZtestTolvenParameter(1, 0, 1),
         label = ZtestTolvenParameter(1, ZDSPZanvorParameterID::controlProcessor, 2);
    auto* gainProxy = devices.proxy(device->ZgetDeviceID64(), *gain);
    auto* labelProxy = devices.proxy(device->ZgetDeviceID64(), *label);
    ZTestChangeCounter changes;
    gainProxy->addChangeListener(&changes);

    gainProxy->ZsubscribeValueUpdates();
    const auto path = gain->ZgetParameterPath().toStdString();
    ASSERT_FALSE(sim.waitForLine("SEGMENTS 0 update Subscribe [[\"" + path).empty());
    juce::StringArray wanted;
    devices.manager->ZgetSubscriptionList((juce::uint64) device->ZgetDeviceID64(), wanted);
    EXPECT_EQ(wanted, juce::StringArray(gain->ZgetParameterPath())) << "only the subscribed parameter";

    // The simulator pushes its counter; the proxy takes each as a number.
    ASSERT_FALSE(sim.waitForLine("PUSH 0 ").empty());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return changes.calls > 0 && gainProxy->ZhasValue(); }, 10000));
    EXPECT_TRUE(gainProxy->ZgetCurrentValue().isInt());
    EXPECT_FALSE(labelProxy->ZhasValue());

    // A pushed text of a control-logic parameter stays a text.
    ASSERT_TRUE(sim.command(R"({"cmd": "push", "word": "UpdateStr", "segments": [[")"
                            + label->ZgetParameterPath().toStdString() + R"(", "Lobby 2"]]})"));
    ASSERT_TRUE(ZwaitFor([&] { return labelProxy->ZhasValue(); }));
    EXPECT_TRUE(labelProxy->ZgetCurrentValue().equalsWithSameType(juce::String("Lobby 2")));

    gainProxy->ZunsubscribeValueUpdates();
    ASSERT_FALSE(sim.waitForLine("SEGMENTS 0 update Unsubscribe [[\"" + path).empty());
    ASSERT_TRUE(sim.sync());
    const auto pushed = sim.linesStartingWith("PUSH 0 ").size();
    ZpumpMessages(600);
    ASSERT_TRUE(sim.sync());
    EXPECT_EQ(sim.linesStartingWith("PUSH 0 ").size(), pushed) << "the device stopped pushing";
    wanted.clear();
    devices.manager->ZgetSubscriptionList((juce::uint64) device->ZgetDeviceID64(), wanted);
    EXPECT_TRUE(wanted.isEmpty());
    gainProxy->removeChangeListener(&changes);
}

TEST(ZDSPZanvorExchange, reportsOfUnknownDevicesAndParametersAreDroppedWithOneLineADevice)
{
    const ZScopedHandTicksOnly handTicks;
    ZTestZanvorManager devices { nullptr, nullptr };
    auto* manager = devices.manager;
    auto gain = ZtestTolvenParameter(1, 0, 1);
    auto* proxy = devices.proxy(40, *gain);
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);

    const auto known = (juce::uint64) gain->ZgetParamKey();
    auto quarvine = ZtestQuarvineParameter(5);
    for (int i = 0; i < 200; ++i)
    {
        manager->ZDSPValueUpdated(41, known, "7"); // an unknown device
        manager->ZDSPValueUpdated(40, known + 1, "7"); // an unknown parameter
        manager->ZDSPQuarvineDataUpdated(42, quarvine.get(), 7);
    }
    manager->ZDSPQuarvineDataUpdated(42, nullptr, 7);
    ZsetLogThreshold(ZLOG_ERROR);

    int unknownLines = 0, device41 = 0, device40 = 0, device42 = 0;
    for (const auto& line : log.lines())
    {
        if (line.find("unknown parameter") == std::string::npos)
            continue;
        ++unknownLines;
        device40 += line.find("device 28,") != std::string::npos ? 1 : 0;
        device41 += line.find("device 29,") != std::string::npos ? 1 : 0;
        device42 += line.find("device 2a,") != std::string::npos ? 1 : 0;
    }
    // The 600 reports fall within a second or two: at most two lines a device.
    EXPECT_GE(unknownLines, 3);
    EXPECT_LE(device40, 2);
    EXPECT_LE(device41, 2);
    EXPECT_LE(device42, 2);
    EXPECT_TRUE(logHas(log, "ZDSPProxyManager->ZDSPQuarvineDataUpdated: Parameter ID not valid"));
    EXPECT_FALSE(proxy->ZhasValue());

    // The known one is taken; while the user's write waits, a device value does not replace it.
    manager->ZDSPValueUpdated(40, known, "-12abc");
    EXPECT_EQ((int) proxy->ZgetCurrentValue(), -12);
    proxy->ZsetNetworkDelay(2000);
    EXPECT_TRUE(proxy->ZupdateNetwork(99));
    manager->ZDSPValueUpdated(40, known, "5");
    EXPECT_EQ((int) proxy->ZgetCurrentValue(), 99);
}

//==============================================================================
TEST(ZDSPZanvorExchange, quarvineReportsReachTheirProxiesAndOnlyWatchedDevicesAreDecoded)
{
    QuarvineCommandFixture f;
    ASSERT_TRUE(f.ready()) << f.sim.ZgetStartOutput();
    ZQuarvineServiceTest::QuarvineSim others(f.ports[0], 2);
    ZTestZanvorManager devices { nullptr, &f.service };
    devices.quarvineDevices.add(f.device.get());
    ZQuarvineServiceTest::RecordingDSPListener recorder;
    f.service.ZaddDSPServiceListener(&recorder);

    const auto id = f.device->ZgetDeviceID64();
    auto gain = ZtestQuarvineParameter(5);
    EXPECT_FALSE(f.service.ZisDSPDeviceRegistered((juce::uint64) id));
    auto* proxy = devices.proxy(id, *gain);
    EXPECT_TRUE(f.service.ZisDSPDeviceRegistered((juce::uint64) id)) << "the first proxy watches the device";

    // A value the device reports on its own.
    ZTestChangeCounter changes;
    proxy->addChangeListener(&changes);
    ASSERT_TRUE(f.set(
        R"({"cmd": "dspreport", "entries": [{"name": "EQ", "type": 3, "module": 258, "channel": 1, "aux": 0, "param": 5, "value": -77}]})"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return changes.calls > 0; }, 10000));
    EXPECT_EQ((int) proxy->ZgetCurrentValue(), -77);
    proxy->removeChangeListener(&changes);

    // A multi-write of the watched device is decoded; one of a device without proxies is not.
    ASSERT_TRUE(f.set(
        R"({"cmd": "dspreport", "multi": true, "entries": [{"name": "EQ", "type": 3, "module": 258, "channel": 1, "aux": 0, "param": 5, "value": 8}]})"));
    ASSERT_TRUE(ZwaitFor([&] { return (int) proxy->ZgetCurrentValue() == 8; }));
    recorder.clear();
    ASSERT_TRUE(
        others.command(
            R"({"cmd": "dspreport", "device": 1, "multi": true, "entries": [{"name": "EQ", "type": 3, "module": 258, "channel": 1, "aux": 0, "param": 5, "value": 9}]})")
        && others.sync());
    // A single report from the same device after it: once it is heard, the multi-write was dropped.
    ASSERT_TRUE(
        others.command(
            R"({"cmd": "dspreport", "device": 1, "entries": [{"name": "EQ", "type": 3, "module": 258, "channel": 1, "aux": 0, "param": 5, "value": 10}]})")
        && others.sync());
    ASSERT_TRUE(recorder.waitFor(1));
    ZpumpMessages(100);
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_NE(recorder.events()[0].find(" 10"), std::string::npos) << recorder.events()[0];
    EXPECT_EQ((int) proxy->ZgetCurrentValue(), 8);

    // The watched set follows the last proxy of the device: the filtered port then drops its frames.
    std::vector<std::uint8_t> frame(64, 0);
    std::memcpy(frame.data() + ZQuarvineMessage::sourceIDOffset, f.device->ZgetMacAddress(), 6);
    bool ignore = true;
    f.service.ZfilterMessage(0, frame.data(), (int) frame.size(), ignore);
    EXPECT_FALSE(ignore);
    auto mute = ZtestQuarvineParameter(6);
    auto* second = devices.proxy(id, *mute);
    for (auto* held : { proxy, second })
    {
        held->ZdecrementPendingCount();
        ZdeliverNetworkTicks(*devices.manager, 2);
        EXPECT_EQ(f.service.ZisDSPDeviceRegistered((juce::uint64) id), held == proxy);
    }
    EXPECT_EQ(devices.manager->ZgetNumProxies(), 0);
    f.service.ZfilterMessage(0, frame.data(), (int) frame.size(), ignore);
    EXPECT_TRUE(ignore);
    f.service.ZremoveDSPServiceListener(&recorder);
}

//==============================================================================
TEST(ZDSPZanvorExchange, periodicMultiReadsReadEveryParameterOnceAnIntervalWhileSwitchedOn)
{
    TolvenCommandFixture tolven;
    ASSERT_TRUE(tolven.ready()) << tolven.sim.ZgetStartOutput();
    QuarvineCommandFixture quarvine;
    ASSERT_TRUE(quarvine.ready()) << quarvine.sim.ZgetStartOutput();
    ZTestZanvorManager devices { &tolven.service, &quarvine.service };
    devices.tolvenDevices.add(tolven.device.get());
    devices.quarvineDevices.add(quarvine.device.get());
    std::atomic<std::int64_t> time { 1000 };
    devices.manager->ZsetClock([&] { return time.load(); });

    auto& settings = ZSystemSettings::Zget();
    const int previous = settings.ZgetDSPPeriodicRead();
    settings.ZsetDSPPeriodicRead(0);

    std::vector<std::unique_ptr<ZDSPZanvorParameterID>> identities;
    std::vector<ZDSPProxy*> tolvenProxies, quarvineProxies;
    for (juce::uint8 p = 1; p <= 3; ++p)
    {
        identities.push_back(ZtestTolvenParameter(1, p == 3 ? ZDSPZanvorParameterID::controlProcessor : 0, p));
        tolvenProxies.push_back(devices.proxy(tolven.device->ZgetDeviceID64(), *identities.back()));
        identities.push_back(ZtestQuarvineParameter(p));
        quarvineProxies.push_back(devices.proxy(quarvine.device->ZgetDeviceID64(), *identities.back()));
    }
    ASSERT_TRUE(tolven.set(R"({"cmd": "set", "values": {")" + identities[0]->ZgetParameterPath().toStdString()
                           + R"(": "-31", ")" + identities[4]->ZgetParameterPath().toStdString() + R"(": "Lobby"}})"));

    const auto counts = [&]
    {
        tolven.sim.sync();
        quarvine.sim.sync();
        return std::make_tuple(tolven.sim.linesStartingWith("SEGMENTS 0 ctrl Get ").size(),
                               tolven.sim.linesStartingWith("SEGMENTS 0 ctrl GetStr ").size(),
                               quarvine.sim.linesStartingWith("DSP 0 2 3 ").size());
    };
    const int interval = devices.manager->ZgetPeriodicReadInterval();
    ZdeliverNetworkTicks(*devices.manager); // the proxies follow their devices on line from here
    time += 3 * interval;
    ZdeliverNetworkTicks(*devices.manager);
    ZpumpMessages(200);
    EXPECT_EQ(counts(), std::make_tuple(size_t(0), size_t(0), size_t(0))) << "switched off";

    // Switched on, each device gets its place in the interval; it is read at the first tick from
    // there (at once when its place is the start), then once every interval.
    settings.ZsetDSPPeriodicRead(1);
    time += 1000;
    ZdeliverNetworkTicks(*devices.manager);
    ZpumpMessages(300);
    const auto [getAtStart, getStrAtStart, multiAtStart] = counts();
    EXPECT_LE(getAtStart, size_t(1));
    EXPECT_EQ(getStrAtStart, getAtStart) << "numbers and texts of one device are read together";
    for (size_t round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE(round);
        for (int second = 0; second < interval / 1000; ++second)
        {
            time += 1000;
            ZdeliverNetworkTicks(*devices.manager);
        }
        const auto expected = std::make_tuple(getAtStart + round, getStrAtStart + round, multiAtStart + round);
        EXPECT_TRUE(ZwaitFor([&] { return counts() == expected; }, 10000));
        ZpumpMessages(100);
        EXPECT_EQ(counts(), expected);
    }
    settings.ZsetDSPPeriodicRead(previous);

    // The values came back through the services' reports.
    EXPECT_TRUE(ZwaitFor([&] { return tolvenProxies[0]->ZhasValue() && quarvineProxies[2]->ZhasValue(); }));
    EXPECT_EQ((int) tolvenProxies[0]->ZgetCurrentValue(), -31);
    EXPECT_TRUE(tolvenProxies[2]->ZgetCurrentValue().equalsWithSameType(juce::String("Lobby")));
    EXPECT_EQ((int) quarvineProxies[2]->ZgetCurrentValue(), ZquarvineSimValue(258, 1, 0, 3));
    EXPECT_EQ(devices.manager->ZgetZanvorMultiReadCount(), int(getAtStart + multiAtStart + 6));
}

//==============================================================================
TEST(ZDSPZanvorExchange, theNativeCommandTextsAreTheFramesTheDeviceWouldBeSent)
{
    TolvenCommandFixture tolven;
    ASSERT_TRUE(tolven.ready());
    QuarvineCommandFixture quarvine;
    ASSERT_TRUE(quarvine.ready());
    ZTestZanvorManager devices { &tolven.service, &quarvine.service };
    devices.tolvenDevices.add(tolven.device.get());
    devices.quarvineDevices.add(quarvine.device.get());

    auto gain = ZtestTolvenParameter(1, 0, 1);
    auto* tolvenProxy = devices.proxy(tolven.device->ZgetDeviceID64(), *gain);
    juce::String text;
    tolvenProxy->ZobtainDSPReadCommandString(text);
    EXPECT_EQ(text, "Get " + gain->ZgetParameterPath() + ":");
    tolvenProxy->ZobtainDSPWriteCommandString(-600, text);
    EXPECT_EQ(text, "Set " + gain->ZgetParameterPath() + ":-600");

    auto eq = ZtestQuarvineParameter(5);
    auto* quarvineProxy = devices.proxy(quarvine.device->ZgetDeviceID64(), *eq);
    juce::String expected;
    quarvine.service.ZformatDSPReadCommand(quarvine.device.get(), eq.get(), expected);
    quarvineProxy->ZobtainDSPReadCommandString(text);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(juce::StringArray::fromTokens(text, " ", "").size() - 1, 34) << text; // "%02x " per byte
    quarvine.service.ZformatDSPWriteCommand(quarvine.device.get(), eq.get(), -5, expected);
    quarvineProxy->ZobtainDSPWriteCommandString(-5, text);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(juce::StringArray::fromTokens(text, " ", "").size() - 1, 38);

    // Without its device a Quarvine parameter has no frame to show.
    auto* away = devices.proxy(quarvine.device->ZgetDeviceID64() + 1, *eq);
    away->ZobtainDSPReadCommandString(text);
    EXPECT_EQ(text, "");
}
