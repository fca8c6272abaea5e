#include "ZTestSupport.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "model/ZLogCapture.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZProxyListener.h"
#include "proxies/ZProxyManagerTestSupport.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZQuarvineService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace
{
ZTolvenDeviceID::Ptr tolvenIdentity(juce::int64 id, const juce::String& model, const juce::String& name = "Rack")
{
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    identity->ZsetDeviceID64(id);
    identity->ZsetModelName(model);
    identity->ZsetDeviceName(name);
    return identity;
}

ZQuarvineDeviceID::Ptr quarvineIdentity(juce::int64 id, std::uint16_t bootId, const juce::String& name = "Amp")
{
    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    identity->ZsetDeviceID64(id);
    identity->ZsetBootID(bootId);
    identity->ZsetDeviceName(name);
    return identity;
}

/** Notes what a manager announces, in order: "added <class>" and "removed <class>". */
struct ZTestAnnouncements : ZProxyListener
{
    void ZproxyAddedHandler(ZDeviceProxy* proxy) override { note("added", proxy); }
    void ZproxyRemovedHandler(ZDeviceProxy* proxy) override { note("removed", proxy); }
    void note(const char* what, ZDeviceProxy* proxy)
    {
        const juce::ScopedLock sl(lock);
        notes.add(juce::String(what) + " " + juce::String(proxy->ZgetDefinitionID()));
    }
    juce::StringArray get() const
    {
        const juce::ScopedLock sl(lock);
        return notes;
    }
    juce::CriticalSection lock;
    juce::StringArray notes;
};

int familyLogLinesWith(const ZLogCapture& log, const std::string& text)
{
    int found = 0;
    for (const auto& line : log.lines())
        found += line.find(text) != std::string::npos ? 1 : 0;
    return found;
}
} // namespace

