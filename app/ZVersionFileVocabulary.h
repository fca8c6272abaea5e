#pragma once

/** The software version file of the update server ("ZanvorDesignerVersion.xml") and the texts by
    which the version checker knows that a downloaded list arrived whole. Only read, never written
    by the program: the kept copy is the server's bytes. */
namespace ZVersionFileKeys
{
inline constexpr const char* fileName = "ZanvorDesignerVersion.xml";
inline constexpr const char* TOLVEN_CONSOLE_VERSION = "TOLVEN_CONSOLE_VERSION";
inline constexpr const char* NOTE = "NOTE";

inline constexpr const char* CONSOLE_SOFTWARE_VERSION = "CONSOLE_SOFTWARE_VERSION";
inline constexpr const char* FIRMWARE_FILE_VERSION = "FIRMWARE_FILE_VERSION";
inline constexpr const char* DESIGN_TEMPLATE_VERSION = "DESIGN_TEMPLATE_VERSION";
inline constexpr const char* LUA_DRIVER_LIST_VERSION = "LUA_DRIVER_LIST_VERSION";
inline constexpr const char* HELP_FILE_VERSION = "HELP_FILE_VERSION";
inline constexpr const char* WIN_SOFTWARE_URL = "WIN_SOFTWARE_URL";
inline constexpr const char* TEXT = "TEXT";

/** The note the official Lua driver list carries on its document element for the listeners of a
    new list; the rest of that list is the definition libraries' vocabulary, which the network
    layer does not reach. */
inline constexpr const char* LUA_DRIVER_NOTE = "LUA_DRIVER_NOTE";

/** The name under which the Lua driver list is kept in the application folder (the firmware and
    template lists are named in app/ZUpdateListVocabulary.h). */
inline constexpr const char* luaDriverListFile = "LuaOfficalDriver.xml";

/** A download counts as obtained only when its text contains its marker (case-sensitive). */
inline constexpr const char* versionFileMarker = "</TOLVEN_CONSOLE_VERSION>";
inline constexpr const char* firmwareListMarker = "</FIRMWARE_LIST>";
inline constexpr const char* designListMarker = "DESIGN_LIST";
inline constexpr const char* luaDriverListMarker = "LUA_DRIVER_LIST";
} // namespace ZVersionFileKeys
