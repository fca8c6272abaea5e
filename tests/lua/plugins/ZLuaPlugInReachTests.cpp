#include "ZLuaPlugInTestSupport.h"

#include "dante/ZDanteDeviceProxyManager.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZTolvenFirmware.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using ZLuaPlugInTest::PlugInRun;

namespace
{
/** The real physical-device manager, tracking, with the family managers' proxies taken out and a
    Dante manager of its own at the end. */
class TrackedDevices
{
public:
    TrackedDevices()
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        manager = ZPhysicalDeviceManager::ZgetInstance();
        manager->ZstartDeviceTracking();
    }

    ~TrackedDevices()
    {
        const std::vector<ZDeviceProxyManager*> families { ZQuarvineDeviceProxyManager::ZgetInstance(),
                                                           ZTolvenDeviceProxyManager::ZgetInstance() };
        for (auto* family : families)
            ZTestProxyManagerAccess::removeAll(*family);
        manager->ZstopDeviceTracking();
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }

    template <typename Identity>
    static Identity* identity(juce::int64 id, const juce::String& name, const juce::String& model,
                              std::initializer_list<std::uint8_t> mac)
    {
        auto* made = new Identity();
        made->ZsetDeviceID64(id);
        made->ZsetDeviceName(name);
        made->ZsetModelName(model);
        std::vector<std::uint8_t> bytes(mac);
        made->ZsetMacAddress(bytes.data());
        const std::uint8_t ip[4] = { 10, 77, 0, (std::uint8_t)(id & 0xff) };
        made->ZsetIPAddress(ip);
        return made;
    }

    ZPhysicalDeviceManager* manager = nullptr;
};

/** Lua driver definitions in the driver library for the length of a test. */
class LibraryDrivers
{
public:
    ~LibraryDrivers() { library().ZclearLibrary(); }

    void add(int id, const juce::String& script)
    {
        auto driver = std::make_unique<ZLuaDeviceDriverDefinition>();
        driver->ZsetID(id);
        driver->ZsetName("Test driver " + juce::String(id));
        driver->ZsetScript(script);
        library().zaddDefinition(std::move(driver));
    }

    static ZObjectDefinitionLibrary& library()
    {
        return ZDefinitionLibraryManager::Zget().ZgetLibrary(ZDefinitionLibraryManager::luaDriverMember);
    }
};

/** The Tolven firmware files of the firmware tests, made by their independent script. */
juce::File validTolvenFirmware(const ZTempFolder& folder)
{
    juce::uint32 exitCode = 0;
    const auto output =
        ZrunTool({ "/usr/bin/python3",
                   ZgetSourceTreeFolder().getChildFile("tests/dspdata/make-firmware-files.py").getFullPathName(),
                   folder.ZgetFolder().getFullPathName() },
                 exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return folder.ZgetChildFile("tolven_valid.zip");
}
} // namespace

