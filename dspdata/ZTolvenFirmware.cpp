#include "dspdata/ZTolvenFirmware.h"

#include "app/ZFirmwareNames.h"
#include "app/ZLog.h"
#include "app/ZUtility.h"
#include "app/ZZipUtilities.h"
#include "dspdata/detail/ZImageBytes.h"
#include "text/ZTextLookup.h"

#include <array>

namespace
{
constexpr size_t headerLength = 8;

enum PackageEntry
{
    cpuEntry,
    mainBoardEntry,
    extraEntry
};

/** The entries a board's package holds: prefix and extension per part (an empty prefix: the board
    has no such part). Only the USB model's extra part may be missing. */
struct PackageLayout
{
    std::array<juce::String, ZNUM_FIRMWARE_PARTS> prefixes;
    std::array<juce::String, ZNUM_FIRMWARE_PARTS> extensions;
    bool extraOptional = false;

    bool isKnown() const { return prefixes[cpuEntry].isNotEmpty(); }
    bool has(int part) const { return prefixes[(size_t) part].isNotEmpty(); }
    juce::String entryName(int part, const juce::String& version) const
    {
        return prefixes[(size_t) part] + version + extensions[(size_t) part];
    }
};

PackageLayout packageLayout(int boardId)
{
    PackageLayout layout;
    for (int part = 0; part < ZNUM_FIRMWARE_PARTS; ++part)
        layout.prefixes[(size_t) part] = ZgetFirmwarePartPrefix(boardId, part);
    layout.extensions = { ZFirmwareNames::packageExtension, ZFirmwareNames::xfwExtension, ZgetFirmwarePartExtension(boardId) };
    layout.extraOptional = boardId == 0x6122;
    return layout;
}

/** Boards whose CPU image carries no check word: the board itself names the model. */
bool isUncheckedBoard(int boardId)
{
    return boardId >= 0x7100 && boardId <= 0x7105;
}

juce::String boardText(int boardId)
{
    return "0x" + juce::String::toHexString(boardId).paddedLeft('0', 4);
}

bool isNoFile(const juce::File& file)
{
    return file.getFullPathName().isEmpty() || ! file.existsAsFile();
}

/** The exact entry, unpacked into a fresh block (bounded like every unpacking). */
bool unpackEntry(const juce::MemoryBlock& archive, const juce::String& name, juce::MemoryBlock& entry)
{
    juce::MemoryBlock content;
    if (! ZunzipEntry(archive.getSize(), archive.getData(), name, content))
        return false;
    entry = std::move(content);
    return true;
}
} // namespace

ZTolvenFirmware::ZTolvenFirmware()
{
    firmwareKind = tolvenFirmwareKind;
}

ZTolvenFirmware::ImageCheck ZTolvenFirmware::zunpackImage(const void* archive, size_t size, bool checkContent)
{
    juce::MemoryBlock unpacked;
    if (! ZUtility::ZunzipFirstEntry(archive, size, unpacked) || unpacked.getSize() <= headerLength)
        return ImageCheck::tooShort;

    unpackedImage = std::move(unpacked);
    if (! checkContent)
        return ImageCheck::passed;

    const auto* bytes = static_cast<const std::uint8_t*>(unpackedImage.getData());
    if (! ZUtility::ZhasLeadingCRC32(bytes, unpackedImage.getSize()))
        return ImageCheck::badChecksum;
    if ((juce::uint64) ZImageBytes::ZgetBigEndian32(bytes + 4) + headerLength != (juce::uint64) unpackedImage.getSize())
        return ImageCheck::badLength;

    modelIdHigh = bytes[8];
    modelIdLow = bytes[9];
    return ImageCheck::passed;
}

