#include "app/ZUtility.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZImageCacheFile.h"

#include "../model/ZLogCapture.h"
#include "ZImageDecoders.h"
#include "ZFuzzSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
bool presetLogged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line == text; });
}

std::string filledBytes(ZDSPZanvorPreset& preset, int n)
{
    juce::uint32 size = 0;
    const auto* bytes = preset.ZgetFilledPresetBuffer(n, size);
    return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
}
} // namespace

TEST(ZDSPPresetImage, SegmentFamiliesWriteTheirSlotLayoutAndTheCacheRecords)
{
    ZTestAppDataFolder folder;
    for (const auto kelbrandor : { false, true })
    {
        ZDSPZanvorPreset::Ptr preset = kelbrandor ? (ZDSPZanvorPreset*) new ZDSPKelbrandorPreset()
                                                  : (ZDSPZanvorPreset*) new ZDSPTolvenPreset();
        preset->ZinitializePresets(1234);
        ASSERT_TRUE(preset->ZenablePreset(0, "Main", true));
        ASSERT_TRUE(preset->ZenablePreset(3, "A name of forty bytes, cut after thirty", false));
        ASSERT_TRUE(preset->ZenablePreset(5, "never written", false));
        ASSERT_TRUE(preset->ZwriteNextPresetValue(0, "/DSP/Gain/12/3/0/0/1", -10));
        ASSERT_TRUE(preset->ZwriteNextPresetValue(0, "/DSP/Gain/12/3/1/0/1", 2147483647));
        ASSERT_TRUE(preset->ZwriteNextPresetValue(3, "/DSP/Mix/7/9/0/0/4", 0));

        const auto before = preset->ZgenerateHash(0);
        EXPECT_EQ(preset->ZgenerateHash(0), before); // the hash field is 0xFF while hashing
        preset->ZgenerateAllHashes();
        EXPECT_EQ(preset->ZgetHash(5), "");
        EXPECT_FALSE(preset->ZhasPreset(5) && ! kelbrandor);
        EXPECT_EQ(preset->ZgetPresetName(3), "A name of forty bytes, cut after");
        ASSERT_TRUE(preset->ZwriteToCacheFile());

        const auto file = ZImageCacheFile::ZgetFile(1234, "_Preset.dat");
        EXPECT_EQ(ZreadFileBytes(file), filledBytes(*preset, 0) + filledBytes(*preset, 3)); // slot 5: size 0
        EXPECT_EQ(ZrunPresetDecoder("segment", file),
                  "0|255|Main|" + before + "|/DSP/Gain/12/3/0/0/1:-10;/DSP/Gain/12/3/1/0/1:2147483647\n"
                  "3|0|A name of forty bytes, cut after|" + preset->ZgetHash(3) + "|/DSP/Mix/7/9/0/0/4:0");
    }
}

TEST(ZDSPPresetImage, QuarvineSlotsAndTheirCacheFile)
{
    ZTestAppDataFolder folder;
    ZDSPQuarvinePreset preset;
    preset.ZinitializePresets(77);
    ASSERT_TRUE(preset.ZenablePreset(1, juce::String::fromUTF8("Zon\xC3\xA9"), true));
    ASSERT_TRUE(preset.ZwriteNextPresetValue(1, -10));
    ASSERT_TRUE(preset.ZwriteNextDisabledPresetValue(1));
    ASSERT_TRUE(preset.ZwriteNextPresetValue(1, 300));
    preset.ZgenerateAllHashes();
    ASSERT_TRUE(preset.ZwriteToCacheFile());

    const auto file = ZImageCacheFile::ZgetFile(77, "_Preset.dat");
    EXPECT_EQ(file.getSize(), 1469440);
    EXPECT_EQ(ZrunPresetDecoder("quarvine", file), "1|255|" + juce::String::fromUTF8("Zon\xC3\xA9") + "|" + preset.ZgetHash(1) + "|-10,-,300");

    int value = 0;
    EXPECT_TRUE(preset.ZgetPresetDataValue(1, 2, value));
    EXPECT_EQ(value, 300);
    EXPECT_FALSE(preset.ZgetPresetDataValue(1, 1, value)); // disabled
    EXPECT_FALSE(preset.ZgetPresetDataValue(0, 0, value)); // no preset

    ZDSPQuarvinePreset loaded;
    loaded.ZsetDeviceID(77); // not initialised: reads 200 slots of 0x5200, the file holds 70
    ASSERT_TRUE(loaded.ZloadFromCacheFile());
    EXPECT_TRUE(loaded.ZhasPreset(1));
    EXPECT_FALSE(loaded.ZhasPreset(0));
    loaded.ZgenerateAllHashes();
    EXPECT_EQ(loaded.ZgetHash(1), preset.ZgetHash(1));
    EXPECT_EQ(filledBytes(loaded, 1), filledBytes(preset, 1));
}