TEST(ZLuaPlugInReach, deviceFunctionsReadTheFoundDevicesOfThePhysicalDeviceManager)
{
    PlugInRun run;
    TrackedDevices devices;
    using Recording = ZTestRecordingProxy<ZTolvenDSPDeviceProxy>;
    auto* tolven = static_cast<Recording*>(
        ZTestProxyManagerAccess::add(*ZTolvenDeviceProxyManager::ZgetInstance(),
                                     std::make_unique<Recording>(TrackedDevices::identity<ZTolvenDeviceID>(
                                         0x11, "Stage \"left\"", "DSP-8", { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E }))));
    ZTestProxyManagerAccess::add(*ZQuarvineDeviceProxyManager::ZgetInstance(),
                                 std::make_unique<ZQuarvineDSPDeviceProxy>(TrackedDevices::identity<ZQuarvineDeviceID>(
                                     0x12,
                                     juce::String::fromUTF8("Halle Gr\xC3\xBC\xC3\x9F"
                                                            "e"),
                                     "DSP-8", { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F })));
    ZDanteDeviceID dante;
    dante.ZsetDeviceName("Amp-A");
    dante.ZsetDanteNumIn(16);
    dante.ZsetDanteNumOut(8);
    dante.ZsetDanteNumInterface(1);
    const std::uint8_t danteMac[6] = { 0x00, 0x1D, 0xC1, 0x00, 0x00, 0x0A };
    dante.ZsetDanteDeviceMac(0, danteMac);
    ZDanteDeviceProxyManager::ZgetInstance()->ZaddDeviceFromIdentity(0x1DC100000A, dante);
    ASSERT_EQ(devices.manager->ZgetNumPhysicalDevices(), 3);

    ZTempFolder firmwareFolder;
    const auto firmware = validTolvenFirmware(firmwareFolder);
    const auto results =
        run.run("local r = ZgetDeviceInfoFromMacAddress(pid, '00-1A-2B-3C-4D-5E')\n"
                "out('record', r.name .. '|' .. r.model .. '|' .. r.mac .. '|' .. r.ip)\n"
                "out('lower case', next(ZgetDeviceInfoFromMacAddress(pid, '00-1a-2b-3c-4d-5e')))\n"
                "out('colons', next(ZgetDeviceInfoFromMacAddress(pid, '00:1A:2B:3C:4D:5E')))\n"
                "out('non-ASCII', ZgetDeviceInfoFromMacAddress(pid, '00-1A-2B-3C-4D-5F').name)\n"
                "local list = ZgetAllDeviceInfoForModel(pid, 'DSP-8')\n"
                "out('0', list['0']) out('1', list['1']) out('integer 0', list[0]) out('2', list['2'])\n"
                "out('other case', next(ZgetAllDeviceInfoForModel(pid, 'dsp-8')))\n"
                "out('dante', ZgetDanteDeviceInfoFromMacAddress(pid, '00-1D-C1-00-00-0A').name)\n"
                "out('not a dante MAC', next(ZgetDanteDeviceInfoFromMacAddress(pid, '00-1A-2B-3C-4D-5E')))\n"
                "out('all dante', ZgetAllDanteDeviceInfo(pid)['0']:sub(1, 7))\n"
                "out('all dante 1', ZgetAllDanteDeviceInfo(pid)['1'])\n"
                "out('16 by 8', ZgetAllDanteDeviceInfoWithIO(pid, 16, 8)['0']:sub(1, 7))\n"
                "out('8 by 16', next(ZgetAllDanteDeviceInfoWithIO(pid, 8, 16)))\n"
                "out('upgrade', ZTolvenDeviceFWUpgrade(pid, '00-1A-2B-3C-4D-5E', '"
                + firmware.getFullPathName()
                + "'))\n"
                  "out('not Tolven', ZTolvenDeviceFWUpgrade(pid, '00-1A-2B-3C-4D-5F', '"
                + firmware.getFullPathName()
                + "'))\n"
                  "out('no file', ZTolvenDeviceFWUpgrade(pid, '00-1A-2B-3C-4D-5E', '/nonexistent/firmware.zip'))\n");
    EXPECT_EQ(results,
              (std::vector<juce::String> {
                  "record=Stage \"left\"|DSP-8|00-1A-2B-3C-4D-5E|10.77.0.17",
                  "lower case=nil",
                  "colons=nil",
                  juce::String::fromUTF8("non-ASCII=Halle Gr\xC3\xBC\xC3\x9F"
                                         "e"),
                  "0=\"Stage \"left\"\" \"DSP-8\" \"00-1A-2B-3C-4D-5E\" \"10.77.0.17\"",
                  juce::String::fromUTF8("1=\"Halle Gr\xC3\xBC\xC3\x9F"
                                         "e\" \"DSP-8\" \"00-1A-2B-3C-4D-5F\" \"10.77.0.18\""),
                  "integer 0=nil",
                  "2=nil",
                  "other case=nil",
                  "dante=Amp-A",
                  "not a dante MAC=nil",
                  "all dante=\"Amp-A\"",
                  "all dante 1=nil",
                  "16 by 8=\"Amp-A\"",
                  "8 by 16=nil",
                  "upgrade=true",
                  "not Tolven=false",
                  "no file=false",
              }));

    // The Tolven device's proxy was handed the upgrade command with an xfw image of the file.
    ASSERT_TRUE(tolven->waitForPerformed(1));
    const auto performed = tolven->getPerformed();
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0].command, ZRemoteCommand::firmwareUpgrade);
    ASSERT_EQ(performed[0].arguments.size(), 1);
    auto* image = dynamic_cast<ZTolvenFirmware*>(performed[0].arguments[0].getObject());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ZgetFirmwareKind(), 4);
}

