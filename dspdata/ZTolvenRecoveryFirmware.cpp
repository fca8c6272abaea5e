#include "dspdata/ZTolvenRecoveryFirmware.h"

#include "app/ZLog.h"
#include "app/ZUtility.h"
#include "app/ZZipUtilities.h"
#include "dspdata/detail/ZImageBytes.h"

#include <cstring>

namespace
{
constexpr juce::int64 recoveryHeaderLength = 6;
constexpr juce::int64 lengthField = 4;
constexpr juce::int64 bootIdOffset = 0x42000;

/** Reads parts and length fields one after another, each only when all of its bytes are there. */
class RecoveryReader
{
public:
    explicit RecoveryReader(juce::FileInputStream& in) : in(in) {}

    bool readPart(juce::MemoryBlock& part, juce::int64 count)
    {
        juce::MemoryBlock content((size_t) count);
        if (count > 0 && in.read(content.getData(), (int) count) != (int) count)
            return false;
        part = std::move(content);
        return true;
    }

    bool readLength(juce::int64& value)
    {
        std::uint8_t field[lengthField];
        if (in.read(field, (int) lengthField) != (int) lengthField)
            return false;
        value = ZImageBytes::ZgetBigEndian32(field);
        return true;
    }

private:
    juce::FileInputStream& in;
};
} // namespace

ZTolvenRecoveryFirmware::ZTolvenRecoveryFirmware(int boardKind) : boardKind(boardKind)
{
    firmwareKind = tolvenFirmwareKind;
}

bool ZTolvenRecoveryFirmware::ZloadRecoveryFile(int kind, const juce::File& file)
{
    const auto refuse = [&](const char* what)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZTolvenRecoveryFirmware::ZloadRecoveryFile: ") + what + zgetFileName(file));
        for (auto& part : parts)
            part.reset();
        return false;
    };

    for (auto& part : parts)
        part.reset();
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return refuse("No recovery file at ");

    juce::FileInputStream in(file);
    if (! in.openedOk())
        return refuse("Cannot open recovery file ");

    const juce::int64 size = in.getTotalLength();
    if (size < recoveryHeaderLength)
        return refuse("Recovery file is too short: ");
    if (size > maximumFileSize)
        return refuse("Recovery file is larger than allowed: ");

    std::uint8_t header[recoveryHeaderLength];
    if (in.read(header, (int) recoveryHeaderLength) != (int) recoveryHeaderLength)
        return refuse("Cannot read recovery file ");
    headerByte1 = header[4];
    headerByte2 = header[5];

    RecoveryReader reader(in);
    if (kind != partedRecoveryKind || boardKind != partedBoardKind)
        return reader.readPart(parts[0], size - recoveryHeaderLength) || refuse("Cannot read recovery file ");

    // Every sum below is in 64 bits: N1 comes from the file and may be anything up to 2^32 - 1.
    juce::int64 n1 = 0;
    if (size < recoveryHeaderLength + lengthField || ! reader.readLength(n1))
        return refuse("Recovery file is too short: ");
    const juce::int64 partsEnd = recoveryHeaderLength + lengthField + n1 + part2Size + lengthField;
    if (size < partsEnd)
        return refuse("Recovery file is shorter than its parts: ");

    juce::int64 n3 = 0;
    if (! reader.readPart(parts[0], n1) || ! reader.readPart(parts[1], part2Size) || ! reader.readLength(n3))
        return refuse("Cannot read recovery file ");

    // Parts 3 and 4 are optional: each is taken only when the file holds all of it.
    const juce::int64 afterPart3 = partsEnd + n3 + lengthField;
    juce::int64 n4 = 0;
    if (size >= afterPart3 && reader.readPart(parts[2], n3) && reader.readLength(n4) && size - afterPart3 >= n4)
        if (! reader.readPart(parts[3], n4))
            parts[3].reset();
    return true;
}

bool ZTolvenRecoveryFirmware::ZprepareTolvenNetworkRecoveryBuffer()
{
    const auto n3 = parts[2].getSize(), n4 = parts[3].getSize();
    if (n3 == 0 || n4 == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenRecoveryFirmware::ZprepareTolvenNetworkRecoveryBuffer: Invalid data buffer");
        return false;
    }

    // Both parts come from one bounded file, so every size here fits 32 bits.
    const size_t total = n3 + n4 + 16;
    juce::MemoryBlock buffer(total);
    auto* bytes = static_cast<std::uint8_t*>(buffer.getData());
    ZImageBytes::ZputBigEndian32(bytes + 4, (std::uint32_t) (n3 + n4 + 8));
    ZImageBytes::ZputBigEndian32(bytes + 8, (std::uint32_t) n3);
    std::memcpy(bytes + 12, parts[2].getData(), n3);
    ZImageBytes::ZputBigEndian32(bytes + 12 + n3, (std::uint32_t) n4);
    std::memcpy(bytes + 16 + n3, parts[3].getData(), n4);
    ZUtility::ZputLeadingCRC32(bytes, total);

    juce::MemoryBlock archive;
    if (! ZUtility::ZzipDataAsEntry(bytes, total, "recovery.xfw", archive))
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenRecoveryFirmware::ZprepareTolvenNetworkRecoveryBuffer: Cannot build the recovery archive");
        return false;
    }
    image = std::move(archive);
    return true;
}

bool ZTolvenRecoveryFirmware::ZprepareTarskNetworkRecoveryBuffer()
{
    if (parts[0].isEmpty())
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenRecoveryFirmware::ZprepareTarskNetworkRecoveryBuffer: Invalid data buffer");
        return false;
    }
    image = std::move(parts[0]);
    parts[0].reset();
    return true;
}

bool ZTolvenRecoveryFirmware::ZreplaceMertoFirmwareInfo(std::uint16_t bootId)
{
    auto& part = parts[0];
    if ((juce::int64) part.getSize() < bootIdOffset + 2)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenRecoveryFirmware::ZreplaceMertoFirmwareInfo: Invalid data buffer : BootID segment not exists");
        return false;
    }
    part[(size_t) bootIdOffset] = (char) (bootId & 0xFF);
    part[(size_t) bootIdOffset + 1] = (char) (bootId >> 8);
    return true;
}

const juce::MemoryBlock& ZTolvenRecoveryFirmware::ZgetPart(int part) const noexcept
{
    static const juce::MemoryBlock none;
    return part >= 1 && part <= (int) parts.size() ? parts[(size_t) part - 1] : none;
}