TEST(ZDSPPresetImage, MemoryFollowsWhatTheSlotsHold)
{
    ZDSPTolvenPreset preset;
    preset.ZinitializePresets(5);
    EXPECT_EQ(preset.ZgetSlotBufferSize(), 0x100050u);
    EXPECT_EQ(preset.ZgetHeldBytes(), 0u);
    ASSERT_TRUE(preset.ZenablePreset(0, "A", false));
    ASSERT_TRUE(preset.ZenablePreset(1, "B", false));
    for (int i = 0; i < 40; ++i) // grows past the first allocation
        ASSERT_TRUE(preset.ZwriteNextPresetValue(i % 2, "/DSP/Gain/12/3/" + juce::String(i) + "/0/1", i));
    EXPECT_LT(preset.ZgetHeldBytes(), 8192u);

    juce::uint32 size = 0;
    ASSERT_NE(preset.ZgetEntirePresetBuffer(0, size), nullptr);
    EXPECT_EQ(size, 0x100050u);
    EXPECT_GE(preset.ZgetHeldBytes(), 0x100050u);
    const auto filled = filledBytes(preset, 1);
    EXPECT_EQ((int) filled.size(), preset.ZgetPresetLength(1));
    EXPECT_EQ(filled.back(), '\r');
}

TEST(ZDSPPresetImage, ValueWritersStayInsideTheSlot)
{
    ZDSPTolvenPreset preset; // constructed slots: 0x5200 bytes
    ASSERT_TRUE(preset.ZenablePreset(0, "small", false));
    int written = 0;
    while (preset.ZwriteNextPresetValue(0, "/DSP/Gain/12/3/0/0/1", 1234567))
        ++written;
    EXPECT_EQ(written, (0x5200 - 80) / 29);
    juce::uint32 size = 0;
    preset.ZgetFilledPresetBuffer(0, size);
    EXPECT_LE(size, 0x5200u);
    EXPECT_EQ(preset.ZgetPresetLength(0), (int) size);

    ZDSPQuarvinePreset quarvine;
    quarvine.ZinitializePresets(1);
    ASSERT_TRUE(quarvine.ZenablePreset(0, "q", false));
    for (int i = 0; i < ZDSPQuarvinePreset::maxValueCount; ++i)
        ASSERT_TRUE(i % 2 == 0 ? quarvine.ZwriteNextPresetValue(0, i) : quarvine.ZwriteNextDisabledPresetValue(0));
    EXPECT_FALSE(quarvine.ZwriteNextPresetValue(0, 1));
    EXPECT_FALSE(quarvine.ZwriteNextDisabledPresetValue(0));
    EXPECT_FALSE(quarvine.ZwriteNextPresetValue(2, 1)); // not enabled
}

