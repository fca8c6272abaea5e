#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "ZUpdateListTestSupport.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZUpdateListVocabulary.h"

#include <gtest/gtest.h>

namespace
{
struct FirmwareListCleaner
{
    ~FirmwareListCleaner() { ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList(); }
};

juce::String firmwareListOf(const juce::String& firmware)
{
    return "<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"7\">" + firmware + "</FIRMWARE_LIST>";
}

juce::String boardElement(const juce::String& name, const juce::String& bootId, const juce::String& oem = "Zanvor",
                          const juce::String& versions = {})
{
    return "<FIRMWARE NAME=\"" + name + "\" OEM=\"" + oem + "\" BOOT_ID=\"" + bootId + "\">" + versions + "</FIRMWARE>";
}

struct FirmwareReloadCounter final : public ZFirmwareListListener
{
    void ZfirmwareListReloaded() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST(ZDeviceFirmwareInfo, readsTheBoardsVersionsAndNotesOfTheCachedList)
{
    ZTempFolder folder;
    FirmwareListCleaner cleaner;
    ASSERT_TRUE(folder.ZgetChildFile("FirmwareCache").createDirectory());
    ASSERT_TRUE(folder.ZgetChildFile("FirmwareCache/Q1600_3_3_0.zip").replaceWithText("cached"));
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZFirmwareListXML::fileName));

    auto& list = ZDeviceFirmwareInfo::ZgetInstance();
    FirmwareReloadCounter listener;
    list.ZaddListener(&listener);
    EXPECT_TRUE(list.ZloadFirmwareListFromFile(folder.ZgetFolder()));
    list.ZremoveListener(&listener);
    EXPECT_EQ(listener.calls, 1);

    // ZW-8 is offered to another edition only.
    EXPECT_EQ(list.ZgetBootIDList(), (juce::Array<juce::uint16> { 0x2020, 0x5020, 0x5030 }));
    EXPECT_EQ(list.ZgetFirmwareFileVersion(), "2026.03");
    EXPECT_EQ(list.ZfindFirmware(0x6110), nullptr);

    const auto q1600 = list.ZfindFirmware(0x2020);
    ASSERT_NE(q1600, nullptr);
    ASSERT_EQ(q1600->versions.size(), 2);
    const auto* plain = q1600->versions.getObjectPointer(0);
    const auto* zipped = q1600->versions.getObjectPointer(1);
    EXPECT_EQ(plain->firmwareName, "Q1600");
    EXPECT_EQ(plain->version, "3.2.1");
    EXPECT_EQ(plain->localFile, folder.ZgetChildFile("FirmwareCache/Q1600_3_2_1.zfw"));
    EXPECT_EQ(plain->downloadURL, "https://update.zanvor.example/firmware/Q1600_3_2_1.zfw");
    EXPECT_EQ(plain->descriptionName, "Q1600_3_2_1");
    EXPECT_FALSE(plain->unzip);
    EXPECT_FALSE(plain->cached.load());
    EXPECT_TRUE(zipped->unzip);
    EXPECT_TRUE(zipped->cached.load());
    EXPECT_FALSE(zipped->downloadRequested.load());

    // Only exactly "TRUE" asks for unpacking; a missing UNZIP is no unpacking either.
    const auto control = list.ZfindFirmware(0x5030);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->versions[0]->unzip);
    EXPECT_FALSE(list.ZfindFirmware(0x5020)->versions[0]->unzip);

    EXPECT_EQ(list.ZgetVersionDescription("Q1600_3_3_0"),
              "Faster start after a power cut.\nPresets recall without a click on the outputs.\n");
    EXPECT_EQ(list.ZgetVersionDescription("Q1600_3_2_1"), "");
}

TEST(ZDeviceFirmwareInfo, readsBootIdsFromTheirHexadecimalDigitsOnly)
{
    struct Case
    {
        const char* text;
        juce::uint16 bootId; // 0: the board is skipped
    };
    const Case cases[] = {
        { "0x1A2B", 0x1A2B }, { "12345", 0x2345 }, { "1a2b", 0x1A2B }, { "  5-0-2-0 ", 0x5020 },
        { "0", 0 },           { "", 0 },           { "0x10000", 0 },   { "zz", 0 },
    };
    for (const auto& c : cases)
    {
        ZTempFolder folder;
        FirmwareListCleaner cleaner;
        ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZFirmwareListXML::fileName,
                                               firmwareListOf(boardElement("Board", c.text))));
        auto& list = ZDeviceFirmwareInfo::ZgetInstance();
        list.ZloadFirmwareListFromFile(folder.ZgetFolder());
        const auto expected = c.bootId == 0 ? juce::Array<juce::uint16>() : juce::Array<juce::uint16> { c.bootId };
        EXPECT_EQ(list.ZgetBootIDList(), expected) << c.text;
    }
}

