#include "lua/ZLuaState.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "platform/ZPlatformTime.h"

#include <lua.hpp>

#include <cstdlib>
#include <limits>

// Native functions below are plain C in spirit: the Lua library is C and raises errors with
// longjmp, which must never cross a C++ frame that still owns something. They hold no C++ objects
// while they call into Lua.

struct ZLuaState::Budget
{
    std::size_t used = 0;
    std::size_t limit = 0;
    bool capped = false;
    juce::int64 bound = 0;
    juce::int64 milliseconds = 0;
    juce::int64 instructionsLeft = 0;
    juce::int64 deadline = 0;
};

namespace
{
// Instructions between two looks at the budget: rare enough to cost nothing, often enough that
// an exhausted budget stops a script within microseconds.
constexpr int hookInterval = 1000;

void* cappedAllocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* budget = static_cast<ZLuaState::Budget*>(userData);
    const std::size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0)
    {
        std::free(block);
        budget->used -= held;
        return nullptr;
    }

    // Shrinking never fails: the library relies on it.
    if (budget->capped && newSize > held && budget->used - held + newSize > budget->limit)
        return nullptr;

    void* moved = std::realloc(block, newSize);
    if (moved != nullptr)
        budget->used = budget->used - held + newSize;
    return moved;
}

ZLuaState::Budget& budgetOf(lua_State* state)
{
    void* userData = nullptr;
    lua_getallocf(state, &userData);
    return *static_cast<ZLuaState::Budget*>(userData);
}

void countHook(lua_State* state, lua_Debug*);

/** Raises the error of a used-up budget, placed at the function of the given stack level. */
int raiseBoundError(lua_State* state, const ZLuaState::Budget& budget, int level)
{
    // From now on every instruction of this thread fails, so a script that catches the error with
    // pcall cannot go on for long.
    lua_sethook(state, countHook, LUA_MASKCOUNT, 1);
    luaL_where(state, level);
    lua_pushfstring(state, "script stopped at its run bound (%I instructions or %I ms)", (lua_Integer) budget.bound,
                    (lua_Integer) budget.milliseconds);
    lua_concat(state, 2);
    return lua_error(state);
}

void countHook(lua_State* state, lua_Debug*)
{
    auto& budget = budgetOf(state);
    const int counted = lua_gethookcount(state);
    budget.instructionsLeft -= counted;
    if (budget.instructionsLeft > 0 && ZmonotonicMilliseconds() < budget.deadline)
    {
        if (counted != hookInterval)
            lua_sethook(state, countHook, LUA_MASKCOUNT, hookInterval);
        return;
    }
    // Used up for the rest of this call, also by time.
    budget.instructionsLeft = 0;
    raiseBoundError(state, budget, 0);
}

/** `load` for text chunks only: the mode argument is always "t". */
int textOnlyLoad(lua_State* state)
{
    // An environment given as nil differs from none: keep the fourth argument only when present.
    const bool withEnvironment = lua_gettop(state) >= 4;
    lua_settop(state, withEnvironment ? 4 : 2);
    const int base = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_pushliteral(state, "t");
    if (withEnvironment)
        lua_pushvalue(state, 4);
    lua_call(state, withEnvironment ? 4 : 3, LUA_MULTRET);
    return lua_gettop(state) - base;
}

/** `setmetatable` that refuses a metatable with `__gc`: a finalizer runs with hooks switched off,
    so its code would escape the instruction bound (also when the state is closed). */
int guardedSetMetatable(lua_State* state)
{
    if (lua_type(state, 2) == LUA_TTABLE)
    {
        lua_pushliteral(state, "__gc");
        if (lua_rawget(state, 2) != LUA_TNIL)
            return luaL_error(state, "setmetatable: a metatable with __gc is not allowed");
        lua_pop(state, 1);
    }
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    return lua_gettop(state);
}

void wrapGlobal(lua_State* state, const char* name, lua_CFunction wrapper)
{
    lua_getglobal(state, name);
    lua_pushcclosure(state, wrapper, 1);
    lua_setglobal(state, name);
}

void removeField(lua_State* state, int table, const char* name)
{
    table = lua_absindex(state, table);
    lua_pushnil(state);
    lua_setfield(state, table, name);
}

