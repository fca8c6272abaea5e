#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/** The fuzz targets: one per reader of bytes from outside the program. The same functions serve the
    libFuzzer binary (tests/fuzz/ZFuzzMain.cpp, built by `scripts/build.sh fuzz`) and the normal test
    suite, which replays the kept inputs of tests/fuzz/regressions/<target>/ and the seeds.

    Each run of a target must end without a memory error, undefined behaviour or hang. Targets of
    formats the program also writes check the round trip: an input that loads is saved, loaded and
    saved again, and the two saved forms must be the same bytes. */
namespace ZFuzz
{
/** The target names, in the order the fuzz script runs them. */
const std::vector<std::string>& ZtargetNames();

/** Runs one input through the target. Empty when it behaved; otherwise what broke. */
std::string ZrunTarget(const std::string& target, const std::uint8_t* data, std::size_t size);

/** Writes the target's seed inputs, made by the program's own writers, into the folder. */
void ZwriteSeeds(const std::string& target, const juce::File& folder);

/** What the targets need around them: a scratch folder and the object model's test classes with
    their definitions. One lives as long as targets run (the fuzz binary keeps one for the whole
    process; a replay test makes one for itself). The application data folder must already point
    at a scratch folder. */
class ZEnvironment
{
public:
    ZEnvironment();
    ~ZEnvironment();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
} // namespace ZFuzz
