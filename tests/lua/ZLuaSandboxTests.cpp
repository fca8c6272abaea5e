#include "ZLuaTestSupport.h"

#include <gtest/gtest.h>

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
