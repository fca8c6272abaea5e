#include "net/ZVersionChecker.h"

#include "ZNetworkTestSupport.h"
#include "ZUpdateTestServer.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZSystemSettings.h"
#include "app/ZUpdateServerSetting.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace
{
/** Every call a checker makes, in order, as one line of text. */
class CheckerTestListener final : public ZVersionCheckerListener
{
public:
    void ZnewVersionDetected(bool newSoftware, bool newFirmwareList, const juce::String& softwareVersion,
                             const juce::String& helpFileVersion, const juce::String& softwareURL,
                             const juce::String& note) override
    {
        add("new software=" + juce::String(int(newSoftware)) + " firmware=" + juce::String(int(newFirmwareList)) + " "
            + softwareVersion + " " + helpFileVersion + " " + softwareURL + " [" + note + "]");
    }

    void ZluaDriverListUpdated(const juce::String& note) override { add("lua [" + note + "]"); }

    juce::StringArray received() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return calls;
    }

private:
    void add(const juce::String& call)
    {
        const std::lock_guard<std::mutex> guard(lock);
        calls.add(call);
    }

    mutable std::mutex lock;
    juce::StringArray calls;
};

const char* const checkerFirmwareList = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                        "<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"FW-2026.11\">\n</FIRMWARE_LIST>\n";
const char* const checkerDesignList = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n"
                                      "<DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"DT-2026.10\"/>\n</ZANVOR>\n";

/** A fresh application folder, the update server pointed at a served copy of the update fixtures,
    and the Lua driver list counted as not loaded. */
class ZVersionCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
        appData.emplace();
        ZSystemSettings::Zget().ZinitDefaults();
        ASSERT_TRUE(juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).createDirectory());
        ZsetUpdateServerSetting(server.ZgetOrigin());
        // The defaults forgot the authority the server set.
        ZSystemSettings::Zget().ZsetDeviceCAFile(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());
        ASSERT_TRUE(server.ZgetListFile("FirmwareVersion.xml").replaceWithText(checkerFirmwareList));
        ASSERT_TRUE(server.ZgetListFile("DSPTemplateList.xml").replaceWithText(checkerDesignList));
    }

    void TearDown() override
    {
        // Reloads a check handed over run now, while their files are still there.
        ZpumpMessages(100);
        ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList();
        ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
        appData.reset();
        ZSystemSettings::Zget().ZinitDefaults();
    }

    /** Serves a version file with these attributes and NOTE texts. */
    void serveVersion(const juce::String& softwareVersion, const juce::StringArray& notes = {},
                      const juce::String& closing = "</TOLVEN_CONSOLE_VERSION>")
    {
        juce::String text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<TOLVEN_CONSOLE_VERSION"
                            " CONSOLE_SOFTWARE_VERSION=\""
            + softwareVersion
            + "\" FIRMWARE_FILE_VERSION=\"FW-2026.11\" DESIGN_TEMPLATE_VERSION=\"DT-2026.10\""
              " LUA_DRIVER_LIST_VERSION=\"12\" HELP_FILE_VERSION=\"H7\" "
              "WIN_SOFTWARE_URL=\"https://x.example/p.zip\">\n";
        for (const auto& note : notes)
            text << "<NOTE TEXT=\"" << note << "\"/>\n";
        text << closing << "\n";
        ASSERT_TRUE(server.ZgetListFile("ZanvorDesignerVersion.xml").replaceWithText(text));
    }

    /** One whole run of a fresh checker; the calls it made. */
    juce::StringArray check()
    {
        CheckerTestListener listener;
        ZVersionChecker checker;
        checker.ZaddListener(&listener);
        EXPECT_TRUE(checker.ZstartCheck());
        EXPECT_FALSE(checker.ZstartCheck()) << "one run per program run";
        EXPECT_TRUE(checker.ZwaitUntilFinished(60000));
        checker.ZremoveListener(&listener);
        return listener.received();
    }

    /** Loads lists of these versions on this, the message thread, as start-up does; an empty
        version stands for no list loaded. */
    void loadListsOfVersions(const juce::String& firmware, const juce::String& designs)
    {
        const ZTempFolder folder;
        folder.ZgetChildFile("FirmwareVersion.xml")
            .replaceWithText("<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"" + firmware + "\"></FIRMWARE_LIST>");
        folder.ZgetChildFile("DSPTemplateList.xml")
            .replaceWithText("<ZANVOR><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"" + designs + "\"/></ZANVOR>");
        ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(folder.ZgetFolder());
        ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
        ASSERT_EQ(ZDeviceFirmwareInfo::ZgetInstance().ZgetFirmwareFileVersion(), firmware);
        ASSERT_EQ(ZDSPDesignInfo::ZgetInstance().ZgetTemplateListVersion(), designs);
    }

    juce::File kept(const char* name) const
    {
        return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile(name);
    }

    const ZScopedNetworkTiming timing { ZhttpTestTiming() };
    ZUpdateTestServer server;
    std::optional<ZTestAppDataFolder> appData;
};
} // namespace

