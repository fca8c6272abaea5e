#include "dspdata/ZTolvenFirmware.h"
#include "dspdata/ZTolvenRecoveryFirmware.h"
#include "dspdata/ZZanvorNetworkConfig.h"

#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
juce::File script()
{
    return ZgetSourceTreeFolder().getChildFile("tests/dspdata/make-firmware-files.py");
}

/** The test files, written once per process by an independent python script. */
const juce::File& fixtures()
{
    static ZTempFolder folder;
    static const bool made = []
    {
        juce::uint32 exitCode = 0;
        const auto output = ZrunTool({ "/usr/bin/python3", script().getFullPathName(), folder.ZgetFolder().getFullPathName() }, exitCode);
        EXPECT_EQ(exitCode, 0u) << output;
        return exitCode == 0;
    }();
    EXPECT_TRUE(made);
    return folder.ZgetFolder();
}

juce::File fixture(const juce::String& name)
{
    return fixtures().getChildFile(name);
}

/** Bytes compared as strings: the framework's block comparison passes null to memcmp when empty. */
std::string bytes(const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string() : std::string(static_cast<const char*>(block.getData()), block.getSize());
}

std::string bytesOf(const juce::String& name)
{
    return ZreadFileBytes(fixture(name));
}

std::string imageOf(const ZZanvorFirmware& firmware)
{
    int size = 0;
    const auto* data = firmware.ZgetData(size);
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), (size_t) size) : std::string();
}

bool anyLineContains(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

const juce::String& message(int id)
{
    return ZgetMessageText(id);
}
} // namespace

//==============================================================================
TEST(ZZanvorFirmwareTest, loadsAWholeFileAndRefusesAnEmptyOne)
{
    ZLogCapture log;
    ZZanvorFirmware firmware;
    juce::String error;
    ASSERT_TRUE(firmware.ZloadFirmwareFile(7, fixture("generic_6121_04.bin"), error));
    EXPECT_EQ(firmware.ZgetFirmwareKind(), 7);
    EXPECT_EQ(imageOf(firmware), bytesOf("generic_6121_04.bin"));

    ZZanvorFirmware empty;
    EXPECT_FALSE(empty.ZloadFirmwareFile(7, fixture("generic_empty.bin"), error));
    EXPECT_EQ(error, message(211));
    EXPECT_EQ(empty.ZgetFirmwareKind(), 0);
    EXPECT_TRUE(anyLineContains(log, "ZZanvorFirmware::ZloadFirmwareFile: invalid firmware size for file:generic_empty.bin"));

    for (const auto& nothing : { juce::File(), fixtures(), fixture("missing.bin") })
    {
        error.clear();
        EXPECT_FALSE(empty.ZloadFirmwareFile(7, nothing, error)) << nothing.getFullPathName();
        EXPECT_EQ(error, "") << nothing.getFullPathName();
    }
}

TEST(ZZanvorFirmwareTest, trailerCheckNamesTheExpectedAndTheActualValue)
{
    const struct
    {
        const char* file;
        std::uint16_t id;
        std::uint8_t type;
        juce::String error; // empty: accepted
    } cases[] = {
        { "generic_6121_04.bin", 0x6121, 4, {} },
        { "generic_6121_04.bin", 0x6122, 4, message(213) + "6122->0x6121" },
        { "generic_6121_04.bin", 0x6121, 5, message(213) + "5->0x04" },
        { "generic_zero_in_id.bin", 0x61, 4, {} }, // the id text ends at its zero byte
        { "generic_zero_in_id.bin", 0x6121, 4, message(213) + "6121->0x61" },
        { "generic_short.bin", 0x6121, 4, message(211) },
    };
    for (const auto& c : cases)
    {
        ZZanvorFirmware firmware;
        juce::String error, loadError;
        ASSERT_TRUE(firmware.ZloadFirmwareFile(1, fixture(c.file), loadError)) << c.file;
        EXPECT_EQ(firmware.ZcheckFirmwareType(c.id, c.type, error), c.error.isEmpty()) << c.file << " " << c.id;
        EXPECT_EQ(error, c.error) << c.file << " " << c.id;
    }
}

