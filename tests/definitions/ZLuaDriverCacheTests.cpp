#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"

#include "app/ZSystemSettings.h"
#include "model/ZLogCapture.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>


namespace
{
using Manager = ZDefinitionLibraryManager;

/** A driver file: the frame with the given type (and Lua version when not empty), one LIBRARY with
    one DRIVER_DEF holding the definitions, and an interface element beside it. */
juce::String driverFileText(const juce::String& definitions, int xmlType = 15, const juce::String& luaVersion = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n  <ZANVOR_HEADER XML_TYPE=\"" + juce::String(xmlType) + "\""
         + (luaVersion.isNotEmpty() ? " XML_LUA_VERSION=\"" + luaVersion + "\"" : juce::String())
         + "></ZANVOR_HEADER>\n<LIBRARY>\n<DRIVER_DEF>" + definitions + "</DRIVER_DEF>\n<LUA_INTERFACE_DEF/>\n</LIBRARY>\n</ZANVOR>\n";
}

juce::String definition(int id, const juce::String& name, const juce::String& extra = {})
{
    return "\n<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"" + name + "\" DESC=\"" + name + " driver\" VERSION=\"1.0.0\"" + extra + "/>";
}

/** The run's application folder with an empty cache folder, the libraries empty, the settings
    fresh; what the test wrote there goes again afterwards. */
class ZLuaDriverCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZSystemSettings::Zget().ZinitDefaults();
        settingsExisted = ZSystemSettings::Zget().ZgetSettingsFile().existsAsFile();
        cacheFolder().deleteRecursively();
        cacheFolder().createDirectory();
        manager().ZclearDefinitionLibraries();
    }

    void TearDown() override
    {
        manager().ZclearDefinitionLibraries();
        cacheFolder().deleteRecursively();
        cacheFolder().createDirectory();
        juce::File(Manager::ZgetLuaOfficalDriverListPath()).deleteFile();
        if (! settingsExisted)
            ZSystemSettings::Zget().ZgetSettingsFile().deleteFile();
        ZSystemSettings::Zget().ZinitDefaults();
    }

    static Manager& manager() { return Manager::Zget(); }
    static ZLuaDeviceDriverDefinitionLibrary& library() { return manager().ZgetLuaDriverLibrary(); }
    static juce::File cacheFolder() { return juce::File(ZSystemSettings::Zget().ZgetLuaDriverCacheFolder()); }

    static juce::File writeCacheFile(int id, const juce::String& text)
    {
        const auto file = cacheFolder().getChildFile("Lua_" + juce::String(id) + ".xml");
        EXPECT_TRUE(file.replaceWithText(text));
        return file;
    }

    static juce::File writeOfficialList(const juce::String& lists)
    {
        const juce::File file(Manager::ZgetLuaOfficalDriverListPath());
        EXPECT_TRUE(file.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>" + lists + "\n</ZANVOR>\n"));
        return file;
    }

    bool settingsExisted = false;
};
} // namespace

TEST_F(ZLuaDriverCacheTest, theCacheCheckReadsTheHeaderOfTheDriversOwnFile)
{
    struct Case
    {
        const char* what;
        int xmlType; // 0: no file
        const char* luaVersion;
        bool valid, differs;
    };
    const Case cases[] {
        { "no file", 0, "", false, false },
        { "a library file", 4, "1.0.0", false, false },
        { "same version", 15, "1.0.0", true, false },
        { "newer version", 15, "1.0.1", true, true },
        { "no version", 15, "", true, true },
    };
    for (const auto& c : cases)
    {
        const int id = 4000010;
        cacheFolder().getChildFile("Lua_4000010.xml").deleteFile();
        if (c.xmlType != 0)
            writeCacheFile(id, driverFileText(definition(id, "A"), c.xmlType, c.luaVersion));

        auto driver = std::make_unique<ZLuaDeviceDriverDefinition>();
        driver->ZsetID(id);
        driver->ZsetVersion("1.0.0");
        driver->ZsetDownloadPending(true);
        driver->ZcheckCacheFile();
        EXPECT_EQ(driver->ZisCacheFileValid(), c.valid) << c.what;
        EXPECT_EQ(driver->ZdoesCacheVersionDiffer(), c.differs) << c.what;
        EXPECT_FALSE(driver->ZisDownloadPending()) << c.what;
    }
    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4000001),
              ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/LuaDriverCache/Lua_4000001.xml");
}