TEST(ZDeviceFirmwareInfo, skipsBoardsWithoutNameOrOfAnotherEditionAndKeepsTheLastOfOneBootId)
{
    ZTempFolder folder;
    FirmwareListCleaner cleaner;
    const auto version = [](const char* v)
    { return juce::String("<VERSION FW_VERSION=\"") + v + "\" FW_FILE=\"f" + v + ".bin\"/>"; };
    ASSERT_TRUE(
        ZUpdateListTest::placeList(folder.ZgetFolder(), ZFirmwareListXML::fileName,
                                   firmwareListOf(boardElement("", "0x2020") + boardElement("Other", "0x2030", "zanvor")
                                                  + boardElement("First", "0x2040", "Zanvor", version("1"))
                                                  + boardElement("Second", "0x2040", "OEM_Zanvor_X", version("2")))));
    auto& list = ZDeviceFirmwareInfo::ZgetInstance();
    list.ZloadFirmwareListFromFile(folder.ZgetFolder());
    EXPECT_EQ(list.ZgetBootIDList(), (juce::Array<juce::uint16> { 0x2040, 0x2040 }));
    const auto found = list.ZfindFirmware(0x2040);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->versions.size(), 1);
    EXPECT_EQ(found->versions[0]->firmwareName, "Second");
    EXPECT_EQ(found->versions[0]->version, "2");
}

TEST(ZDeviceFirmwareInfo, skipsVersionsWhoseFileNameWouldLeaveTheCacheFolder)
{
    ZTempFolder folder;
    FirmwareListCleaner cleaner;
    ZLogCapture log;
    const auto versions = juce::String("<VERSION FW_VERSION=\"1\" FW_FILE=\"../x\"/>")
        + "<VERSION FW_VERSION=\"2\" FW_FILE=\"/etc/passwd\"/>" + "<VERSION FW_VERSION=\"3\" FW_FILE=\"a\\b\"/>"
        + "<VERSION FW_VERSION=\"4\" FW_FILE=\"ok&#10;.bin\"/>" + "<VERSION FW_VERSION=\"5\" FW_FILE=\"good.bin\"/>";
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZFirmwareListXML::fileName,
                                           firmwareListOf(boardElement("Board", "0x2020", "Zanvor", versions))));
    auto& list = ZDeviceFirmwareInfo::ZgetInstance();
    list.ZloadFirmwareListFromFile(folder.ZgetFolder());
    const auto found = list.ZfindFirmware(0x2020);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->versions.size(), 1);
    EXPECT_EQ(found->versions[0]->version, "5");
    int skipped = 0;
    for (const auto& line : log.lines())
        skipped += line.find("is not a plain file name") != std::string::npos ? 1 : 0;
    EXPECT_EQ(skipped, 4);
}

TEST(ZDeviceFirmwareInfo, missingOrBrokenFileLeavesAnEmptyListWithOneLineAndKeepsTheVersion)
{
    ZTempFolder folder;
    FirmwareListCleaner cleaner;
    auto& list = ZDeviceFirmwareInfo::ZgetInstance();
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZFirmwareListXML::fileName));
    list.ZloadFirmwareListFromFile(folder.ZgetFolder());
    ASSERT_FALSE(list.ZgetBootIDList().isEmpty());
    const auto kept = list.ZfindFirmware(0x2020);

    for (const char* content : { "", "<FIRMWARE_LIST", "folder" })
    {
        ZTempFolder other;
        const auto file = other.ZgetChildFile(ZFirmwareListXML::fileName);
        if (juce::String(content) == "folder")
        {
            ASSERT_TRUE(file.createDirectory());
        }
        else if (*content != 0)
        {
            ASSERT_TRUE(file.replaceWithText(content));
        }
        ZLogCapture log;
        EXPECT_TRUE(list.ZloadFirmwareListFromFile(other.ZgetFolder()));
        EXPECT_TRUE(list.ZgetBootIDList().isEmpty()) << content;
        EXPECT_EQ(list.ZfindFirmware(0x2020), nullptr);
        EXPECT_EQ(list.ZgetVersionDescription("Q1600_3_3_0"), "");
        EXPECT_EQ(list.ZgetFirmwareFileVersion(), "2026.03");
        const auto lines = log.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "ZDeviceFirmwareInfo::ZloadFirmwareListFromFile: File not found");
    }

    // What a screen kept from the earlier list is still whole.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->versions[1]->version, "3.3.0");
}

TEST(ZDeviceFirmwareInfo, reloadRequestedFromAnotherThreadRunsOnTheMessageThread)
{
    ZTempFolder folder;
    FirmwareListCleaner cleaner;
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZFirmwareListXML::fileName));
    auto& list = ZDeviceFirmwareInfo::ZgetInstance();
    std::thread requester([&] { list.ZrequestReload(folder.ZgetFolder()); });
    requester.join();
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! list.ZgetBootIDList().isEmpty(); }));
}
