#include "net/ZVersionChecker.h"

#include "ZNetworkTestSupport.h"
#include "ZUpdateTestServer.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZSystemSettings.h"
#include "app/ZUpdateListTestSupport.h"
#include "app/ZUpdateListVocabulary.h"
#include "app/ZUpdateServerSetting.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
/** Tells when a list was reloaded, on the message thread where the lists tell it. */
class ReloadWatcher final : public ZFirmwareListListener, public ZDSPDesignListListener
{
public:
    ReloadWatcher()
    {
        ZDeviceFirmwareInfo::ZgetInstance().ZaddListener(this);
        ZDSPDesignInfo::ZgetInstance().ZaddListener(this);
    }
    ~ReloadWatcher() override
    {
        ZDeviceFirmwareInfo::ZgetInstance().ZremoveListener(this);
        ZDSPDesignInfo::ZgetInstance().ZremoveListener(this);
    }
    void ZfirmwareListReloaded() override { ++firmwareReloads; }
    void ZdesignListReloaded() override { ++designReloads; }
    int firmwareReloads = 0, designReloads = 0;
};
} // namespace

TEST(ZUpdateListReload, theListsStoredByTheVersionCheckReplaceTheProgramsListsOnTheMessageThread)
{
    const ZScopedNetworkTiming timing { ZhttpTestTiming() };
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();
    std::optional<ZTestAppDataFolder> appData;
    appData.emplace();
    ZSystemSettings::Zget().ZinitDefaults();
    const juce::File applicationFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    ASSERT_TRUE(applicationFolder.createDirectory());
    ZsetUpdateServerSetting(server.ZgetOrigin());
    ZSystemSettings::Zget().ZsetDeviceCAFile(ZTestCertificates::Zget().ZgetAuthorityFile().getFullPathName());

    // The server offers the fixture lists under versions no list of this run had, and its version
    // file names them.
    const auto tag = juce::String::toHexString(juce::Random::getSystemRandom().nextInt64());
    const auto firmwareVersion = "FW-" + tag, designVersion = "DT-" + tag;
    ASSERT_TRUE(server.ZgetListFile(ZFirmwareListXML::fileName)
                    .replaceWithText(ZUpdateListTest::fixtureFolder()
                                         .getChildFile(ZFirmwareListXML::fileName)
                                         .loadFileAsString()
                                         .replace("\"2026.03\"", "\"" + firmwareVersion + "\"")));
    ASSERT_TRUE(server.ZgetListFile(ZDesignListXML::fileName)
                    .replaceWithText(ZUpdateListTest::fixtureFolder()
                                         .getChildFile(ZDesignListXML::fileName)
                                         .loadFileAsString()
                                         .replace("\"2026.02\"", "\"" + designVersion + "\"")));
    ASSERT_TRUE(server.ZgetListFile("ZanvorDesignerVersion.xml")
                    .replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<TOLVEN_CONSOLE_VERSION"
                                     " CONSOLE_SOFTWARE_VERSION=\"4.13.0\" FIRMWARE_FILE_VERSION=\""
                                     + firmwareVersion + "\" DESIGN_TEMPLATE_VERSION=\"" + designVersion
                                     + "\" LUA_DRIVER_LIST_VERSION=\"1\" HELP_FILE_VERSION=\"H1\">\n"
                                       "</TOLVEN_CONSOLE_VERSION>\n"));

    ReloadWatcher watcher;
    {
        ZVersionChecker checker;
        ASSERT_TRUE(checker.ZstartCheck());
        ASSERT_TRUE(checker.ZwaitUntilFinished(60000));
    }
    ASSERT_TRUE(ZpumpMessagesUntil([&watcher] { return watcher.firmwareReloads > 0 && watcher.designReloads > 0; }));

    auto& firmware = ZDeviceFirmwareInfo::ZgetInstance();
    auto& designs = ZDSPDesignInfo::ZgetInstance();
    EXPECT_EQ(firmware.ZgetFirmwareFileVersion(), firmwareVersion);
    EXPECT_EQ(firmware.ZgetBootIDList(), (juce::Array<juce::uint16> { 0x2020, 0x5020, 0x5030 }));
    EXPECT_EQ(designs.ZgetTemplateListVersion(), designVersion);
    EXPECT_EQ(designs.ZgetEntries().size(), 4);
    EXPECT_EQ(designs.ZgetTemplateFolder(), applicationFolder.getChildFile("DSPDesignTemplate"));

    firmware.ZclearFirmwareList();
    designs.ZclearDesignList();
    appData.reset();
    ZSystemSettings::Zget().ZinitDefaults();
}
