#pragma once

struct lua_State;

/** Replaces the library functions whose work grows with their arguments by versions that count
    that work against the running call's instruction budget (ZLuaState::Zcharge), so that no single
    library call outlasts the bound: `string.rep`, `table.move` and `table.concat` of our own (a
    count whose result would exceed the memory cap is refused at once), the pattern functions on
    the step-counted matcher, `collectgarbage` charged by the memory it walks (and without the
    options that would stop or retune the collector all scripts share), and the other functions
    that copy or scan bytes or push many values charged by their bytes and values. Runs in the
    protected set-up call of a fresh state, on the library tables before they are sealed. */
void ZinstallBoundedLibrary(lua_State* state);