TEST(ZZanvorFirmwareTest, replacedTrailerIdIsPaddedWithBlanks)
{
    ZZanvorFirmware firmware;
    juce::String error;
    ASSERT_TRUE(firmware.ZloadFirmwareFile(1, fixture("generic_6121_04.bin"), error));
    firmware.ZreplaceTrailerID(0x123);
    const auto image = imageOf(firmware);
    EXPECT_EQ(image.substr(image.size() - 6), " 12304");
    EXPECT_TRUE(firmware.ZcheckFirmwareType(0x123, 4, error)) << error;

    ZZanvorFirmware tooShort;
    ASSERT_TRUE(tooShort.ZloadFirmwareFile(1, fixture("generic_short.bin"), error));
    tooShort.ZreplaceTrailerID(0x123);
    EXPECT_EQ(imageOf(tooShort), bytesOf("generic_short.bin"));
}

//==============================================================================
TEST(ZTolvenFirmwareTest, firmwareFileIsCheckedByChecksumAndLength)
{
    const auto folder = fixtures().getFullPathName();
    const struct
    {
        juce::String file;
        bool loads;
        juce::String error;
    } cases[] = {
        { "tolven_valid.zip", true, {} },
        { "tolven_bad_crc.zip", false, "Invalid CRC32 checksum" },
        { "tolven_length_one_short.zip", false, "Detected invalid Tolven DSP fimware file!" },
        { "tolven_length_one_long.zip", false, "Detected invalid Tolven DSP fimware file!" },
        { "tolven_eight_bytes.zip", false, {} },
        { "tolven_not_a_zip.zip", false, {} },
        { "tolven_claims_gigabytes.zip", false, {} },
        { "missing.zip", false, message(450) + fixture("missing.zip").getFullPathName() },
        { "", false, message(450) + folder }, // the folder itself
    };
    for (const auto& c : cases)
    {
        ZTolvenFirmware firmware;
        juce::String error;
        EXPECT_EQ(firmware.ZloadFirmwareFile(9, fixture(c.file), error), c.loads) << c.file;
        EXPECT_EQ(error, c.error) << c.file;
        EXPECT_EQ(firmware.ZgetFirmwareKind(), c.loads ? 9 : 4) << c.file;
    }

    ZTolvenFirmware firmware;
    juce::String error;
    EXPECT_FALSE(firmware.ZloadFirmwareFile(4, juce::File(), error));
    EXPECT_EQ(error, message(450));

    ASSERT_TRUE(firmware.ZloadFirmwareFile(4, fixture("tolven_valid.zip"), error));
    EXPECT_EQ(imageOf(firmware), bytesOf("tolven_valid.zip")) << "the image is the archive as read";
    EXPECT_EQ(bytes(firmware.ZgetUnpackedImage()), bytesOf("tolven_valid.image"));
    EXPECT_EQ(firmware.ZgetModelIDHigh(), 0x61);
    EXPECT_EQ(firmware.ZgetModelIDLow(), 0x22);
    EXPECT_EQ(firmware.ZgetUpgradeKind(), ZTolvenFirmware::cpuUpgrade);
}

TEST(ZTolvenFirmwareTest, modelsOfOneDeviceLineStandForEachOther)
{
    const struct
    {
        int model, expected;
        const char* error; // after message 213; nullptr: accepted
    } cases[] = {
        { 0x3022, 0x6024, nullptr }, { 0x6024, 0x3022, nullptr }, { 0x3022, 0x3022, nullptr },
        { 0x5021, 0x5020, nullptr }, { 0x5020, 0x5021, nullptr }, { 0x6124, 0x6120, nullptr },
        { 0x6120, 0x6123, nullptr }, { 0x1234, 0x1234, nullptr },
        { 0x3022, 0x5020, "5020->3022" }, { 0x5020, 0x6024, "6024->5020" }, { 0x6121, 0x5021, "5021->6121" },
        { 0x6121, 0x1234, "1234->6121" }, { 0x1234, 0x6122, "6122->1234" }, { 0x0a05, 0x1234, "1234-> a 5" },
    };
    for (const auto& c : cases)
    {
        const auto file = "tolven_model_" + juce::String::toHexString(c.model).paddedLeft('0', 4) + ".zip";
        ZTolvenFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZloadFirmwareFile(4, fixture(file), error)) << file;
        EXPECT_EQ(firmware.ZcheckFirmwareType((std::uint16_t) c.expected, 0, error), c.error == nullptr) << file << " " << c.expected;
        EXPECT_EQ(error, c.error == nullptr ? juce::String() : message(213) + c.error) << file;
    }
}

