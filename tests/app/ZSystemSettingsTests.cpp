#include "app/ZLog.h"
#include "app/ZSettingsKeys.h"
#include "app/ZSystemSettings.h"
#include "platform/ZUserFolders.h"
#include "text/ZTextLookup.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
/** Points the settings at a fresh application data folder and restores everything afterwards. */
class ZSystemSettingsTest : public ::testing::Test
{
protected:
    ZSystemSettingsTest() : previousFolder(ZgetUserAppDataFolder())
    {
        ZsetUserAppDataFolderOverride(userFolder.ZgetFolder());
        settings.ZinitDefaults();
    }

    ~ZSystemSettingsTest() override
    {
        ZsetUserAppDataFolderOverride(previousFolder);
        settings.ZinitDefaults();
        ZrestartLogFile();
    }

    juce::File appFolder() const { return juce::File(settings.ZgetApplicationDataFolder()); }

    juce::File settingsFile() const { return appFolder().getChildFile("Settings.xml"); }

    /** Writes a Settings.xml whose SYSTEM_SETTINGS element carries the given attribute text. */
    void writeSettings(const juce::String& attributes)
    {
        appFolder().createDirectory();
        ASSERT_TRUE(settingsFile().replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n"
                                                   "<SYSTEM_SETTINGS " + attributes + "></SYSTEM_SETTINGS>\n</ZANVOR>"));
    }

    ZSystemSettings& settings = ZSystemSettings::Zget();
    ZTempFolder userFolder;
    juce::File previousFolder;
};

/** Every key with a value other than its defaults, in the order the file is written. */
const std::vector<std::pair<const char*, const char*>> everyKey = {
    { "LANGUAGE", "3" },
    { "REGION", "5" },
    { "SUPER_USER", "TRUE" },
    { "FACTORY_MODE", "TRUE" },
    { "DISPLAY_STARTUP", "FALSE" },
    { "SKIP_DANTE", "TRUE" },
    { "LOG_TO_FILE", "TRUE" },
    { "LOG_DSP_DEBUG", "TRUE" },
    { "LAST_USED_IP", "10.77.0.1" },
    { "LAST_USED_MAC", "00-00-00-00-00-65" },
    { "LAST_CONTROL_WIDTH", "640" },
    { "LAST_CONTROL_HEIGTH", "480" },
    { "EULA_VERSIOIN", "2" },
    { "CONSOLE_EDITING_SIMPLIFY_COUNT", "4" },
    { "OFFLINE_TORANCE", "12" },
    { "FULL_PARAM_READ", "FALSE" },
    { "DSP_PERIODIC_READ", "7" },
    { "DSP_3RD_PARTY_PERIODIC_READ", "60" },
    { "SELECTED_FONT_1", "Noto Sans CJK SC" },
    { "FONT_SIZE_1", "3" },
    { "SELECTED_FONT_3", "Liberation Sans" },
    { "FONT_SIZE_3", "0" },
    { "RECENT_0", "/home/u/a & \"b\" <c>.pjxml" },
    { "RECENT_1", "/home/u/second.pjxml" },
    { "DISPLAY_NEW_VERSION_MSG", "FALSE" },
    { "LAST_DETECTED_SW_VERSION", "4.14.1" },
    { "LAST_DETECTED_HELP_VERSION_0", "1.0" },
    { "LAST_DETECTED_HELP_VERSION_1", "" },
    { "LAST_DETECTED_HELP_VERSION_2", "" },
    { "LAST_DETECTED_HELP_VERSION_3", "3.1" },
    { "LAST_DETECTED_HELP_VERSION_4", "" },
    { "LAST_DETECTED_HELP_VERSION_5", "" },
    { "LAST_DETECTED_HELP_VERSION_6", "'six'" },
    { "INSTALLED_DRIVERS", "12 7 9" },
    { "ADVANCE_PROPERTY", "TRUE" },
    { "SYSTEM_QUARVINE_BRAND_TREE", "q1" },
    { "SYSTEM_QUARVINE_TYPE_TREE", "q2" },
    { "SYSTEM_TOLVEN_BRAND_TREE", "t1" },
    { "SYSTEM_TOLVEN_TYPE_TREE", "t2" },
    { "SYSTEM_Z2_BRAND_TREE", "z1" },
    { "SYSTEM_Z2_TYPE_TREE", "z2" },
    { "DSP_TREE", "<OPEN/>" },
    { "CONTROL_TREE", "control" },
    { "CTL_TREE", "ctl" },
    { "DEVICE_CA_FILE", "/etc/zanvor/site authority.pem" },
};

