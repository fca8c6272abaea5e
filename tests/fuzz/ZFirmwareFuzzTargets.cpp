#include "ZFirmwareFuzzTargets.h"

#include "app/ZUtility.h"
#include "app/ZZipUtilities.h"
#include "dspdata/ZTolvenFirmware.h"
#include "dspdata/ZTolvenRecoveryFirmware.h"

#include <array>
#include <cstdio>
#include <vector>

namespace ZFuzz
{
namespace
{
constexpr std::array<int, 11> boards { 0x5020, 0x5021, 0x6120, 0x6121, 0x6122, 0x6123,
                                       0x6124, 0x7100, 0x7105, 0x7106, 0x5022 };

juce::File writeInput(const juce::File& scratch, const char* name, const void* data, std::size_t size)
{
    const auto file = scratch.getChildFile(name);
    file.replaceWithData(data, size);
    return file;
}

std::uint32_t bigEndian32(const std::uint8_t* at)
{
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) | (std::uint32_t(at[2]) << 8) | at[3];
}

std::vector<std::uint8_t> tolvenImage(int model, std::size_t bodySize)
{
    std::vector<std::uint8_t> image(10 + bodySize);
    const auto length = (std::uint32_t) (image.size() - 8);
    for (int i = 0; i < 4; ++i)
        image[(size_t) (4 + i)] = (std::uint8_t) (length >> (24 - 8 * i));
    image[8] = (std::uint8_t) (model >> 8);
    image[9] = (std::uint8_t) model;
    for (std::size_t i = 10; i < image.size(); ++i)
        image[i] = (std::uint8_t) (i * 7);
    ZUtility::ZputLeadingCRC32(image.data(), image.size());
    return image;
}

juce::MemoryBlock zipOf(const std::vector<std::pair<juce::String, juce::MemoryBlock>>& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [name, content] : entries)
        builder.addEntry(new juce::MemoryInputStream(content, true), 6, name, juce::Time());
    juce::MemoryBlock archive;
    {
        juce::MemoryOutputStream out(archive, false);
        builder.writeToStream(out, nullptr);
    }
    return archive;
}

juce::MemoryBlock blockOf(const std::vector<std::uint8_t>& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

void writeSeed(const juce::File& folder, const juce::String& name, std::uint8_t selector, const void* data, std::size_t size)
{
    juce::MemoryBlock seed(&selector, 1);
    seed.append(data, size);
    folder.getChildFile(name).replaceWithData(seed.getData(), seed.getSize());
}
} // namespace

std::string ZrunFirmwareTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch)
{
    const auto file = writeInput(scratch, "firmware.bin", data, size);
    juce::String error;

    ZZanvorFirmware generic;
    if (generic.ZloadFirmwareFile(1, file, error))
    {
        generic.ZcheckFirmwareType(0x6121, 4, error);
        generic.ZreplaceTrailerID(0x123);
        generic.ZcheckFirmwareType(0x123, 4, error);
    }

    ZTolvenFirmware tolven;
    if (tolven.ZloadFirmwareFile(4, file, error))
    {
        const auto& image = tolven.ZgetUnpackedImage();
        const auto* bytes = static_cast<const std::uint8_t*>(image.getData());
        if (image.getSize() <= 8 || ! ZUtility::ZhasLeadingCRC32(bytes, image.getSize())
            || bigEndian32(bytes + 4) + (juce::uint64) 8 != image.getSize())
            return "a firmware file passed without a whole, checked image";
        tolven.ZcheckFirmwareType(0x6122, 0, error);
    }

    ZTolvenFirmware raw;
    if (raw.ZloadRawFirmwareFile(file, 1, error) && raw.ZgetImage().getSize() != size)
        return "a raw firmware file was not taken whole";
    raw.ZloadRawPartFile(0, file);
    return {};
}

std::string ZrunPackageTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch)
{
    if (size == 0)
        return {};
    const int board = boards[data[0] % boards.size()];
    const auto file = writeInput(scratch, "package.zip", data + 1, size - 1);

    ZTolvenFirmware firmware;
    juce::String error;
    if (firmware.ZcheckFirmwarePackage(board, file, error) && firmware.ZextractFirmwarePackage(board, 4, 2, file)
        && firmware.ZgetImage().isEmpty())
        return "a package split without a CPU image";
    return {};
}

