#include "lua/detail/ZLuaBoundedLibrary.h"

#include "lua/ZLuaState.h"
#include "lua/detail/ZLuaPatternFunctions.h"

#include <lua.hpp>

#include <cstring>
#include <initializer_list>
#include <limits>

// Native functions below are plain C in spirit: the Lua library is C and raises errors with
// longjmp, which must never cross a C++ frame that still owns something. They hold no C++ objects
// while they call into Lua.

namespace
{
constexpr auto maxCharge = std::numeric_limits<juce::int64>::max();

/** Charges `items` pieces of work and `bytes` copied or scanned bytes, saturating. */
void charge(lua_State* state, lua_Unsigned items, std::size_t bytes = 0)
{
    const lua_Unsigned byBytes = bytes / ZLuaState::bytesPerInstruction;
    const lua_Unsigned total = items > (lua_Unsigned) maxCharge - byBytes ? (lua_Unsigned) maxCharge : items + byBytes;
    ZLuaState::Zcharge(state, (juce::int64) total);
}

std::size_t stringBytes(lua_State* state, int first, int last)
{
    std::size_t bytes = 0;
    for (int i = first; i <= last; ++i)
        if (lua_type(state, i) == LUA_TSTRING)
            bytes += lua_rawlen(state, i);
    return bytes;
}

/** A library function whose work is about the bytes of its string arguments and results and the
    number of its results (upvalue 1): charged before the call for what it reads and after it for
    what it made, which the memory cap bounds. */
int chargedCall(lua_State* state)
{
    const int arguments = lua_gettop(state);
    charge(state, 1, stringBytes(state, 1, arguments));
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    const int results = lua_gettop(state);
    charge(state, (lua_Unsigned) results, stringBytes(state, 1, results));
    return results;
}

/** Raises the usual argument error unless the value is a table or has the metamethods the
    function needs. */
void checkTableLike(lua_State* state, int index, bool reads, bool writes, bool length)
{
    if (lua_type(state, index) == LUA_TTABLE)
        return;
    bool usable = false;
    if (lua_getmetatable(state, index) != 0)
    {
        const auto has = [state](const char* name)
        {
            const bool found = lua_getfield(state, -1, name) != LUA_TNIL;
            lua_pop(state, 1);
            return found;
        };
        usable = (! reads || has("__index")) && (! writes || has("__newindex")) && (! length || has("__len"));
        lua_pop(state, 1);
    }
    if (! usable)
        luaL_checktype(state, index, LUA_TTABLE);
}

//==============================================================================
int boundedRep(lua_State* state)
{
    std::size_t length = 0, separatorLength = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const lua_Integer count = luaL_checkinteger(state, 2);
    const char* separator = luaL_optlstring(state, 3, "", &separatorLength);
    if (count <= 0)
    {
        lua_pushliteral(state, "");
        return 1;
    }

    // A result over the memory cap could never be made: refuse it before any work.
    const std::size_t unit = length + separatorLength;
    const std::size_t cap = ZLuaState::ZgetMemoryCap(state);
    const std::size_t room =
        cap > std::numeric_limits<std::size_t>::max() - separatorLength ? cap : cap + separatorLength;
    if (unit > 0 && (lua_Unsigned) count > room / unit)
        return luaL_error(state, "not enough memory: string.rep would make %I copies of %I bytes", count,
                          (lua_Integer) unit);

    const std::size_t total = (std::size_t) count * unit - separatorLength;
    charge(state, (lua_Unsigned) count / ZLuaState::bytesPerInstruction + 1, total);
    if (total == 0)
    {
        lua_pushliteral(state, "");
        return 1;
    }

    luaL_Buffer buffer;
    char* out = luaL_buffinitsize(state, &buffer, total);
    for (lua_Integer i = 0; i < count; ++i)
    {
        if (i > 0 && separatorLength > 0)
        {
            std::memcpy(out, separator, separatorLength);
            out += separatorLength;
        }
        if (length > 0)
        {
            std::memcpy(out, text, length);
            out += length;
        }
    }
    luaL_pushresultsize(&buffer, total);
    return 1;
}

int boundedMove(lua_State* state)
{
    const lua_Integer from = luaL_checkinteger(state, 2);
    const lua_Integer last = luaL_checkinteger(state, 3);
    const lua_Integer to = luaL_checkinteger(state, 4);
    const int target = lua_isnoneornil(state, 5) ? 1 : 5;
    checkTableLike(state, 1, true, false, false);
    checkTableLike(state, target, false, true, false);
    if (last >= from)
    {
        luaL_argcheck(state, from > 0 || last < LUA_MAXINTEGER + from, 3, "too many elements to move");
        const lua_Integer span = last - from;
        luaL_argcheck(state, to <= LUA_MAXINTEGER - span, 4, "destination wrap around");
        charge(state, (lua_Unsigned) span + 1);

        // Into the same table at a later place the elements go last first, so that each one is
        // read before it is overwritten.
        const bool forward = to > last || to <= from || (target != 1 && lua_compare(state, 1, target, LUA_OPEQ) == 0);
        for (lua_Integer i = 0; i <= span; ++i)
        {
            const lua_Integer k = forward ? i : span - i;
            lua_geti(state, 1, from + k);
            lua_seti(state, target, to + k);
        }
    }
    lua_pushvalue(state, target);
    return 1;
}

int boundedConcat(lua_State* state)
{
    checkTableLike(state, 1, true, false, true);
    std::size_t separatorLength = 0;
    const char* separator = luaL_optlstring(state, 2, "", &separatorLength);
    const lua_Integer first = luaL_optinteger(state, 3, 1);
    const lua_Integer last = lua_isnoneornil(state, 4) ? luaL_len(state, 1) : luaL_checkinteger(state, 4);
    lua_settop(state, 2);
    if (first > last)
    {
        lua_pushliteral(state, "");
        return 1;
    }
    const lua_Unsigned span = (lua_Unsigned) last - (lua_Unsigned) first;
    charge(state, span == std::numeric_limits<lua_Unsigned>::max() ? span : span + 1);

    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (lua_Integer i = first;; ++i)
    {
        lua_geti(state, 1, i);
        if (lua_isstring(state, -1) == 0)
            return luaL_error(state, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(state, -1),
                              i);
        luaL_addvalue(&buffer);
        if (i == last)
            break;
        luaL_addlstring(&buffer, separator, separatorLength);
    }
    luaL_pushresult(&buffer);
    charge(state, 0, lua_rawlen(state, -1));
    return 1;
}

int boundedInsert(lua_State* state)
{
    checkTableLike(state, 1, true, true, true);
    const lua_Integer end = luaL_len(state, 1) + 1;
    lua_Integer position = end;
    switch (lua_gettop(state))
    {
        case 2:
            break;
        case 3:
        {
            position = luaL_checkinteger(state, 2);
            luaL_argcheck(state, (lua_Unsigned) position - 1u < (lua_Unsigned) end, 2, "position out of bounds");
            charge(state, (lua_Unsigned) (end - position) + 1);
            for (lua_Integer i = end; i > position; --i)
            {
                lua_geti(state, 1, i - 1);
                lua_seti(state, 1, i);
            }
            break;
        }
        default:
            return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    lua_seti(state, 1, position);
    return 0;
}

int boundedRemove(lua_State* state)
{
    checkTableLike(state, 1, true, true, true);
    const lua_Integer size = luaL_len(state, 1);
    lua_Integer position = luaL_optinteger(state, 2, size);
    if (position != size)
        luaL_argcheck(state, (lua_Unsigned) position - 1u <= (lua_Unsigned) size, 1, "position out of bounds");
    if (size > position)
        charge(state, (lua_Unsigned) (size - position) + 1);
    lua_geti(state, 1, position);
    for (; position < size; ++position)
    {
        lua_geti(state, 1, position + 1);
        lua_seti(state, 1, position);
    }
    lua_pushnil(state);
    lua_seti(state, 1, position);
    return 1;
}

/** Whether element `a` goes before element `b` (both on the stack), by the order function at 2 or
    by `<`. */
bool before(lua_State* state, int a, int b)
{
    a = lua_absindex(state, a);
    b = lua_absindex(state, b);
    if (lua_isnoneornil(state, 2))
        return lua_compare(state, a, b, LUA_OPLT) != 0;
    lua_pushvalue(state, 2);
    lua_pushvalue(state, a);
    lua_pushvalue(state, b);
    lua_call(state, 2, 1);
    const bool first = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return first;
}

/** Lets the element at `root` sink into the heap of elements 1..count. */
void sink(lua_State* state, lua_Integer root, lua_Integer count)
{
    for (;;)
    {
        lua_Integer child = 2 * root;
        if (child > count)
            return;
        lua_geti(state, 1, child);
        if (child < count)
        {
            lua_geti(state, 1, child + 1);
            if (before(state, -2, -1))
            {
                lua_remove(state, -2);
                ++child;
            }
            else
            {
                lua_pop(state, 1);
            }
        }
        lua_geti(state, 1, root);
        if (! before(state, -1, -2))
        {
            lua_pop(state, 2);
            return;
        }
        lua_seti(state, 1, child);
        lua_seti(state, 1, root);
        root = child;
    }
}

/** table.sort as a heap sort: its cost is n log n comparisons whatever the order function does,
    so it is charged in full before it starts. */
int boundedSort(lua_State* state)
{
    checkTableLike(state, 1, true, true, true);
    const lua_Integer count = luaL_len(state, 1);
    if (count < 2)
        return 0;
    if (! lua_isnoneornil(state, 2))
        luaL_checktype(state, 2, LUA_TFUNCTION);
    lua_settop(state, 2);

    lua_Unsigned depth = 1;
    while (depth < 64 && ((lua_Unsigned) 1 << depth) < (lua_Unsigned) count)
        ++depth;
    const lua_Unsigned steps = (lua_Unsigned) count;
    charge(state,
           steps > (lua_Unsigned) maxCharge / (2 * depth + 2) ? (lua_Unsigned) maxCharge : steps * (2 * depth + 2));

    for (lua_Integer root = count / 2; root >= 1; --root)
        sink(state, root, count);
    for (lua_Integer end = count; end > 1; --end)
    {
        lua_geti(state, 1, 1);
        lua_geti(state, 1, end);
        lua_seti(state, 1, 1);
        lua_seti(state, 1, end);
        sink(state, 1, end - 1);
    }
    return 0;
}

/** collectgarbage without the options that stop or retune the collector, which all scripts of
    the state share; a collection is charged by the memory it walks. Upvalue 1 is the library's
    function. */
int boundedCollectGarbage(lua_State* state)
{
    const char* option = luaL_optstring(state, 1, "collect");
    for (const char* refused : { "stop", "setpause", "setstepmul" })
        if (std::strcmp(option, refused) == 0)
            return luaL_error(state, "collectgarbage: '%s' is not allowed, the collector serves every script", option);
    if (std::strcmp(option, "collect") == 0 || std::strcmp(option, "step") == 0)
        charge(state, 1, (std::size_t) lua_gc(state, LUA_GCCOUNT, 0) * 1024 / 4);

    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    return lua_gettop(state);
}

//==============================================================================
/** Replaces functions of one library: `charged` are wrapped in chargedCall, `own` are ours.
    The registry's table of loaded libraries, which only error messages read (to name a
    function that was called from C), gets a copy that lists the wrapped functions themselves. */
void install(lua_State* state, const char* library, std::initializer_list<const char*> charged,
             std::initializer_list<luaL_Reg> own)
{
    if (std::strcmp(library, "_G") == 0)
        lua_pushglobaltable(state);
    else
        lua_getglobal(state, library);
    const int table = lua_gettop(state);
    luaL_getsubtable(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    const int loaded = lua_gettop(state);
    lua_newtable(state);
    const int names = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, table) != 0)
    {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, names);
    }