TEST_F(ZVersionCheckerTest, reportsANewerProgramAndANewLuaListFirstWithTheJoinedNotes)
{
    struct Case
    {
        const char* version;
        bool newSoftware;
    };
    // Nothing loaded counts every firmware list as new, so each run reports.
    loadListsOfVersions({}, {});
    for (const Case& c : { Case { "4.14.0", true }, Case { "4.13.0", false }, Case { "4.12.9", false },
                           Case { "", false }, Case { "5", true } })
    {
        serveVersion(c.version, { "a", "b" });
        ZSystemSettings::Zget().ZsetLuaDriverListVersion({});
        const auto expectedNew = "new software=" + juce::String(int(c.newSoftware)) + " firmware=1 " + c.version
            + " H7 https://x.example/p.zip [ab]";
        EXPECT_EQ(check(),
                  juce::StringArray(juce::String("lua [New drivers: projector and matrix switcher.]"), expectedNew))
            << c.version;
    }

    // The Lua list of the loaded version is not fetched again.
    ZSystemSettings::Zget().ZsetLuaDriverListVersion("12");
    EXPECT_EQ(check().joinIntoString("|"), "new software=1 firmware=1 5 H7 https://x.example/p.zip [ab]");
}

TEST_F(ZVersionCheckerTest, reportsNothingWhileProgramAndFirmwareListAreCurrent)
{
    ZSystemSettings::Zget().ZsetLuaDriverListVersion("12");
    loadListsOfVersions("FW-2026.11", "DT-2026.10");
    serveVersion("4.13.0", { "a" });
    EXPECT_TRUE(check().isEmpty());
    serveVersion("4.12.9");
    EXPECT_TRUE(check().isEmpty()) << "an older program is no update";
    serveVersion("4.14.0");
    EXPECT_EQ(check().joinIntoString("|"), "new software=1 firmware=0 4.14.0 H7 https://x.example/p.zip []");
    juce::StringArray paths;
    for (const auto& request : server.ZgetServer().ZreadRequests(0, 0))
        paths.add(request["path"].toString());
    EXPECT_EQ(paths.joinIntoString(" "),
              juce::String::repeatedString("/designer/Software/ZanvorDesignerVersion.xml ", 3).trim())
        << "no list of the loaded version is fetched";
}

TEST_F(ZVersionCheckerTest, handsTheReloadOfANewListToTheMessageThread)
{
    ZSystemSettings::Zget().ZsetLuaDriverListVersion("12");
    loadListsOfVersions("FW-2026.01", "DT-2026.01");
    serveVersion("4.13.0");
    EXPECT_EQ(check().joinIntoString("|"), "new software=0 firmware=1 4.13.0 H7 https://x.example/p.zip []");
    EXPECT_EQ(ZDeviceFirmwareInfo::ZgetInstance().ZgetFirmwareFileVersion(), "FW-2026.01")
        << "not reloaded on the checker's thread";
    EXPECT_TRUE(ZpumpMessagesUntil(
        [] { return ZDeviceFirmwareInfo::ZgetInstance().ZgetFirmwareFileVersion() == "FW-2026.11"; }));
    EXPECT_TRUE(
        ZpumpMessagesUntil([] { return ZDSPDesignInfo::ZgetInstance().ZgetTemplateListVersion() == "DT-2026.10"; }));
}

