#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the update server's software version file (see ZFuzzTargets.h):
    "versionfile". The input is a downloaded version file. A read that succeeds without the file's
    end marker in the input, a note longer than the input, or two reads of one input that differ
    are findings; the version comparison runs on whatever version text came. */
namespace ZFuzz
{
std::string ZrunVersionFileTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the fixture of the tests, and version files with several notes, no attributes and
    texts that need escaping. */
void ZwriteVersionFileSeeds(const juce::File& folder);
} // namespace ZFuzz
