#include "ZLuaDriverTestSupport.h"

#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace ZLuaDriverTest;

namespace
{
std::int64_t wallNow()
{
    return ZmonotonicMilliseconds();
}
} // namespace

TEST(ZLuaDeviceDriverProcessor, startWritesItsLinesAndOffersEveryDriverFunction)
{
    DriverRun run;
    // Every function exists and returns; the network ones answer with their failure results for
    // an id or a port that names nothing.
    auto processor = run.start(R"(
function init()
  local names = { "ZTCPServerSetup", "ZTCPServerClose", "ZTCPServerReplyMessage", "ZTCPClientSetup",
    "ZTCPClientClose", "ZTCPClientIsConnected", "ZTCPClientSendMessage", "ZUDPServerSetup", "ZUDPServerClose",
    "ZUDPServerSendMessage", "ZUDPClientSendMessage", "ZURLClientSetup", "ZURLClientClose", "ZURLSendGetRequest",
    "ZURLSendBackgroundGetRequest", "ZURLSendRequest", "ZURLSendBackgroundRequest", "ZURLJsonGetString",
    "ZURLJsonGetInteger", "ZURLJsonGetDouble", "ZHTTPClientSetup", "ZHTTPClientClose", "ZHTTPSetPassword",
    "ZHTTPSendRequest", "ZHTTPSendBackgroundRequest", "ZUIUpdateRequest", "ZUIGetStatus", "ZStartTimer",
    "ZStopTimer", "ZSleep", "ZConsoleLog" }
  local missing = 0
  for _, name in ipairs(names) do if type(_ENV[name]) ~= "function" then missing = missing + 1 end end
  log("missing " .. missing .. "\n")
  local function show(...)
    local parts = {}
    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    log(table.concat(parts, ",") .. "\n")
  end
  show(ZTCPServerSetup(pid, 0, 1))
  show(ZUDPClientSendMessage(pid, "10.77.0.2", 0, 5001, "x"))
  show(ZURLSendGetRequest(pid, 1, "http://10.77.0.2/"))
  show(ZURLJsonGetString(pid, 1, "a"))
  show(ZURLJsonGetDouble(pid, 1, "a"))
  show(ZHTTPSendRequest(pid, 1, "http://10.77.0.2/", "GET", "", ""))
end
)");
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->ZgetProcessorID(), 1u);
    EXPECT_EQ(processor->ZgetLogText(),
              "-------------------- Start of Lua Driver ---------------------\n"
              " Lua Processor ID : 1\n"
              "missing 0\n"
              "ZTCPServerSetup: Error setup TCP server at Port : 0\n"
              "0.0\n"
              "ZUDPClientSendMessage: Error sending UDP message to remote 10.77.0.2:0\n"
              "false\n"
              "ZLuaDeviceDriverProcessor::ZURLSendGetRequest: Error cannot find client ID : 1\n"
              ",400.0,false\n"
              "ZURLJsonGetString: Error cannot find client ID : 1\n"
              "false,\n"
              "ZURLJsonGetDouble: Error cannot find client ID : 1\n"
              "false,0.0\n"
              "ZLuaDeviceDriverProcessor::ZHTTPSendRequest: Error cannot find client ID : 1\n"
              ",400.0\n"
              "------ Lua Driver Initialization Complete Successfully -------\n");
    // The listeners saw every log line but the last, which comes with the next one.
    EXPECT_TRUE(run.listener.getLastLog().endsWith(",400.0\n"));
}