TEST_F(ZLuaDriverCacheTest, theOfficialListLoadsBothLibrariesAndKeepsTheLastListVersion)
{
    writeCacheFile(4000002, driverFileText(definition(4000002, "Cached", " LUA_SCRIPT=\"return 2\""), 15, "1.0.0"));
    writeOfficialList("\n<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"7\">" + definition(4000001, "One", " DL_URL=\"https://updates.example/1\"")
                      + "\n<DEFINITION ID=\"0\" NAME=\"Zero\"/></LUA_DRIVER_LIST>"
                      + "\n<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"8\">" + definition(4000002, "Cached")
                      + definition(700000, "NotADriver") + "</LUA_DRIVER_LIST>");

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_TRUE(manager().ZloadLuaOfficalDriverListFromFile());
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLuaDriverListVersion(), "8");
    std::vector<std::string> driverLines; // the device side logs its own lookups
    for (const auto& line : log.lines())
        if (line.find("Lua") != std::string::npos)
            driverLines.push_back(line);
    EXPECT_EQ(driverLines, std::vector<std::string> {
                               "ZLuaDeviceDriverDefinitionLibrary::ZreloadComponentDefinition: Invalid definition detected!! Skipping definition!" })
        << "ID 0 is skipped silently; an id outside the driver range is refused";
    EXPECT_EQ(manager().ZgetTolvenDeviceLibrary().ZfindDefinition(700000), nullptr) << "never a built-in device";

    juce::Array<int> ids;
    manager().ZgetInstalledLuaDriverIDs(ids);
    EXPECT_EQ(ids, juce::Array<int>({ 4000001, 4000002 }));
    manager().ZgetCachedLuaDriverIDs(ids);
    EXPECT_EQ(ids, juce::Array<int>({ 4000002 }));
    manager().ZgetUncachedOfficialLuaDrivers(ids);
    EXPECT_EQ(ids, juce::Array<int>({ 4000001 }));
    EXPECT_EQ(manager().ZgetLuaDeviceDriverDefinition(4000001)->ZgetDownloadURL(), "https://updates.example/1");
    EXPECT_NE(manager().ZgetTolvenDeviceLibrary().ZfindDefinition(4000001), nullptr);

    // The cached drivers then load their whole file; the list's definition is re-read in place.
    auto* cached = manager().ZgetLuaDeviceDriverDefinition(4000002);
    juce::String report;
    EXPECT_TRUE(manager().ZloadCachedLuaDrivers(report));
    EXPECT_EQ(report, "");
    EXPECT_EQ(manager().ZgetLuaDeviceDriverDefinition(4000002), cached);
    EXPECT_EQ(cached->ZgetScript(), "return 2");

    // A missing list is logged and counts as loaded; an unreadable one does not.
    juce::File(Manager::ZgetLuaOfficalDriverListPath()).deleteFile();
    log.clear();
    EXPECT_TRUE(manager().ZloadLuaOfficalDriverListFromFile());
    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZDefinitionLibraryManager::ZloadLuaOfficalDriverListFromFile: File not found" });
    juce::File(Manager::ZgetLuaOfficalDriverListPath()).replaceWithText("<ZANVOR><LUA_DRIVER_LIST>");
    EXPECT_FALSE(manager().ZloadLuaOfficalDriverListFromFile());
}

