#pragma once

class ZLuaState;

/** The 34 functions a Lua application plug-in's script calls, registered as globals of its state
    in their fixed order. Each takes the calling plug-in's id first (a number or a numeric text,
    truncated toward zero), checks the kinds of all its arguments before it converts any, finds the
    plug-in through the plug-in manager, never raises a Lua error and answers exactly one value
    (failure: false, the empty text or an empty table). Texts from the script are read as UTF-8
    where they are valid UTF-8 (ZLuaState::ZgetText); texts of the program go back as UTF-8.

    The data functions (subscribe, unsubscribe, get and set status of four kinds of data) take only
    texts after the id and call the plug-in's operation of the same name. Called with
    ZLuaGlobalLock held. */
void ZregisterLuaAppPlugInAPI(ZLuaState& state);