TEST(ZDSPPresetImage, RefusalsAreLoggedWithTheirClass)
{
    ZTestAppDataFolder folder;
    ZLogCapture log;
    ZDSPZanvorPreset base;
    ZDSPTolvenPreset tolven;
    ZDSPKelbrandorPreset kelbrandor;
    ZDSPQuarvinePreset quarvine;
    quarvine.ZinitializePresets(1);
    juce::uint32 size = 0;
    int value = 0;

    const struct
    {
        std::function<bool()> call;
        const char* line;
    } cases[] = {
        { [&] { return base.ZwriteNextPresetValue(0, "/DSP/x", 1); },
          "ZDSPZanvorPreset::ZwriteNextPresetValue: Program error, should not be called" },
        { [&] { return tolven.ZwriteNextPresetValue(0, 1); },
          "ZDSPZanvorPreset::ZwriteNextPresetValue: Program error, should not be called" },
        { [&] { return kelbrandor.ZwriteNextDisabledPresetValue(0); },
          "ZDSPZanvorPreset::ZwriteNextDisabledPresetValue: Program error, should not be called" },
        { [&] { return ! tolven.ZgetHash(200).isEmpty(); }, "ZDSPZanvorPreset->ZgetHash: Invalid preset ID:200" },
        { [&] { return tolven.ZenablePreset(200, "x", false); }, "ZDSPZanvorPreset->ZenablePreset: Invalid preset ID:200" },
        { [&] { return quarvine.ZenablePreset(70, "x", false); }, "ZDSPZanvorPreset->ZenablePreset: Invalid preset ID:70" },
        { [&] { return kelbrandor.ZwriteNextPresetValue(-1, "/DSP/x", 1); },
          "ZDSPKelbrandorPreset->ZwriteNextPresetValue: Invalid preset ID:65535" },
        { [&] { return ! quarvine.ZgenerateHash(71).isEmpty(); }, "ZDSPQuarvinePreset->ZgenerateHash: Invalid preset ID:71" },
        { [&] { return ! tolven.ZgetPresetName(300).isEmpty(); }, "ZDSPTolvenPreset->ZgetPresetName: Invalid preset ID:300" },
        { [&] { return tolven.ZgetFilledPresetBuffer(4, size) != nullptr; },
          "ZDSPZanvorPreset->ZgetFilledPresetBuffer: Null buffer detected" },
        { [&] { return quarvine.ZgetPresetDataValue(0, 4094, value); },
          "ZDSPQuarvinePreset->ZgetPresetDataValue: Invalid data index:4094" },
        { [&] { return tolven.ZupdatePresetDataSize(0, 0x5200 - 79); },
          "ZDSPZanvorPreset->ZupdatePresetDataSize: Invalid preset size:20913" },
        { [&] { return quarvine.ZupdatePresetDataSize(0, 4095); },
          "ZDSPZanvorPreset->ZupdatePresetDataSize: Invalid preset size:4095" },
        { [&] { return tolven.ZwriteToCacheFile(); }, "ZDSPTolvenPreset->ZwriteToCacheFile: Cannot read, device ID 0" },
        { [&] { return quarvine.ZloadFromCacheFile(); }, "ZDSPQuarvinePreset->ZloadFromCacheFile: File Not Found1_Preset.dat" },
    };
    for (const auto& c : cases)
    {
        log.clear();
        EXPECT_FALSE(c.call()) << c.line;
        EXPECT_TRUE(presetLogged(log, c.line)) << c.line;
    }
}

TEST(ZDSPPresetImage, TolvenCacheLoadPassesBadRecordsAndStopsAtCutShortOnes)
{
    ZTestAppDataFolder folder;
    ZLogCapture log;
    ZDSPTolvenPreset source;
    source.ZinitializePresets(9);
    for (const int n : { 1, 2 })
    {
        source.ZenablePreset(n, "P" + juce::String(n), false);
        source.ZwriteNextPresetValue(n, "/DSP/Gain/12/3/0/0/1", n);
    }
    source.ZgenerateAllHashes();
    juce::MemoryOutputStream records;
    ASSERT_TRUE(source.ZwriteCacheData(records));
    const auto record1 = filledBytes(source, 1), record2 = filledBytes(source, 2);

    auto badNumber = record1; // a record of preset 250: its data is skipped, not read as a header
    badNumber[0] = 0;
    badNumber[1] = (char) 250;

    ZDSPTolvenPreset loaded;
    loaded.ZinitializePresets(9);
    loaded.ZenablePreset(1, "former", false);
    const auto file = badNumber + record2 + record1.substr(0, record1.size() - 3);
    ASSERT_TRUE(loaded.ZloadCacheData(file.data(), file.size()));
    EXPECT_EQ(loaded.ZgetPresetName(1), "former");
    EXPECT_EQ(filledBytes(loaded, 2), record2);
    EXPECT_EQ(loaded.ZgetHash(2), source.ZgetHash(2));
    EXPECT_TRUE(presetLogged(log,
                             "ZDSPTolvenPreset->ZloadFromCacheFile: Cannot read in full data segment of size :"
                                 + std::to_string(record1.size() - 80)));

    // Reading the values back through the segment reader.
    ZDSPZanvorParameterID identity;
    identity.ZsetDSPType(1);
    juce::uint32 index = 0;
    int value = 0;
    ASSERT_TRUE(loaded.ZobtainParamIDAndDateFromBuffer(2, index, identity, value));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(identity.ZgetModuleID(), 12);
    EXPECT_FALSE(loaded.ZobtainParamIDAndDateFromBuffer(2, index, identity, value));
}

