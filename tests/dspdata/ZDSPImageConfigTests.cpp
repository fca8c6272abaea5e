#include "app/ZUtility.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "dspdata/ZImageCacheFile.h"
#include "dspdata/ZQuarvinePanelConfig.h"

#include "../model/ZLogCapture.h"
#include "ZThirdPartyImageDecoder.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace
{
bool logged(const ZLogCapture& log, const std::string& text)
{
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line == text; });
}
} // namespace

TEST(ZDSP3rdPartyImage, BothLayoutsDecodeFromTheirTables)
{
    ZTestAppDataFolder folder;
    ZDSPTolven3rdPartyControlConfig tolven;
    ZDSPQuarvine3rdPartyControlConfig quarvine;
    EXPECT_EQ(tolven.ZgetHash(), ZUtility::ZgetMD5HexText(std::string("\0\0", 2).append(131070, '\xff').data(), 131072));
    EXPECT_EQ(quarvine.ZgetHash(), ZUtility::ZgetMD5HexText(std::string(1, '\0').append(8191, '\xff').data(), 8192));

    const auto forty = juce::String("Forty characters of control name, cut...");
    ASSERT_TRUE(tolven.ZwriteTolvenNextConfigValue("Volume", 1 + 2 + 4 * 3 + 16, 2, 1, 10, -10, 100, "/DSP/Gain/12/3/0/0/1"));
    ASSERT_TRUE(tolven.ZwriteTolvenNextConfigValue(forty, 0, 0, 3, 1000, -2147483647 - 1, 2147483647,
                                                   "/DSP/" + juce::String::repeatedString("x", 80)));
    ASSERT_TRUE(quarvine.ZwriteQuarvineNextConfigValue(juce::String::repeatedString("a", 32) + juce::String::fromUTF8("\xC3\xA9xyz"), 4, 1, 2, 100, -10, 10, 12, 1, 2, 3));
    tolven.ZsetDeviceID(1234);
    quarvine.ZsetDeviceID(1244);
    ASSERT_TRUE(tolven.ZwriteToCacheFile());
    ASSERT_TRUE(quarvine.ZwriteToCacheFile());

    const auto tolvenFile = ZImageCacheFile::ZgetFile(1234, "_3rdParty.dat");
    EXPECT_EQ(tolvenFile.getFileName(), "1234_3rdParty.dat");
    EXPECT_EQ(ZrunImageDecoder(ZthirdPartyImageDecoder, tolvenFile),
              "2 " + tolven.ZgetHash() + "\nVolume|31|2|1|10|-10|100|/DSP/Gain/12/3/0/0/1\n" + forty.substring(0, 33)
                  + "|0|0|3|1000|-2147483648|2147483647|/DSP/" + juce::String::repeatedString("x", 59));
    // "é" is two bytes: the 33-byte field ends before a character that would not fit whole.
    EXPECT_EQ(ZrunImageDecoder(ZthirdPartyImageDecoder, ZImageCacheFile::ZgetFile(1244, "_3rdParty.dat")),
              "1 " + quarvine.ZgetHash() + "\n" + juce::String::repeatedString("a", 32) + "|4|1|2|100|-10|10|12/1/2/3");

    int size = 0;
    const auto* bytes = tolven.ZgetData(size);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 2 + 40, 4), "\xFF\xFF\xFF\xF6");
}

TEST(ZDSP3rdPartyImage, FullTablesRefuseAndHashesFollowTheEntries)
{
    ZLogCapture log;
    ZDSPTolven3rdPartyControlConfig tolven, same;
    ZDSPQuarvine3rdPartyControlConfig quarvine;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(tolven.ZwriteTolvenNextConfigValue("c", 0, 0, 0, 1, 0, 1, "/DSP/a"));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(quarvine.ZwriteQuarvineNextConfigValue("c", 0, 0, 0, 1, 0, 1, 1, 0, 0, 0));
    const auto tolvenHash = tolven.ZgetHash(), quarvineHash = quarvine.ZgetHash();
    EXPECT_FALSE(tolven.ZwriteTolvenNextConfigValue("c", 0, 0, 0, 1, 0, 1, "/DSP/a"));
    EXPECT_FALSE(quarvine.ZwriteQuarvineNextConfigValue("c", 0, 0, 0, 1, 0, 1, 1, 0, 0, 0));
    EXPECT_EQ(tolven.ZgetConfigEntryCount(), 1000);
    EXPECT_EQ(quarvine.ZgetConfigEntryCount(), 100);
    EXPECT_EQ(tolven.ZgetHash(), tolvenHash);
    EXPECT_EQ(quarvine.ZgetHash(), quarvineHash);
    EXPECT_TRUE(logged(log, "ZDSPTolven3rdPartyControlConfig->ZwriteTolvenNextConfigValue: reached max number of 3rd "
                            "Party control config :1000"));
    EXPECT_TRUE(logged(log, "ZDSPQuarvine3rdPartyControlConfig->ZwriteQuarvineNextConfigValue: reached max number of "
                            "3rd Party control config :100"));

    ZDSPTolven3rdPartyControlConfig a, b;
    a.ZwriteTolvenNextConfigValue("x", 1, 0, 0, 1, 0, 1, "/DSP/a");
    b.ZwriteTolvenNextConfigValue("x", 1, 0, 0, 1, 0, 1, "/DSP/a");
    EXPECT_EQ(a.ZgetHash(), b.ZgetHash());
    b.ZwriteTolvenNextConfigValue("y", 1, 0, 0, 1, 0, 1, "/DSP/a");
    EXPECT_NE(a.ZgetHash(), b.ZgetHash());
    b.ZallocateConfigData();
    EXPECT_EQ(b.ZgetHash(), same.ZgetHash());

    log.clear();
    EXPECT_FALSE(same.ZwriteToCacheFile());
    EXPECT_TRUE(logged(log, "ZDSPZanvor3rdPartyControlConfig->ZwriteToCacheFile: Cannot read, device ID 0"));
}