std::unique_ptr<juce::XmlElement> elementWithEveryKey()
{
    auto element = std::make_unique<juce::XmlElement>("SYSTEM_SETTINGS");
    for (const auto& [key, value] : everyKey)
        element->setAttribute(key, juce::String::fromUTF8(value));
    return element;
}
} // namespace

TEST_F(ZSystemSettingsTest, everyKeyRoundTripsInItsOrder)
{
    ASSERT_TRUE(settings.ZreadSettings(*elementWithEveryKey()));
    EXPECT_EQ(settings.ZgetLanguage(), 3);
    EXPECT_TRUE(settings.ZisSuperUser());
    EXPECT_EQ(settings.ZgetOfflineTolerance(), 12);
    EXPECT_EQ(settings.ZgetInstalledDrivers(), juce::Array<int>({ 12, 7, 9 }));
    EXPECT_EQ(settings.ZgetRecentProject(0), "/home/u/a & \"b\" <c>.pjxml");
    EXPECT_EQ(settings.ZgetSelectedFontOf(1), "Noto Sans CJK SC");
    EXPECT_EQ(settings.ZgetTreeState(ZSystemSettings::treeCTL), "ctl");
    EXPECT_EQ(settings.ZgetDeviceCAFile(), "/etc/zanvor/site authority.pem");
    EXPECT_EQ(settings.ZgetTreeState(ZSystemSettings::treeControl), "control");

    ASSERT_TRUE(settings.ZsaveSettingsFile());
    EXPECT_FALSE(settings.ZisDirty());

    juce::uint32 exitCode = 0;
    const auto lint = ZrunTool({ "xmllint", "--noout", settingsFile().getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << lint;

    const auto document = juce::XmlDocument::parse(settingsFile());
    ASSERT_NE(document, nullptr);
    const auto* written = document->getChildByName("SYSTEM_SETTINGS");
    ASSERT_NE(written, nullptr);

    ASSERT_EQ(written->getNumAttributes(), int(everyKey.size()));
    for (int i = 0; i < written->getNumAttributes(); ++i)
    {
        EXPECT_EQ(written->getAttributeName(i), juce::String(everyKey[size_t(i)].first)) << i;
        EXPECT_EQ(written->getAttributeValue(i), juce::String::fromUTF8(everyKey[size_t(i)].second))
            << everyKey[size_t(i)].first;
    }

    settings.ZinitDefaults();
    ASSERT_TRUE(settings.ZloadSettingsFile());
    EXPECT_EQ(settings.ZgetRegion(), 5);
    EXPECT_TRUE(settings.ZisFactoryMode());
    EXPECT_FALSE(settings.ZgetDisplayStartup());
    EXPECT_TRUE(settings.ZgetLogToFile());
    EXPECT_EQ(settings.ZgetLastControlHeight(), 480);
    EXPECT_EQ(settings.ZgetDSP3rdPartyPeriodicRead(), 60);
    EXPECT_EQ(settings.ZgetFontSizeOf(3), 0);
    EXPECT_EQ(settings.ZgetLastDetectedHelpVersionOf(6), "'six'");
    EXPECT_EQ(settings.ZgetTreeState(ZSystemSettings::treeDSP), "<OPEN/>");
    settings.ZsetLogToFile(false);
}

TEST_F(ZSystemSettingsTest, missingKeysTakeTheirMissingValuesNotTheInitialOnes)
{
    EXPECT_TRUE(settings.ZgetDisplayStartup()) << "initial value";
    EXPECT_TRUE(settings.ZgetDisplayNewVersionMessage());
    EXPECT_EQ(settings.ZgetRegion(), 1);

    writeSettings("LANGUAGE=\"2\"");
    ASSERT_TRUE(settings.ZloadSettingsFile());
    EXPECT_FALSE(settings.ZgetDisplayStartup());
    EXPECT_FALSE(settings.ZgetDisplayNewVersionMessage());
    EXPECT_FALSE(settings.ZgetFullParamRead());
    EXPECT_EQ(settings.ZgetRegion(), 0);
    EXPECT_EQ(settings.ZgetOfflineTolerance(), 3);
    EXPECT_EQ(settings.ZgetDSP3rdPartyPeriodicRead(), 5);
    EXPECT_EQ(settings.ZgetFontSizeOf(0), 1);
    EXPECT_EQ(settings.ZgetLanguage(), 2);
}

TEST_F(ZSystemSettingsTest, valuesAreReadStrictly)
{
    writeSettings("DISPLAY_STARTUP=\"true\" SKIP_DANTE=\"TRUE \" OFFLINE_TORANCE=\"six\" "
                  "INSTALLED_DRIVERS=\"12 7  9\t\r\n4\"");
    ASSERT_TRUE(settings.ZloadSettingsFile());
    EXPECT_FALSE(settings.ZgetDisplayStartup()) << "\"true\" is not \"TRUE\"";
    EXPECT_FALSE(settings.ZgetSkipDante());
    EXPECT_EQ(settings.ZgetOfflineTolerance(), 0) << "a value that is not a number reads as 0";
    EXPECT_EQ(settings.ZgetInstalledDrivers(), juce::Array<int>({ 12, 7, 9, 4 }));
}

TEST_F(ZSystemSettingsTest, indicesOutsideTheirTablesAreRefused)
{
    for (const char* bad : { "8", "-1", "2147483647", "99999999999", "4294967297" })
    {
        writeSettings(juce::String("LANGUAGE=\"") + bad + "\" REGION=\"" + bad + "\" SELECTED_FONT_0=\"x\" FONT_SIZE_0=\""
                      + bad + "\"");
        ASSERT_TRUE(settings.ZloadSettingsFile());
        EXPECT_EQ(settings.ZgetLanguage(), 0) << bad;
        EXPECT_EQ(settings.ZgetRegion(), 0) << bad;
        EXPECT_EQ(settings.ZgetFontSize(), 1) << bad;
        EXPECT_FALSE(ZgetUIText(0).isEmpty()) << "the text tables still answer";
    }

    EXPECT_FALSE(settings.ZsetLanguage(7));
    EXPECT_FALSE(settings.ZsetLanguage(-1));
    EXPECT_TRUE(settings.ZsetLanguage(6));
    EXPECT_EQ(settings.ZgetLanguage(), 6);
    EXPECT_TRUE(settings.ZsetLanguage(0));
}

TEST_F(ZSystemSettingsTest, missingOrCorruptFilesLeaveTheDefaultsAndTheProgramStarts)
{
    EXPECT_TRUE(settings.ZinitApplication("Tolven", "Zanvor Designer")) << "no folder: a first run";
    EXPECT_FALSE(settings.ZloadSettingsFile());
    EXPECT_TRUE(settings.ZgetDisplayStartup());

    for (const char* corrupt : { "", "<ZANVOR><SYSTEM_SETTINGS LANGUAGE=\"3\"", "\xff\xfe garbage",
                                 "<ZANVOR><OTHER LANGUAGE=\"3\"/></ZANVOR>" })
    {
        settings.ZinitDefaults();
        ASSERT_TRUE(settingsFile().replaceWithData(corrupt, std::strlen(corrupt)));
        EXPECT_FALSE(settings.ZinitApplication("Tolven", "Zanvor Designer")) << "the folder exists";
        EXPECT_EQ(settings.ZgetLanguage(), 0) << corrupt;
        EXPECT_TRUE(settings.ZgetDisplayStartup()) << corrupt;
        EXPECT_FALSE(settings.ZisDirty());
    }
}

TEST_F(ZSystemSettingsTest, firstRunCreatesTheFolderAndItsSubFolders)
{
    EXPECT_TRUE(settings.ZinitApplication("Tolven", "Zanvor Designer"));
    const auto folder = userFolder.ZgetFolder().getChildFile("Tolven").getChildFile("Tolven");
    EXPECT_EQ(settings.ZgetApplicationDataFolder(), folder.getFullPathName());
    for (const char* sub : { "FirmwareCache", "DSPDesignTemplate", "LuaDriverCache" })
        EXPECT_TRUE(folder.getChildFile(sub).isDirectory()) << sub;
    EXPECT_EQ(settings.ZgetLuaDriverCacheFolder(), folder.getFullPathName() + "/LuaDriverCache");

    folder.getChildFile("FirmwareCache").deleteRecursively();
    EXPECT_FALSE(settings.ZinitApplication("Tolven", "Zanvor Designer"));
    EXPECT_TRUE(folder.getChildFile("FirmwareCache").isDirectory()) << "recreated at every start";

    folder.deleteRecursively();
    EXPECT_TRUE(settings.ZinitApplication("Tolven", "Zanvor Designer")) << "a deleted folder makes a first run";
}

TEST_F(ZSystemSettingsTest, aFileWhereTheFolderBelongsIsNotAFirstRun)
{
    const auto folder = userFolder.ZgetFolder().getChildFile("Tolven").getChildFile("Tolven");
    folder.getParentDirectory().createDirectory();
    ASSERT_TRUE(folder.replaceWithText("not a folder"));

    EXPECT_FALSE(settings.ZinitApplication("Tolven", "Zanvor Designer"));
    EXPECT_TRUE(folder.existsAsFile());
    EXPECT_FALSE(settings.ZsaveSettingsFile()) << "later writes fail on their own";
}

TEST_F(ZSystemSettingsTest, recentProjectsRotate)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    for (int i = 0; i < 10; ++i)
        settings.ZaddRecentProject("/p" + juce::String(i));
    EXPECT_EQ(settings.ZgetRecentProject(0), "/p9");
    EXPECT_EQ(settings.ZgetRecentProject(9), "/p0");

    settings.ZaddRecentProject("/p9");
    EXPECT_EQ(settings.ZgetRecentProject(0), "/p9");
    EXPECT_EQ(settings.ZgetRecentProject(1), "/p8") << "opening the first entry again changes nothing";

    settings.ZaddRecentProject("/p4");
    EXPECT_EQ(settings.ZgetRecentProjects(),
              juce::StringArray({ "/p4", "/p9", "/p8", "/p7", "/p6", "/p5", "/p3", "/p2", "/p1", "/p0" }));

    settings.ZaddRecentProject("/P4");
    EXPECT_EQ(settings.ZgetRecentProject(0), "/P4") << "case-sensitive";
    EXPECT_EQ(settings.ZgetRecentProject(1), "/p4");
    EXPECT_EQ(settings.ZgetRecentProject(9), "/p1") << "an eleventh distinct path drops the oldest";

    settings.ZinitDefaults();
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    EXPECT_EQ(settings.ZgetRecentProject(0), "/P4") << "the setter saved";
}

TEST_F(ZSystemSettingsTest, installedDriversAndFonts)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    settings.ZaddInstalledDriver(5);
    settings.ZaddInstalledDriver(8);
    settings.ZaddInstalledDriver(5);
    EXPECT_EQ(settings.ZgetInstalledDrivers(), juce::Array<int>({ 5, 8 }));
    settings.ZremoveInstalledDriver(5);
    EXPECT_EQ(settings.ZgetInstalledDrivers(), juce::Array<int>({ 8 }));

    settings.ZsetFontSizeOf(2, 4); // no font for language 2: neither key is written
    settings.ZsetSelectedFontOf(4, "DejaVu Sans");
    ASSERT_TRUE(settings.ZsaveSettingsFile());
    const auto text = settingsFile().loadFileAsString();
    EXPECT_FALSE(text.contains("FONT_SIZE_2"));
    EXPECT_FALSE(text.contains("SELECTED_FONT_2"));
    EXPECT_TRUE(text.contains("SELECTED_FONT_4=\"DejaVu Sans\" FONT_SIZE_4=\"1\""));
    EXPECT_TRUE(text.contains("INSTALLED_DRIVERS=\"8\""));

    settings.ZsetHelpUpdate(true, "2.5");
    settings.ZsetLanguage(3);
    settings.ZsetHelpVersionInstalled();
    EXPECT_EQ(settings.ZgetLastDetectedHelpVersionOf(3), "2.5");
    settings.ZsetLanguage(0);
}

