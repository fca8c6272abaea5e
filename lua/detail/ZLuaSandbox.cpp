#include "lua/detail/ZLuaSandbox.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "lua/ZLuaState.h"
#include "lua/detail/ZLuaBoundedLibrary.h"

#include <lua.hpp>

#include <cstring>

// Native functions below are plain C in spirit: the Lua library is C and raises errors with
// longjmp, which must never cross a C++ frame that still owns something. They hold no C++ objects
// while they call into Lua.

namespace
{
// Registry keys (their addresses): the table behind the read-only view, the set of read-only
// tables, the owners' environments and the library's own `load`.
char viewKey;
char readOnlyKey;
char environmentsKey;
char loadKey;

/** Bytes of one line that `print` writes; the rest of the line is left out. */
constexpr std::size_t printLineBytes = 500;

/** `load` for text chunks only: the mode argument is always "t". Upvalue 1 is the library's
    `load`; upvalue 2, when there is one, the environment a chunk gets when the caller gives none
    (its owner's, so that a loaded chunk sees the globals of the script that loaded it). */
int textOnlyLoad(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TSTRING)
        ZLuaState::ZchargeBytes(state, lua_rawlen(state, 1));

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
    else if (! lua_isnone(state, lua_upvalueindex(2)))
        lua_pushvalue(state, lua_upvalueindex(2));
    lua_call(state, lua_gettop(state) - base - 1, LUA_MULTRET);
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

bool isReadOnly(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TTABLE)
        return false;
    index = lua_absindex(state, index);
    lua_rawgetp(state, LUA_REGISTRYINDEX, &readOnlyKey);
    lua_pushvalue(state, index);
    const bool found = lua_rawget(state, -2) != LUA_TNIL;
    lua_pop(state, 2);
    return found;
}

/** `rawset` that refuses the read-only tables: they are empty stand-ins, and a raw write would
    put a field in front of the library's own. */
int guardedRawset(lua_State* state)
{
    if (isReadOnly(state, 1))
        return luaL_error(state, "rawset: the libraries are read-only");
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    return lua_gettop(state);
}

/** __newindex of a read-only table; upvalue 1 is the library's name (empty for the view). */
int refuseWrite(lua_State* state)
{
    const char* library = lua_tostring(state, lua_upvalueindex(1));
    const char* key = lua_type(state, 2) == LUA_TSTRING ? lua_tostring(state, 2) : "?";
    return luaL_error(state, "cannot set '%s%s%s': the libraries are read-only", library, *library != 0 ? "." : "",
                      key);
}

/** The iterator of a read-only table: (stand-in, key) -> the next key and value of the hidden
    table in upvalue 1, which itself never reaches the script. */
int nextHidden(lua_State* state)
{
    lua_settop(state, 2);
    if (lua_next(state, lua_upvalueindex(1)) != 0)
        return 2;
    lua_pushnil(state);
    return 1;
}

/** __pairs of a read-only table: its iterator (upvalue 1), the stand-in and nil. */
int pairsHidden(lua_State* state)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushnil(state);
    return 3;
}

/** Pushes an empty stand-in for the table at `index` that reads through to it, refuses writes,
    iterates over it with pairs and hides its metatable. */