TEST(ZTolvenFirmwareTest, packageOfEveryBoardSplitsIntoItsParts)
{
    const struct
    {
        int board;
        bool mainBoard, extra;
    } boards[] = {
        { 0x5020, true, false }, { 0x5021, true, false }, { 0x6120, true, false }, { 0x6121, true, true },
        { 0x6122, true, true },  { 0x6123, false, false }, { 0x6124, false, true }, { 0x7100, false, false },
        { 0x7101, false, false }, { 0x7102, false, false }, { 0x7103, false, false }, { 0x7104, false, false },
        { 0x7105, false, false }, { 0x7106, false, false },
    };
    for (const auto& b : boards)
    {
        const auto name = "package_" + juce::String::toHexString(b.board);
        ZTolvenFirmware firmware;
        juce::String error;
        ASSERT_TRUE(firmware.ZcheckFirmwarePackage(b.board, fixture(name + ".zip"), error)) << name << ": " << error;
        EXPECT_EQ(firmware.ZgetCPUVersion(), "2.5.1") << name;
        EXPECT_EQ(firmware.ZgetMainBoardVersion(), b.mainBoard ? "1.2.3" : "") << name;
        EXPECT_EQ(firmware.ZgetExtraPartVersion(), b.extra ? "0.9.7" : "") << name;

        ASSERT_TRUE(firmware.ZextractFirmwarePackage(b.board, 6, ZTolvenFirmware::packageUpgrade, fixture(name + ".zip"))) << name;
        const bool sendsUnpacked = b.board >= 0x7100;
        EXPECT_EQ(imageOf(firmware), bytesOf(name + (sendsUnpacked ? ".image" : ".cpu"))) << name;
        EXPECT_EQ(bytes(firmware.ZgetUnpackedImage()), bytesOf(name + ".image")) << name;
        EXPECT_EQ(bytes(firmware.ZgetMainBoardPart()), b.mainBoard ? bytesOf(name + ".part1") : std::string()) << name;
        EXPECT_EQ(bytes(firmware.ZgetExtraPart()), b.extra ? bytesOf(name + ".part3") : std::string()) << name;
        EXPECT_EQ(firmware.ZgetModelIDHigh() * 256 + firmware.ZgetModelIDLow(), b.board) << name;
        EXPECT_EQ(firmware.ZgetFirmwareKind(), 6);
        EXPECT_EQ(firmware.ZgetUpgradeKind(), ZTolvenFirmware::packageUpgrade);
    }
}

TEST(ZTolvenFirmwareTest, packageThatLacksAPartIsRefusedWithItsMessage)
{
    const struct
    {
        int board;
        juce::String file;
        juce::String checkError; // empty: the check passes
        bool extracts;
    } cases[] = {
        { 0x6122, "package_6122_without_lpc.zip", {}, true }, // the USB model's extra part is optional
        { 0x6121, "package_6121_without_bt.zip", message(475), false },
        { 0x6124, "package_6124_without_amp.zip", message(475), false },
        { 0x5020, "package_5020_without_main.zip", message(452), false },
        { 0x6120, "package_6120_without_cpu.zip", message(451), false },
        { 0x6122, "package_6121.zip", message(452), false }, // another model's main board
        { 0x5022, "package_5020.zip", message(453) + "0x5022", false },
        { 0x6121, "package_6121_reordered.zip", {}, true },  // archive order decides, not name order
        { 0x6120, "package_6120_bad_cpu.zip", {}, false },
        { 0x6120, "", message(450) + fixtures().getFullPathName(), false },
    };
    for (const auto& c : cases)
    {
        ZTolvenFirmware firmware;
        juce::String error;
        EXPECT_EQ(firmware.ZcheckFirmwarePackage(c.board, fixture(c.file), error), c.checkError.isEmpty()) << c.file;
        EXPECT_EQ(error, c.checkError) << c.file;
        if (c.checkError.isEmpty())
        {
            EXPECT_EQ(firmware.ZextractFirmwarePackage(c.board, 4, ZTolvenFirmware::packageUpgrade, fixture(c.file)), c.extracts) << c.file;
        }
        if (c.extracts)
        {
            EXPECT_EQ(firmware.ZgetCPUVersion(), "2.5.1") << c.file;
            EXPECT_EQ(firmware.ZgetMainBoardVersion(), "1.2.3") << c.file;
            EXPECT_EQ(firmware.ZgetExtraPart().isEmpty(), c.board == 0x6122) << c.file;
        }
    }
}

