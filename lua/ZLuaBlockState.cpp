#include "lua/ZLuaBlockState.h"

#include "app/ZSystemSettings.h"
#include "definitions/ZLuaParameterVocabulary.h"
#include "lua/ZLuaParameterStore.h"

#include <lua.hpp>

namespace
{
// Every change is written to disk, so a save counts as many instructions (at most 100 saves in a
// run of the default bound); the store itself is bounded (ZLuaParameterStore::scriptLimitBytes).
constexpr juce::int64 saveCost = 100'000;

std::unique_ptr<ZLuaState>& sharedState()
{
    // The lock first, so that it is destroyed after the state, whose closing takes it.
    ZLuaGlobalLock();
    static std::unique_ptr<ZLuaState> state;
    return state;
}

bool isTextArgument(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

/** The text of a name or value argument; empty for anything else. A number argument is turned
    into its text in place, which allocates, so this runs without the memory cap. */
juce::String textArgument(lua_State* state, int index)
{
    if (! isTextArgument(state, index))
        return {};
    const ZLuaState::UncappedScope uncapped(state);
    return ZLuaState::ZgetText(state, index);
}
} // namespace

bool ZLuaBlockState::Zcreate(const ZLuaState::Limits& limits)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto& state = sharedState();
    if (state != nullptr)
        return true;

    state = ZLuaState::Zcreate(limits);
    if (state == nullptr)
        return false;

    state->ZregisterFunction("ZSetParameter", &ZluaSetParameter);
    state->ZregisterFunction("ZGetParameter", &ZluaGetParameter);
    state->ZregisterFunction("ZRemoveParameter", &ZluaRemoveParameter);
    return true;
}

void ZLuaBlockState::Zclose()
{
    const ZScopedLock lock(ZLuaGlobalLock());
    sharedState().reset();
}

ZLuaState* ZLuaBlockState::Zget()
{
    return sharedState().get();
}

//==============================================================================
int ZLuaBlockState::ZluaSetParameter(lua_State* state)
{
    ZLuaState::Zcharge(state, saveCost);
    bool saved = false;
    if (isTextArgument(state, 2))
    {
        const auto name = textArgument(state, 1);
        if (name.isNotEmpty()
            && ZLuaParameterStore::ZgetBlockParameters().ZsetValueWithin(name, textArgument(state, 2),
                                                                         ZLuaParameterStore::scriptLimitBytes))
            saved = ZsaveLuaParameterXML();
    }
    lua_pushboolean(state, saved ? 1 : 0);
    return 1;
}

int ZLuaBlockState::ZluaGetParameter(lua_State* state)
{
    juce::String value;
    const auto name = textArgument(state, 1);
    if (name.isNotEmpty())
        ZLuaParameterStore::ZgetBlockParameters().ZgetValue(name, value);

    const ZLuaState::UncappedScope uncapped(state);
    ZLuaState::ZpushText(state, value);
    return 1;
}

int ZLuaBlockState::ZluaRemoveParameter(lua_State* state)
{
    ZLuaState::Zcharge(state, saveCost);
    bool saved = false;
    const auto name = textArgument(state, 1);
    if (name.isNotEmpty() && ZLuaParameterStore::ZgetBlockParameters().ZremoveValue(name))
        saved = ZsaveLuaParameterXML();
    lua_pushboolean(state, saved ? 1 : 0);
    return 1;
}

bool ZLuaBlockState::ZsaveLuaParameterXML()
{
    const juce::File folder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    return ZLuaParameterStore::ZgetBlockParameters().ZsaveToFile(
        folder.getChildFile(ZXMLKeys::LuaParameter::blockFileName));
}