TEST_F(ZSystemSettingsTest, aSaveFromAnyThreadReportsWhetherTheFileWasWritten)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");

    const auto saveOnWorker = [this]
    {
        bool written = true;
        std::thread worker([&] { written = settings.ZsaveSettingsFile(); });
        worker.join();
        return written;
    };

    settings.ZsetEulaVersion(77);
    EXPECT_TRUE(saveOnWorker());
    EXPECT_TRUE(settingsFile().loadFileAsString().contains("EULA_VERSIOIN=\"77\"")) << "written when it says so";
    EXPECT_FALSE(settings.ZisDirty());

    // A file where the folder belongs: nothing can be written there, from any thread.
    ASSERT_TRUE(appFolder().deleteRecursively());
    ASSERT_TRUE(appFolder().replaceWithText("not a folder"));
    settings.ZsetEulaVersion(78);
    EXPECT_FALSE(saveOnWorker());
    EXPECT_FALSE(settings.ZsaveSettingsFile());
    EXPECT_TRUE(settings.ZisDirty());
}

TEST_F(ZSystemSettingsTest, savesFromSeveralThreadsFollowOneAnother)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");

    std::vector<std::thread> workers;
    std::atomic<int> failures { 0 };
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t]
        {
            for (int i = 0; i < 25; ++i)
            {
                settings.ZsetTreeState(t, "state " + juce::String(t) + "." + juce::String(i));
                if (! settings.ZsaveSettingsFile())
                    ++failures;
            }
        });
    for (auto& worker : workers)
        worker.join();

    EXPECT_EQ(failures.load(), 0);
    const auto text = settingsFile().loadFileAsString();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(text.contains("\"state " + juce::String(t) + ".24\"")) << t;
    EXPECT_EQ(juce::File(settings.ZgetApplicationDataFolder()).findChildFiles(juce::File::findFiles, false, "temp_*").size(), 0);
}

