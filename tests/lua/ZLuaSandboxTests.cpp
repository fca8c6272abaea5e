#include "ZLuaTestSupport.h"

#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <thread>
#include <time.h>

using namespace ZLuaTest;

TEST(ZLuaStateTest, hostileScriptsEndInTheErrorStateWithoutEffectOutsideTheState)
{
    ZTempFolder folder;
    const auto marker = folder.ZgetChildFile("marker");
    const auto markerPath = marker.getFullPathName();
    const struct
    {
        juce::String script;
        const char* says;
    } cases[] = {
        { "os.execute(\"touch " + markerPath + "\")", "field 'execute'" },
        { "os.remove(\"" + markerPath + "\")", "field 'remove'" },
        { "io.open(\"/etc/passwd\")", "global 'io'" },
        { "io.open(\"" + markerPath + "\", \"w\")", "global 'io'" },
        { "require(\"x\")", "global 'require'" },
        { "dofile(\"x\")", "global 'dofile'" },
        { "loadfile(\"x\")", "global 'loadfile'" },
        { "package.loadlib(\"x\", \"y\")", "global 'package'" },
        { "load(string.dump(function() end))", "field 'dump'" },
        { "assert(load(\"\\27Lua\\83\\0\"))()", "attempt to load a binary chunk" },
        { "assert(load(\"\\27Lua\\83\\0\", \"x\", \"b\"))()", "attempt to load a binary chunk" },
        { "debug.sethook()", "global 'debug'" },
        { "setmetatable({}, { __gc = function() while true do end end })", "__gc is not allowed" },
        // Ended by the instruction bound, also when the script catches the error or hides in a
        // coroutine.
        { "while true do end", "run bound" },
        { "while true do pcall(function() while true do end end) end", "run bound" },
        { "local function f() while true do pcall(f) end end f()", "" },
        { "local function f() while true do pcall(error) end end f()", "run bound" },
        { "coroutine.wrap(function() while true do end end)()", "run bound" },
        // Ended by the memory cap.
        { "local t, i = {}, 0 while true do i = i + 1 t[i] = string.rep(\"x\", 100000) .. i end", "not enough memory" },
        { "return {}, string.rep(\"x\", 1 << 30)", "not enough memory" },
    };

    // Smaller bounds than a block's own keep the test short; the rules are the same. The time
    // bound is far, so that the instruction and memory bounds decide even on a busy machine.
    const ZLuaState::Limits limits { 8 * 1024 * 1024, 1'000'000, 60'000 };
    ScriptBlock lua({});
    for (const auto& c : cases)
    {
        lua.restart(c.script, limits);
        lua.toggle();
        EXPECT_TRUE(lua.block->ZhasScriptError()) << c.script;
        EXPECT_TRUE(lua.block->ZgetDebugText().startsWith("Error : Lua pcall error detected in Script!")) << c.script;
        EXPECT_TRUE(lua.block->ZgetDebugText().contains(c.says)) << c.script << "\n" << lua.block->ZgetDebugText();
        EXPECT_EQ(lua.runner->changed[ScriptBlock::logicOut], 0) << c.script;
        EXPECT_FALSE(marker.exists()) << c.script;
    }

    // A script given as precompiled bytes is refused by the loader.
    lua.restart(juce::String::charToString(0x1b) + "Lua");
    lua.toggle();
    EXPECT_TRUE(lua.block->ZgetDebugText().startsWith("Error : Lua LoadString error detected in Script!"));
    EXPECT_TRUE(lua.block->ZgetDebugText().contains("attempt to load a binary chunk"));
}

TEST(ZLuaStateTest, aStoppedScriptLeavesTheSharedStateUsable)
{
    ScriptBlock lua({});
    lua.restart("hog = {} for i = 1, 1e9 do hog[i] = string.rep(\"y\", 100000) .. i end",
                { 4 * 1024 * 1024, 2'000'000, 60'000 });
    lua.toggle();
    EXPECT_TRUE(lua.block->ZgetDebugText().contains("not enough memory")) << lua.block->ZgetDebugText();

    // What the failed run kept in globals stays until a script lets it go; its garbage is
    // collected when memory is needed again.
    lua.block->ZupdateControlParameter(255, 0, 0, "hog = nil while true do end");
    lua.toggle();
    EXPECT_TRUE(lua.block->ZgetDebugText().contains("run bound"));

    lua.block->ZupdateControlParameter(255, 0, 0, "local t = {} for i = 1, 1000 do t[i] = string.rep(\"z\", 1000) end "
                                                  "return { [\"2_Numeric\"] = #t }, \"fine\"");
    lua.toggle();
    EXPECT_EQ(lua.reports(), lines({ lua.errorPath() + "=0", lua.debugPath() + "=fine" }));
    EXPECT_EQ((double) lua.runner->values[ScriptBlock::numericOut], 1000.0);

    // A run of few but slow instructions ends by time.
    lua.restart("while true do pcall(error) end", { 4 * 1024 * 1024, 1'000'000'000'000, 100 });
    const auto start = juce::Time::getMillisecondCounterHiRes();
    lua.toggle();
    EXPECT_TRUE(lua.block->ZgetDebugText().contains("run bound"));
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - start, 5000.0);
}

TEST(ZLuaStateTest, theRestrictedStateKeepsTheHarmlessLibraries)
{
    ScriptBlock lua(R"(local parts = {}
for _, name in ipairs({ "io", "package", "require", "debug", "dofile", "loadfile" }) do
  parts[#parts + 1] = name .. "=" .. type(_G[name])
end
parts[#parts + 1] = "os.time=" .. type(os.time) .. " os.clock=" .. type(os.clock) .. " os.date=" .. type(os.date)
parts[#parts + 1] = "os.getenv=" .. type(os.getenv)
parts[#parts + 1] = "dump=" .. type(string.dump)
parts[#parts + 1] = table.concat({ string.upper("a"), math.floor(2.5), utf8.char(72), select(2, coroutine.resume(coroutine.create(function() return "co" end))) }, ",")
parts[#parts + 1] = tostring(load("return 1 + 1")())
local weak = setmetatable({}, { __mode = "k", __index = function() return "meta" end })
parts[#parts + 1] = weak.anything
return {}, table.concat(parts, " "))");
    lua.toggle();
    EXPECT_EQ(lua.block->ZgetDebugText(),
              "io=nil package=nil require=nil debug=nil dofile=nil loadfile=nil "
              "os.time=function os.clock=function os.date=function os.getenv=nil dump=nil A,2,H,co 2 meta");
}

namespace
{
/** CPU time another thread has used, in milliseconds. */
double cpuMillisecondsOf(pthread_t thread)
{
    clockid_t clock {};
    timespec now {};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &now) != 0)
        return 0.0;
    return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
}

std::atomic<bool> scriptStarted { false };
} // namespace

TEST(ZLuaStateTest, oneLibraryCallEndsAtTheRunBoundAndLetsGoOfTheLuaLock)
{
    // Each of these spends its time inside one library call: without a charge for the call's work
    // (or a counted matcher) they run for seconds with the process-wide lock held.
    const char* scripts[] = {
        "string.rep(\"\", 2e9)",
        "table.move({}, 1, 2e8, 1, {})",
        "string.find(string.rep(\"a\", 24), string.rep(\"a?\", 24) .. string.rep(\"a\", 24) .. \"b\")",
        "string.match(string.rep(\"a\", 300), \".-.-.-b\")",
        "for w in string.gmatch(string.rep(\"a\", 400), \"a*a*a*b\") do end",
        "string.gsub(string.rep(\"a\", 400), \"a*a*a*b\", \"\")",
        "table.insert(setmetatable({}, { __len = function() return 1e8 end }), 1, 0)",
        "local t = {} for i = 1, 1e5 do t[i] = \"\" end while true do table.concat(t) end",
    };
    const ZLuaState::Limits bound;
    ScriptBlock lua({});
    for (const char* script : scripts)
    {
        lua.restart(juce::String("testStarted() ") + script);
        {
            const ZScopedLock lock(ZLuaGlobalLock());
            ZLuaBlockState::Zget()->ZregisterFunction("testStarted",
                                                      [](lua_State*)
                                                      {
                                                          scriptStarted = true;
                                                          return 0;
                                                      });
        }

        // The other thread waits for the lock while the script runs, and notes how much CPU time
        // the script's thread had used when it got it.
        scriptStarted = false;
        const pthread_t runner = pthread_self();
        const double start = cpuMillisecondsOf(runner);
        double heldFor = -1.0;
        std::thread waiter(
            [&]
            {
                while (! scriptStarted)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const ZScopedLock lock(ZLuaGlobalLock());
                heldFor = cpuMillisecondsOf(runner) - start;
            });
        lua.toggle();
        scriptStarted = true;
        waiter.join();

        EXPECT_TRUE(lua.block->ZgetDebugText().contains("run bound")) << script << "\n" << lua.block->ZgetDebugText();
        EXPECT_GE(heldFor, 0.0) << script;
        EXPECT_LT(heldFor, 1.5 * (double) bound.milliseconds) << script;
    }
}

TEST(ZLuaStateTest, aScriptThatWaitsDoesNotUseUpItsTimeBound)
{
    // Waiting for the disk (a parameter save) or for a core on a busy machine is not running: a
    // script that waited longer than its time bound still finishes its little work.
    ScriptBlock lua({});
    lua.restart("testWait() local n = 0 for i = 1, 5000 do n = n + i end return {}, tostring(n)",
                { 8 * 1024 * 1024, 1'000'000, 50 });
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        ZLuaBlockState::Zget()->ZregisterFunction("testWait",
                                                  [](lua_State*)
                                                  {
                                                      std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                                      return 0;
                                                  });
    }
    lua.toggle();
    EXPECT_EQ(lua.block->ZgetDebugText(), "12502500");
}

TEST(ZLuaStateTest, aResultOverTheMemoryCapIsRefusedBeforeItIsMade)
{
    ScriptBlock lua({});
    for (const char* script :
         { "string.rep(\"x\", 1e12)", "string.rep(\"abc\", 1e9, \",\")", "string.rep(\"\", 1e9, \"-\")" })
    {
        lua.restart(script, { 8 * 1024 * 1024, 1'000'000'000'000, 60'000 });
        const double start = ZthreadCPUMilliseconds();
        lua.toggle();
        EXPECT_TRUE(lua.block->ZgetDebugText().contains("not enough memory")) << script << "\n"
                                                                              << lua.block->ZgetDebugText();
        EXPECT_LT(ZthreadCPUMilliseconds() - start, 1000.0) << script;
    }
}

TEST(ZLuaStateTest, oneBlockCannotChangeWhatAnotherBlockCallsOrSees)
{
    // The attacker tries every way to reach the libraries it shares with the other block; each try
    // that is refused counts.
    ScriptBlock attacker(R"(local function hijack() return "hijacked" end
local tries = {
  function() string.upper = hijack end,
  function() getmetatable("").__index = { upper = hijack } end,
  function() getmetatable("").__index.upper = hijack end,
  function() rawset(string, "upper", hijack) end,
  function() rawset(getmetatable(""), "__index", { upper = hijack }) end,
  function() rawset(getmetatable("").__metatable, "__index", { upper = hijack }) end,
  function() setmetatable(string, { __index = { upper = hijack } }) end,
  function() getmetatable(_ENV).__index.string = { upper = hijack } end,
  function() rawset(getmetatable(_ENV).__index, "string", { upper = hijack }) end,
  function() load("string.upper = ...")(hijack) end,
  function() load("x = 1", "chunk", "t", getmetatable(_ENV).__index)() end,
  function() table.insert(string, hijack) end,
  function() table.move({ hijack }, 1, 1, 1, math) end,
  function() collectgarbage("stop") end,
}
local refused = 0
for _, try in ipairs(tries) do
  if not pcall(try) then refused = refused + 1 end
end
-- Its own globals are its own to change.
shared = "attacker"
string = { upper = hijack }
return {}, refused .. " of " .. #tries .. " refused, own " .. string.upper("abc"))",
                         50);
    ScriptBlock victim(R"(runs = (runs or 0) + 1
local names = 0
for name in pairs(string) do names = names + 1 end
return {}, table.concat({ ("abc"):upper(), string.upper("abc"), tostring(shared), tostring(collectgarbage("isrunning")),
                          names, runs }, " "))",
                       51);

    attacker.toggle();
    EXPECT_EQ(attacker.block->ZgetDebugText(), "14 of 14 refused, own hijacked");
    victim.toggle();
    victim.toggle();
    EXPECT_EQ(victim.block->ZgetDebugText(), "ABC ABC nil true 16 2");
    EXPECT_EQ(blockGlobal(*attacker.block, "shared"), "attacker");
    EXPECT_EQ(blockGlobal(*victim.block, "shared"), "");
}

TEST(ZLuaStateTest, printWritesBoundedLinesToTheLog)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_INFO);
    ScriptBlock lua(R"(print("one", 2, true, nil)
print(string.rep("y", 2000))
for i = 3, 40 do print(i) end
return {}, "")",
                    52);
    lua.toggle();

    std::vector<std::string> printed;
    for (const auto& line : log.lines())
        if (line.rfind("Lua script block 52 print: ", 0) == 0)
            printed.push_back(line.substr(27));
    ASSERT_EQ(printed.size(), 21u);
    EXPECT_EQ(printed[0], "one\t2\ttrue\tnil");
    EXPECT_EQ(printed[1], std::string(500, 'y') + " ...");
    EXPECT_EQ(printed[2], "3");
    EXPECT_EQ(printed[19], "20");
    EXPECT_EQ(printed[20], "further lines of this run are left out");
    EXPECT_FALSE(lua.block->ZhasScriptError());
}