std::string ZrunRecoveryTarget(const std::uint8_t* data, std::size_t size, const juce::File& scratch)
{
    if (size == 0)
        return {};
    const auto selector = data[0] % 4;
    const auto* body = data + 1;
    const auto bodySize = size - 1;
    const auto file = scratch.getChildFile("recovery.bin");

    if (selector == 2)
    {
        // The four-part layout needs 32 MiB of part 2 behind part 1: the input is the file without
        // it, and it is put back as a hole of zeros.
        if (bodySize < 10)
            return {};
        const std::size_t part1End = 10 + (std::size_t) bigEndian32(body + 6);
        if (part1End > bodySize)
            return {};
        std::FILE* out = std::fopen(file.getFullPathName().toRawUTF8(), "wb");
        if (out == nullptr)
            return {};
        std::fwrite(body, 1, part1End, out);
        std::fseek(out, (long) ZTolvenRecoveryFirmware::part2Size, SEEK_CUR);
        std::fwrite(body + part1End, 1, bodySize - part1End, out);
        if (bodySize == part1End)
        {
            std::fseek(out, -1, SEEK_CUR);
            std::fputc(0, out);
        }
        std::fclose(out);
    }
    else
        file.replaceWithData(body, bodySize);

    ZTolvenRecoveryFirmware firmware(selector == 3 ? 2 : ZTolvenRecoveryFirmware::partedBoardKind);
    if (! firmware.ZloadRecoveryFile(selector == 0 ? 5 : 4, file))
        return {};

    const auto n3 = firmware.ZgetPart(3).getSize(), n4 = firmware.ZgetPart(4).getSize();
    if (firmware.ZprepareTolvenNetworkRecoveryBuffer())
    {
        juce::MemoryBlock entry;
        const auto& image = firmware.ZgetImage();
        if (! ZunzipEntry(image.getSize(), image.getData(), "recovery.xfw", entry)
            || entry.getSize() != n3 + n4 + 16 || ! ZUtility::ZhasLeadingCRC32(entry.getData(), entry.getSize()))
            return "a recovery image does not hold its checked buffer";
    }
    firmware.ZreplaceMertoFirmwareInfo(0x6121);
    firmware.ZprepareTarskNetworkRecoveryBuffer();
    return {};
}

void ZwriteFirmwareSeeds(const std::string& target, const juce::File& folder)
{
    if (target == "firmware")
    {
        const auto image = tolvenImage(0x6122, 200);
        const auto archive = zipOf({ { "firmware.bin", blockOf(image) } });
        folder.getChildFile("tolven.zip").replaceWithData(archive.getData(), archive.getSize());
        folder.getChildFile("generic.bin").replaceWithText("firmware body 612104");
    }
    if (target == "package")
    {
        const auto inner = zipOf({ { "image.bin", blockOf(tolvenImage(0x6121, 100)) } });
        const auto package = zipOf({ { "kep_v2.5.1.zip", inner },
                                     { "kep_bt_mainboard_v1.2.3.xfw", juce::MemoryBlock("main board", 10) },
                                     { "bm83_v0.9.7.bin", juce::MemoryBlock("module", 6) } });
        writeSeed(folder, "package_6121.zip", 3, package.getData(), package.getSize());
    }
    if (target == "recovery")
    {
        const std::uint8_t whole[] = { 0, 0, 0, 0, 0xa5, 0x5a, 'b', 'o', 'd', 'y' };
        writeSeed(folder, "whole_body.bin", 0, whole, sizeof(whole));
        // Header, N1 = 2, part 1, (part 2 left out), N3 = 3, part 3, N4 = 1, part 4.
        const std::uint8_t parted[] = { 0, 0, 0, 0, 0xa5, 0x5a, 0, 0, 0, 2, 'p', '1',
                                        0, 0, 0, 3, 'p', '3', '3', 0, 0, 0, 1, '4' };
        writeSeed(folder, "four_parts.bin", 2, parted, sizeof(parted));
        const std::uint8_t huge[] = { 0, 0, 0, 0, 0xa5, 0x5a, 0xff, 0xff, 0xff, 0xf0, 'x' };
        writeSeed(folder, "huge_n1.bin", 1, huge, sizeof(huge));
    }
}
} // namespace ZFuzz