TEST(ZLuaPlugInReach, driversStartedByAPlugInReportTheirLogToItUntilItStopsAndThenRunOn)
{
    PlugInRun run;
    // The driver logs a new line at every tick while the driver test mode is on.
    LibraryDrivers drivers;
    drivers.add(4500777,
                "function LuaDriverInitialization(id) pid = id n = 0 ZStartTimer(id, 50) end\n"
                "function LuaTimerCallback() n = n + 1 ZConsoleLog(pid, 'tick ' .. n) end\n");
    drivers.add(4500778, "function LuaDriverInitialization() end\n");
    ZsetLuaDriverTestMode(true);
    const auto results = run.run("out('start', ZStartLuaDeviceDriver(pid, 4500777, '10.77.0.2'))\n"
                                 "out('again', ZStartLuaDeviceDriver(pid, 4500777, '10.77.0.2'))\n"
                                 "out('no address', ZStartLuaDeviceDriver(pid, 4500777, 'ten.seventy-seven'))\n",
                                 "Starter");
    EXPECT_EQ(results, (std::vector<juce::String> { "start=true", "again=false", "no address=false" }));
    EXPECT_FALSE(ZisLuaDriverTestMode()) << "a start from a plug-in clears it";
    ZsetLuaDriverTestMode(true);

    ASSERT_TRUE(ZpumpMessagesUntil([&] { return run.logOf("Starter").contains("Lua Device Driver Log Message :\n"); }));
    auto* driverManager = ZLuaDeviceDriverManager::ZgetInstance();
    const auto processor = driverManager->ZgetLuaProcessorForIPAddress("10.77.0.2");
    ASSERT_NE(processor, nullptr);

    // Stopped, the plug-in hears nothing more while its driver runs on and goes on logging.
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Starter"));
    const auto logSize = run.logFile().getSize();
    const auto driverLog = processor->ZgetLogText();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return processor->ZgetLogText() != driverLog; }));
    ZpumpMessages(120);
    EXPECT_EQ(run.logFile().getSize(), logSize);
    EXPECT_EQ(driverManager->ZgetLuaProcessorForIPAddress("10.77.0.2"), processor);

    // Another plug-in stops it under any existing definition id.
    const auto stops = run.run("out('unknown id', ZStopLuaDeviceDriver(pid, 4500999, '10.77.0.2'))\n"
                               "out('other id', ZStopLuaDeviceDriver(pid, 4500778, '10.77.0.2'))\n"
                               "out('again', ZStopLuaDeviceDriver(pid, 4500778, '10.77.0.2'))\n",
                               "Stopper");
    EXPECT_EQ(stops, (std::vector<juce::String> { "unknown id=false", "other id=true", "again=false" }));
    EXPECT_EQ(driverManager->ZgetLuaProcessorForIPAddress("10.77.0.2"), nullptr);
}

TEST(ZLuaPlugInReach, followedProxiesReachTheScriptByKindUntilThePlugInStops)
{
    PlugInRun run;
    run.write("Follower",
              "function LuaInitialization(id) pid = id end\n"
              "function LuaDataUpdatedCallback(key, value) ZConsoleLog(pid, '[' .. key .. '=' .. value .. ']') end\n"
              "function LuaCleanup() end\n");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Follower"));
    ZDSPProxyManager::ZallowRestart();
    auto* dspProxies = ZDSPProxyManager::ZgetInstance();
    ASSERT_NE(dspProxies, nullptr);
    ZDSPGenericParameterID generic;
    generic.ZaddTextValue("Default");
    generic.ZsetKeyStringValue(0, "volume");
    generic.ZupdateParamKey();
    auto* genericProxy = dspProxies->ZgetDSPProxyObject(0, &generic);
    ZDSP3rdPartyParameterID thirdParty;
    auto* thirdPartyProxy = dspProxies->ZgetDSPProxyObject(7, &thirdParty);
    ASSERT_TRUE(genericProxy != nullptr && thirdPartyProxy != nullptr);
    const int genericUses = genericProxy->ZgetUseCount();

    auto* plugIn = run.plugIn("Follower");
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        EXPECT_TRUE(plugIn->ZaddSubscribedProxy(genericProxy));
        EXPECT_FALSE(plugIn->ZaddSubscribedProxy(genericProxy));
        EXPECT_TRUE(plugIn->ZaddSubscribedProxy(thirdPartyProxy));
    }
    EXPECT_EQ(genericProxy->ZgetUseCount(), genericUses + 1);

    genericProxy->ZsetValueFromDevice(juce::var("-6.5"));
    thirdPartyProxy->ZsetValueFromDevice(juce::var(3));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return plugIn->ZgetLogText().contains("[=]"); }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return plugIn->ZgetLogText().contains("[volume=-6.5]"); }));

    // A change that finds the lock held by another thread arrives once it is free.
    std::atomic<bool> held { false }, release { false };
    std::thread holder(
        [&]
        {
            const ZScopedLock lock(ZLuaGlobalLock());
            held = true;
            while (! release.load())
                juce::Thread::sleep(1);
        });
    while (! held.load())
        juce::Thread::yield();
    genericProxy->ZsetValueFromDevice(juce::var("-7"));
    ZpumpMessages(40);
    EXPECT_FALSE(plugIn->ZgetLogText().contains("[volume=-7]"));
    release = true;
    holder.join();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return plugIn->ZgetLogText().contains("[volume=-7]"); }));

    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Follower"));
    ZpumpMessages(20);
    EXPECT_EQ(genericProxy->ZgetUseCount(), genericUses);
    const auto logSize = run.logFile().getSize();
    genericProxy->ZsetValueFromDevice(juce::var("-8"));
    ZpumpMessages(50);
    EXPECT_EQ(run.logFile().getSize(), logSize);
    ZDSPProxyManager::ZshutdownInstance();
    ZDSPProxyManager::ZallowRestart();
}