void pushReadOnly(lua_State* state, int index, const char* name)
{
    index = lua_absindex(state, index);
    lua_newtable(state);
    lua_createtable(state, 0, 4);
    lua_pushvalue(state, index);
    lua_setfield(state, -2, "__index");
    lua_pushstring(state, name);
    lua_pushcclosure(state, refuseWrite, 1);
    lua_setfield(state, -2, "__newindex");
    lua_pushvalue(state, index);
    lua_pushcclosure(state, nextHidden, 1);
    lua_pushcclosure(state, pairsHidden, 1);
    lua_setfield(state, -2, "__pairs");
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
    lua_setmetatable(state, -2);

    lua_rawgetp(state, LUA_REGISTRYINDEX, &readOnlyKey);
    lua_pushvalue(state, -2);
    lua_pushboolean(state, 1);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

void writePrintLine(const char* label, const char* text, std::size_t length, bool cut, bool last)
{
    const juce::String prefix = juce::String::fromUTF8(label) + " print: ";
    ZwriteLogString(ZLOG_INFO, prefix + ZtextFromUTF8Bytes(text, (int) length) + (cut ? " ..." : ""));
    if (last)
        ZwriteLogString(ZLOG_INFO, prefix + "further lines of this run are left out");
}

/** `print`: one line to the program log, at most printLineBytes long, and at most a few lines a
    run (ZLuaState::ZtakeLogLine). Upvalue 1 names the owner. */
int loggedPrint(lua_State* state)
{
    bool last = false;
    if (! ZLuaState::ZtakeLogLine(state, last))
        return 0;

    char line[printLineBytes];
    std::size_t used = 0;
    bool cut = false;
    const int count = lua_gettop(state);
    for (int i = 1; i <= count && ! cut; ++i)
    {
        std::size_t length = 0;
        const char* text = luaL_tolstring(state, i, &length);
        ZLuaState::ZchargeBytes(state, length);
        if (i > 1 && used < printLineBytes)
            line[used++] = '\t';
        const std::size_t taken = juce::jmin(length, printLineBytes - used);
        std::memcpy(line + used, text, taken);
        used += taken;
        cut = taken < length || (i < count && used == printLineBytes);
        lua_pop(state, 1);
    }
    // No Lua call from here on: the log line may hold C++ objects.
    writePrintLine(lua_tostring(state, lua_upvalueindex(1)), line, used, cut, last);
    return 0;
}

void removeField(lua_State* state, int table, const char* name)
{
    table = lua_absindex(state, table);
    lua_pushnil(state);
    lua_setfield(state, table, name);
}

void wrapGlobal(lua_State* state, const char* name, lua_CFunction wrapper)
{
    lua_getglobal(state, name);
    lua_pushcclosure(state, wrapper, 1);
    lua_setglobal(state, name);
}

void openLibraries(lua_State* state)
{
    const struct
    {
        const char* name;
        lua_CFunction open;
    } libraries[] = { { "_G", luaopen_base },
                      { LUA_STRLIBNAME, luaopen_string },
                      { LUA_TABLIBNAME, luaopen_table },
                      { LUA_MATHLIBNAME, luaopen_math },
                      { LUA_UTF8LIBNAME, luaopen_utf8 },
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

    lua_getglobal(state, "load");
    lua_pushvalue(state, -1);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &loadKey);
    lua_pushcclosure(state, textOnlyLoad, 1);
    lua_setglobal(state, "load");
    wrapGlobal(state, "setmetatable", guardedSetMetatable);
    wrapGlobal(state, "rawset", guardedRawset);
    lua_pushliteral(state, "Lua");
    lua_pushcclosure(state, loggedPrint, 1);
    lua_setglobal(state, "print");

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
}

/** Puts the read-only view in place of the global table: a table of the base functions and of
    read-only stand-ins of the library tables, itself read-only. The strings' metatable reads
    through the stand-in of `string` and shows only a read-only stand-in of itself. */
void seal(lua_State* state)
{
    lua_newtable(state);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &readOnlyKey);
    lua_newtable(state);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &environmentsKey);

    lua_pushglobaltable(state);
    const int globals = lua_gettop(state);
    lua_newtable(state);
    const int hidden = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, globals) != 0)
    {
        // Each owner has a _G of its own.
        if (! lua_rawequal(state, -1, globals))
        {
            lua_pushvalue(state, -2);
            if (lua_type(state, -2) == LUA_TTABLE)
                pushReadOnly(state, -2, lua_tostring(state, -1));
            else
                lua_pushvalue(state, -2);
            lua_rawset(state, hidden);
        }
        lua_pop(state, 1);
    }
    lua_pushvalue(state, hidden);
    lua_rawsetp(state, LUA_REGISTRYINDEX, &viewKey);
    pushReadOnly(state, hidden, "");
    const int view = lua_gettop(state);

    lua_pushliteral(state, "");
    lua_getmetatable(state, -1);
    const int stringMeta = lua_gettop(state);
    lua_pushliteral(state, "__index");
    lua_pushliteral(state, LUA_STRLIBNAME);
    lua_rawget(state, hidden);
    lua_rawset(state, stringMeta);
    lua_pushliteral(state, "__metatable");
    pushReadOnly(state, stringMeta, "");
    lua_rawset(state, stringMeta);

    lua_pushvalue(state, view);
    lua_rawseti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_settop(state, globals - 1);
}
} // namespace

int ZopenSandbox(lua_State* state)
{
    openLibraries(state);
    ZinstallBoundedLibrary(state);
    seal(state);
    return 0;
}

void ZsetSandboxGlobal(lua_State* state, const char* name, int (*function)(lua_State*))
{
    lua_rawgetp(state, LUA_REGISTRYINDEX, &viewKey);
    lua_pushstring(state, name);
    lua_pushcfunction(state, function);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

int ZpushSandboxEnvironment(lua_State* state)
{
    lua_settop(state, 2);
    lua_rawgetp(state, LUA_REGISTRYINDEX, &environmentsKey);
    const int environments = lua_gettop(state);
    lua_pushvalue(state, 1);
    if (lua_rawget(state, environments) == LUA_TTABLE)
        return 1;
    lua_pop(state, 1);

    lua_createtable(state, 0, 4);
    const int environment = lua_gettop(state);
    lua_createtable(state, 0, 1);
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, environment);

    lua_pushliteral(state, "_G");
    lua_pushvalue(state, environment);
    lua_rawset(state, environment);
    lua_pushliteral(state, "load");
    lua_rawgetp(state, LUA_REGISTRYINDEX, &loadKey);
    lua_pushvalue(state, environment);
    lua_pushcclosure(state, textOnlyLoad, 2);
    lua_rawset(state, environment);
    lua_pushliteral(state, "print");
    lua_pushvalue(state, 2);
    lua_pushcclosure(state, loggedPrint, 1);
    lua_rawset(state, environment);

    lua_pushvalue(state, 1);
    lua_pushvalue(state, environment);
    lua_rawset(state, environments);
    return 1;
}

void ZdropSandboxEnvironment(lua_State* state, const void* owner)
{
    lua_rawgetp(state, LUA_REGISTRYINDEX, &environmentsKey);
    if (lua_rawgetp(state, -1, owner) != LUA_TNIL)
    {
        lua_pushnil(state);
        lua_rawsetp(state, -3, owner);
    }
    lua_pop(state, 2);
}