TEST_F(ZLuaDriverCacheTest, aReloadFromAnotherThreadRunsOnTheMessageThread)
{
    writeOfficialList("\n<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"3\">" + definition(4000003, "Later") + "</LUA_DRIVER_LIST>");
    struct Reloader final : juce::Thread
    {
        Reloader() : juce::Thread("version checker") {}
        void run() override { result = ZDefinitionLibraryManager::Zget().ZloadLuaOfficalDriverListFromFile(); }
        std::atomic<bool> result { false };
    } reloader;
    reloader.startThread();
    ASSERT_TRUE(reloader.waitForThreadToExit(10000));
    EXPECT_TRUE(reloader.result);
    EXPECT_EQ(library().ZfindDriver(4000003), nullptr) << "not read on the checker's thread";
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return library().ZfindDriver(4000003) != nullptr; }));
}

TEST_F(ZLuaDriverCacheTest, installingADriverFileReportsEachRefusalAndInstallsTheRest)
{
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    struct Case
    {
        const char* what;
        juce::String text; // empty: no file
        bool result;
        std::vector<std::string> lines;
        std::vector<int> installed;
    };
    const Case cases[] {
        { "missing", {}, false,
          { "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Driver file not found. Skipping config file : Lua_4500100.xml" }, {} },
        { "a library file", driverFileText(definition(4500100, "A"), 4), false,
          { "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: invalid XML Type detected in file:Lua_4500100.xml" }, {} },
        { "not framed", "<OTHER><LIBRARY/></OTHER>", false,
          { "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: invalid XML Type detected in file:Lua_4500100.xml" }, {} },
        { "id 0 first", driverFileText("\n<DEFINITION ID=\"0\"/>" + definition(4500100, "A") + definition(4500101, "B")), false,
          { "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Cannot obtain proper protocol ID for file : Lua_4500100.xml" },
          { 4500100, 4500101 } },
        { "a built-in id", driverFileText(definition(80000, "GENERIC_IO") + definition(4500100, "A")), false,
          { "ZLuaDeviceDriverDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!" },
          { 4500100 } },
        { "twice the same", driverFileText(definition(4500100, "A") + definition(4500100, "A", " M_DATE=\"2\"")), true, {},
          { 4500100 } },
    };
    for (const auto& c : cases)
    {
        library().ZclearLibrary();
        const auto file = cacheFolder().getChildFile("Lua_4500100.xml");
        file.deleteFile();
        if (c.text.isNotEmpty())
            file.replaceWithText(c.text);
        log.clear();
        EXPECT_EQ(library().ZinstallLuaDriverXML(file.getFullPathName()), c.result) << c.what;
        EXPECT_EQ(log.lines(), c.lines) << c.what;
        juce::Array<int> ids;
        manager().ZgetInstalledLuaDriverIDs(ids);
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), c.installed) << c.what;
    }
    ASSERT_NE(library().ZfindDriver(4500100), nullptr);
    EXPECT_EQ(library().ZfindDriver(4500100)->ZgetModifiedDate(), "2") << "the second definition re-read the first in place";
}

TEST_F(ZLuaDriverCacheTest, signaturesFindOnlyLivingCustomDrivers)
{
    const int entries = library().ZgetNumSignatures(); // clearing keeps the index
    EXPECT_FALSE(library().ZregisterSignature(4499999, "official"));
    EXPECT_TRUE(library().ZregisterSignature(4500000, "A"));
    EXPECT_EQ(library().ZfindDriverByName("A"), 0) << "no definition of that id";

    ASSERT_TRUE(library().ZinstallLuaDriverXML(
        writeCacheFile(4500000, driverFileText(definition(4500000, "Mine", " SIGN=\"B\" CUSTOM=\"TRUE\""))).getFullPathName()));
    EXPECT_EQ(library().ZfindDriverByName("B"), 4500000);
    EXPECT_EQ(library().ZfindDriverByName("A"), 0) << "re-registering keeps one entry per id";
    EXPECT_EQ(library().ZgetNumSignatures(), entries + 1);

    // Installing again with another signature replaces it.
    ASSERT_TRUE(library().ZinstallLuaDriverXML(
        writeCacheFile(4500000, driverFileText(definition(4500000, "Mine", " SIGN=\"C\""))).getFullPathName()));
    EXPECT_EQ(library().ZfindDriverByName("B"), 0);
    EXPECT_EQ(manager().ZfindLuaDriverBySignature("C"), 4500000);

    // Removed drivers are not found, and are no longer listed as installed.
    writeOfficialList({});
    EXPECT_FALSE(manager().ZmarkLuaDriverRemoved(4500000)) << "no device definition of that id";
    ASSERT_TRUE(manager().ZgetTolvenDeviceLibrary().ZreInstallLuaDriverDeviceXML(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4500000)));
    EXPECT_TRUE(manager().ZmarkLuaDriverRemoved(4500000));
    EXPECT_EQ(library().ZfindDriverByName("C"), 0);
    EXPECT_TRUE(manager().ZgetTolvenDeviceLibrary().ZfindDefinition(4500000)->ZisRemoved());
    juce::Array<int> ids { 1 };
    manager().ZgetInstalledLuaDriverIDs(ids);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_NE(manager().ZgetLuaDeviceDriverDefinition(4500000), nullptr) << "still returned";
}