/** Opens what a script may use; runs as a protected call, so a failure is a status. */
int openRestrictedLibraries(lua_State* state)
{
    const struct
    {
        const char* name;
        lua_CFunction open;
    } libraries[] = { { "_G", luaopen_base },        { LUA_STRLIBNAME, luaopen_string }, { LUA_TABLIBNAME, luaopen_table },
                      { LUA_MATHLIBNAME, luaopen_math }, { LUA_UTF8LIBNAME, luaopen_utf8 },
                      { LUA_COLIBNAME, luaopen_coroutine } };
    for (const auto& library : libraries)
    {
        luaL_requiref(state, library.name, library.open, 1);
        lua_pop(state, 1);
    }

    lua_pushglobaltable(state);
    removeField(state, -1, "dofile");
    removeField(state, -1, "loadfile");
    lua_pop(state, 1);
    wrapGlobal(state, "load", textOnlyLoad);
    wrapGlobal(state, "setmetatable", guardedSetMetatable);

    lua_getglobal(state, LUA_STRLIBNAME);
    removeField(state, -1, "dump");
    lua_pop(state, 1);

    // Of os only the clock and calendar functions; the full table is never reachable.
    lua_pushcfunction(state, luaopen_os);
    lua_call(state, 0, 1);
    lua_createtable(state, 0, 3);
    for (const char* name : { "time", "clock", "date" })
    {
        lua_getfield(state, -2, name);
        lua_setfield(state, -2, name);
    }
    lua_setglobal(state, LUA_OSLIBNAME);
    lua_pop(state, 1);
    return 0;
}
} // namespace

ZCriticalSection& ZLuaGlobalLock()
{
    static ZCriticalSection lock;
    return lock;
}

//==============================================================================
ZLuaState::ZLuaState(const Limits& limits) : budget(std::make_unique<Budget>())
{
    budget->limit = limits.memoryBytes;
    budget->bound = juce::jmax<juce::int64>(1, limits.instructions);
    budget->milliseconds = juce::jmax<juce::int64>(1, limits.milliseconds);
    budget->instructionsLeft = budget->bound;
}

std::unique_ptr<ZLuaState> ZLuaState::Zcreate(const Limits& limits)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    std::unique_ptr<ZLuaState> made(new ZLuaState(limits));
    made->state = lua_newstate(cappedAllocate, made->budget.get());
    if (made->state == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaState::Zcreate: Lua state could not be created");
        return nullptr;
    }

    lua_pushcfunction(made->state, openRestrictedLibraries);
    if (lua_pcall(made->state, 0, 0, 0) != LUA_OK)
    {
        ZwriteLogString(ZLOG_ERROR, "ZLuaState::Zcreate: Lua libraries could not be opened: "
                                        + ZgetText(made->state, -1));
        return nullptr;
    }

    lua_sethook(made->state, countHook, LUA_MASKCOUNT, hookInterval);
    return made;
}

ZLuaState::~ZLuaState()
{
    if (state == nullptr)
        return;

    const ZScopedLock lock(ZLuaGlobalLock());
    budget->capped = false;
    lua_close(state);
}

void ZLuaState::ZregisterFunction(const char* name, int (*function)(lua_State*))
{
    lua_register(state, name, function);
}

int ZLuaState::ZloadText(const char* text, std::size_t length, const char* chunkName)
{
    const bool wasCapped = budget->capped;
    budget->capped = true;
    const int status = luaL_loadbufferx(state, text, length, chunkName, "t");
    budget->capped = wasCapped;
    return status;
}

int ZLuaState::ZprotectedCall(int arguments, int results)
{
    // A call from inside a running script (a native function calling back) keeps the budget of
    // the outer call, so the bound cannot be renewed by nesting.
    const bool nested = budget->capped;
    if (! nested)
    {
        budget->instructionsLeft = budget->bound;
        budget->deadline = ZmonotonicMilliseconds() + budget->milliseconds;
        lua_sethook(state, countHook, LUA_MASKCOUNT, hookInterval);
    }
    budget->capped = true;
    const int status = lua_pcall(state, arguments, results, 0);
    budget->capped = nested;
    return status;
}

void ZLuaState::Zcharge(lua_State* luaState, juce::int64 instructions)
{
    auto& account = budgetOf(luaState);
    if (! account.capped)
        return;
    account.instructionsLeft -= instructions;
    if (account.instructionsLeft <= 0 || ZmonotonicMilliseconds() >= account.deadline)
    {
        account.instructionsLeft = 0;
        raiseBoundError(luaState, account, 1);
    }
}

juce::String ZLuaState::ZgetText(lua_State* luaState, int index)
{
    const int type = lua_type(luaState, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return {};

    std::size_t length = 0;
    const char* text = lua_tolstring(luaState, index, &length);
    return ZtextFromUTF8Bytes(text, (int) juce::jmin<std::size_t>(length, (std::size_t) std::numeric_limits<int>::max()));
}

void ZLuaState::ZpushText(lua_State* luaState, const juce::String& text)
{
    lua_pushlstring(luaState, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

std::size_t ZLuaState::ZgetMemoryInUse() const noexcept
{
    return budget->used;
}

//==============================================================================
ZLuaState::UncappedScope::UncappedScope(lua_State* luaState) : budget(&budgetOf(luaState))
{
    wasCapped = budget->capped;
    budget->capped = false;
}

ZLuaState::UncappedScope::~UncappedScope()
{
    budget->capped = wasCapped;
}