TEST(ZTolvenFirmwareTest, versionThresholds)
{
    for (const auto& [version, supported] : { std::pair { "4.1.0", true }, { "4.2", true }, { "4.0.9", false }, { "", false } })
        EXPECT_EQ(ZTolvenFirmware::ZisFirmwareVersionSupported(version), supported) << version;

    const struct
    {
        int board;
        const char* version;
        bool supported;
    } cases[] = { { 0x5020, "6.0.0", true }, { 0x5020, "5.9.9", false }, { 0x5021, "4.1.1", true },
                  { 0x5021, "4.0.3", false }, { 0x6121, "9.9.9", false } };
    for (const auto& c : cases)
        EXPECT_EQ(ZTolvenFirmware::ZisMainBoardVersionSupported(c.board, c.version), c.supported) << c.board << " " << c.version;
}

TEST(ZTolvenFirmwareTest, rawFilesAreTakenUnchanged)
{
    ZTolvenFirmware firmware;
    juce::String error;
    ASSERT_TRUE(firmware.ZloadRawFirmwareFile(fixture("package_6121.part1"), ZTolvenFirmware::allIOCardsUpgrade, error));
    EXPECT_EQ(imageOf(firmware), bytesOf("package_6121.part1"));
    EXPECT_EQ(firmware.ZgetUpgradeKind(), ZTolvenFirmware::allIOCardsUpgrade);

    EXPECT_FALSE(firmware.ZloadRawFirmwareFile(fixtures(), 1, error));
    EXPECT_EQ(error, message(450) + fixtures().getFullPathName());
    EXPECT_FALSE(firmware.ZloadRawFirmwareFile(fixture("generic_empty.bin"), 1, error));
    EXPECT_EQ(error, message(211));

    ASSERT_TRUE(firmware.ZloadRawPartFile(ZTolvenFirmware::ioCardUpgrade, fixture("package_6121.part3")));
    EXPECT_EQ(bytes(firmware.ZgetFrontPanelPart()), bytesOf("package_6121.part3"));
    EXPECT_EQ(firmware.ZgetUpgradeKind(), ZTolvenFirmware::ioCardUpgrade);
    EXPECT_FALSE(firmware.ZloadRawPartFile(0, juce::File()));
    EXPECT_FALSE(firmware.ZloadRawPartFile(0, fixtures()));
}

TEST(ZTolvenFirmwareTest, anEntryThatInflatesPastTheBoundIsRefused)
{
    ZTempFolder folder;
    juce::uint32 exitCode = 0;
    const auto output = ZrunTool({ "/usr/bin/python3", script().getFullPathName(), folder.ZgetFolder().getFullPathName(), "bomb" }, exitCode);
    ASSERT_EQ(exitCode, 0u) << output;

    ZLogCapture log;
    ZTolvenFirmware firmware;
    juce::String error;
    EXPECT_FALSE(firmware.ZloadFirmwareFile(4, folder.ZgetChildFile("bomb.zip"), error));
    EXPECT_TRUE(firmware.ZgetUnpackedImage().isEmpty());
    EXPECT_TRUE(anyLineContains(log, "larger than allowed"));
}

