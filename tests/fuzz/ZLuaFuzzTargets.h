#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the Lua script block (see ZFuzzTargets.h): "luascript". An input is the text
    of a block's script, which comes from a project file; it runs in a block with one input and one
    output of each kind, in a fresh shared Lua state with small bounds. A run that leaves the Lua
    stack used, holds more memory than the cap allows, or leaves the state unable to run a plain
    script is a finding; so is any crash or hang. */
namespace ZFuzz
{
std::string ZrunLuaScriptTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the library's template, scripts of every failure kind and hostile scripts. */
void ZwriteLuaScriptSeeds(const juce::File& folder);

/** "luadriverscript": an input is the script of a Lua driver (a driver file brings it), started
    through the driver manager with small bounds and typed parameter values; then every callback
    gets the input's bytes once, the driver stops, and every callback comes once more. A log past
    its limit, a reply flag left set, a driver that does not start or stop are findings; so is any
    crash or hang. */
std::string ZrunLuaDriverScriptTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: drivers that use every callback and script function, and hostile ones. */
void ZwriteLuaDriverScriptSeeds(const juce::File& folder);
} // namespace ZFuzz
