#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The 16-bit model id of a firmware file: the big-endian value at offset 4 when the first four
    bytes, big-endian, equal the standard CRC-32 of all following bytes; otherwise 0. An empty path,
    a folder, nothing, an unreadable file or a file shorter than 6 bytes gives 0. Any thread. */
std::uint16_t ZreadFirmwareFileModelID(const juce::String& path);