TEST_F(ZSystemSettingsTest, aSaveKilledHalfWayNeverLeavesABrokenFile)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    ASSERT_TRUE(settings.ZsaveSettingsFile());

    // Large values make each save take long enough to be cut in the middle.
    const auto big = juce::String::repeatedString("0123456789", 200000);
    juce::Random random(42);

    for (int round = 0; round < 8; ++round)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            for (int i = 0;; ++i)
            {
                settings.ZsetTreeState(i % ZSystemSettings::numTrees, big + juce::String(i));
                settings.ZsaveSettingsFile();
            }
        }

        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random.nextInt(60)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto document = juce::XmlDocument::parse(settingsFile());
        ASSERT_NE(document, nullptr) << "round " << round;
        EXPECT_NE(document->getChildByName("SYSTEM_SETTINGS"), nullptr) << "round " << round;
    }
}

TEST_F(ZSystemSettingsTest, withoutSystemDeviceFileTheDefaultIsUsedAndNothingWritten)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    settings.ZloadSystemDevice(identity, "00-00-00-00-00-65", "10.77.0.1", { "10.77.0.1", "10.77.0.2" });

    EXPECT_EQ(settings.ZgetOwnDeviceID(), identity);
    EXPECT_EQ(identity->ZgetModelName(), "TOLVEN_CONSOLE");
    EXPECT_EQ(identity->ZgetDeviceName(), "TOLVEN_CONSOLE");
    EXPECT_EQ(identity->ZgetDeviceID64(), 101);
    EXPECT_EQ(identity->ZgetIPText(), "10.77.0.1");
    EXPECT_EQ(identity->ZgetMacText(), "00-00-00-00-00-65");
    EXPECT_EQ(identity->ZgetVersion(), "4.13.0");
    EXPECT_EQ(identity->ZgetPresetName(1), "preset 2");
    EXPECT_EQ(settings.ZgetNetworkInterfaceAddresses(), juce::StringArray({ "10.77.0.1", "10.77.0.2" }));
    EXPECT_FALSE(settings.ZgetSystemDeviceFile().exists());

    settings.ZinitDefaults();
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    EXPECT_EQ(settings.ZgetLastUsedIP(), "10.77.0.1") << "the settings were saved";
    EXPECT_EQ(settings.ZgetLastUsedMAC(), "00-00-00-00-00-65");
}

