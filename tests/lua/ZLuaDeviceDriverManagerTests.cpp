#include "ZLuaDriverTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace ZLuaDriverTest;

TEST(ZLuaDeviceDriverManager, refusesAddressesItCannotKeyAndOnesAlreadyDriven)
{
    DriverRun run;
    const auto driver = makeDriver("");
    const struct
    {
        const char* address;
        bool started;
        const char* error;
    } starts[] = {
        { "10.77.0.1", true, "" },
        { "10.77.0.1", false, "Device Driver already registered for IP address : 10.77.0.1" },
        { "0.0.0.0", false, "Device Driver already registered for IP address : 0.0.0.0" },
        { "device", false, "Device Driver already registered for IP address : device" },
        { "10.77.0.256", false, "Device Driver already registered for IP address : 10.77.0.256" },
    };
    for (const auto& s : starts)
    {
        juce::String error;
        EXPECT_EQ(DriverRun::manager().ZstartLuaDriver(s.address, *driver, nullptr, error), s.started) << s.address;
        EXPECT_EQ(error, s.error) << s.address;
    }
    EXPECT_EQ(DriverRun::manager().ZgetDriverCount(), 1);
    EXPECT_EQ(DriverRun::manager().ZgetLuaProcessorForIPAddress("device"), nullptr);
    EXPECT_EQ(DriverRun::manager().ZgetLuaProcessorForIPAddress("10.77.0.2"), nullptr);

    const struct
    {
        const char* address;
        bool stopped;
        const char* error;
    } stops[] = {
        { "10.77.0.2", false, "Cannot find Lua processor for IP address : 10.77.0.2" },
        { "0.0.0.0", false, "Cannot find Lua processor for IP address : 0.0.0.0" },
        { "device", false, "Cannot find Lua processor for IP address : device" },
        { "10.77.0.1", true, "" },
        { "10.77.0.1", false, "Cannot find Lua processor for IP address : 10.77.0.1" },
    };
    for (const auto& s : stops)
    {
        juce::String error;
        EXPECT_EQ(DriverRun::manager().ZstopLuaDriver(s.address, error), s.stopped) << s.address;
        EXPECT_EQ(error, s.error) << s.address;
    }
    EXPECT_EQ(DriverRun::manager().ZgetDriverCount(), 0);
}

TEST(ZLuaDeviceDriverManager, aStoppedDriversIdGoesToTheNextDriverAndItsScriptNoLongerFindsIt)
{
    DriverRun run;
    auto first = run.start("", "10.77.0.1");
    auto second = run.start("", "10.77.0.2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->ZgetProcessorID(), 1u);
    EXPECT_EQ(second->ZgetProcessorID(), 2u);

    juce::String error;
    ASSERT_TRUE(DriverRun::manager().ZstopLuaDriver("10.77.0.1", error));
    auto third = run.start("", "10.77.0.3");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->ZgetProcessorID(), 1u);
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        EXPECT_EQ(ZLuaDeviceDriverManager::ZfindProcessorForScript(1), third.get());
        EXPECT_EQ(ZLuaDeviceDriverManager::ZfindProcessorForScript(2), second.get());
        EXPECT_EQ(ZLuaDeviceDriverManager::ZfindProcessorForScript(3), nullptr);
    }

    // The stopped processor stays usable for whoever still holds it; events no longer reach a script.
    first->ZUIUpdated(nullptr, 1);
    EXPECT_TRUE(first->ZisStopRequested());

    ZsetLuaDriverTestMode(true);
    EXPECT_TRUE(DriverRun::manager().ZstopAllLuaDrivers());
    EXPECT_FALSE(ZisLuaDriverTestMode());
    EXPECT_EQ(DriverRun::manager().ZgetDriverCount(), 0);
    EXPECT_TRUE(DriverRun::manager().ZstopAllLuaDrivers());
}