//==============================================================================
TEST(ZTolvenRecoveryFirmwareTest, fourPartFileCutAtEachField)
{
    const struct
    {
        const char* cut;
        bool loads, part3, part4;
    } cases[] = {
        { "five_bytes", false, false, false }, { "in_n1", false, false, false },   { "in_part1", false, false, false },
        { "in_part2", false, false, false },   { "in_n3", false, false, false },   { "huge_n1", false, false, false },
        { "after_n3", true, false, false },    { "in_part3", true, false, false }, { "in_n4", true, false, false },
        { "huge_n3", true, false, false },     { "after_n4", true, true, false },  { "in_part4", true, true, false },
        { "huge_n4", true, true, false },      { "full", true, true, true },       { "trailing", true, true, true },
    };
    const auto part2Digest = fixture("recovery.part2.md5").loadFileAsString();
    for (const auto& c : cases)
    {
        const auto file = fixture(juce::String("recovery_k4_") + c.cut + ".bin");
        ZTolvenRecoveryFirmware firmware(ZTolvenRecoveryFirmware::partedBoardKind);
        ASSERT_EQ(firmware.ZloadRecoveryFile(ZTolvenRecoveryFirmware::partedRecoveryKind, file), c.loads) << c.cut;
        if (c.loads)
        {
            EXPECT_EQ(bytes(firmware.ZgetPart(1)), bytesOf("recovery.part1")) << c.cut;
            // Part 2 is 32 MiB: its digest once, its size everywhere.
            const auto& part2 = firmware.ZgetPart(2);
            EXPECT_EQ(part2.getSize(), (size_t) ZTolvenRecoveryFirmware::part2Size) << c.cut;
            if (juce::String(c.cut) == "full")
            {
                EXPECT_EQ(ZUtility::ZgetMD5HexText(part2.getData(), part2.getSize()), part2Digest);
            }
            EXPECT_EQ(firmware.ZgetHeaderByte1(), 0xa5);
            EXPECT_EQ(firmware.ZgetHeaderByte2(), 0x5a);
        }
        EXPECT_EQ(bytes(firmware.ZgetPart(3)), c.part3 ? bytesOf("recovery.part3") : std::string()) << c.cut;
        EXPECT_EQ(bytes(firmware.ZgetPart(4)), c.part4 ? bytesOf("recovery.part4") : std::string()) << c.cut;
        EXPECT_EQ(firmware.ZprepareTolvenNetworkRecoveryBuffer(), c.part3 && c.part4) << c.cut;
        EXPECT_EQ(firmware.ZgetFirmwareKind(), 4);
    }
}

TEST(ZTolvenRecoveryFirmwareTest, otherLayoutsTakeTheWholeBodyAsPart1)
{
    const auto expected = bytesOf("recovery_k5.bin").substr(6);
    for (const auto& [kind, boardKind] : { std::pair { 5, 3 }, { 4, 2 } })
    {
        ZTolvenRecoveryFirmware firmware(boardKind);
        ASSERT_TRUE(firmware.ZloadRecoveryFile(kind, fixture("recovery_k5.bin"))) << kind << " " << boardKind;
        EXPECT_EQ(bytes(firmware.ZgetPart(1)), expected);
        EXPECT_TRUE(firmware.ZgetPart(2).isEmpty());
    }

    ZTolvenRecoveryFirmware firmware(3);
    EXPECT_FALSE(firmware.ZloadRecoveryFile(5, fixture("recovery_k4_five_bytes.bin")));
    EXPECT_FALSE(firmware.ZloadRecoveryFile(5, fixtures()));
    EXPECT_FALSE(firmware.ZloadRecoveryFile(5, juce::File()));

    ZLogCapture log;
    ASSERT_TRUE(firmware.ZloadRecoveryFile(5, fixture("recovery_k5.bin")));
    ASSERT_TRUE(firmware.ZprepareTarskNetworkRecoveryBuffer());
    EXPECT_EQ(imageOf(firmware), expected);
    EXPECT_TRUE(firmware.ZgetPart(1).isEmpty()) << "part 1 moves into the image";
    EXPECT_FALSE(firmware.ZprepareTarskNetworkRecoveryBuffer());
    EXPECT_EQ(imageOf(firmware), expected);
    EXPECT_TRUE(anyLineContains(log, "ZTolvenRecoveryFirmware::ZprepareTarskNetworkRecoveryBuffer: Invalid data buffer"));
}

TEST(ZTolvenRecoveryFirmwareTest, bootIdIsWrittenLowByteFirst)
{
    ZLogCapture log;
    ZTolvenRecoveryFirmware shortPart(3);
    ASSERT_TRUE(shortPart.ZloadRecoveryFile(5, fixture("recovery_boot_short.bin")));
    EXPECT_FALSE(shortPart.ZreplaceMertoFirmwareInfo(0x6122));
    EXPECT_EQ(log.lines().back(),
              "ZTolvenRecoveryFirmware::ZreplaceMertoFirmwareInfo: Invalid data buffer : BootID segment not exists");

    ZTolvenRecoveryFirmware firmware(3);
    ASSERT_TRUE(firmware.ZloadRecoveryFile(5, fixture("recovery_boot.bin")));
    ASSERT_TRUE(firmware.ZreplaceMertoFirmwareInfo(0x6122));
    const auto& part = firmware.ZgetPart(1);
    EXPECT_EQ((std::uint8_t) part[0x42000], 0x22);
    EXPECT_EQ((std::uint8_t) part[0x42001], 0x61);
}

