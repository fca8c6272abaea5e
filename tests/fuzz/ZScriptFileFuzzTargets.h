#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the script files a user loads into a control panel's script editor (see
    ZFuzzTargets.h): "scriptfile". The input is the file. A file that loads gives back exactly its
    bytes as the script, and the editor's stored form turns back into the same script (unless the
    script holds a backslash-r of its own, which the stored form cannot tell from a line end); a file that
    does not load leaves the script as it was, for the reason its bytes give (empty, larger than the
    bound, not UTF-8). */
namespace ZFuzz
{
std::string ZrunScriptFileTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch);

/** Seeds: scripts with Unix and Windows line ends and non-ASCII text. */
void ZwriteScriptFileSeeds(const juce::File& folder);
} // namespace ZFuzz