TEST(ZTolvenDeviceProxyManager, aHeartbeatIsIgnoredWithinItsGapAndAKnownDeviceIsAskedOnlyAfterTheInterval)
{
    ZFreshProxyManager<ZTolvenDeviceProxyManager> manager;
    std::int64_t now = 1000;
    manager->ZsetClock([&now] { return now; });
    constexpr juce::int64 id = 0x001B2C400001;

    const struct
    {
        std::int64_t at;
        bool makeKnown; // the device's identity came before this heartbeat
        bool ignore, unknown, request;
        const char* what;
    } rows[] = {
        { 1000, false, false, true, true, "first sight" },
        { 1050, false, true, false, false, "a repeat after 50 ms" },
        { 1100, false, false, true, true, "unknown again after the gap" },
        { 6100, true, false, false, false, "known, last request 5 s old" },
        { 11101, false, false, false, true, "known, last request just over 10 s old" },
        { 11150, false, true, false, false, "a repeat after 49 ms" },
        { 16000, false, false, false, false, "known, last request 4.9 s old" },
        { 22200, false, false, false, true, "known, last request 11 s old" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        if (row.makeKnown)
            ZTestProxyManagerAccess::add(*manager.manager,
                                         std::make_unique<ZTolvenDSPDeviceProxy>(tolvenIdentity(id, "ZT-4").get()));
        now = row.at;
        bool ignore = false, unknown = false, request = false;
        manager->ZDeviceHeartBeatReceived((juce::uint64) id, ignore, unknown, request);
        EXPECT_EQ(ignore, row.ignore);
        EXPECT_EQ(unknown, row.unknown);
        EXPECT_EQ(request, row.request);
    }
    EXPECT_EQ(manager->ZgetTimestamps(id).lastInformationRequest, 22200);
}

TEST(ZQuarvineDeviceProxyManager, anUnknownDeviceIsAskedAtDoublingCountsOfHeartbeatsThenAtEvery128th)
{
    const struct
    {
        int missed;
        bool ask;
    } rows[] = { { 1, true }, { 2, true },   { 3, false },   { 4, true },   { 5, false },
                 { 8, true }, { 128, true }, { 129, false }, { 256, true }, { 384, true } };
    for (const auto& row : rows)
        EXPECT_EQ(ZQuarvineDeviceProxyManager::ZshouldRequestDeviceInfo(row.missed), row.ask) << row.missed;

    // The same count through the heartbeats themselves; the service has no client, so the
    // requests go nowhere.
    ZLogCapture log;
    ZFreshProxyManager<ZQuarvineDeviceProxyManager> manager;
    ZQuarvineService service;
    manager->ZregisterWithService(&service);
    for (int i = 0; i < 384; ++i)
        manager->ZDeviceHeartBeatReceived(0x001C3D500001, 0);
    EXPECT_EQ(manager->ZgetDeviceInfoRequestCount(), 10); // 1, 2, 4, ... 128, 256, 384
    EXPECT_EQ(manager->ZgetTimestamps(0x001C3D500001).missedHeartbeats, 384);

    // A known device's heartbeat counts nothing and asks nothing: it keeps the device on line.
    ZTestProxyManagerAccess::add(
        *manager.manager, std::make_unique<ZQuarvineDSPDeviceProxy>(quarvineIdentity(0x001C3D500002, 0x0102).get()));
    manager->ZDeviceHeartBeatReceived(0x001C3D500002, 0x0104);
    EXPECT_EQ(manager->ZgetDeviceInfoRequestCount(), 10);
    auto* known = manager->ZgetDeviceProxy(0x001C3D500002);
    EXPECT_TRUE(known->ZisOnline());
    EXPECT_EQ(known->ZgetDeviceIdentity()->ZgetStatusWord1(), 0x0104u);
    manager->ZdetachFromService();
}

TEST(ZFamilyProxyManagers, theModelChoosesTheProxyClassAndAnyOtherKindFallsBackToTheFamilyBase)
{
    ZTestDeviceCatalogue catalogue;
    catalogue.addNamedModel("ZT-4", { ZTolvenDSPDeviceProxy::definitionId, 400008, "4.2.0", "" });
    catalogue.addNamedModel("ZT-WAN", { ZTolvenWanDeviceProxy::definitionId, 400008, "", "" });
    catalogue.addNamedModel("ZT-DSP", { 310001, 400008, "", "" }); // a DSP parameter proxy
    catalogue.addNamedModel("ZT-Q", { ZQuarvineDSPDeviceProxy::definitionId, 400002, "", "" });
    catalogue.addNameWithoutModel("ZT-BARE");
    catalogue.addBootModel(0x0102, { ZQuarvineDSPDeviceProxy::definitionId, 400002, "", "" });
    catalogue.addBootModel(0x0103, { ZTolvenDSPDeviceProxy::definitionId, 400008, "", "" });
    catalogue.addBootModel(0x0104, { 320002, 400002, "", "" }); // a physical device

    const struct
    {
        const char* name;
        int expected;
        bool fellBack;
    } tolven[] = { { "ZT-4", 300007, false }, { "ZT-WAN", 300000, true },  { "ZT-DSP", 300000, true },
                   { "ZT-Q", 300000, true },  { "ZT-BARE", 300000, true }, { "no such model", 300000, true } };
    for (const auto& row : tolven)
    {
        bool fellBack = false;
        EXPECT_EQ(ZTolvenDeviceProxyManager::ZchooseProxyClass(row.name, fellBack), row.expected) << row.name;
        EXPECT_EQ(fellBack, row.fellBack) << row.name;
    }

    const struct
    {
        std::uint16_t bootId;
        int expected;
        bool fellBack;
    } quarvine[] = {
        { 0x0102, 300002, false }, { 0x0103, 300001, true }, { 0x0104, 300001, true }, { 0x0999, 300001, true }
    };
    for (const auto& row : quarvine)
    {
        bool fellBack = false;
        EXPECT_EQ(ZQuarvineDeviceProxyManager::ZchooseProxyClass(row.bootId, fellBack), row.expected) << row.bootId;
        EXPECT_EQ(fellBack, row.fellBack) << row.bootId;
    }
}

TEST(ZFamilyProxyManagers, anIdentityMakesAProxyOnLineUpdatesItInPlaceAndAnotherModelReplacesItOnTheMessageThread)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ZTestDeviceCatalogue catalogue;
    catalogue.addNamedModel("ZT-4", { ZTolvenDSPDeviceProxy::definitionId, 400008, "", "" });
    catalogue.addNamedModel("ZT-7", { ZTolvenControlDeviceProxy::definitionId, 400009, "", "" });
    ZFreshProxyManager<ZTolvenDeviceProxyManager> manager;
    ZTestAnnouncements announcements;
    manager->ZaddProxyAddedListener(&announcements);
    manager->ZaddProxyRemovedListener(&announcements);
    constexpr juce::int64 id = 0x001B2C400002;

    // Reported from a service thread, as the service does.
    auto report = [&](ZTolvenDeviceID::Ptr identity, bool wan = false)
    { std::thread([&] { manager->ZDeviceInfoReceived((juce::uint64) id, identity, true, wan); }).join(); };

    auto first = tolvenIdentity(id, "ZT-4", "Rack A");
    report(first);
    auto* proxy = manager->ZgetDeviceProxy(id);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ZgetDefinitionID(), ZTolvenDSPDeviceProxy::definitionId);
    EXPECT_EQ(proxy->ZgetProxyType(), 400008);
    EXPECT_TRUE(proxy->ZisOnline());
    EXPECT_NE(proxy->ZgetDeviceIdentity(), first.get()) << "the service's record is copied, never kept";

    // The user logged in and the proxy read the device; the device then reports a new name: same
    // class, updated in place, and what the reads filled stays until the next read.
    auto* held = dynamic_cast<ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity());
    held->ZsetLoginPassword("secret");
    held->ZsetController(true);
    held->ZsetControllerHash("c-hash");
    held->ZsetNetlistHash("n-hash");
    held->ZsetClockText("2001-02-03 04:05:06");
    held->ZsetResourceFigure(ZTolvenDeviceID::temperature, 47);
    held->ZsetNumberedText(3, "p-hash");
    proxy->ZgetDeviceIdentity()->ZsetStatusWord1(0x20);
    report(tolvenIdentity(id, "ZT-4", "Rack B"), true);
    EXPECT_EQ(manager->ZgetDeviceProxy(id), proxy);
    EXPECT_EQ(proxy->ZgetDeviceName(), "Rack B");
    EXPECT_TRUE(proxy->ZisRemoteDevice());
    const auto* kept = dynamic_cast<const ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity());
    EXPECT_TRUE(kept->ZisLoginPasswordEqualTo("secret"));
    EXPECT_EQ(kept->ZgetStatusWord1(), 0x20u);
    EXPECT_TRUE(kept->ZhasController());
    EXPECT_EQ(kept->ZgetControllerHash(), "c-hash");
    EXPECT_EQ(kept->ZgetNetlistHash(), "n-hash");
    EXPECT_EQ(kept->ZgetClockText(), "2001-02-03 04:05:06");
    EXPECT_EQ(kept->ZgetResourceFigure(ZTolvenDeviceID::temperature), 47);
    EXPECT_EQ(kept->ZgetNumberedText(3), "p-hash");

    // Another model: the old proxy goes completely before the new one is announced.
    report(tolvenIdentity(id, "ZT-7", "Rack C"));
    EXPECT_EQ(manager->ZgetDeviceProxy(id), proxy) << "replaced only on the message thread";
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            auto* now = manager->ZgetDeviceProxy(id);
            return now != nullptr && now->ZgetDefinitionID() == ZTolvenControlDeviceProxy::definitionId;
        }));
    EXPECT_EQ(announcements.get().joinIntoString(","), "added 300007,removed 300007,added 300009");
    const auto* replaced = dynamic_cast<const ZTolvenDeviceID*>(manager->ZgetDeviceProxy(id)->ZgetDeviceIdentity());
    EXPECT_TRUE(replaced->ZisLoginPasswordEqualTo("secret"));

    // A model the catalogue does not know: the base class, logged once however often it reports.
    constexpr juce::int64 other = 0x001B2C400003;
    for (int i = 0; i < 3; ++i)
        std::thread(
            [&] { manager->ZDeviceInfoReceived((juce::uint64) other, tolvenIdentity(other, "ZT-99"), true, false); })
            .join();
    EXPECT_EQ(manager->ZgetDeviceProxy(other)->ZgetDefinitionID(), ZTolvenDeviceProxyManager::baseProxyClass);
    EXPECT_EQ(familyLogLinesWith(log, "names no device proxy class"), 1);
    manager->ZremoveProxyAddedListener(&announcements);
    manager->ZremoveProxyRemovedListener(&announcements);
}