// The value texts of a preset come from a cache file or a device: read as C reads a number, held to
// 32 bits with a log line instead of wrapping.
TEST(ZDSPPresetImage, TolvenValueTextsReadAsBoundedNumbers)
{
    ZTestAppDataFolder folder;
    ZDSPTolvenPreset source;
    source.ZinitializePresets(9);
    source.ZenablePreset(1, "P", false);
    source.ZwriteNextPresetValue(1, "/DSP/Gain/12/3/0/0/1", -1234567890);
    const auto record = filledBytes(source, 1);
    const auto at = record.find("-1234567890");
    ASSERT_NE(at, std::string::npos);

    const struct
    {
        const char* text; // as long as the written value
        int value;
        bool logs;
    } cases[] = {
        { "-1234567890", -1234567890, false },
        { "99999999999", 2147483647, true },
        { "-9999999999", -2147483647 - 1, true },
        { "  42abcdefg", 42, false },
        { "00000000007", 7, false },
        { "+2147483648", 2147483647, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto crafted = record;
        crafted.replace(at, 11, c.text);
        ZDSPTolvenPreset loaded;
        loaded.ZinitializePresets(9);
        ASSERT_TRUE(loaded.ZloadCacheData(crafted.data(), crafted.size()));

        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING); // a clamped value is a warning
        ZDSPZanvorParameterID identity;
        identity.ZsetDSPType(1);
        juce::uint32 index = 0;
        int value = 0;
        ASSERT_TRUE(loaded.ZobtainParamIDAndDateFromBuffer(1, index, identity, value));
        EXPECT_EQ(value, c.value);
        const auto lines = log.lines();
        EXPECT_EQ(lines.size(), c.logs ? 1u : 0u);
        if (c.logs && ! lines.empty())
        {
            EXPECT_EQ(lines[0].rfind("ZreadNumber: /DSP/Gain/12/3/0/0/1=\"", 0), 0u) << lines[0];
        }
    }
}

TEST(ZDSPPresetImage, CacheWriteThatFailsKeepsThePreviousFile)
{
    ZTestAppDataFolder folder;
    ZLogCapture log;
    const auto target = ZImageCacheFile::ZgetFile(3, "_Preset.dat");
    ASSERT_TRUE(target.createDirectory()); // nothing can be renamed over a folder
    ZDSPQuarvinePreset preset;
    preset.ZinitializePresets(3);
    EXPECT_FALSE(preset.ZwriteToCacheFile());
    EXPECT_TRUE(target.isDirectory());
    EXPECT_TRUE(presetLogged(log, "ZDSPQuarvinePreset->ZwriteToCacheFile: Cannot write file 3_Preset.dat"));
}

TEST(ZDSPPresetImage, FuzzedCacheFilesAndDeviceSizesStayInBounds)
{
    ZDSPTolvenPreset source;
    source.ZinitializePresets(1);
    for (int n = 0; n < 4; ++n)
    {
        source.ZenablePreset(n, "F", false);
        for (int v = 0; v < 3; ++v)
            source.ZwriteNextPresetValue(n, "/DSP/Gain/12/3/" + juce::String(v) + "/0/1", v * n);
    }
    source.ZgenerateAllHashes();
    juce::MemoryOutputStream valid;
    ASSERT_TRUE(source.ZwriteCacheData(valid));
    std::vector<size_t> recordEnds;
    for (int n = 0; n < 4; ++n)
        recordEnds.push_back((recordEnds.empty() ? 0 : recordEnds.back()) + (size_t) source.ZgetPresetLength(n));

    Zfuzz(2020, 400, [&](juce::Random& random) {
        juce::MemoryBlock bytes(valid.getData(), valid.getDataSize());
        const bool mutated = random.nextBool();
        if (mutated)
            for (int i = random.nextInt(8); i >= 0; --i)
                bytes[(size_t) random.nextInt((int) bytes.getSize())] = (char) random.nextInt(256);
        if (random.nextBool())
            bytes.setSize((size_t) random.nextInt((int) bytes.getSize() + 1));

        ZDSPTolvenPreset preset;
        if (random.nextBool())
            preset.ZinitializePresets(1);
        preset.ZsetDeviceID(1);
        EXPECT_TRUE(preset.ZloadCacheData(bytes.getData(), bytes.getSize()));
        if (! mutated) // a cut-short file: every record before the cut loads whole
        {
            for (int n = 0; n < 4; ++n)
                EXPECT_EQ(preset.ZhasPreset(n), bytes.getSize() >= recordEnds[(size_t) n]) << n;
        }
        for (int n = 0; n < 5; ++n)
        {
            preset.ZupdatePresetDataSize(n, random.nextInt(0x101000) - 0x800);
            juce::uint32 size = 0;
            if (const auto* filled = preset.ZgetFilledPresetBuffer(n, size))
            {
                EXPECT_EQ(ZUtility::ZgetMD5HexText(filled, size).length(), 32);
            }
            ZDSPZanvorParameterID identity;
            juce::uint32 index = 0;
            int value = 0;
            while (preset.ZobtainParamIDAndDateFromBuffer(n, index, identity, value)) {}
        }
        juce::MemoryOutputStream out;
        preset.ZwriteCacheData(out);
    });
}