TEST(ZLuaPlugInReach, timersOfPlugInsStartAndStopPlugInsAndDriversBesideAThreadThatDoesTooWithoutDeadlock)
{
    PlugInRun run;
    LibraryDrivers drivers;
    drivers.add(4500779, "function LuaDriverInitialization(id) end\n");
    run.write("Helper", "function LuaInitialization(id) end\nfunction LuaCleanup() end\n");
    run.write("Ticker",
              "function LuaInitialization(id) pid = id ticks = 0 ZStartTimer(id, 50) end\n"
              "function LuaTimerCallback()\n"
              "  ticks = ticks + 1\n"
              "  ZStartLuaApplicationPlugIn(pid, 'Helper')\n"
              "  ZStartLuaDeviceDriver(pid, 4500779, '10.77.0.2')\n"
              "  ZStopLuaApplicationPlugIn(pid, 'Helper')\n"
              "  ZStopLuaDeviceDriver(pid, 4500779, '10.77.0.2')\n"
              "  ZConsoleLog(pid, 'tick')\n"
              "end\n"
              "function LuaCleanup() ZStopTimer(pid) end\n");
    for (int i = 0; i < 3; ++i)
        run.write("Other" + juce::String(i),
                  "function LuaInitialization(id) ZStartLuaApplicationPlugIn(id, 'Helper') end\n"
                  "function LuaCleanup() end\n");
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Ticker"));

    std::atomic<bool> stop { false }, done { false };
    std::atomic<int> rounds { 0 };
    std::thread other(
        [&]
        {
            while (! stop.load())
            {
                for (int i = 0; i < 3; ++i)
                    ZLuaApplicationPlugInManager::ZstartApplicationPlugIn("Other" + juce::String(i));
                for (int i = 0; i < 3; ++i)
                    ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Other" + juce::String(i));
                ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Helper");
                ++rounds;
            }
            done = true;
        });
    // Both sides go on: the thread's rounds and the timer's ticks on the message thread. Generous,
    // as a deadlock never ends.
    const auto ticks = [&]
    {
        const auto log = run.logOf("Ticker");
        int count = 0;
        for (int at = log.indexOf("tick"); at >= 0; at = log.indexOf(at + 1, "tick"))
            ++count;
        return count;
    };
    const bool bothProgressed = ZpumpMessagesUntil([&] { return rounds.load() >= 10 && ticks() >= 8; }, 60000);
    stop = true;
    const bool finished = ZpumpMessagesUntil([&] { return done.load(); }, 60000);
    other.join();
    EXPECT_TRUE(bothProgressed) << rounds.load() << " rounds, " << ticks() << " ticks";
    EXPECT_TRUE(finished);
    ASSERT_TRUE(ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Ticker"));
    ZLuaApplicationPlugInManager::ZstopApplicationPlugIn("Helper");
    EXPECT_EQ(run.manager().ZgetPlugInCount(), 0);
}
