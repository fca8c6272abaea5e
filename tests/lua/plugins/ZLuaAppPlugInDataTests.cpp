#include "ZLuaPlugInTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "lua/ZLuaDriverTestSupport.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using ZLuaPlugInTest::expectResults;
using ZLuaPlugInTest::PlugInRun;

namespace
{
const char* const dataTestMac = "00-1A-2B-3C-4D-5E";
const char* const dataTestPath = "/DSP/GAIN/5/1/0/0/2";
const char* const dataTestDriverAddress = "10.77.0.2";

/** A fresh DSP proxy manager (deleted with its proxies at the end, after the plug-ins have gone)
    and the values that other parts of the program register with it. */
class DataValues
{
public:
    DataValues()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        manager = ZDSPProxyManager::ZgetInstance();
    }

    ~DataValues()
    {
        // Stopped plug-ins leave their proxies on the message thread.
        ZpumpMessages(20);
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    /** The program's value of the key on the device (0, or an address as a number), as a driver
        registers it (with a value). */
    ZDSPProxy* publish(const juce::String& key, const juce::var& value, juce::int64 deviceId = 0)
    {
        ZDSPGenericParameterID identity;
        ZLuaDeviceDriverProcessor::ZmakeControlParameterID(identity, deviceId, key);
        ZUseCountedProxy* proxy = nullptr;
        manager->ZLuaDeviceDriverDataUpdated(&identity, value, true, proxy);
        return dynamic_cast<ZDSPProxy*>(proxy);
    }

    /** The program's value of the key, or null. */
    ZDSPProxy* find(const juce::String& key, juce::int64 deviceId = 0) const
    {
        ZDSPGenericParameterID identity;
        ZLuaDeviceDriverProcessor::ZmakeControlParameterID(identity, deviceId, key);
        // The generic identities' device ids carry high bits of their own above the address.
        return manager->ZfindDSPProxy(identity.ZgetDeviceID(), &identity);
    }

    /** A control of the program's own, as the panels register it. */
    ZDSPProxy* local(const juce::String& path)
    {
        ZDSPKelbrandorLocalParameterID identity;
        identity.ZsetFromResourceName(path);
        identity.ZupdateParamKey();
        return manager->ZgetDSPProxyObject(0, &identity);
    }

    /** A parameter of the Tolven device, as its service registers it. */
    ZDSPProxy* tolven(const juce::String& macText, const juce::String& path)
    {
        std::uint8_t mac[6] {};
        EXPECT_TRUE(ZparseMACText(macText, mac));
        ZDSPZanvorParameterID identity;
        identity.ZsetDSPType(ZDSPType::tolven);
        EXPECT_TRUE(identity.ZsetFromParameterPath(path));
        identity.ZsetDeviceID(ZmacToInt64(mac));
        identity.ZupdateParamKey();
        return manager->ZgetDSPProxyObject(ZmacToInt64(mac), &identity);
    }

    ZDSPProxyManager* manager = nullptr;
};

/** A Lua driver at 10.77.0.2 that logs what its control interface reports (a driver's log is
    kept in the test mode, which the plug-in run switches off at its end). */
std::shared_ptr<ZLuaDeviceDriverProcessor> startReportingDriver()
{
    ZsetLuaDriverTestMode(true);
    const auto definition = ZLuaDriverTest::makeDriver(ZLuaDriverTest::withLogging(
        "function LuaUIUpdatedCallback(key, value) log('UI[' .. key .. '=' .. value .. ']') end\n"));
    juce::String error;
    auto* drivers = ZLuaDeviceDriverManager::ZgetInstance();
    EXPECT_TRUE(drivers->ZstartLuaDriver(dataTestDriverAddress, *definition, nullptr, error)) << error;
    auto processor = drivers->ZgetLuaProcessorForIPAddress(dataTestDriverAddress);
    EXPECT_TRUE(ZLuaDriverTest::waitForDriverStart(processor));
    return processor;
}

/** Notes whether every log line of a plug-in was written on the message thread. */
class ThreadCheckingListener final : public ZLuaApplicationPlugInListener
{
public:
    void ZLuaApplicationPlugInDataUpdated(juce::uint32, const juce::String&, const juce::String&) override {}
    void ZLuaApplicationPlugInStateChanged(juce::uint32, int) override {}
    void ZLuaApplicationPlugInLogUpdated(const juce::String&) override
    {
        if (! juce::MessageManager::existsAndIsCurrentThread())
            offMessageThread = true;
    }