TEST(ZLuaDeviceDriverManager, passesReportsToItsListenersLastFirstWithTheProxyOfTheLastOneCalled)
{
    // The driver holds its proxy until it stops, at the end of the run.
    CountingTestProxy fromFirst, fromSecond;
    DriverRun run;
    RecordingTestDriverListener first("first"), second("second");
    first.handBack = &fromFirst;
    second.handBack = &fromSecond;
    first.states["Mute"] = "first's";
    DriverRun::manager().ZaddListener(&first);
    DriverRun::manager().ZaddListener(&second);
    run.listener.takeOrder();

    auto processor = run.start("function LuaUIUpdatedCallback(k, v) ZUIUpdateRequest(pid, k, v)"
                               " log(ZUIGetStatus(pid, k)) end");
    ASSERT_NE(processor, nullptr);
    run.listener.takeOrder();
    first.takeOrder();
    second.takeOrder();

    ZDSPGenericParameterID mute;
    mute.ZaddTextValue("Mute");
    processor->ZUIUpdated(&mute, "on");
    // The first listener was called last: its proxy is the one held.
    EXPECT_EQ(processor->ZgetUsedProxies(), std::vector<ZUseCountedProxy*> { &fromFirst });
    EXPECT_EQ(fromSecond.uses.load(), 0);
    EXPECT_TRUE(processor->ZgetLogText().endsWith("first's"));
    EXPECT_EQ(second.takeOrder().front(), "second");

    DriverRun::manager().ZremoveListener(&first);
    DriverRun::manager().ZremoveListener(&second);
}

TEST(ZLuaDeviceDriverManager, aPluginHoldingTheLuaLockStartsAndStopsDriversBesideAnotherThread)
{
    // A plug-in's script holds ZLuaGlobalLock when it starts or stops a driver; another thread
    // starts and stops drivers at the same time. Locks taken in two orders would deadlock here.
    DriverRun run;
    const auto driver = makeDriver(withLogging("function init() ZStartTimer(pid, 50) end"));
    std::atomic<int> finished { 0 };
    const auto worker = [&](const juce::String& ip, bool asPlugin)
    {
        for (int i = 0; i < 40; ++i)
        {
            std::unique_ptr<ZScopedLock> pluginScript;
            if (asPlugin)
                pluginScript = std::make_unique<ZScopedLock>(ZLuaGlobalLock());
            juce::String error;
            DriverRun::manager().ZstartLuaDriver(ip, *driver, nullptr, error);
            DriverRun::manager().ZgetLuaProcessorForIPAddress(ip);
            DriverRun::manager().ZstopLuaDriver(ip, error);
        }
        ++finished;
    };
    std::thread plugin(worker, "10.77.0.1", true);
    std::thread other(worker, "10.77.0.2", false);
    std::thread same(worker, "10.77.0.1", false);
    const bool ended = ZpumpMessagesUntil([&] { return finished == 3; }, 60000);
    EXPECT_TRUE(ended);
    if (! ended)
    {
        // A deadlock: the threads cannot be joined, and the run ends here.
        std::abort();
    }
    plugin.join();
    other.join();
    same.join();
    EXPECT_EQ(DriverRun::manager().ZgetDriverCount(), 0);
}