TEST(ZTolvenRecoveryFirmwareTest, networkRecoveryImageIsAnArchiveOfTheCheckedBuffer)
{
    ZTempFolder folder;
    const auto appData = ZSystemSettings::Zget().ZgetApplicationDataFolder();
    const auto before = juce::File(appData).findChildFiles(juce::File::findFilesAndDirectories, true).size();

    for (int round = 0; round < 2; ++round)
    {
        ZTolvenRecoveryFirmware firmware(ZTolvenRecoveryFirmware::partedBoardKind);
        ASSERT_TRUE(firmware.ZloadRecoveryFile(4, fixture("recovery_k4_full.bin")));
        ASSERT_TRUE(firmware.ZprepareTolvenNetworkRecoveryBuffer());
        const auto image = imageOf(firmware);
        const auto file = folder.ZgetChildFile("image" + juce::String(round) + ".zip");
        ASSERT_TRUE(file.replaceWithData(image.data(), image.size()));

        juce::uint32 exitCode = 0;
        const auto tested = ZrunTool({ "/usr/bin/unzip", "-t", file.getFullPathName() }, exitCode);
        EXPECT_EQ(exitCode, 0u) << tested;

        const auto checked = ZrunPython("import struct, zipfile, zlib\n"
                                        "z = zipfile.ZipFile(r'" + file.getFullPathName() + "')\n"
                                        "data = z.read('recovery.xfw')\n"
                                        "expected = open(r'" + fixture("recovery.expected.xfw").getFullPathName() + "', 'rb').read()\n"
                                        "print(z.namelist(), data == expected, struct.unpack('>I', data[:4])[0] == zlib.crc32(data[4:]))\n",
                                        exitCode);
        EXPECT_EQ(checked, "['recovery.xfw'] True True");
    }

    // Built in memory: nothing lands in the shared application folder, so instances never meet.
    EXPECT_EQ(juce::File(appData).findChildFiles(juce::File::findFilesAndDirectories, true).size(), before);
    EXPECT_FALSE(juce::File(appData).getChildFile("recovery.xfw").exists());
    EXPECT_FALSE(juce::File(appData).getChildFile("recovery.zip").exists());
}

TEST(ZTolvenRecoveryFirmwareTest, recoveryImageNeedsPartsThreeAndFour)
{
    ZLogCapture log;
    ZTolvenRecoveryFirmware firmware(3);
    ASSERT_TRUE(firmware.ZloadRecoveryFile(4, fixture("recovery_k4_in_part4.bin")));
    EXPECT_FALSE(firmware.ZprepareTolvenNetworkRecoveryBuffer());
    EXPECT_EQ(log.lines().back(), "ZTolvenRecoveryFirmware::ZprepareTolvenNetworkRecoveryBuffer: Invalid data buffer");
    int size = -1;
    EXPECT_EQ(firmware.ZgetData(size), nullptr);
    EXPECT_EQ(size, 0);
}

//==============================================================================
TEST(ZZanvorNetworkConfigTest, everyFieldIsZeroAfterConstruction)
{
    alignas(ZZanvorNetworkConfig) unsigned char storage[sizeof(ZZanvorNetworkConfig)];
    std::memset(storage, 0xAB, sizeof(storage));
    auto* config = new (storage) ZZanvorNetworkConfig();

    const auto allZero = [](const auto& bytes) { return std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; }); };
    EXPECT_TRUE(allZero(config->currentIPAddress) && allZero(config->currentSubnetMask) && allZero(config->currentGateway));
    EXPECT_EQ(config->currentDHCP, 0);
    for (int i = 0; i < ZZanvorNetworkConfig::numInterfaces; ++i)
        EXPECT_TRUE(allZero(config->newIPAddress[(size_t) i]) && allZero(config->newSubnetMask[(size_t) i])
                    && allZero(config->newGateway[(size_t) i]) && config->newDHCP[(size_t) i] == 0) << i;
    config->~ZZanvorNetworkConfig();
}
