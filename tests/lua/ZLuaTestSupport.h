#pragma once

#include "app/ZSystemSettings.h"
#include "lua/ZCTLULUA___CComponent.h"
#include "lua/ZLuaBlockState.h"
#include "lua/ZLuaParameterStore.h"

#include "../controlblocks/ZControlBlockTestSupport.h"
#include "../controlblocks/ZTestControlRunner.h"
#include "ZTestSupport.h"

#include <lua.hpp>

namespace ZLuaTest
{
/** The Lua block of the library with one input and one output of each kind, run by the test runner
    in a fresh shared Lua state and with an empty parameter store (and no "LuaParameter.xml"). Its
    inputs read buffers 2 (logic), 3 (numeric) and 4 (byte string); its outputs write 5, 6 and 7. */
class ScriptBlock
{
public:
    static constexpr int logicIn = 2, numericIn = 3, binaryIn = 4;
    static constexpr int logicOut = 5, numericOut = 6, binaryOut = 7;

    explicit ScriptBlock(const juce::String& script, juce::uint16 componentId = 40)
    {
        block = ZModelTest::make<ZCTLULUA___CComponent>(800800);
        if (block == nullptr)
            return;
        block->ZsetCompID(componentId);
        for (const int kind : { 17, 18, 19 })
            block->ZsetCustomCounts(kind, 1, 1);
        block->ZreConstructIOPointsFromDefinition();
        for (int i = 0; i < 3; ++i)
        {
            block->ZsetInputBuffer(i, logicIn + i);
            block->ZsetOutputBuffer(i, logicOut + i);
        }
        runner = std::make_unique<ZControlBlockTest::TestControlRunner>(
            std::vector<ZCTLCompilableComponent*> { block.get() });
        restart(script);
    }

    /** Starts again as a new block with this script (empty: the library's default) in a fresh
        shared state. */
    void restart(const juce::String& script, const ZLuaState::Limits& limits = {})
    {
        runner->stop();
        ZLuaBlockState::Zclose();
        ZLuaBlockState::Zcreate(limits);
        ZLuaParameterStore::ZgetBlockParameters().ZclearAll();
        parameterFile().deleteFile();
        if (script.isNotEmpty())
            block->ZsetModuleLevelValue(ZCTLULUA___CComponent::scriptParameter, script);
        runner->start();
    }

    ~ScriptBlock()
    {
        if (runner != nullptr)
            runner->stop();
        ZLuaBlockState::Zclose();
        ZLuaParameterStore::ZgetBlockParameters().ZclearAll();
        parameterFile().deleteFile();
    }

    /** Changes the logic input (to the opposite of its last value) and runs one pass. */
    void toggle()
    {
        logic = ! logic;
        runner->write(logicIn, logic);
        runner->pass();
    }

    /** The reports of the last pass as "path=text" lines. */
    std::vector<std::string> reports() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < runner->paths.size(); ++i)
            lines.push_back((runner->paths[i] + "=" + runner->texts[i]).toStdString());
        return lines;
    }

    juce::String errorPath() const { return "/CTL/ULUA___C/" + juce::String(block->ZgetCompID()) + "/9/255/0/1"; }
    juce::String debugPath() const { return "/CTL/ULUA___C/" + juce::String(block->ZgetCompID()) + "/9/255/0/2"; }

    static juce::File parameterFile()
    {
        return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile("LuaParameter.xml");
    }

    ZControlBlockTest::BlockFixture fixture;
    std::unique_ptr<ZCTLULUA___CComponent> block;
    std::unique_ptr<ZControlBlockTest::TestControlRunner> runner;
    bool logic = false;
};

/** Report lines as ScriptBlock::reports gives them. */
inline std::vector<std::string> lines(std::initializer_list<juce::String> items)
{
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item.toStdString());
    return result;
}

/** Reads a global of a block's own environment as text (under the Lua lock); empty when it is no
    text. */
inline juce::String blockGlobal(const ZCTLULUA___CComponent& block, const char* name)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* lua = ZLuaBlockState::Zget();
    if (lua == nullptr || ! lua->ZpushEnvironment(&block, "test"))
        return {};
    auto* state = lua->ZgetState();
    lua_getfield(state, -1, name);
    const auto text = lua_isboolean(state, -1) ? juce::String(lua_toboolean(state, -1) ? "true" : "false")
                                               : ZLuaState::ZgetText(state, -1);
    lua_settop(state, 0);
    return text;
}

/** Sets a global of a block's own environment to a text (under the Lua lock). */
inline void setBlockGlobal(const ZCTLULUA___CComponent& block, const char* name, const juce::String& text)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* lua = ZLuaBlockState::Zget();
    if (lua == nullptr || ! lua->ZpushEnvironment(&block, "test"))
        return;
    auto* state = lua->ZgetState();
    ZLuaState::ZpushText(state, text);
    lua_setfield(state, -2, name);
    lua_settop(state, 0);
}
} // namespace ZLuaTest