TEST(ZLuaDeviceDriverManager, eightTimedDriversUnderUIUpdatesStopPromptly)
{
    DriverRun run;
    std::vector<std::shared_ptr<ZLuaDeviceDriverProcessor>> processors;
    for (int i = 1; i <= 8; ++i)
    {
        processors.push_back(run.start("n = 0\nfunction init() ZStartTimer(pid, 50) end\n"
                                       "function LuaTimerCallback() n = n + 1 end\n"
                                       "function LuaUIUpdatedCallback(k, v) ZUIUpdateRequest(pid, k, v) n = n + 1 end",
                                       "10.77.0." + juce::String(i)));
        ASSERT_NE(processors.back(), nullptr);
    }

    std::atomic<bool> stop { false };
    std::atomic<int> updates { 0 };
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w)
        writers.emplace_back(
            [&, w]
            {
                ZDSPGenericParameterID parameter;
                parameter.ZaddTextValue("Level");
                for (int i = 0; ! stop; ++i)
                {
                    processors[(size_t) ((i + w) % 8)]->ZUIUpdated(&parameter, i);
                    ++updates;
                }
            });
    // The driver editor comes and goes meanwhile.
    std::thread editor(
        [&]
        {
            RecordingTestDriverListener panel("editor");
            while (! stop)
            {
                processors[3]->ZaddListener(&panel);
                processors[3]->ZremoveListener(&panel);
            }
        });

    // Long enough for dozens of timer ticks and thousands of updates on every driver.
    ZpumpMessages(3000);
    const auto start = ZmonotonicMilliseconds();
    EXPECT_TRUE(DriverRun::manager().ZstopAllLuaDrivers());
    const auto stopTime = ZmonotonicMilliseconds() - start;
    stop = true;
    for (auto& writer : writers)
        writer.join();
    editor.join();
    // Promptly means no driver thread runs into its stop limit. Wall time: the stop mostly waits for
    // the lock the busy writers take, and on a machine loaded by the whole suite under sanitizers
    // that took over two seconds now and then.
    EXPECT_LT(stopTime, ZLuaDeviceDriverProcessor::threadStopTimeout / 2);
    EXPECT_GT(updates.load(), 100);
}

TEST(ZLuaDeviceDriverManager, theManagerCanGoWhileAPluginScriptAsksForIt)
{
    // The plug-in's thread holds ZLuaGlobalLock when it asks for the manager; the shutdown deletes
    // the manager meanwhile. Two lock orders would deadlock.
    std::atomic<bool> stop { false };
    std::thread plugin(
        [&]
        {
            while (! stop)
            {
                const ZScopedLock pluginScript(ZLuaGlobalLock());
                ZLuaDeviceDriverManager::ZgetInstance();
            }
        });
    for (int i = 0; i < 2000; ++i)
    {
        ZLuaDeviceDriverManager::ZdeleteInstance();
        ZLuaDeviceDriverManager::ZgetInstance();
    }
    stop = true;
    plugin.join();
    EXPECT_NE(ZLuaDeviceDriverManager::ZgetInstance(), nullptr);
}

TEST(ZLuaDeviceDriverManager, aStartReturnsAtOnceAndTheMessageThreadGoesOnWhileTheInitialisationSleeps)
{
    // A device's project push starts its driver on the message thread: the driver's initialisation,
    // here one long sleep, runs on the driver's own thread while the window goes on.
    struct GapMeter final : juce::Timer
    {
        void timerCallback() override
        {
            const auto now = ZmonotonicMilliseconds();
            if (last != 0)
                longest = juce::jmax(longest, now - last);
            last = now;
        }
        std::int64_t last = 0, longest = 0;
    } messageThread;

    DriverRun run;
    auto limits = testLimits();
    limits.waitMilliseconds = 1000;
    ZLuaDeviceDriverProcessor::ZsetStateLimits(limits);
    const auto driver = makeDriver(withLogging("function init() ZSleep(pid, 1000) log('awake\\n') end"));

    messageThread.startTimer(5);
    ZpumpMessages(50);
    juce::String error;
    const auto calledAt = ZmonotonicMilliseconds();
    ASSERT_TRUE(DriverRun::manager().ZstartLuaDriver("10.77.0.1", *driver, nullptr, error)) << error;
    // The script sleeps 1000 ms: a start or a tick that waited for it would take that long. Half of it
    // leaves room for a machine busy with other tests.
    EXPECT_LT(ZmonotonicMilliseconds() - calledAt, 500);
    auto processor = DriverRun::manager().ZgetLuaProcessorForIPAddress("10.77.0.1");
    ASSERT_NE(processor, nullptr);
    EXPECT_FALSE(processor->ZgetLogText().contains("awake"));
    EXPECT_TRUE(waitForDriverStart(processor, 10000));
    // Ticks after the start, so that a gap the start made shows.
    ZpumpMessages(50);
    messageThread.stopTimer();
    EXPECT_LT(messageThread.longest, 500);
    EXPECT_EQ(DriverRun::logAfterStart(*processor), "awake\n");
}