TEST_F(ZLuaDriverCacheTest, loadingFromTheCacheRecordsCustomIdsAndReportsEachFailureOnItsOwnLine)
{
    auto& settings = ZSystemSettings::Zget();
    for (const int id : { 4499999, 4500000, 4500050 })
        writeCacheFile(id, driverFileText(definition(id, "D" + juce::String(id))));

    juce::String report;
    EXPECT_TRUE(manager().ZloadLuaDriverFromCache(4499999, report));
    EXPECT_TRUE(manager().ZloadLuaDriverFromCache(4500000, report));
    EXPECT_EQ(settings.ZgetInstalledDrivers(), juce::Array<int>({ 4500000 })) << "official ids are not recorded";
    EXPECT_NE(manager().ZgetTolvenDeviceLibrary().ZfindDefinition(4500000), nullptr);
    EXPECT_EQ(report, "");

    // The installed list raises the next custom id and reports every file that failed.
    ZLogCapture log;
    EXPECT_FALSE(manager().ZloadInstalledLuaDriversFromCache({ 4500050, 4500060, 0, 4500070 }, report));
    EXPECT_GE(ZgetNextCustomLuaDriverID(), 4500071u);
    EXPECT_NE(library().ZfindDriver(4500050), nullptr);
    const auto folderPath = ZLuaDeviceDriverDefinition::ZgetCacheFolder();
    EXPECT_EQ(report, "Lua Driver ID : 4500060 Error loading in driver definition cache file : " + folderPath + "Lua_4500060.xml\n"
                      "Lua Driver ID : 4500070 Error loading in driver definition cache file : " + folderPath + "Lua_4500070.xml\n");
    EXPECT_EQ(settings.ZgetInstalledDrivers(), juce::Array<int>({ 4500000 })) << "the settings' list is not changed here";
}

TEST_F(ZLuaDriverCacheTest, startupLoadsTheCachedAndInstalledDriversAndShowsAFailedReportOnce)
{
    auto& settings = ZSystemSettings::Zget();
    writeCacheFile(4500001, driverFileText(definition(4500001, "Installed", " SIGN=\"S\"")));
    settings.ZaddInstalledDriver(4500001);
    settings.ZaddInstalledDriver(4500002); // no cache file
    writeOfficialList("\n<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"1\">" + definition(4000005, "Official") + "</LUA_DRIVER_LIST>");
    writeCacheFile(4000005, driverFileText(definition(4000005, "Official", " LUA_SCRIPT=\"return 5\"")));

    ZScriptedAlerts alerts;
    manager().ZloadLuaDriversAtStartup();
    EXPECT_EQ(library().ZfindDriver(4000005)->ZgetScript(), "return 5");
    EXPECT_EQ(manager().ZfindLuaDriverBySignature("S"), 4500001);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text, "Lua Driver ID : 4500002 Error loading in driver definition cache file : "
                                        + ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4500002) + "\n");
}