TEST_F(ZVersionCheckerTest, keepsWellFormedCopiesAndRewritesOnlyWhatChanged)
{
    loadListsOfVersions({}, {});
    serveVersion("4.13.0", { "one" });
    // Older copies that the run replaces by rename, never by writing into them.
    const char* const names[] { "ZanvorDesignerVersion.xml", "FirmwareVersion.xml", "DSPTemplateList.xml",
                                "LuaOfficalDriver.xml" };
    for (const auto* name : names)
        ASSERT_TRUE(kept(name).replaceWithText("<OLD/>"));
    std::map<juce::String, juce::uint64> before;
    for (const auto* name : names)
        before[name] = kept(name).getFileIdentifier();

    check();
    for (const auto* name : names)
    {
        EXPECT_EQ(ZreadFileBytes(kept(name)), ZreadFileBytes(server.ZgetListFile(name))) << name;
        EXPECT_NE(kept(name).getFileIdentifier(), before[name]) << name << " was replaced by rename";
        juce::uint32 exitCode = 1;
        const auto output = ZrunTool({ "xmllint", "--noout", kept(name).getFullPathName() }, exitCode);
        EXPECT_EQ(exitCode, 0u) << name << ": " << output;
    }
    EXPECT_EQ(
        kept("ZanvorDesignerVersion.xml").getParentDirectory().getNumberOfChildFiles(juce::File::findFiles, "temp_*"),
        0);

    // The same version file again (same MD5): the kept copy is not written again.
    const auto keptVersion = kept("ZanvorDesignerVersion.xml").getFileIdentifier();
    check();
    EXPECT_EQ(kept("ZanvorDesignerVersion.xml").getFileIdentifier(), keptVersion);

    // A changed one replaces it.
    serveVersion("4.13.0", { "two" });
    check();
    EXPECT_EQ(ZreadFileBytes(kept("ZanvorDesignerVersion.xml")),
              ZreadFileBytes(server.ZgetListFile("ZanvorDesignerVersion.xml")));
}

TEST_F(ZVersionCheckerTest, takesAVersionFileWithoutItsEndAsNotObtained)
{
    serveVersion("4.14.0", {}, "");
    ZLogCapture log;
    EXPECT_TRUE(check().isEmpty());
    EXPECT_EQ(log.lines(),
              std::vector<std::string> {
                  "ZVersionChecker::run: Cannot obtain software version XML file form web site. Skipping check!" });
    EXPECT_FALSE(kept("ZanvorDesignerVersion.xml").exists());
    EXPECT_EQ(server.ZgetServer().ZreadRequests(0, 0).size(), 1u) << "no list is asked for";
}

TEST_F(ZVersionCheckerTest, logsEachListItCannotObtainAndKeepsItsOldCopy)
{
    loadListsOfVersions({}, {});
    serveVersion("4.13.0");
    for (const char* name : { "FirmwareVersion.xml", "DSPTemplateList.xml", "LuaOfficalDriver.xml" })
    {
        ASSERT_TRUE(server.ZgetListFile(name).replaceWithText("<?xml version=\"1.0\"?><UNRELATED/>"));
        ASSERT_TRUE(kept(name).replaceWithText("old"));
    }
    ZLogCapture log;
    EXPECT_EQ(check().joinIntoString("|"), "new software=0 firmware=1 4.13.0 H7 https://x.example/p.zip []")
        << "a firmware list that did not come still counts as new";
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string> {
            "ZVersionChecker::run: Cannot obtain firmware detail version XML file form web site. Skipping check!",
            "ZVersionChecker::run: Cannot obtain template detail version XML file form web site. Skipping check!",
            "ZVersionChecker::run: Cannot obtain Lua Driver detail version XML file form web site. Skipping check!" }));
    for (const char* name : { "FirmwareVersion.xml", "DSPTemplateList.xml", "LuaOfficalDriver.xml" })
        EXPECT_EQ(ZreadFileBytes(kept(name)), "old") << name;
}

TEST_F(ZVersionCheckerTest, isShutDownWithoutWaitingOutAStalledServer)
{
    auto stallTiming = ZhttpTestTiming();
    stallTiming.replyWaitMs = 120000;
    stallTiming.connectTimeoutMs = 120000;
    const ZScopedNetworkTiming longWaits(stallTiming);
    ZTestHTTPServer silent(ZTestHTTPServer::Security::trustedDevice, { "--silent" });
    ASSERT_TRUE(silent.ZisReady()) << silent.ZgetStartOutput();
    ZsetUpdateServerSetting(silent.ZgetURL(""));

    ZVersionChecker::ZallowRestart();
    CheckerTestListener listener;
    auto* checker = ZVersionChecker::ZgetInstance();
    ASSERT_NE(checker, nullptr);
    checker->ZaddListener(&listener);
    ASSERT_TRUE(checker->ZstartCheck());
    ASSERT_FALSE(silent.ZreadLinesStartingWith("ACCEPTED", 1, 30000).empty());

    // The stall would last two minutes; the cut ends the handshake at once.
    const auto before = ZmonotonicMilliseconds();
    ZVersionChecker::ZshutdownInstance();
    EXPECT_LT(ZmonotonicMilliseconds() - before, 10000);
    EXPECT_EQ(ZVersionChecker::ZgetInstance(), nullptr);
    EXPECT_TRUE(listener.received().isEmpty());
    ZVersionChecker::ZallowRestart();
}
