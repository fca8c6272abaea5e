#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz targets of the firmware readers (see ZFuzzTargets.h): "firmware" (generic and Tolven
    firmware files, raw files), "package" (package check and split; the first byte picks the board)
    and "recovery" (recovery files; the first byte picks the layout). Each writes its input into the
    scratch folder and reads it back as a user's file. */
namespace ZFuzz
{
std::string ZrunFirmwareTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch);
std::string ZrunPackageTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch);
std::string ZrunRecoveryTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch);

/** Seeds of the three targets; nothing for other target names. */
void ZwriteFirmwareSeeds(const std::string& target, const juce::File& folder);
} // namespace ZFuzz
