#pragma once

#include "dspdata/ZZanvorFirmware.h"

#include <array>

/** The firmware of a Tolven-family device: a single firmware file, a firmware package split into
    its parts, or a file sent unchanged.

    A Tolven firmware file is a zip archive whose first entry, unpacked, is the image proper:

        offset 0  u32 big-endian  standard CRC-32 of every byte from offset 4 to the end
        offset 4  u32 big-endian  L; the unpacked image is exactly L + 8 bytes
        offset 8  byte, byte      model id, high and low
        offset 10                 firmware body

    A package is a zip archive of entries named prefix + version + extension: the CPU entry (".zip",
    itself a Tolven firmware file) goes to the image, the main-board entry (".xfw") to part 1, the
    board's extra entry to part 3 (see app/ZFirmwareNames.h for the prefixes of each board).
    Entry names are only compared, never used as paths; every unpacking is bounded.

    Thread use as for ZZanvorFirmware. */
class ZTolvenFirmware : public ZZanvorFirmware
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZTolvenFirmware>;

    /** What the image serves, as the physical device sets it. */
    enum UpgradeKind
    {
        frontPanelUpgrade = 0, // a front-panel file, in the front-panel part
        cpuUpgrade = 1,        // a single CPU firmware file
        packageUpgrade = 2,    // a firmware package
        ioCardUpgrade = 3,     // an IO-card file, in the front-panel part
        allIOCardsUpgrade = 7  // a file for every IO card, in the image
    };

    ZTolvenFirmware();

    /** Reads the firmware zip file into the image and unpacks its first entry beside it. False with
        message 450 and the path for an empty path, a folder or nothing; "Invalid CRC32 checksum" or
        "Detected invalid Tolven DSP fimware file!" for a wrong check word or length; message 211
        for a file beyond the size bound; without a text when the file cannot be read or is no
        archive with a first entry of more than 8 bytes. */
    bool ZloadFirmwareFile(int kind, const juce::File& file, juce::String& errorText) override;

    /** True when the model id bytes match the expected model, where the models of one device line
        stand for each other (0x3022 and 0x6024; 0x5020 and 0x5021; 0x6120 to 0x6124). Otherwise
        message 213, the expected model in hexadecimal, "->" and the two bytes as "%2x%2x". The
        type is not used. */
    bool ZcheckFirmwareType(std::uint16_t expectedModel, std::uint8_t unusedType, juce::String& errorText) const override;

    /** True when the package holds the parts the board needs (CPU entry; main-board entry when the
        board has one; the extra entry when it is required) and records their versions, taken from
        the entry names in archive order. Errors: message 450 and the path (no file), 453 and the
        board as "0x%04x" (board not known), 451, 452, 475 (part missing), 211 (package beyond the
        size bound). */
    bool ZcheckFirmwarePackage(int boardId, const juce::File& package, juce::String& errorText);

    /** Fills the image and the parts from a package that passed ZcheckFirmwarePackage for the
        board. Boards 0x7100 to 0x7105 take the unpacked CPU image unchecked, with the board as
        model id; the others need the checks of a firmware file, and 0x7106 sends the unpacked
        image where the others send the CPU entry as it is. An optional extra part that is missing
        leaves part 3 empty. */
    bool ZextractFirmwarePackage(int boardId, int kind, int upgradeKind, const juce::File& package);

    /** Reads the file unchanged into the image and keeps the upgrade kind. Message 450 and the path
        for an empty path, a folder or nothing; "Cannot read fimware file!" when it reads short;
        message 211 beyond the size bound; without a text when it cannot be opened. */
    bool ZloadRawFirmwareFile(const juce::File& file, int upgradeKind, juce::String& errorText);

    /** Keeps the upgrade kind and reads the file unchanged into the front-panel part; true when
        every byte was read. */
    bool ZloadRawPartFile(int upgradeKind, const juce::File& file);

    /** True from the device firmware version on that takes network upgrades of device components. */
    static bool ZisFirmwareVersionSupported(const juce::String& version);

    /** True when the board's main-board firmware is recent enough for a package upgrade; false for
        boards without such a threshold. */
    static bool ZisMainBoardVersionSupported(int boardId, const juce::String& mainBoardVersion);

    std::uint8_t ZgetModelIDHigh() const noexcept { return modelIdHigh; }
    std::uint8_t ZgetModelIDLow() const noexcept { return modelIdLow; }
    const juce::MemoryBlock& ZgetUnpackedImage() const noexcept { return unpackedImage; }
    int ZgetUpgradeKind() const noexcept { return upgradeKind; }
    void ZsetUpgradeKind(int kind) noexcept { upgradeKind = kind; }

    const juce::String& ZgetCPUVersion() const noexcept { return cpuVersion; }
    const juce::String& ZgetMainBoardVersion() const noexcept { return mainBoardVersion; }
    const juce::String& ZgetExtraPartVersion() const noexcept { return extraPartVersion; }

    const juce::MemoryBlock& ZgetMainBoardPart() const noexcept { return mainBoardPart; }
    const juce::MemoryBlock& ZgetFrontPanelPart() const noexcept { return frontPanelPart; }
    const juce::MemoryBlock& ZgetExtraPart() const noexcept { return extraPart; }

private:
    enum class ImageCheck
    {
        passed,
        tooShort,
        badChecksum,
        badLength
    };

    /** Unpacks the first entry of the archive into the unpacked image and checks its check word
        and length field. */
    ImageCheck zunpackImage(const void* archive, size_t size, bool checkContent);

    std::uint8_t modelIdHigh = 0, modelIdLow = 0;
    juce::MemoryBlock unpackedImage;
    int upgradeKind = cpuUpgrade;
    juce::String cpuVersion, mainBoardVersion, extraPartVersion;
    std::array<bool, 3> packagePartsFound {}; // CPU, main board, extra: found by the last package check
    juce::MemoryBlock mainBoardPart, frontPanelPart, extraPart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTolvenFirmware)
};
