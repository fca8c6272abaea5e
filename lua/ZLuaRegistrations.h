#pragma once

class ZObjectFactory;

/** Registers the Lua folder's classes (the Lua script block) under their table names. */
void ZregisterLuaClasses(ZObjectFactory& factory);
