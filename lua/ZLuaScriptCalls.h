#pragma once

#include "lua/ZLuaState.h"

#include <juce_core/juce_core.h>

/** The entries into the script of a Lua driver or application plug-in: one state per owner, the
    owner's globals in its environment of that state (ZLuaState::ZpushEnvironment). Called with
    ZLuaGlobalLock held; the stack is empty afterwards. */
namespace ZLuaScriptCalls
{
/** Pushes a call's arguments: only pushes, so that no C++ object is left to a Lua error. */
using ArgumentPusher = void (*)(lua_State*, const void* context);

/** The status of a call that found no environment to look the function up in (a state out of
    memory). */
constexpr int noEnvironment = -1;

/** How running a script's chunk ended. */
enum class ChunkResult
{
    ran,
    notLoaded,
    noEnvironment,
    failed
};

/** The log line of an owner whose Lua state could not be made (or lost its environment). */
extern const char* const stateFailureLog;

/** A failure's log heading with the Lua error text on the line after it (when there is one). */
juce::String ZwithErrorText(const char* heading, const juce::String& errorText);

/** What the owner's log gets when its chunk did not run (see ZrunChunk); empty when it ran. */
juce::String ZgetChunkFailureLog(ChunkResult result, const juce::String& errorText);

/** Loads the script as a text chunk (named chunkName in error texts) with the owner's environment
    as its globals and runs it; the error text when it did not load or failed. */
ChunkResult ZrunChunk(ZLuaState& luaState, const juce::String& script, const char* chunkName, const void* owner,
                      const juce::String& label, juce::String& errorText);

/** Calls the global function of the owner's environment (read raw, so no metatable code of the
    script runs outside the call's bounds) with the arguments the pusher gives: LUA_OK, the Lua
    error status with the error text, or noEnvironment. */
int ZcallFunction(ZLuaState& luaState, const void* owner, const juce::String& label, const char* function,
                  int argumentCount, ArgumentPusher push, const void* context, juce::String& errorText);
} // namespace ZLuaScriptCalls
