#include "ZLuaFuzzTargets.h"

#include "app/ZTextUtilities.h"
#include "lua/ZCTLULUA___CComponent.h"
#include "lua/ZLuaBlockState.h"
#include "model/ZModelTestSupport.h"

#include <lua.hpp>

namespace ZFuzz
{
namespace
{
constexpr ZLuaState::Limits fuzzLimits { 4 * 1024 * 1024, 200'000, 100 };
// The cap holds while script code runs; the block's own table and reads come on top.
constexpr std::size_t slack = 1024 * 1024;

std::string checkState()
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* lua = ZLuaBlockState::Zget();
    if (lua == nullptr)
        return "the shared state is gone";
    auto* state = lua->ZgetState();
    if (lua_gettop(state) != 0)
        return "the Lua stack holds " + std::to_string(lua_gettop(state)) + " values after the run";
    if (lua->ZgetMemoryInUse() > fuzzLimits.memoryBytes + slack)
        return "the state holds " + std::to_string(lua->ZgetMemoryInUse()) + " bytes";

    const char plain[] = "return 1";
    if (lua->ZloadText(plain, sizeof(plain) - 1, "plain") != LUA_OK || lua->ZprotectedCall(0, 1) != LUA_OK
        || lua_tointeger(state, -1) != 1)
    {
        lua_settop(state, 0);
        return "the state no longer runs a plain script";
    }
    lua_settop(state, 0);
    return {};
}
} // namespace

std::string ZrunLuaScriptTarget(const std::uint8_t* data, std::size_t size)
{
    ZLuaBlockState::Zclose();
    if (! ZLuaBlockState::Zcreate(fuzzLimits))
        return "no Lua state";

    auto block = ZModelTest::make<ZCTLULUA___CComponent>(800800);
    if (block == nullptr)
        return "no Lua block";
    for (const int kind : { 17, 18, 19 })
        block->ZsetCustomCounts(kind, 1, 1);
    block->ZreConstructIOPointsFromDefinition();
    for (int i = 0; i < 3; ++i)
    {
        block->ZsetInputBuffer(i, 2 + i);
        block->ZsetOutputBuffer(i, 5 + i);
    }
    block->ZinitializeProcessControl();
    // The script as a project file brings it: text, with backslash-r pairs for carriage returns.
    block->ZupdateControlParameter(255, 0, 0, ZtextFromUTF8Bytes(data, (int) juce::jmin<std::size_t>(size, 1 << 20)));

    juce::Array<juce::var> values;
    values.resize(8);
    values.set(2, true);
    values.set(3, 0.5);
    values.set(4, juce::MemoryBlock("a\0b", 3));
    juce::Array<juce::uint8> valid { 0, 0, 1, 1, 1, 0, 0, 0 }, changed { 0, 0, 1, 1, 1, 0, 0, 0 };
    juce::StringArray paths, texts;
    for (int pass = 0; pass < 2; ++pass)
    {
        block->ZprocessControlModule(values, valid, changed, nullptr, paths, texts);
        if (paths.size() != texts.size())
            return "reports without their texts";
        if (values.size() != 8)
            return "the value store changed its size";
        if (auto broken = checkState(); ! broken.empty())
            return broken;
        changed.set(2, 1);
    }
    block->ZterminateProcessControl();
    ZLuaBlockState::Zclose();
    return {};
}

void ZwriteLuaScriptSeeds(const juce::File& folder)
{
    const struct
    {
        const char* name;
        const char* script;
    } seeds[] = {
        { "copy.lua", "local inputs = ...\nlocal outputs = {}\noutputs[\"1_Logic\"] = inputs[\"1_Logic\"]\n"
                      "outputs[\"2_Numeric\"] = inputs[\"2_Numeric\"]\noutputs[\"3_Binary\"] = inputs[\"3_Binary\"]\n"
                      "return outputs, \"\"\n" },
        { "shapes.lua", "local i = ... if i[\"1_Logic\"] then return {}, {} end return 1, \"x\"" },
        { "debug.lua", "return { [\"2_Numeric\"] = 3, [\"3_Binary\"] = 7 }, \"a\\\\rb\"" },
        { "store.lua", "ZSetParameter(\"a\", 1) ZRemoveParameter(\"a\") return {}, ZGetParameter(\"a\")" },
        { "syntax.lua", "return {" },
        { "loop.lua", "while true do pcall(function() while true do end end) end" },
        { "memory.lua", "local t = {} while true do t[#t + 1] = string.rep(\"x\", 4096) end" },
        { "meta.lua", "return setmetatable({}, { __index = function() while true do end end }), \"\"" },
        { "escape.lua", "return {}, tostring(io) .. tostring(os.execute) .. tostring(load(\"\\27Lua\"))" },
    };
    folder.createDirectory();
    for (const auto& seed : seeds)
        folder.getChildFile(seed.name).replaceWithData(seed.script, std::strlen(seed.script));
}
} // namespace ZFuzz