TEST(ZFamilyProxyManagers, aBridgeGetsItsProxyOnFirstSightAndIsUpdatedAfterwards)
{
    ZFreshProxyManager<ZIP232DeviceProxyManager> manager;
    ZIP232DeviceID::Ptr reply(new ZIP232DeviceID());
    reply->ZsetDeviceID64(0x0050C2000001);
    reply->ZsetDeviceName("Bridge");
    manager->ZDeviceInfoReceived(0x0050C2000001, reply, true);
    auto* proxy = manager->ZgetDeviceProxy(0x0050C2000001);
    ASSERT_NE(dynamic_cast<ZIP232DeviceProxy*>(proxy), nullptr);
    EXPECT_EQ(proxy->ZgetOnlineCountdown(),
              ZIP232DeviceProxy::onlineCountdownBase + ZSystemSettings::Zget().ZgetOfflineTolerance());

    reply->ZsetDeviceName("Bridge 2");
    manager->ZDeviceInfoReceived(0x0050C2000001, reply, true);
    EXPECT_EQ(manager->ZgetDeviceProxy(0x0050C2000001), proxy);
    EXPECT_EQ(proxy->ZgetDeviceName(), "Bridge 2");
    EXPECT_NE(proxy->ZgetDeviceIdentity(), reply.get());
}