TEST(ZLuaDeviceDriverProcessor, startFailuresAreLoggedAndLaterEventsLogTheMissingCallback)
{
    const struct
    {
        const char* script;
        const char* expected;
    } cases[] = {
        { "function LuaDriverInitialization(",
          "*** Error *** error detected trying to load Lua Script\n[string \"function LuaDriverInitialization(\"]:1: "
          "<name> or '...' expected near <eof>\n" },
        { "error('chunk fails')",
          "*** Error *** error detected when trying initialization script by pcall\n[string \"error('chunk "
          "fails')\"]:1: chunk fails\n" },
        { "function LuaDriverInitialization() error(7, 0) end",
          "*** Error *** error detected when trying to call LuaDriverInitialization\n7\n" },
        // An error value that is no text gives the fixed line alone.
        { "function LuaDriverInitialization() error({}) end",
          "*** Error *** error detected when trying to call LuaDriverInitialization\n" },
        { "x = 1",
          "*** Error *** error detected when trying to call LuaDriverInitialization\nattempt to call a nil value\n" },
    };
    for (const auto& c : cases)
    {
        DriverRun run;
        const auto driver = makeDriver(c.script);
        juce::String error;
        ASSERT_TRUE(DriverRun::manager().ZstartLuaDriver("10.77.0.1", *driver, nullptr, error)) << c.script;
        auto processor = DriverRun::manager().ZgetLuaProcessorForIPAddress("10.77.0.1");
        ASSERT_TRUE(waitForDriverStart(processor)) << c.script;
        EXPECT_EQ(DriverRun::logAfterStart(*processor), c.expected) << c.script;

        processor->ZclearLogText();
        processor->ZUIUpdated(nullptr, 1);
        processor->ZtimerTick();
        EXPECT_EQ(processor->ZgetLogText(), "attempt to call a nil value\nattempt to call a nil value\n") << c.script;
    }
}

TEST(ZLuaDeviceDriverProcessor, theRestrictedStateHoldsForDriverScripts)
{
    const struct
    {
        const char* script;
        const char* error;
    } cases[] = {
        { "io.open('/tmp/driver-escape', 'w')", "global 'io'" },
        { "os.execute('true')", "field 'execute'" },
        { "require('os')", "global 'require'" },
        { "dofile('/etc/hostname')", "global 'dofile'" },
        { "debug.sethook()", "global 'debug'" },
        { "assert(load('\\27Lua\\83\\0'))", "binary" },
        { "string.dump(print)", "field 'dump'" },
    };
    for (const auto& c : cases)
    {
        DriverRun run;
        auto processor = run.start(juce::String("function LuaTimerCallback() ") + c.script + " end");
        ASSERT_NE(processor, nullptr);
        processor->ZclearLogText();
        processor->ZtimerTick();
        EXPECT_TRUE(processor->ZgetLogText().contains(c.error)) << c.script << "\n" << processor->ZgetLogText();
    }
    EXPECT_FALSE(juce::File("/tmp/driver-escape").exists());
}

TEST(ZLuaDeviceDriverProcessor, aRunawayCallbackEndsAtTheBoundAndTheDriverGoesOn)
{
    const char* runaways[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "local t = { 'x' } while true do t[#t + 1] = t[#t] .. t[#t] end",
    };
    const char* errors[] = { "run bound", "run bound", "not enough memory" };
    for (int i = 0; i < 3; ++i)
    {
        DriverRun run;
        auto processor = run.start(juce::String("function LuaTimerCallback() ") + runaways[i]
                                   + " end\nfunction LuaUIUpdatedCallback(k, v) log('still here ' .. v .. '\\n') end");
        ASSERT_NE(processor, nullptr);
        processor->ZclearLogText();
        processor->ZtimerTick();
        EXPECT_TRUE(processor->ZgetLogText().contains(errors[i])) << runaways[i] << "\n" << processor->ZgetLogText();
        processor->ZclearLogText();
        processor->ZUIUpdated(nullptr, "2");
        EXPECT_EQ(processor->ZgetLogText(), "still here 2\n") << runaways[i];
    }
}

TEST(ZLuaDeviceDriverProcessor, aRunawayScriptLeavesTheMessageThreadAndOtherTimersRunning)
{
    DriverRun run;
    // The runaway runs for its 300 ms: the instruction bound would end it sooner.
    auto limits = testLimits();
    limits.instructions = 1'000'000'000'000;
    ZLuaDeviceDriverProcessor::ZsetStateLimits(limits);
    auto runaway = run.start("function LuaTCPClientMessageReceivedCallback() while true do end end", "10.77.0.1");
    auto ticking = run.start("n = 0\nfunction init() ZStartTimer(pid, 50) end\n"
                             "function LuaTimerCallback() n = n + 1 log('tick\\n') end",
                             "10.77.0.2");
    ASSERT_NE(runaway, nullptr);
    ASSERT_NE(ticking, nullptr);
    ticking->ZclearLogText();

    std::atomic<bool> done { false };
    std::thread transport(
        [&]
        {
            runaway->ZtcpClientMessageHandler(1, "x", 1);
            done = true;
        });
    // While the runaway holds the lock, the other driver's ticks find it busy and retry 10 ms later,
    // and the message thread keeps delivering messages.
    bool sawRetry = false, delivered = false;
    ZpumpMessagesUntil(
        [&]
        {
            sawRetry = sawRetry || ticking->ZgetTimerPeriod() == ZLuaDeviceDriverProcessor::busyRetryInterval;
            return sawRetry || done;
        },
        20000);
    juce::MessageManager::callAsync([&] { delivered = true; });
    ZpumpMessagesUntil([&] { return delivered; }, 1000);
    transport.join();
    EXPECT_TRUE(sawRetry);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(runaway->ZgetLogText().contains("run bound"));

    // Afterwards the ticks run the script at the interval again.
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ticking->ZgetLogText().contains("tick"); }, 5000));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ticking->ZgetTimerPeriod() == 50; }, 5000));
}

