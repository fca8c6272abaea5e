#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Shared helpers of the Tolven text protocol, checksums, digests and version texts.

    The segment functions build and split the "path:value" segments of a Tolven message buffer.
    Paths beginning with "/CTL" or "/D_B" carry byte or text values ended by a zero byte; every
    other path carries a plain value ended by ";" or a carriage return. All functions are reentrant
    and keep no state; any thread may call them.
*/
namespace ZUtility
{
/** The buffer size that ZaddNextValueSegmentToBuffer assumes: 1 MiB. */
inline constexpr int valueSegmentBufferSize = 0x100000;

/** Appends path, ":", value, a zero byte and a carriage return at position. The carriage return
    of a previous segment (the byte before position) becomes ";". False, with nothing changed,
    for a null buffer, negative sizes, or when the segment does not fit. */
bool ZaddNextStringSegmentToBuffer(char* buffer, int bufferSize, int& position, const char* path, int pathLength,
                                   const char* value, int valueLength);

/** The same for a plain value: path, ":", value and a carriage return (no zero byte). */
bool ZaddNextNumericSegmentToBuffer(char* buffer, int bufferSize, int& position, const char* path, int pathLength,
                                    const char* value, int valueLength);

/** A numeric segment with the value in decimal. The buffer must hold valueSegmentBufferSize bytes. */
bool ZaddNextValueSegmentToBuffer(char* buffer, int& position, const juce::String& path, int value);

/** Splits the segment that starts at position in buffer[0..end). On success the path pointer
    points at its "/" (length without the ":"), the value pointer at the value (null when the value
    is empty) and position moves past the segment's terminator. On failure every output is cleared
    and position is unchanged. */
bool ZgetNextSegmentFromBuffer(const char* buffer, int end, int& position, const char*& path, int& pathLength,
                               const char*& value, int& valueLength);

/** True when the first four bytes of the path are "/CTL" or "/D_B" (string-valued paths). */
bool ZisStringSegmentPath(const char* path, int pathLength) noexcept;

//==============================================================================
/** Builds the CRC-32 table. The table is built once, safely, on first use; calling this is
    harmless and kept for callers that prepare it explicitly. */
void ZinitCRC32Table() noexcept;

/** The CRC register (reflected polynomial 0xEDB88320, start 0xFFFFFFFF) after the bytes, WITHOUT
    the final inversion: the standard CRC-32 is ~ZcomputeCRC32(...). */
std::uint32_t ZcomputeCRC32(const void* bytes, size_t length) noexcept;

/** Firmware files lead with a check word: the first four bytes, big-endian, are the standard CRC-32
    of every byte after them. True when they are; false for fewer than four bytes. */
bool ZhasLeadingCRC32(const void* bytes, size_t length) noexcept;

/** Writes that check word into the first four bytes (at least four). */
void ZputLeadingCRC32(void* bytes, size_t length) noexcept;

/** The MD5 digest of the bytes as 32 lower-case hex digits. */
juce::String ZgetMD5HexText(const void* bytes, size_t length);

/** x101 (64-bit) and x31 (32-bit) text hashes of the MD5 hex text of the bytes; identical to
    juce::String::hashCode64 and hashCode of that text. */
juce::int64 ZgetDataHash64(const void* bytes, size_t length);
juce::int64 ZgetBlockHash64(const juce::MemoryBlock& block);
int ZgetDataHash32(const void* bytes, size_t length);
int ZgetBlockHash32(const juce::MemoryBlock& block);

//==============================================================================
/** True when the actual version text is at least the required one. Texts are split into three
    numbers at any of " .-_"; with only one separator the text after it counts as both second and
    third number ("4.13" reads as 4, 13, 13). An empty required text gives true; otherwise an empty
    actual text gives false. */
bool ZisVersionAtLeast(const juce::String& required, const juce::String& actual);

/** The same test on the first number only. */
bool ZisMajorVersionAtLeast(const juce::String& required, const juce::String& actual);

/** The bytes up to the first zero or 0xFF byte (all of them when there is neither), as UTF-8. */
juce::String ZtextFromBytes(int length, const void* bytes);
} // namespace ZUtility
