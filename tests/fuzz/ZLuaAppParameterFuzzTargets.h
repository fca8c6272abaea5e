#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target "luaappparameters" (see ZFuzzTargets.h): the bytes as the plug-ins' parameter file
    "LuaAppParameter.xml". A file that loads is written, read and written again, and both writings
    must be the same bytes. */
namespace ZFuzz
{
std::string ZrunLuaAppParameterTarget(const std::uint8_t* data, std::size_t size);

/** Parameter files written by the program's own writer. */
void ZwriteLuaAppParameterSeeds(const juce::File& folder);
} // namespace ZFuzz
