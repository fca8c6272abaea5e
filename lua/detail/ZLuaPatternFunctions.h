#pragma once

struct lua_State;

/** The string library's pattern functions (string.find, string.match, string.gmatch,
    string.gsub) on ZLuaPattern: each step of a match is counted against the running call's
    instruction budget, and a match that uses it up ends in the bound's error. Arguments, results
    and errors are those of the Lua 5.3 library. */
int ZluaFind(lua_State* state);
int ZluaMatch(lua_State* state);
int ZluaGmatch(lua_State* state);
int ZluaGsub(lua_State* state);
