#include "lua/ZLuaScriptCalls.h"

#include <lua.hpp>

#include <cstring>

namespace ZLuaScriptCalls
{
namespace
{
/** The error on top of the stack as text (a string or a number; empty for other values), popped. */
juce::String popScriptError(lua_State* state)
{
    const auto text = ZLuaState::ZgetText(state, -1);
    lua_pop(state, 1);
    return text;
}
} // namespace

const char* const stateFailureLog = "*** Error *** Lua state could not be created\n";

juce::String ZwithErrorText(const char* heading, const juce::String& errorText)
{
    return heading + (errorText.isNotEmpty() ? errorText + "\n" : juce::String());
}

juce::String ZgetChunkFailureLog(ChunkResult result, const juce::String& errorText)
{
    switch (result)
    {
        case ChunkResult::ran:
            return {};
        case ChunkResult::notLoaded:
            return ZwithErrorText("*** Error *** error detected trying to load Lua Script\n", errorText);
        case ChunkResult::noEnvironment:
            return stateFailureLog;
        case ChunkResult::failed:
            return ZwithErrorText("*** Error *** error detected when trying initialization script by pcall\n",
                                  errorText);
    }
    return {};
}

ChunkResult ZrunChunk(ZLuaState& luaState, const juce::String& script, const char* chunkName, const void* owner,
                      const juce::String& label, juce::String& errorText)
{
    auto* state = luaState.ZgetState();
    const char* chunk = script.toRawUTF8();
    auto result = ChunkResult::ran;
    if (luaState.ZloadText(chunk, std::strlen(chunk), chunkName) != LUA_OK)
    {
        errorText = popScriptError(state);
        result = ChunkResult::notLoaded;
    }
    else if (! luaState.ZpushEnvironment(owner, label))
    {
        result = ChunkResult::noEnvironment;
    }
    else
    {
        lua_setupvalue(state, -2, 1);
        if (luaState.ZprotectedCall(0, 0) != LUA_OK)
        {
            errorText = popScriptError(state);
            result = ChunkResult::failed;
        }
    }
    lua_settop(state, 0);
    return result;
}

int ZcallFunction(ZLuaState& luaState, const void* owner, const juce::String& label, const char* function,
                  int argumentCount, ArgumentPusher push, const void* context, juce::String& errorText)
{
    auto* state = luaState.ZgetState();
    int status = noEnvironment;
    if (luaState.ZpushEnvironment(owner, label))
    {
        lua_pushstring(state, function);
        lua_rawget(state, -2);
        lua_remove(state, -2);
        if (push != nullptr)
            push(state, context);
        status = luaState.ZprotectedCall(argumentCount, 0);
        if (status != LUA_OK)
            errorText = popScriptError(state);
    }
    lua_settop(state, 0);
    return status;
}
} // namespace ZLuaScriptCalls