TEST(ZLuaDeviceDriverProcessor, timerIntervalsBelowTheMinimumAreRefusedAndABusyTickRetries)
{
    const struct
    {
        int interval;
        int period;
        const char* log;
    } cases[] = {
        { 49, 0, "*** Warning *** ZStartTimer inteval cannot be smaller than min interval : 50. Timer ignored!" },
        { 0, 0, "*** Warning *** ZStartTimer inteval cannot be smaller than min interval : 50. Timer ignored!" },
        { -1, 0, "*** Warning *** ZStartTimer called with negative interval. Ignored!" },
        { 50, 50, "" },
        { 100, 100, "" },
    };
    for (const auto& c : cases)
    {
        DriverRun run;
        auto processor =
            run.start("function LuaUIUpdatedCallback(k, v) log(tostring(ZStartTimer(pid, tonumber(v)))) end");
        ASSERT_NE(processor, nullptr);
        processor->ZclearLogText();
        processor->ZUIUpdated(nullptr, c.interval);
        EXPECT_EQ(processor->ZgetLogText(), juce::String(c.log) + "true") << c.interval;
        EXPECT_EQ(processor->ZgetTimerPeriod(), c.period) << c.interval;
    }

    DriverRun run;
    auto processor = run.start("ticks = 0\nfunction init() ZStartTimer(pid, 200) end\n"
                               "function LuaTimerCallback() ticks = ticks + 1 log('tick ' .. ticks .. '\\n')"
                               " if ticks == 2 then ZStopTimer(pid) end end");
    ASSERT_NE(processor, nullptr);
    processor->ZclearLogText();
    {
        std::atomic<bool> holding { false }, release { false };
        std::thread holder(
            [&]
            {
                const ZScopedLock lock(ZLuaGlobalLock());
                holding = true;
                while (! release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
        while (! holding)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        processor->ZtimerTick();
        EXPECT_EQ(processor->ZgetTimerPeriod(), ZLuaDeviceDriverProcessor::busyRetryInterval);
        EXPECT_EQ(processor->ZgetLogText(), "");
        release = true;
        holder.join();
    }
    processor->ZtimerTick();
    EXPECT_EQ(processor->ZgetTimerPeriod(), 200);
    processor->ZtimerTick();
    EXPECT_EQ(processor->ZgetLogText(), "tick 1\ntick 2\n");
    EXPECT_EQ(processor->ZgetTimerPeriod(), 0);
    EXPECT_EQ(processor->ZgetTimerInterval(), 0);
}

TEST(ZLuaDeviceDriverProcessor, sleepsAreLeftOutOfTheBoundUpToTheCap)
{
    // Test bounds: 300 ms of running and 400 ms of waiting per call.
    DriverRun run;
    auto processor = run.start("function LuaUIUpdatedCallback(k, v)\n"
                               "  if k == 'short' then log(tostring(ZSleep(pid, 350)) .. ' after\\n') end\n"
                               "  if k == 'long' then ZSleep(pid, 60000) log('after long\\n') end\n"
                               "  if k == 'loop' then while true do ZSleep(pid, 100) end end\n"
                               "  if k == 'none' then log(tostring(ZSleep(pid, 0)) .. tostring(ZSleep(pid, -5))"
                               " .. tostring(ZSleep(pid + 1, 10)) .. '\\n') end\n"
                               "end");
    ASSERT_NE(processor, nullptr);
    const auto call = [&](const char* key)
    {
        ZDSPGenericParameterID parameter;
        parameter.ZaddTextValue(key);
        processor->ZclearLogText();
        const auto start = wallNow();
        processor->ZUIUpdated(&parameter, "");
        return wallNow() - start;
    };

    // Longer than the time bound, but waiting: the script goes on.
    EXPECT_GE(call("short"), 350);
    EXPECT_EQ(processor->ZgetLogText(), "true after\n");

    const auto longSleep = call("long");
    EXPECT_GE(longSleep, 400);
    EXPECT_LT(longSleep, 30000);
    EXPECT_EQ(processor->ZgetLogText(),
              "*** Warning *** ZSleep of 60000 ms shortened to 400 ms: every Lua script of the "
              "program waits while a driver sleeps.\nafter long\n");

    // Past the waiting allowance the sleeps count as running: the bound ends the loop after
    // about 400 + 300 ms.
    const auto loop = call("loop");
    EXPECT_TRUE(processor->ZgetLogText().contains("run bound")) << processor->ZgetLogText();
    EXPECT_GE(loop, 600);
    EXPECT_LT(loop, 30000);

    EXPECT_LT(call("none"), 300);
    EXPECT_EQ(processor->ZgetLogText(), "truetruefalse\n");
}

TEST(ZLuaDeviceDriverProcessor, theLogKeepsItsEndAndTellsTheListenersLastFirst)
{
    DriverRun run;
    auto processor = run.start("");
    ASSERT_NE(processor, nullptr);
    RecordingTestDriverListener first("first"), second("second");
    processor->ZaddListener(&first);
    processor->ZaddListener(&second);
    processor->ZaddListener(&first);
    processor->ZaddListener(nullptr);

    processor->ZclearLogText();
    processor->ZaddLogText(juce::String::repeatedString("a", 1500) + juce::String::repeatedString("b", 1490));
    EXPECT_EQ(processor->ZgetLogText().length(), 2990);
    run.listener.takeOrder();
    first.takeOrder();
    second.takeOrder();

    processor->ZaddLogText(juce::String::repeatedString("c", 20));
    EXPECT_EQ(processor->ZgetLogText(),
              juce::String::repeatedString("b", 1490) + juce::String::repeatedString("c", 20));
    EXPECT_EQ(first.getLastLog(), processor->ZgetLogText());
    EXPECT_EQ(run.listener.getLastLog(), processor->ZgetLogText());

    // The manager was added first, by the start.
    std::vector<juce::String> order;
    for (auto* listener : { &second, &first, &run.listener })
        for (auto& name : listener->takeOrder())
            order.push_back(name);
    EXPECT_EQ(order, (std::vector<juce::String> { "second", "first", "manager's" }));

    // A long line goes in steps too, so the log stays within its limit.
    processor->ZclearLogText();
    processor->ZaddLogText(juce::String::repeatedString("0123456789", 1000));
    EXPECT_EQ(processor->ZgetLogText(), juce::String::repeatedString("0123456789", 250));

    processor->ZremoveListener(&first);
    processor->ZremoveListener(&second);
}

TEST(ZLuaDeviceDriverProcessor, consoleLinesFollowTheTwoSwitches)
{
    const struct
    {
        bool testMode, debugLogging;
        const char* argument;
        const char* result;
        const char* driverLog;
        const char* programLog;
    } cases[] = {
        { true, false, "'line'", "true", "line", nullptr }, { false, true, "'line'", "true", "", "Lua Log : line" },
        { true, true, "3", "true", "3", "Lua Log : 3" },    { false, false, "'line'", "true", "", nullptr },
        { true, true, "{}", "false", "", nullptr },         { true, true, "nil", "false", "", nullptr },
    };
    for (const auto& c : cases)
    {
        DriverRun run;
        auto processor = run.start(juce::String("function LuaTimerCallback() result = ZConsoleLog(pid, ") + c.argument
                                   + ") end\nfunction LuaUIUpdatedCallback() ZConsoleLog(pid, tostring(result)) end");
        ASSERT_NE(processor, nullptr);
        ZLogCapture capture;
        ZsetLuaDriverTestMode(c.testMode);
        ZsetLuaDebugLogging(c.debugLogging);
        processor->ZclearLogText();
        processor->ZtimerTick();
        EXPECT_EQ(processor->ZgetLogText(), c.driverLog) << c.argument;
        const auto lines = capture.lines();
        if (c.programLog == nullptr)
            EXPECT_TRUE(lines.empty()) << c.argument;
        else
            EXPECT_EQ(lines, std::vector<std::string> { c.programLog }) << c.argument;

        ZsetLuaDriverTestMode(true);
        processor->ZclearLogText();
        processor->ZUIUpdated(nullptr, "");
        EXPECT_EQ(processor->ZgetLogText().upToFirstOccurrenceOf("Lua Log", false, false), c.result) << c.argument;
    }
}

TEST(ZLuaDeviceDriverProcessor, controlInterfaceValuesReachTheListenersAndTheLiveValueIsHeld)
{
    CountingTestProxy proxy;
    DriverRun run;
    run.listener.handBack = &proxy;
    run.listener.states["Gain"] = 2.5;
    auto processor = run.start("function LuaUIUpdatedCallback(k, v)\n"
                               "  log(tostring(ZUIUpdateRequest(pid, k, v)) .. tostring(ZUIUpdateRequest(pid, k))"
                               " .. '[' .. ZUIGetStatus(pid, k) .. '][' .. ZUIGetStatus(pid + 7, k) .. ']'"
                               " .. tostring(ZUIUpdateRequest(pid, {})) .. '\\n')\n"
                               "end",
                               "10.77.0.2");
    ASSERT_NE(processor, nullptr);
    processor->ZclearLogText();

    ZDSPGenericParameterID gain;
    gain.ZaddTextValue("Gain");
    processor->ZUIUpdated(&gain, 7);
    processor->ZUIUpdated(nullptr, "x");
    EXPECT_EQ(processor->ZgetLogText(), "truetrue[2.5][]false\ntruetrue[][]false\n");

    const auto updates = run.listener.takeUpdates();
    ASSERT_EQ(updates.size(), 4u);
    const char* values[] = { "7", "", "x", "" };
    const char* keys[] = { "Gain", "Gain", "", "" };
    for (size_t i = 0; i < updates.size(); ++i)
    {
        EXPECT_EQ(updates[i].key, keys[i]) << i;
        EXPECT_EQ(updates[i].value, values[i]) << i;
        EXPECT_TRUE(updates[i].create);
        EXPECT_EQ(updates[i].protocol, 4500123u);
        EXPECT_EQ(updates[i].deviceID, (juce::int64) 0x0F0000000A4D0002LL);
    }

    // One use held however often the same value comes back, given back when the driver stops.
    EXPECT_EQ(proxy.uses.load(), 1);
    EXPECT_EQ(processor->ZgetUsedProxies(), std::vector<ZUseCountedProxy*> { &proxy });
    juce::String error;
    EXPECT_TRUE(DriverRun::manager().ZstopLuaDriver("10.77.0.2", error));
    EXPECT_EQ(proxy.uses.load(), 0);
    EXPECT_EQ(proxy.cleanups.load(), 1);
}

TEST(ZLuaDeviceDriverProcessor, aRestartRunsTheNewScriptWithTheValuesTheStarterHasLetGo)
{
    DriverRun run;
    std::shared_ptr<ZLuaDeviceDriverProcessor> processor;
    {
        ZAttributeValueList values;
        values.ZaddStringValue("kept");
        processor =
            run.start("function init(ip, p) log('first ' .. p.Name .. '\\n') end", "10.77.0.1", &values, { "Name" });
    }
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(DriverRun::logAfterStart(*processor), "first kept\n");
    processor->ZrestartLuaScript(
        withLogging("function init(ip, p) log('second ' .. p.Name .. ' ' .. pid .. '\\n') end"));
    ASSERT_TRUE(waitForDriverStart(processor));
    EXPECT_EQ(DriverRun::logAfterStart(*processor), "second kept 1.0\n");
}

TEST(ZLuaDeviceDriverProcessor, aStopLetsAThreadWaitingForTheLuaLockGiveUp)
{
    // A plug-in's script holds ZLuaGlobalLock and stops a driver whose transport thread is waiting
    // for that lock to deliver a message: the thread gives up, so the stop can wait for it.
    DriverRun run;
    auto processor = run.start("function LuaUDPServerMessageReceivedCallback() log('delivered\\n') end");
    ASSERT_NE(processor, nullptr);
    processor->ZclearLogText();

    const ZScopedLock pluginScript(ZLuaGlobalLock());
    std::atomic<bool> returned { false };
    std::thread transport(
        [&]
        {
            processor->ZudpServerMessageHandler(1, "x", 1);
            returned = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned.load());
    juce::String error;
    EXPECT_TRUE(DriverRun::manager().ZstopLuaDriver("10.77.0.1", error));
    transport.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(processor->ZgetLogText(), "");
}