bool ZTolvenFirmware::ZloadFirmwareFile(int kind, const juce::File& file, juce::String& errorText)
{
    constexpr const char* caller = "ZTolvenFirmware::ZloadFirmwareFile";
    juce::MemoryBlock content;
    switch (zreadWholeFile(file, content, caller))
    {
        case FileRead::read: break;
        case FileRead::noFile: errorText = ZgetMessageText(450) + file.getFullPathName(); return false;
        case FileRead::tooLarge: errorText = ZgetMessageText(211); return false;
        case FileRead::empty:
        case FileRead::cannotOpen:
        case FileRead::readShort: return false;
    }
    image = std::move(content);

    switch (zunpackImage(image.getData(), image.getSize(), true))
    {
        case ImageCheck::passed: break;
        case ImageCheck::tooShort:
            ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": No firmware image in " + zgetFileName(file));
            return false;
        case ImageCheck::badChecksum:
            errorText = "Invalid CRC32 checksum";
            ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": " + errorText);
            return false;
        case ImageCheck::badLength:
            errorText = "Detected invalid Tolven DSP fimware file!";
            ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": " + errorText);
            return false;
    }

    firmwareKind = kind;
    return true;
}

bool ZTolvenFirmware::ZcheckFirmwareType(std::uint16_t expectedModel, std::uint8_t, juce::String& errorText) const
{
    const int h = modelIdHigh, l = modelIdLow;
    bool accepted = false;
    switch (expectedModel)
    {
        case 0x3022:
        case 0x6024: accepted = (h == 0x30 && l == 0x22) || (h == 0x60 && l == 0x24); break;
        case 0x5020:
        case 0x5021: accepted = h == 0x50 && (l == 0x20 || l == 0x21); break;
        case 0x6120:
        case 0x6121:
        case 0x6122:
        case 0x6123:
        case 0x6124: accepted = h == 0x61 && l >= 0x20 && l <= 0x24; break;
        default: accepted = h * 256 + l == expectedModel; break;
    }
    if (accepted)
        return true;

    errorText = ZgetMessageText(213) + juce::String::toHexString((int) expectedModel) + "->"
                + juce::String::toHexString(h).paddedLeft(' ', 2) + juce::String::toHexString(l).paddedLeft(' ', 2);
    ZwriteLogString(ZLOG_ERROR, "ZTolvenFirmware::ZcheckFirmwareType: " + errorText);
    return false;
}

bool ZTolvenFirmware::ZcheckFirmwarePackage(int boardId, const juce::File& package, juce::String& errorText)
{
    const auto refuse = [&](const juce::String& text)
    {
        errorText = text;
        ZwriteLogString(ZLOG_ERROR, "ZTolvenFirmware::ZcheckFirmwarePackage: " + text);
        return false;
    };

    if (isNoFile(package))
        return refuse(ZgetMessageText(450) + package.getFullPathName());

    cpuVersion.clear();
    mainBoardVersion.clear();
    extraPartVersion.clear();
    packagePartsFound = {};

    const auto layout = packageLayout(boardId);
    if (! layout.isKnown())
        return refuse(ZgetMessageText(453) + boardText(boardId));
    if (package.getSize() > maximumFileSize)
        return refuse(ZgetMessageText(211));

    std::array<juce::String*, ZNUM_FIRMWARE_PARTS> versions { &cpuVersion, &mainBoardVersion, &extraPartVersion };
    for (const auto& name : ZUtility::ZlistZipEntryNames(package))
    {
        for (int part = 0; part < ZNUM_FIRMWARE_PARTS; ++part)
        {
            const auto& prefix = layout.prefixes[(size_t) part];
            if (packagePartsFound[(size_t) part] || prefix.isEmpty() || ! name.startsWith(prefix))
                continue;

            const auto rest = name.substring(prefix.length());
            const int extensionAt = rest.indexOf(layout.extensions[(size_t) part]);
            *versions[(size_t) part] = extensionAt >= 0 ? rest.substring(0, extensionAt) : rest;
            packagePartsFound[(size_t) part] = true;
            break;
        }
    }

    if (! packagePartsFound[cpuEntry])
        return refuse(ZgetMessageText(451));
    if (layout.has(mainBoardEntry) && ! packagePartsFound[mainBoardEntry])
        return refuse(ZgetMessageText(452));
    if (layout.has(extraEntry) && ! layout.extraOptional && ! packagePartsFound[extraEntry])
        return refuse(ZgetMessageText(475));
    return true;
}