    std::atomic<bool> offMessageThread { false };
};

int useCountOf(const ZDSPProxy* proxy)
{
    return proxy != nullptr ? proxy->ZgetUseCount() : -1;
}
} // namespace

TEST(ZLuaAppPlugInData, theFourKindsNameTheirValuesAndAnswerTheirResults)
{
    DataValues values;
    PlugInRun run;
    const auto driver = startReportingDriver();
    ASSERT_NE(driver, nullptr);

    auto* other = values.publish("other", "1");
    other->ZincrementPendingCount(); // a holder of its own
    // Registered under every path below, so a refusal comes from the path's form.
    for (const auto* path : { "/zdsp/level", "/rovoz/mute", "/ZDSP/level", "zdsp/level", "/zdsp/levelx" })
        ASSERT_NE(values.local(path), nullptr);
    auto* tolven = values.tolven(dataTestMac, dataTestPath);
    ASSERT_NE(tolven, nullptr);
    tolven->ZsetValueFromDevice("-6");
    // The parameter a path cut short would name if its parsed fields were taken as they are.
    values.tolven(dataTestMac, "/DSP/GAIN/5/1/0/0/0")->ZsetValueFromDevice("-9");

    const juce::String before = juce::String("mac = '") + dataTestMac + "' path = '" + dataTestPath + "'\n";
    expectResults(run,
                  {
                      // App data: a set needs a subscription somewhere; a second subscribe is true again.
                      { "ZAppDataSetStatus(pid, 'level', 'early')", "false" },
                      { "ZAppDataGetStatus(pid, 'level')", "" },
                      { "ZSubscribeAppData(pid, 'level')", "true" },
                      { "ZAppDataGetStatus(pid, 'level')", "" },
                      { "ZAppDataSetStatus(pid, 'level', 'later')", "true" },
                      { "ZAppDataGetStatus(pid, 'level')", "later" },
                      { "ZSubscribeAppData(pid, 'level')", "true" },
                      { "ZAppDataSetStatus(pid, 'level', 5)", "true" },
                      { "ZAppDataGetStatus(pid, 'level')", "5" },
                      { "ZSubscribeAppData(pid, 'größe')", "true" },
                      { "ZAppDataSetStatus(pid, 'größe', 'wert ü')", "true" },
                      { "ZAppDataGetStatus(pid, 'größe')", "wert ü" },
                      // Unsubscribing a known value never followed changes nothing; an unknown one is false.
                      { "ZUnSubscribeAppData(pid, 'other')", "true" },
                      { "ZUnSubscribeAppData(pid, 'nobody')", "false" },
                      // Driver data: a second subscribe is false; a text that is no address means device 0.
                      { "ZSubscribeLuaDriverData(pid, '10.77.0.9', 'gain')", "true" },
                      { "ZSubscribeLuaDriverData(pid, '10.77.0.9', 'gain')", "false" },
                      { "ZSubscribeLuaDriverData(pid, 'no address', 'level')", "false" },
                      { "ZSubscribeLuaDriverData(pid, 'no address', 'fresh')", "true" },
                      { "ZLuaDriverDataSetStatus(pid, '10.77.0.3', 'gain', '1')", "false" },
                      { "ZLuaDriverDataGetStatus(pid, '10.77.0.3', 'gain')", "" },
                      { "ZLuaDriverDataSetStatus(pid, '10.77.0.2', 'gain', '-3')", "true" },
                      { "ZLuaDriverDataGetStatus(pid, '10.77.0.2', 'gain')", "-3" },
                      // Local data: only the two prefixes as written, and only values registered already.
                      { "ZSubscribeKelbrandorLocalData(pid, '/zdsp/level')", "true" },
                      { "ZSubscribeKelbrandorLocalData(pid, '/rovoz/mute')", "true" },
                      { "ZSubscribeKelbrandorLocalData(pid, '/rovoz/mute')", "false" },
                      { "ZSubscribeKelbrandorLocalData(pid, '/ZDSP/level')", "false" },
                      { "ZSubscribeKelbrandorLocalData(pid, 'zdsp/level')", "false" },
                      { "ZSubscribeKelbrandorLocalData(pid, '/zdsp/unknown')", "false" },
                      { "ZKelbrandorLocalDataSetStatus(pid, '/zdsp/level', 'on')", "true" },
                      { "ZKelbrandorLocalDataGetStatus(pid, '/zdsp/level')", "on" },
                      { "ZKelbrandorLocalDataGetStatus(pid, '/zdsp/levelx')", "" },
                      { "ZKelbrandorLocalDataSetStatus(pid, '/ZDSP/level', 'on')", "false" },
                      // Tolven data: a MAC or a path that does not parse names nothing.
                      { "ZTolvenDataGetStatus(pid, '00-1A-2B-3C-4D', path)", "" },
                      { "ZTolvenDataGetStatus(pid, mac, '/DSP/GAIN/6/1/0/0/2')", "" },
                      { "ZTolvenDataGetStatus(pid, mac, path)", "-6" },
                      { "ZTolvenDataGetStatus(pid, mac, '/DSP/GAIN/5/1/0/0')", "" },
                      { "ZSubscribeTolvenData(pid, mac, '/DSP/GAIN/5/1/0/0')", "false" },
                      { "ZSubscribeTolvenData(pid, '00:1a:2b:3c:4d:5e', path)", "true" },
                      { "ZSubscribeTolvenData(pid, mac, path)", "false" },
                      { "ZTolvenDataSetStatus(pid, 'no mac', path, '-6')", "false" },
                      { "ZTolvenDataSetStatus(pid, mac, path, '-6')", "true" },
                      { "ZUnSubscribeTolvenData(pid, mac, '/DSP/GAIN/6/1/0/0/2')", "false" },
                  },
                  before);

    // Each followed value holds exactly one use of this plug-in.
    auto* level = values.find("level");
    EXPECT_EQ(useCountOf(level), 1);
    EXPECT_EQ(useCountOf(values.find(juce::String::fromUTF8("größe"))), 1);
    EXPECT_EQ(values.find(juce::String::fromUTF8("größe"))->ZgetCurrentValue().toString(),
              juce::String::fromUTF8("wert ü"));
    EXPECT_EQ(useCountOf(values.find("gain", (juce::int64) ZparseIPToInt("10.77.0.9"))), 1);
    EXPECT_EQ(useCountOf(values.find("fresh")), 1);
    EXPECT_EQ(useCountOf(values.local("/zdsp/level")), 1);
    EXPECT_EQ(useCountOf(values.local("/rovoz/mute")), 1);
    EXPECT_EQ(useCountOf(values.local("/ZDSP/level")), 0);
    EXPECT_EQ(useCountOf(tolven), 1);
    EXPECT_EQ(useCountOf(other), 1);
    auto* plugIn = run.plugIn("Runner");
    ASSERT_NE(plugIn, nullptr);
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        EXPECT_EQ(plugIn->ZgetSubscribedProxies().size(), 7u);
    }
    EXPECT_EQ(level->ZgetCurrentValue().toString(), "5");

    // The Tolven value equal to the current one went to the device all the same.
    const auto write = tolven->ZgetPendingWrite();
    EXPECT_TRUE(write.present);
    EXPECT_TRUE(write.force);
    EXPECT_EQ(write.value.toString(), "-6");

    // The driver heard of its value, which it published as its own, where the plug-in reads it.
    EXPECT_TRUE(driver->ZgetLogText().contains("UI[gain=-3]")) << driver->ZgetLogText();
    EXPECT_EQ(values.find("gain", (juce::int64) ZparseIPToInt(dataTestDriverAddress))->ZgetCurrentValue().toString(),
              "-3");

    // Stopping gives every use back once.
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Runner"));
    ZpumpMessages(20);
    EXPECT_EQ(useCountOf(level), 0);
    EXPECT_EQ(useCountOf(values.local("/zdsp/level")), 0);
    EXPECT_EQ(useCountOf(tolven), 0);
    EXPECT_EQ(useCountOf(other), 1);
    EXPECT_TRUE(ZDSPProxyManager::ZisCleanupFlagRaised());
}

