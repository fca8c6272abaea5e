#pragma once

#include "lua/ZLuaState.h"

/** The one restricted Lua state that all Lua script blocks (ZCTLULUA___CComponent) run in, with
    the parameter store's functions it offers their scripts: ZSetParameter, ZGetParameter and
    ZRemoveParameter over ZLuaParameterStore::ZgetBlockParameters(), saved to "LuaParameter.xml" in
    the application folder at each change.

    A runner creates the state before its first pass; a block that finds none creates it itself.
    Every member takes or expects ZLuaGlobalLock. */
class ZLuaBlockState
{
public:
    /** Creates the shared state with the parameter-store functions unless it exists; false when it
        cannot be made. */
    static bool Zcreate(const ZLuaState::Limits& limits = {});
    /** Closes the shared state; the next run or Zcreate makes a new one. */
    static void Zclose();
    /** The shared state, or null; only with ZLuaGlobalLock held. */
    static ZLuaState* Zget();

    //==============================================================================
    // The parameter store's functions for scripts (one result each). A name or value is a Lua
    // string or number (a number as its Lua text); names compare exactly.

    /** (name, value) -> boolean: sets the value (a new name at the end) and saves the store; false
        for a missing or empty name or a missing value, else the save's success. */
    static int ZluaSetParameter(lua_State* state);
    /** (name) -> string: the stored value, or the empty string. */
    static int ZluaGetParameter(lua_State* state);
    /** (name) -> boolean: removes the entry and saves the store; false when there was none. */
    static int ZluaRemoveParameter(lua_State* state);

    /** Writes the store to "LuaParameter.xml" in the application folder, replacing the file only
        when the new content is complete. No log lines. */
    static bool ZsaveLuaParameterXML();

    ZLuaBlockState() = delete;
};
