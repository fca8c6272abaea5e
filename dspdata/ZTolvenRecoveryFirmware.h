#pragma once

#include "dspdata/ZZanvorFirmware.h"

#include <array>

/** A recovery file split into its parts, and the images that recover a device over the network.

    The file starts with a 6-byte header: 4 unused bytes and two header bytes that are kept. For
    recovery kind 4 on board kind 3 the body is (numbers big-endian):

        u32 N1, N1 bytes of part 1, 32 MiB of part 2, u32 N3, N3 bytes of part 3, u32 N4, N4 bytes of part 4

    Parts 1 and 2 and the field N3 must be there; parts 3 and 4 are taken only when they are there
    whole. For any other kind part 1 is the whole body. Sizes from the file are summed in 64 bits,
    so no length near 2^32 wraps past a check, and the file is bounded by maximumFileSize.

    The images are built in memory; no file is written. Thread use as for ZZanvorFirmware. */
class ZTolvenRecoveryFirmware : public ZZanvorFirmware
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZTolvenRecoveryFirmware>;

    /** The recovery kind and board kind of the four-part layout. */
    static constexpr int partedRecoveryKind = 4;
    static constexpr int partedBoardKind = 3;
    static constexpr juce::int64 part2Size = 0x2000000;

    explicit ZTolvenRecoveryFirmware(int boardKind);

    /** Reads the recovery file into the parts (all emptied first). False for an empty path, a
        folder, nothing, a file of fewer than 6 bytes or beyond the size bound, and for a four-part
        file whose parts 1 and 2 and field N3 are not all there. */
    bool ZloadRecoveryFile(int kind, const juce::File& file);

    /** The image becomes a zip archive with the one entry "recovery.xfw" holding: the check word,
        u32 N3 + N4 + 8, u32 N3, part 3, u32 N4, part 4 (a Tolven firmware image). False, with a
        log line, when part 3 or part 4 is empty. */
    bool ZprepareTolvenNetworkRecoveryBuffer();

    /** The image becomes part 1, which is released. False, with a log line, when part 1 is empty. */
    bool ZprepareTarskNetworkRecoveryBuffer();

    /** Writes the boot id, low byte first, at offset 0x42000 of part 1. False, with a log line, when
        part 1 does not reach that far. */
    bool ZreplaceMertoFirmwareInfo(std::uint16_t bootId);

    /** Part 1 to 4; an empty block for any other number. */
    const juce::MemoryBlock& ZgetPart(int part) const noexcept;
    int ZgetBoardKind() const noexcept { return boardKind; }
    std::uint8_t ZgetHeaderByte1() const noexcept { return headerByte1; }
    std::uint8_t ZgetHeaderByte2() const noexcept { return headerByte2; }

private:
    int boardKind;
    std::array<juce::MemoryBlock, 4> parts;
    std::uint8_t headerByte1 = 0, headerByte2 = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTolvenRecoveryFirmware)
};