TEST_F(ZSystemSettingsTest, aSystemDeviceFileWithAnotherModelIsRewrittenKeepingTheRest)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    ASSERT_TRUE(settings.ZgetSystemDeviceFile().replaceWithText(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n"
        "<DEVICE ID=\"7\" NAME=\"My Console\" MODEL_NAME=\"OLD_MODEL\" MAC=\"00:00:00:00:00:99\" ACTIVE_PRESET=\"3\"/>\n"
        "</ZANVOR>"));

    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    settings.ZloadSystemDevice(identity, "00-00-00-00-00-65", "", {});
    EXPECT_EQ(identity->ZgetModelName(), "TOLVEN_CONSOLE");
    EXPECT_EQ(identity->ZgetDeviceName(), "My Console");
    EXPECT_EQ(identity->ZgetDeviceID64(), 101) << "the MAC given at start-up wins";
    EXPECT_EQ(identity->ZgetIPText(), "0.0.0.0") << "off line: no address";

    const auto document = juce::XmlDocument::parse(settings.ZgetSystemDeviceFile());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getChildByName("ZANVOR_HEADER")->getIntAttribute("XML_TYPE"), 4);
    const auto* device = document->getChildByName("DEVICE");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getStringAttribute("MODEL_NAME"), "TOLVEN_CONSOLE");
    EXPECT_EQ(device->getStringAttribute("NAME"), "My Console");
    EXPECT_EQ(device->getIntAttribute("ACTIVE_PRESET"), 3);

    juce::uint32 exitCode = 0;
    const auto lint = ZrunTool({ "xmllint", "--noout", settings.ZgetSystemDeviceFile().getFullPathName() }, exitCode);
    EXPECT_EQ(exitCode, 0u) << lint;
}

TEST_F(ZSystemSettingsTest, aCorruptSystemDeviceFileFallsBackToTheDefault)
{
    settings.ZinitApplication("Tolven", "Zanvor Designer");
    ASSERT_TRUE(settings.ZgetSystemDeviceFile().replaceWithText("<ZANVOR><DEVICE NAME="));
    ZQuarvineDeviceID::Ptr identity(new ZQuarvineDeviceID());
    settings.ZloadSystemDevice(identity, "not a mac", "10.77.0.1", {});
    EXPECT_EQ(identity->ZgetModelName(), "TOLVEN_CONSOLE");
    EXPECT_EQ(identity->ZgetDeviceID64(), 101) << "a malformed MAC text leaves the id as read";
    EXPECT_EQ(identity->ZgetMacText(), "00-00-00-00-00-65");

    settings.ZreleaseOwnDeviceID();
    EXPECT_EQ(settings.ZgetOwnDeviceID(), nullptr);
    EXPECT_FALSE(settings.ZsaveSystemDevice());
}