TEST(ZLuaAppPlugInData, changesReachTheScriptOnTheMessageThreadUntilItUnsubscribesOrStops)
{
    DataValues values;
    PlugInRun run;
    const auto driver = startReportingDriver();
    ASSERT_NE(driver, nullptr);
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        driver->ZUIUpdateRequest("gain", "-2"); // the driver holds a use of its own
    }
    auto* level = values.publish("level", "0");
    auto* gain = values.find("gain", (juce::int64) ZparseIPToInt(dataTestDriverAddress));
    auto* local = values.local("/zdsp/level");
    ASSERT_TRUE(level != nullptr && gain != nullptr && local != nullptr);
    const int levelUses = level->ZgetUseCount(), gainUses = gain->ZgetUseCount(), localUses = local->ZgetUseCount();
    EXPECT_EQ(gainUses, 1);

    // A value set to 'leave' makes the script unsubscribe inside its own callback.
    run.write("Watcher",
              "function LuaInitialization(id)\n"
              "  pid = id\n"
              "  ZSubscribeAppData(id, 'level')\n"
              "  ZSubscribeLuaDriverData(id, '10.77.0.2', 'gain')\n"
              "  ZSubscribeKelbrandorLocalData(id, '/zdsp/level')\n"
              "  ZAppDataSetStatus(id, 'level', 'first')\n"
              "  ZConsoleLog(pid, 'set done')\n"
              "end\n"
              "function LuaDataUpdatedCallback(key, value)\n"
              "  ZConsoleLog(pid, '[' .. key .. '=' .. value .. ']')\n"
              "  if value == 'leave' then ZUnSubscribeAppData(pid, key) end\n"
              "end\n"
              "function LuaCleanup() end\n");
    ThreadCheckingListener listener;
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Watcher"));
    auto* plugIn = run.plugIn("Watcher");
    ASSERT_NE(plugIn, nullptr);
    plugIn->ZaddListener(&listener);
    const auto log = [&] { return plugIn->ZgetLogText(); };

    // The plug-in's own set comes back after the call that made it.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return log().contains("[level=first]"); })) << log();
    EXPECT_LT(log().indexOf("set done"), log().indexOf("[level=first]"));

    // Values published on another thread: a driver's value, another publisher's app value, a panel's
    // local value.
    std::thread publisher(
        [&]
        {
            {
                const ZScopedLock lock(ZLuaGlobalLock());
                driver->ZUIUpdateRequest("gain", "-3");
            }
            values.publish("level", "7");
            local->ZsetLocalValue("on");
        });
    publisher.join();
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        { return log().contains("[gain=-3]") && log().contains("[level=7]") && log().contains("[/zdsp/level=on]"); }))
        << log();
    EXPECT_FALSE(listener.offMessageThread.load());

    values.publish("level", "leave");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return log().contains("[level=leave]"); })) << log();
    ZpumpMessages(20);
    EXPECT_EQ(level->ZgetUseCount(), levelUses);
    values.publish("level", "8");
    gain->ZsetValueFromDevice("-4");
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return log().contains("[gain=-4]"); })) << log();
    ZpumpMessages(30);
    EXPECT_FALSE(log().contains("[level=8]")) << log();

    plugIn->ZremoveListener(&listener);
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Watcher"));
    const auto logSize = run.logFile().getSize();
    // Changes while and after the plug-in stops reach no script.
    gain->ZsetValueFromDevice("-5");
    local->ZsetLocalValue("off");
    values.publish("level", "9");
    ZpumpMessages(50);
    EXPECT_EQ(run.logFile().getSize(), logSize);
    EXPECT_EQ(level->ZgetUseCount(), levelUses);
    EXPECT_EQ(gain->ZgetUseCount(), gainUses);
    EXPECT_EQ(local->ZgetUseCount(), localUses);
}