TEST(ZDSPSchematicImage, CacheHoldsTheDocumentBytes)
{
    ZTestAppDataFolder folder;
    ZDSPZanvorSchematic schematic;
    EXPECT_EQ(schematic.ZgetPowerOnPreset(), 1000);
    schematic.ZsetDeviceInfo(42, "P-1", 3);
    const std::string document = "<?xml version=\"1.0\"?>\r\n<ZANVOR>\xC3\xA4</ZANVOR>\r\n";
    schematic.ZallocateData((int) document.size());
    int size = 0;
    std::copy(document.begin(), document.end(), schematic.ZgetData(size));
    const auto hash = schematic.ZgenerateHash();
    ASSERT_TRUE(schematic.ZwriteToCacheFile());

    const auto file = ZImageCacheFile::ZgetFile(42, "_Schematic.xml");
    EXPECT_EQ(file.getFileName(), "42_Schematic.xml");
    EXPECT_EQ(ZreadFileBytes(file), document);
    juce::uint32 exitCode = 0;
    EXPECT_EQ(ZrunTool({ "md5sum", file.getFullPathName() }, exitCode).substring(0, 32), hash);

    ZDSPZanvorSchematic loaded;
    loaded.ZsetDeviceID(42);
    ASSERT_TRUE(loaded.ZloadFromCacheFile());
    EXPECT_EQ(loaded.ZgenerateHash(), hash);

    ZLogCapture log;
    loaded.ZsetDeviceID(43);
    EXPECT_FALSE(loaded.ZloadFromCacheFile());
    EXPECT_TRUE(logged(log, "ZDSPZanvorSchematic->ZloadFromCacheFile: File Not Found43_Schematic.xml"));
    EXPECT_EQ(loaded.ZgetHash(), hash);
}

TEST(ZDSPPanelImages, PanelHashLeavesTheExtraDataOut)
{
    ZQuarvinePanelConfig panel;
    panel.ZallocateData(10);
    const auto hash = panel.ZgenerateHash();
    panel.ZallocateExtraData(20);
    int size = 0;
    panel.ZgetExtraData(size)[3] = 7;
    EXPECT_EQ(panel.ZgenerateHash(), hash);
    panel.ZfreeExtraData();
    EXPECT_EQ(panel.ZgetExtraData(size), nullptr);
    EXPECT_EQ(size, 0);
}