TEST(ZFamilyProxyManagers, statusWordTwoTellsOutdatedAndIncompatibleFirmwareApart)
{
    const struct
    {
        const char* modelCpu;
        const char* modelAnalog;
        const char* cpu;
        const char* analog;
        bool tolvenDSP;
        std::uint32_t expected;
    } rows[] = {
        { "4.2.0", "", "4.2.0", "", false, 0 },
        { "4.2.0", "", "4.1.9", "", false, ZQuarvineDeviceProxy::statusFirmwareOutdated },
        { "4.2.0", "", "3.9.9", "", false, ZQuarvineDeviceProxy::statusFirmwareIncompatible },
        { "4.2.0", "2.1", "4.2.0", "2.0", false, ZQuarvineDeviceProxy::statusFirmwareOutdated },
        { "4.2.0", "2.1", "4.2.0", "1.9", false, ZQuarvineDeviceProxy::statusFirmwareIncompatible },
        { "", "", "4.0.9", "", true, ZQuarvineDeviceProxy::statusFirmwareIncompatible },
        { "", "", "4.1.0", "", true, 0 },
        { "4.2.0", "", "", "", false, 0 }, // nothing reported: nothing decided
        { "", "", "1.0", "", false, 0 }, // no model version: nothing decided
    };
    for (const auto& row : rows)
        EXPECT_EQ(ZQuarvineDeviceProxy::ZcompareFirmware({ 0, 0, row.modelCpu, row.modelAnalog }, row.cpu, row.analog,
                                                         row.tolvenDSP),
                  row.expected)
            << row.cpu << " against " << row.modelCpu;

    auto identity = tolvenIdentity(0x001B2C400009, "ZT-4");
    identity->ZsetVersion("4.1.5");
    identity->ZsetClockText("2001-01-01 00:00:00");
    ZTolvenDSPDeviceProxy proxy(identity.get());
    proxy.ZsetDeviceModelFacts({ 300007, 400008, "4.2.0", "" });
    proxy.ZsetUploadActive(true);
    proxy.ZsetLoadFailed(true);
    EXPECT_EQ(proxy.ZupdateStatusWord2(), 0x1u | 0x2u | 0x4u | 0x40u);
    EXPECT_EQ(identity->ZgetStatusWord2(), 0x47u);
}

