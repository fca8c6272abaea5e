#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz targets of the cached update lists (see ZFuzzTargets.h): "firmwarelist" reads the input
    as "FirmwareVersion.xml" and "templatelist" as "DSPTemplateList.xml" of an application folder in
    the scratch folder, then walks every lookup of the loaded list. */
namespace ZFuzz
{
std::string ZrunFirmwareListTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch);
std::string ZrunTemplateListTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch);

/** Seeds of the two targets (the lists of the test fixtures); nothing for other target names. */
void ZwriteUpdateListSeeds(const std::string& target, const juce::File& folder);
} // namespace ZFuzz