TEST(ZLuaAppPlugInData, theProxyManagerCleansUpWhilePlugInsSubscribeAndStop)
{
    DataValues values;
    PlugInRun run;
    auto* kept = values.local("/zdsp/kept");
    ASSERT_NE(kept, nullptr);
    kept->ZincrementPendingCount();

    // Churn follows values from its start; Flipper follows and leaves them on every tick.
    run.write("Churn",
              "function LuaInitialization(id)\n"
              "  for _, key in ipairs({ 'a', 'b', 'c' }) do ZSubscribeAppData(id, key) end\n"
              "  ZSubscribeKelbrandorLocalData(id, '/zdsp/kept')\n"
              "  ZAppDataSetStatus(id, 'a', 'x')\n"
              "  ZUnSubscribeAppData(id, 'b')\n"
              "end\n"
              "function LuaDataUpdatedCallback(key, value) end\n"
              "function LuaCleanup() end\n");
    run.write("Flipper",
              "function LuaInitialization(id) pid = id on = false ZStartTimer(id, 50) end\n"
              "function LuaTimerCallback()\n"
              "  on = not on\n"
              "  if on then ZSubscribeAppData(pid, 'c') ZSubscribeAppData(pid, 'd') ZAppDataSetStatus(pid, 'd', 'y')\n"
              "  else ZUnSubscribeAppData(pid, 'c') ZUnSubscribeAppData(pid, 'd') end\n"
              "end\n"
              "function LuaDataUpdatedCallback(key, value) end\n"
              "function LuaCleanup() ZStopTimer(pid) end\n");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Flipper"));

    std::atomic<int> rounds { 0 };
    std::atomic<bool> stop { false };
    std::thread churn(
        [&]
        {
            while (! stop.load())
            {
                ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Churn");
                ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Churn");
                ++rounds;
            }
        });
    // The clean-up runs on the message thread at the network tick; here a tick every 50 ms, and the
    // values change meanwhile.
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    int ticks = 0;
    while ((rounds.load() < 20 || ticks < 20) && juce::Time::getMillisecondCounter() < deadline)
    {
        ZDSPProxyManager::ZraiseCleanupFlag();
        values.manager->ZnetworkTimerCallback();
        ++ticks;
        if (auto* a = values.find("a"))
            a->ZsetLocalValue(juce::String(ticks));
        ZpumpMessages(50);
    }
    stop = true;
    churn.join();
    EXPECT_GE(rounds.load(), 20);

    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Flipper"));
    ZpumpMessages(20);
    // Two passes: one marks the unused proxies, the next deletes them. Only the held one stays.
    for (int pass = 0; pass < 3; ++pass)
    {
        ZDSPProxyManager::ZraiseCleanupFlag();
        values.manager->ZnetworkTimerCallback();
        ZpumpMessages(5);
    }
    EXPECT_EQ(values.manager->ZgetNumProxies(), 1);
    EXPECT_EQ(kept->ZgetUseCount(), 1);
}