bool ZTolvenFirmware::ZextractFirmwarePackage(int boardId, int kind, int newUpgradeKind, const juce::File& package)
{
    constexpr const char* caller = "ZTolvenFirmware::ZextractFirmwarePackage";
    const auto fail = [&](const juce::String& what)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": " + what);
        return false;
    };

    upgradeKind = newUpgradeKind;
    mainBoardPart.reset();
    extraPart.reset();
    const auto layout = packageLayout(boardId);
    if (! layout.isKnown())
        return fail("Unknown board " + boardText(boardId));

    juce::MemoryBlock archive;
    if (zreadWholeFile(package, archive, caller) != FileRead::read)
        return false;

    const auto cpuName = layout.entryName(cpuEntry, cpuVersion);
    juce::MemoryBlock cpuArchive;
    if (! unpackEntry(archive, cpuName, cpuArchive))
        return fail("No CPU firmware " + cpuName.quoted());

    const bool unchecked = isUncheckedBoard(boardId);
    if (zunpackImage(cpuArchive.getData(), cpuArchive.getSize(), ! unchecked) != ImageCheck::passed)
        return fail("Invalid CPU firmware " + cpuName.quoted());

    if (unchecked)
    {
        modelIdHigh = (std::uint8_t) (boardId >> 8);
        modelIdLow = (std::uint8_t) boardId;
        image = unpackedImage;
    }
    else if (boardId == 0x7106)
        image = unpackedImage;
    else
        image = std::move(cpuArchive);
    firmwareKind = kind;

    if (layout.has(mainBoardEntry))
    {
        const auto name = layout.entryName(mainBoardEntry, mainBoardVersion);
        if (! unpackEntry(archive, name, mainBoardPart))
            return fail("No main-board firmware " + name.quoted());
    }

    if (layout.has(extraEntry))
    {
        const auto name = layout.entryName(extraEntry, extraPartVersion);
        if (! packagePartsFound[extraEntry] && layout.extraOptional)
            return true;
        if (! unpackEntry(archive, name, extraPart))
            return fail("No extra firmware part " + name.quoted());
    }
    return true;
}

bool ZTolvenFirmware::ZloadRawFirmwareFile(const juce::File& file, int newUpgradeKind, juce::String& errorText)
{
    upgradeKind = newUpgradeKind;
    juce::MemoryBlock content;
    switch (zreadWholeFile(file, content, "ZTolvenFirmware::ZloadRawFirmwareFile"))
    {
        case FileRead::read: image = std::move(content); return true;
        case FileRead::noFile: errorText = ZgetMessageText(450) + file.getFullPathName(); return false;
        case FileRead::readShort: errorText = "Cannot read fimware file!"; return false;
        case FileRead::empty:
            ZwriteLogString(ZLOG_ERROR, "ZTolvenFirmware::ZloadRawFirmwareFile: invalid firmware size for file:" + zgetFileName(file));
            errorText = ZgetMessageText(211);
            return false;
        case FileRead::tooLarge: errorText = ZgetMessageText(211); return false;
        case FileRead::cannotOpen: return false;
    }
    return false;
}

bool ZTolvenFirmware::ZloadRawPartFile(int newUpgradeKind, const juce::File& file)
{
    upgradeKind = newUpgradeKind;
    juce::MemoryBlock content;
    const auto result = zreadWholeFile(file, content, "ZTolvenFirmware::ZloadRawPartFile");
    if (result == FileRead::empty)
        ZwriteLogString(ZLOG_ERROR, "ZTolvenFirmware::ZloadRawPartFile: invalid firmware size for file:" + zgetFileName(file));
    if (result != FileRead::read)
        return false;
    frontPanelPart = std::move(content);
    return true;
}

bool ZTolvenFirmware::ZisFirmwareVersionSupported(const juce::String& version)
{
    return ZUtility::ZisVersionAtLeast(ZFirmwareNames::tolvenDeviceVersionThreshold, version);
}

bool ZTolvenFirmware::ZisMainBoardVersionSupported(int boardId, const juce::String& mainBoardVersion)
{
    const juce::String threshold(ZgetFirmwarePackageVersionThreshold(boardId));
    return threshold.isNotEmpty() && ZUtility::ZisVersionAtLeast(threshold, mainBoardVersion);
}
