#pragma once

#include "definitions/ZXMLKey.h"

/** The keys of the Lua parameter files: one PARAM element per stored name and value. */
namespace ZXMLKeys
{
namespace LuaParameter
{
/** The file of the Lua script blocks' store, in the application folder. */
inline constexpr const char* blockFileName = "LuaParameter.xml";
/** The file of the Lua application plug-ins' store, in the folder "AppPlugIn" of the application
    folder. */
inline constexpr const char* applicationFileName = "LuaAppParameter.xml";
inline constexpr const char* element = "PARAM";
ZXML_KEY(NAME) ZXML_KEY(VALUE)
} // namespace LuaParameter
} // namespace ZXMLKeys