TEST(ZFamilyProxyManagers, serviceEventsReachTheDeviceProxyOrAreLoggedWhenItIsMissing)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ZFreshProxyManager<ZQuarvineDeviceProxyManager> quarvine;
    ZFreshProxyManager<ZTolvenDeviceProxyManager> tolven;
    constexpr juce::int64 dspId = 0x001C3D500010, panelId = 0x001C3D500011, tolvenId = 0x001B2C400010;
    auto* dsp = static_cast<ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>*>(ZTestProxyManagerAccess::add(
        *quarvine.manager,
        std::make_unique<ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>>(quarvineIdentity(dspId, 0x0102).get())));
    auto* panel = static_cast<ZTestRecordingProxy<ZQuarvineMiniDeviceProxy>*>(ZTestProxyManagerAccess::add(
        *quarvine.manager,
        std::make_unique<ZTestRecordingProxy<ZQuarvineMiniDeviceProxy>>(quarvineIdentity(panelId, 0x0105).get())));
    auto* wallPlate = ZTestProxyManagerAccess::add(
        *tolven.manager, std::make_unique<ZTolvenDSPDeviceProxy>(tolvenIdentity(tolvenId, "ZT-4").get()));

    // Data changed and recheck queue the re-read (7) and the recheck (6) on a DSP proxy only.
    quarvine->ZDeviceDataChanged((juce::uint64) dspId);
    quarvine->ZDeviceRecheckRequested((juce::uint64) dspId);
    quarvine->ZDeviceDataChanged((juce::uint64) panelId);
    ASSERT_TRUE(dsp->waitForPerformed(2));
    std::vector<int> commands;
    for (const auto& performed : dsp->getPerformed())
        commands.push_back(performed.command);
    std::sort(commands.begin(), commands.end());
    EXPECT_EQ(commands, (std::vector<int> { 6, 7 }));
    EXPECT_EQ(panel->entered.load(), 0);

    // UDP test answers are counted; the panels' device-mode slots do nothing.
    quarvine->ZDeviceUDPTestResponseReceived((juce::uint64) dspId);
    tolven->ZDeviceUdpTestResponse((juce::uint64) tolvenId);
    tolven->ZDeviceUdpTestResponse((juce::uint64) tolvenId);
    quarvine->ZPanelConfigReceived((juce::uint64) dspId);
    quarvine->ZDeviceIdentifyRequested(true);
    EXPECT_EQ(dsp->ZgetUDPTestAnswers(), 1);
    EXPECT_EQ(dynamic_cast<ZQuarvineDeviceProxy*>(wallPlate)->ZgetUDPTestAnswers(), 2);

    // Progress reaches the identity; a finished report completes its step; a missing proxy is logged.
    quarvine->ZDeviceLocalProgressUpdate((juce::uint64) dspId, true, false, "netlist", 0.25);
    EXPECT_DOUBLE_EQ(dsp->ZgetDeviceIdentity()->ZgetUploadProgressValue(), 0.25);
    tolven->ZDeviceLocalProgressUpdate((juce::uint64) tolvenId, false, true, "done", 0.5);
    EXPECT_DOUBLE_EQ(wallPlate->ZgetDeviceIdentity()->ZgetUploadProgressValue(), 1.0);
    quarvine->ZDeviceLocalProgressUpdate(0x001C3D5000FF, true, false, "x", 0.1);
    EXPECT_EQ(familyLogLinesWith(log,
                                 "ZQuarvineDeviceProxyManager::ZDeviceLocalProgressUpdate: Error locating device "
                                 "proxy object"),
              1);

    // A failed identity request marks a known Tolven proxy; its status word keeps it on line.
    tolven->ZDeviceInfoRequestFailed((juce::uint64) tolvenId, "10.77.0.2", "", "", false);
    EXPECT_EQ(wallPlate->ZgetState(), ZDeviceProxy::stateTCPError);
    tolven->ZDeviceStatusReceived((juce::uint64) tolvenId, 0x800);
    EXPECT_TRUE(wallPlate->ZisOnline());
    EXPECT_EQ(wallPlate->ZgetDeviceIdentity()->ZgetStatusWord1(), 0x800u);

    juce::Array<ZTolvenDSPDeviceProxy*> dspProxies;
    EXPECT_TRUE(tolven->ZgetDSPDeviceProxies(dspProxies));
    EXPECT_EQ(dspProxies.size(), 1);
    wallPlate->ZleaveNetworkTick();
}
