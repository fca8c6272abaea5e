#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The hex-text records of Quarvine image files ("*.img", used by USB recovery).

    An image text is a run of records followed by a 14-character trailer of seven hex pairs:
    record count (two pairs), record length in characters (two pairs), two model bytes and one
    unused pair. Each record is D = (record length - 2) / 2 hex pairs and two checksum characters.
    Every index is checked against the text's length, so a corrupt or hostile file cannot make
    these functions read or write outside the text. Stateless; any thread.
*/

/** The largest image text (and work image) in characters and bytes. */
inline constexpr int ZIMAGE_MAX_LENGTH = 2101262;

/** Reads the trailer. Valid only for a non-null text of 14 to ZIMAGE_MAX_LENGTH characters. */
bool ZreadImageTrailer(const char* text, int length, int& recordCount, int& recordLength, std::uint8_t& firstModelByte,
                       std::uint8_t& secondModelByte);

/** Rewrites the records in place with the two texts placed at image offsets 0x4000 and 0x4030
    and every record checksum recomputed (upper-case hex). False, with the text unchanged, when the
    record layout does not fit the text (odd or too small record length, records beyond the text). */
bool ZprepareUSBFirmwareRecords(char* text, int textLength, int recordCount, int recordLength,
                                const juce::String& firstText, const juce::String& secondText);
