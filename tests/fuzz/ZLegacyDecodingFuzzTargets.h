#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz target of the legacy processor message decoder (see ZFuzzTargets.h): "legacyzp". An
    input is a count of key fields (0 to 6), a kind byte for each (a binary field also a length
    byte), then the message. The message is handed over in a buffer of exactly its size, so a read
    past it is a finding; so is an answer that does not follow the first byte, more reports than
    the message has report codes, or a change of the identity's key field count. */
namespace ZFuzz
{
std::string ZrunLegacyDecodingTarget(const std::uint8_t* data, std::size_t size);

/** Seeds: the documented example messages over identities of 0, 2, 4 and 6 key fields. */
void ZwriteLegacyDecodingSeeds(const juce::File& folder);
} // namespace ZFuzz