TEST(ZLuaAppPlugInData, aPlugInFollowsAtMostItsLimitOfValuesAndSaysSoOnce)
{
    DataValues values;
    PlugInRun run;
    // Four thousand subscriptions take seconds in a sanitizer build on a machine loaded by the
    // whole suite: the bound of the script's run is not what this test is about.
    auto limits = ZLuaPlugInTest::testLimits();
    limits.milliseconds = 20000;
    limits.waitMilliseconds = 5000;
    ZLuaApplicationPlugInProcessor::ZsetStateLimits(limits);
    const auto limit = juce::String(ZLuaApplicationPlugInProcessor::maximumSubscriptions);
    const auto results =
        run.run("local taken = 0\n"
                "for i = 1, "
                + limit
                + " + 1 do\n"
                  "  if ZSubscribeLuaDriverData(pid, '10.77.0.9', 'k' .. i) then taken = taken + 1 end\n"
                  "end\n"
                  "out('taken', taken)\n"
                  "out('again', ZSubscribeLuaDriverData(pid, '10.77.0.9', 'k' .. ("
                + limit
                + " + 1)))\n"
                  "out('left', ZUnSubscribeLuaDriverData(pid, '10.77.0.9', 'k1'))\n"
                  "out('after leaving one', ZSubscribeLuaDriverData(pid, '10.77.0.9', 'k' .. ("
                + limit + " + 1)))\n");
    EXPECT_EQ(results,
              (std::vector<juce::String> { "taken=" + limit, "again=false", "left=true", "after leaving one=true" }));
    const auto log = run.logOf("Runner");
    EXPECT_EQ(log.indexOf("further subscriptions are refused"), log.lastIndexOf("further subscriptions are refused"));
    EXPECT_TRUE(log.contains("further subscriptions are refused")) << log;

    const auto device = (juce::int64) ZparseIPToInt("10.77.0.9");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Runner"));
    ZpumpMessages(20);
    for (const auto& key : { juce::String("k1"), juce::String("k2"), "k" + limit,
                             "k" + juce::String(ZLuaApplicationPlugInProcessor::maximumSubscriptions + 1) })
        EXPECT_EQ(useCountOf(values.find(key, device)), 0) << key;
}
