#pragma once

struct lua_State;

/** The set-up of ZLuaState's restricted Lua state: which libraries scripts see, the read-only view
    they see them through, and the environments of the scripts' owners. */

/** Opens what a script may use, makes the library tables read-only and puts the read-only view in
    place of the global table. A lua_CFunction: run it as a protected call on a fresh state. */
int ZopenSandbox(lua_State* state);

/** Sets a name of the view that every environment falls through to (raw, so the view's refusal of
    writes does not apply to the program itself). Runs outside the memory cap. */
void ZsetSandboxGlobal(lua_State* state, const char* name, int (*function)(lua_State*));

/** (light userdata owner, string label) -> the owner's environment, made when missing. A
    lua_CFunction: run it as a protected call. */
int ZpushSandboxEnvironment(lua_State* state);

/** Forgets the owner's environment; allocates nothing. */
void ZdropSandboxEnvironment(lua_State* state, const void* owner);