    for (const char* name : charged)
    {
        lua_getfield(state, table, name);
        lua_pushcclosure(state, chargedCall, 1);
        lua_setfield(state, table, name);
    }
    for (const auto& function : own)
    {
        lua_pushcfunction(state, function.func);
        lua_pushvalue(state, -1);
        lua_setfield(state, table, function.name);
        lua_setfield(state, names, function.name);
    }
    lua_setfield(state, loaded, library);
    lua_settop(state, table - 1);
}
} // namespace

void ZinstallBoundedLibrary(lua_State* state)
{
    lua_getglobal(state, "collectgarbage");
    lua_pushcclosure(state, boundedCollectGarbage, 1);
    lua_setglobal(state, "collectgarbage");

    install(state, "_G", { "tostring", "tonumber", "select" }, {});
    install(state, LUA_STRLIBNAME,
            { "byte", "char", "format", "lower", "upper", "reverse", "sub", "pack", "packsize", "unpack" },
            { { "rep", boundedRep },
              { "find", ZluaFind },
              { "match", ZluaMatch },
              { "gmatch", ZluaGmatch },
              { "gsub", ZluaGsub } });
    install(state, LUA_TABLIBNAME, { "pack", "unpack" },
            { { "move", boundedMove },
              { "concat", boundedConcat },
              { "insert", boundedInsert },
              { "remove", boundedRemove },
              { "sort", boundedSort } });
    install(state, LUA_UTF8LIBNAME, { "char", "codepoint", "len", "offset" }, {});
    install(state, LUA_OSLIBNAME, { "date" }, {});
}