TEST(ZDSPPanelImages, MiniPanelRecordsPaddingAndCache)
{
    ZTestAppDataFolder folder;
    ZLogCapture log;
    ZQuarvineMiniPanelConfig mini;
    mini.ZsetDeviceID(8);
    EXPECT_EQ(mini.ZgenerateHash(), ZUtility::ZgetMD5HexText("", 0));

    ZMiniPanelRecord fader;
    fader.deviceId = 0x0102030405060708ull;
    fader.moduleId = 300;
    fader.moduleType = 5;
    fader.moduleName = "LongModuleName";
    fader.channel = 1;
    fader.aux = 2;
    fader.parameter = 3;
    fader.maximum = 100;
    fader.minimum = -100;
    fader.value = -10;
    fader.controllerId = 9;
    fader.reverse = true;
    fader.hasDefinition = true;
    fader.definitionMaximum = 50;
    fader.definitionMinimum = -200;
    fader.definitionStep = 5; // the control's step is unset
    ASSERT_TRUE(mini.ZwriteRecords(fader));
    fader.hasDefinition = false;
    fader.step = 2;
    ASSERT_TRUE(mini.ZwriteRecords(fader, { 11, 12 }));
    ASSERT_TRUE(mini.ZwriteUnboundRecord());

    juce::uint32 padded = 0;
    mini.ZgetPaddedSize(padded);
    EXPECT_EQ(padded, 1024u);
    const auto hash = mini.ZgenerateHash();
    ASSERT_TRUE(mini.ZwriteToCacheFile());
    const auto file = ZImageCacheFile::ZgetFile(8, "_MiniPanel.dat");
    EXPECT_EQ(ZrunImageDecoder(R"PY(
assert len(data) == 1024 and data[256:] == b'\xff' * 768 and data[192:256] == b'\xff' * 64
out = [hashlib.md5(data).hexdigest()]
for r in range(3):
    e = data[64 * r:64 * (r + 1)]
    assert e[40:] == b'\xff' * 24
    f = struct.unpack('>QHB8sBBBiiiiBB', e[:40])
    out.append('%x|%d|%d|%s|%d|%d|%d|%d|%d|%d|%d|%d|%d' % ((f[0], f[1], f[2], f[3].rstrip(b'\0').decode()) + f[4:]))
print('\n'.join(out))
)PY", file),
              hash + "\n102030405060708|300|5|LongModu|1|2|3|50|-100|5|-10|9|1\n"
                     "b|300|5|LongModu|1|2|3|100|-100|2|-10|9|1\nc|300|5|LongModu|1|2|3|100|-100|2|-10|9|1");

    ZQuarvineMiniPanelConfig full;
    for (int i = 0; i < 240; ++i)
        full.ZwriteUnboundRecord();
    EXPECT_TRUE(full.ZisFull());
    EXPECT_FALSE(full.ZwriteRecords(fader)); // the 241st is left out, and said so
    EXPECT_FALSE(full.ZwriteUnboundRecord());
    EXPECT_EQ(full.ZgetDataSize(), 15360u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(full.ZgetData()), 15360), std::string(15360, '\xff'));
    full.ZsetDataSize(15359); // not a whole record from the end
    EXPECT_FALSE(full.ZisFull());
    EXPECT_FALSE(full.ZwriteRecords(fader)); // no whole record fits
    EXPECT_EQ(full.ZgetDataSize(), 15359u);

    ZQuarvineMiniPanelConfig loaded;
    loaded.ZsetDeviceID(8);
    ASSERT_TRUE(loaded.ZloadFromCacheFile());
    EXPECT_EQ(loaded.ZgenerateHash(), hash);
    ASSERT_TRUE(juce::File(ZImageCacheFile::ZgetFile(8, "_MiniPanel.dat")).replaceWithData(std::string(15361, 'x').data(), 15361));
    EXPECT_FALSE(loaded.ZloadFromCacheFile());
    EXPECT_EQ(loaded.ZgetDataSize(), 0u);
    EXPECT_TRUE(logged(log, "ZQuarvineMiniPanelConfig->ZloadFromCacheFile: cache file size too large"));
}

TEST(ZDSPPanelImages, ImageNamesAndUploadsOutliveTheirWidget)
{
    ZQuarvinePanelImageConfig config;
    ZPanelImageBlock::Ptr widgetImages[3];
    for (int i = 0; i < 3; ++i)
    {
        widgetImages[i] = new ZPanelImageBlock();
        widgetImages[i]->data.setSize(4096, true);
        EXPECT_EQ(config.ZaddImage(widgetImages[i]), "PanelImage_" + juce::String(i + 1) + ".img");
    }

    std::atomic<bool> started { false };
    std::atomic<juce::int64> sum { 0 };
    std::thread upload([&] {
        const auto images = config.ZgetImages();
        started = true;
        for (int round = 0; round < 200; ++round)
            for (const auto* image : images)
                sum += (juce::int64) image->data.getSize() + static_cast<const char*>(image->data.getData())[round];
    });
    while (! started) {}
    for (auto& image : widgetImages) // the user deletes the widgets
        image = nullptr;
    config.ZremoveAllImages();
    upload.join();
    EXPECT_EQ(sum.load(), 200 * 3 * 4096);

    ZQuarvineWebFileListConfig web;
    web.ZaddFileEntry("/a/index.html", "index.html");
    web.ZaddFolderEntry("/a/img", "img");
    EXPECT_EQ(web.ZgetFileTargets()[0], "index.html");
    EXPECT_EQ(web.ZgetFolderSources()[0], "/a/img");
    web.ZclearEntries();
    EXPECT_TRUE(web.ZgetFileSources().isEmpty() && web.ZgetFolderTargets().isEmpty());
}
