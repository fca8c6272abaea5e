#pragma once

class ZLuaState;

/** The 31 functions a Lua driver script calls, registered as globals of a driver's state in their
    fixed order. Each takes the calling processor's id first, finds the processor through the
    driver manager, never raises a Lua error and answers with its results (failure: 0, false, the
    empty text). Called with ZLuaGlobalLock held. */
void ZregisterLuaDriverAPI(ZLuaState& state);
