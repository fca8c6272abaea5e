#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dialogs/devicesetup/ZDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h" // tests/dialogs/devicesetup
#include "dialogs/devicesetup/ZSetupTabbedDialogTestSupport.h" // tests/dialogs/devicesetup
#include "dspdata/ZTolvenFirmware.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "mainwindow/ZNVTileMenuTestSupport.h" // tests/mainwindow
#include "mainwindow/ZNVTolvenControlDeviceGUIComponent.h"
#include "mainwindow/ZNVTolvenDSPDeviceGUIComponent.h"
#include "mainwindow/ZNVTolvenZWPIODeviceGUIComponent.h"
#include "mainwindow/ZNVZwallDeviceGUIComponent.h"
#include "model/ZLogCapture.h" // tests/model
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/** Every operation a Tolven model can offer, login among them. */
constexpr const char* everyTolvenOperation =
    R"(MUTE="TRUE" FLASH="TRUE" CLEAR_DATA="TRUE" FWUPGRADE="TRUE" )"
    R"(FPFWUPGRADE="TRUE" IOFWUPGRADE="TRUE" REMOTE_RST="TRUE" SET_PASS="TRUE" )"
    R"(TARSK_RECOVERY="TRUE" CHECK_CLOCK="TRUE")";

/** A found Tolven device of the proxy and physical-device classes, its model's flags given as
    XML attributes; its proxy writes the commands down instead of sending them. */
template <typename Proxy, typename Device>
struct RecordedTolvenDevice
{
    explicit RecordedTolvenDevice(const juce::String& flags, const juce::String& firmware = "Tolven_xfw")
        : model(ZDefinitionTest::read<ZTolvenDeviceDefinition>("<DEFINITION ID=\"701952\" BOOT_ID=\"0x6122\" FWTYPE=\""
                                                               + firmware + "\" " + flags + "/>"))
    {
        identity->ZsetDeviceID64(0x0010a0b0c0d0);
        identity->ZsetDeviceName("Lobby");
        identity->ZsetStatusWord1(0);
        identity->ZsetStatusWord2(0);
        proxy.ZsetDeviceDefinitionCache(model.get());
    }

    ~RecordedTolvenDevice()
    {
        proxy.ZsetOnlineFlag(false);
        proxy.ZleaveNetworkTick();
    }

    /** On line with its data read (or not), the status words as given; the tile is told. */
    void report(bool online, std::uint32_t word1 = 0, std::uint32_t word2 = 0, int dataState = 1)
    {
        identity->ZsetStatusWord1(word1);
        identity->ZsetStatusWord2(word2);
        proxy.ZsetOnlineFlag(online);
        proxy.ZsetState((std::uint8_t) dataState);
        for (auto* listener : device.ZgetStatusListeners())
        {
            listener->ZdeviceOnlineStatusChanged(&device, online);
            listener->ZdeviceLinkStateChanged(&device, dataState);
            listener->ZdeviceStatusChanged(&device);
            listener->ZdeviceExtendedStatusChanged(&device);
        }
    }

    /** The commands performed since the last call. */
    std::vector<int> commands()
    {
        proxy.ZinterruptAndWaitForCommands(5000);
        std::vector<int> ids;
        const auto performed = proxy.getPerformed();
        for (size_t i = seen; i < performed.size(); ++i)
            ids.push_back(performed[i].command);
        seen = performed.size();
        return ids;
    }

    std::unique_ptr<ZTolvenDeviceDefinition> model;
    ZDeviceID::Ptr identity { new ZTolvenDeviceID() };
    ZTestRecordingProxy<Proxy> proxy { identity.get() };
    Device device { &proxy };
    size_t seen = 0;
};

using Processor = RecordedTolvenDevice<ZTolvenDSPDeviceProxy, ZTolvenDSPPhysicalDevice>;
using Plate = RecordedTolvenDevice<ZTolvenZWPIODeviceProxy, ZTolvenZWPIOPhysicalDevice>;
using Control = RecordedTolvenDevice<ZTolvenControlDeviceProxy, ZTolvenControlPhysicalDevice>;
using Wall = RecordedTolvenDevice<ZZwallDeviceProxy, ZZwallPhysicalDevice>;

/** The tile the factory makes for the view type, as the network view makes it. */
template <typename Tile>
std::unique_ptr<Tile> makeTolvenTile(ZPhysicalDevice& device, int viewType)
{
    std::unique_ptr<ZFactoryObject> made(
        ZObjectFactory::Zget().ZcreateObject(viewType, nullptr, ZFactoryArgument(&device)));
    std::unique_ptr<Tile> tile(dynamic_cast<Tile*>(made.get()));
    if (tile != nullptr)
    {
        made.release();
        tile->setSize(320, 160);
        tile->ZobtainDataFromModel();
    }
    return tile;
}

/** The advanced-management switch of the preferences, on for its lifetime. */
struct TolvenAdvancedManagement
{
    TolvenAdvancedManagement() { ZSystemSettings::Zget().ZsetAdvancedManagement(true); }
    ~TolvenAdvancedManagement() { ZSystemSettings::Zget().ZsetAdvancedManagement(false); }
};

class PlateRequests : public ZNVDeviceGUIComponentListener
{
public:
    void ZremoveDeviceRequest(ZNVDeviceGUIComponent*) override {}
    void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int, int) override { designs.add(device); }
    void ZidentifyDeviceRequest(ZPhysicalDevice*) override {}
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice* device, int, int) override { configurations.add(device); }
    juce::Array<ZPhysicalDevice*> designs, configurations;
};

/** The firmware files of the firmware tests, made by their independent script. */
struct TolvenFirmwareFiles
{
    TolvenFirmwareFiles()
    {
        juce::uint32 exitCode = 0;
        output = ZrunTool({ "/usr/bin/python3",
                            ZgetSourceTreeFolder().getChildFile("tests/dspdata/make-firmware-files.py").getFullPathName(),
                            folder.ZgetFolder().getFullPathName() },
                          exitCode);
        made = exitCode == 0;
    }
    juce::File operator[](const char* name) const { return folder.ZgetChildFile(name); }

    ZTempFolder folder;
    juce::String output;
    bool made = false;
};

/** The tiles' menus open the console's shared dialogs (the version choice of a recovery among
    them); each test leaves none behind for the next. */
class ZNVTolvenTileTest : public ::testing::Test
{
protected:
    void TearDown() override { ZdestroyConsoleDialogs(); }
};
} // namespace

TEST_F(ZNVTolvenTileTest, theMenusOfTheTolvenTilesFollowTheModelTheStatusWordsAndTheRecoveryFirmware)
{
    const TolvenAdvancedManagement advanced;
    Processor processor(everyTolvenOperation);
    Plate plate(everyTolvenOperation);
    Control control(everyTolvenOperation);
    Wall wall(R"(FWUPGRADE="TRUE" REMOTE_RST="TRUE")");
    Control bare("");
    bare.proxy.ZsetRemoteDevice(true);
    auto processorTile = makeTolvenTile<ZNVTolvenDSPDeviceGUIComponent>(processor.device, 410008);
    auto plateTile = makeTolvenTile<ZNVTolvenZWPIODeviceGUIComponent>(plate.device, 410012);
    auto controlTile = makeTolvenTile<ZNVTolvenControlDeviceGUIComponent>(control.device, 410009);
    auto wallTile = makeTolvenTile<ZNVZwallDeviceGUIComponent>(wall.device, 410011);
    auto bareTile = makeTolvenTile<ZNVTolvenControlDeviceGUIComponent>(bare.device, 410009);
    ASSERT_NE(processorTile, nullptr);
    ASSERT_NE(plateTile, nullptr);
    ASSERT_NE(controlTile, nullptr);
    ASSERT_NE(wallTile, nullptr);
    ASSERT_NE(bareTile, nullptr);

    const juce::StringArray familyOnline { "1 Login to Device (off)",
                                           "2 Logout from Device",
                                           "---",
                                           "3 Device Setup...",
                                           "---",
                                           "8 Mute Device",
                                           "9 UnMute Device (off)",
                                           "---",
                                           "10 Flash Front Panel",
                                           "11 Stop Front Panel Flashing (off)",
                                           "---",
                                           "13 Clear All User Data",
                                           "---",
                                           "4 Firmware update",
                                           "7 Front Panel BIOS Upgrade",
                                           "5 I/O Card Update (All)",
                                           "6 I/O Card Update (Single)",
                                           "---",
                                           "23 Boot device into Recovery mode",
                                           "---",
                                           "14 Reboot Device",
                                           "---" };
    auto processorOnline = familyOnline;
    processorOnline.insert(0, "12 Export Device Design to File ...");
    processorOnline.insert(1, "---");

    const struct
    {
        const char* name;
        ZGUIComponent& tile;
        std::function<void()> report;
        juce::StringArray rows;
    } cases[] = {
        { "processor on line", *processorTile, [&] { processor.report(true); }, processorOnline },
        { "processor in recovery", *processorTile, [&] { processor.report(true, 0x800); },
          { "18 Firmware Recovery" } },
        { "processor in recovery, off line", *processorTile, [&] { processor.report(false, 0x800); },
          { "18 Firmware Recovery (off)" } },
        { "plate on line: no design to export", *plateTile, [&] { plate.report(true); }, familyOnline },
        { "control device on line, muted and flashing",
          *controlTile,
          [&] { control.report(true, 0x4 | 0x2); },
          { "1 Login to Device (off)", "2 Logout from Device", "---", "3 Device Setup...", "---",
            "8 Mute Device (off)", "9 UnMute Device", "---", "10 Flash Front Panel (off)",
            "11 Stop Front Panel Flashing", "---", "13 Clear All User Data", "4 Firmware update", "---",
            "23 Boot device into Recovery mode", "---", "14 Reboot Device", "---" } },
        { "control device off line",
          *controlTile,
          [&] { control.report(false); },
          { "1 Login to Device (off)", "2 Logout from Device (off)", "---", "3 Device Setup...", "---",
            "8 Mute Device (off)", "9 UnMute Device (off)", "---", "10 Flash Front Panel (off)",
            "11 Stop Front Panel Flashing (off)", "---", "13 Clear All User Data (off)", "4 Firmware update (off)",
            "---", "23 Boot device into Recovery mode (off)", "---", "14 Reboot Device (off)", "---",
            "15 Remove Device From Designer" } },
        { "remote control device without operations, off line",
          *bareTile,
          [&] { bare.report(false); },
          { "3 Device Setup...", "---", "22 Re-connect to Wan device", "---", "15 Remove Device From Designer" } },
        { "ZWall panel on line",
          *wallTile,
          [&] { wall.report(true); },
          { "3 Device Setup...", "---", "4 Firmware update", "---", "14 Reboot Device", "---" } },
        { "ZWall panel in recovery", *wallTile, [&] { wall.report(true, 0x800); }, { "18 Firmware Recovery" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.report();
        EXPECT_EQ(ZNVTileTest::menuRows(c.tile), c.rows);
    }

    // Without the advanced-management switch there is no recovery boot.
    ZSystemSettings::Zget().ZsetAdvancedManagement(false);
    control.report(true);
    EXPECT_FALSE(ZNVTileTest::menuRows(*controlTile).contains("23 Boot device into Recovery mode"));
}

TEST_F(ZNVTolvenTileTest, controlTilesLogInMuteFlashClearAndRebootLikeTheFamilyTiles)
{
    ZScriptedAlerts alerts;
    Control control(everyTolvenOperation);
    auto& identity = *dynamic_cast<ZTolvenDeviceID*>(control.identity.get());
    identity.ZsetDevicePassword("SECRET");
    auto tile = makeTolvenTile<ZNVTolvenControlDeviceGUIComponent>(control.device, 410009);
    ASSERT_NE(tile, nullptr);
    control.report(true);

    // A wrong password is told; one typed in lower case reaches the device's check upper-cased.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("wrong");
    alerts.ZqueueAnswer(1);
    tile->ZperformPopupAction(1);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_TRUE(alerts.shown[0].masked);
    EXPECT_EQ(alerts.shown[1].text, "Invalid Password. Please retry.");
    EXPECT_FALSE(control.device.ZisAccessGranted());
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("secret");
    tile->ZperformPopupAction(1);
    EXPECT_EQ(identity.ZgetLoginPassword(), "SECRET");
    EXPECT_TRUE(control.device.ZisAccessGranted());
    EXPECT_EQ(alerts.shown.size(), 3u) << "no warning for the right password";

    // Each command only after Ok: Cancel first, then Ok.
    const struct
    {
        int item;
        const char* question; // empty: no question
        int command;
    } cases[] = {
        { 8, "Will mute device: Lobby\nDo you want to proceed?", ZRemoteCommand::setDeviceMute },
        { 9, "Will unmute device: Lobby\nDo you want to proceed?", ZRemoteCommand::setDeviceMute },
        { 13, "Will clear all user data for device: Lobby\nDo you want to proceed?", ZRemoteCommand::clearAllUserData },
        { 14,
          "This will remotely reboot the device : Lobby\nIt will not affect any user data or Ethernet settings.\n\n"
          "Do you want to proceed?",
          ZRemoteCommand::remoteReset },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        alerts.shown.clear();
        alerts.ZqueueAnswer(0);
        tile->ZperformPopupAction(c.item);
        EXPECT_TRUE(control.commands().empty());
        alerts.ZqueueAnswer(1);
        tile->ZperformPopupAction(c.item);
        ASSERT_EQ(alerts.shown.size(), 2u);
        EXPECT_EQ(alerts.shown[1].text, c.question);
        EXPECT_EQ(control.commands(), std::vector<int> { c.command });
    }
    tile->ZperformPopupAction(10);
    EXPECT_EQ(control.commands(), std::vector<int> { ZRemoteCommand::setDeviceFlash });
}

TEST_F(ZNVTolvenTileTest, theZwpPlatesButtonReloadsDifferingSettingsOnlyOnLineAndOpensThePanelOtherwise)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    ZScriptedAlerts alerts;
    Plate plate(everyTolvenOperation);
    auto tile = makeTolvenTile<ZNVTolvenZWPIODeviceGUIComponent>(plate.device, 410012);
    ASSERT_NE(tile, nullptr);
    auto& button = tile->ZgetOpenButton();
    PlateRequests requests;
    tile->ZaddListener(&requests);
    ZWindowTest::Window window({ 10, 10, 400, 240 });
    window.place(*tile, { 20, 20, 320, 160 });
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(70, 130, 180, 20));

    const struct
    {
        const char* name;
        bool online;
        std::uint32_t word2;
        int dataState;
        const char* text;
        bool enabled;
        const char* tooltip;
    } cases[] = {
        { "settings differ, off line", false, 0x80, 1, "Open Device Configuration", false, "Device not Online." },
        { "not ready", true, 0, 2, "Open Device Configuration", false, "Device not Ready." },
        { "unsupported firmware", true, 0x8, 1, "Open Device Configuration", false,
          "Does not support this firmware version." },
        { "ready", true, 0, 1, "Open Device Configuration", true, "Open device to control the DSP modules" },
        { "settings differ, on line", true, 0x80, 1, "Reload Device Settings", true,
          "Detected that the device setting is different from this version of software, click to reload the latest "
          "setting to device." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        plate.report(c.online, 0, c.word2, c.dataState);
        EXPECT_EQ(button.getButtonText(), c.text);
        EXPECT_EQ(button.isEnabled(), c.enabled);
        EXPECT_EQ(button.getTooltip(), c.tooltip);
    }

    // Reloading asks first and clears the user data only after Ok.
    alerts.ZqueueAnswer(0);
    window.click(button);
    EXPECT_TRUE(plate.commands().empty());
    alerts.ZqueueAnswer(1);
    window.click(button);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, "Are you sure you want to reload setting to device?");
    EXPECT_EQ(plate.commands(), std::vector<int> { ZRemoteCommand::clearAllUserData });
    EXPECT_TRUE(requests.configurations.isEmpty());

    plate.report(true, 0, 0, 1);
    window.click(button);
    EXPECT_EQ(requests.configurations, juce::Array<ZPhysicalDevice*>({ &plate.device }));
    EXPECT_TRUE(requests.designs.isEmpty());
    window.removeChildComponent(tile.get());
}

TEST_F(ZNVTolvenTileTest, eachFirmwarePartOfAProcessorHasItsFileKindAndARecoveryNeedsARecoveryFile)
{
    TolvenFirmwareFiles files;
    ASSERT_TRUE(files.made) << files.output;
    ZScriptedAlerts alerts;
    Processor processor(everyTolvenOperation);
    auto tile = makeTolvenTile<ZNVTolvenDSPDeviceGUIComponent>(processor.device, 410008);
    ASSERT_NE(tile, nullptr);
    processor.report(true);

    // Single card and front panel: no version list, straight to the ".xfw" chooser.
    for (const int item : { 6, 7 })
    {
        SCOPED_TRACE(item);
        alerts.chooserRequests.clear();
        alerts.ZqueueFileCancel();
        tile->ZperformPopupAction(item);
        EXPECT_EQ(tile->ZgetFirmwarePart(), ZNVTolvenDSPDeviceGUIComponent::singleCardOrBiosPart);
        ASSERT_EQ(alerts.chooserRequests.size(), 1u);
        EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.xfw");
        EXPECT_EQ(alerts.chooserRequests[0].title, "Please select the firmware file to upgrade to");
    }
    // All cards: the ".zip" packages.
    alerts.chooserRequests.clear();
    alerts.ZqueueFileCancel();
    tile->ZperformPopupAction(5);
    EXPECT_EQ(tile->ZgetFirmwarePart(), ZNVTolvenDSPDeviceGUIComponent::allCardsPart);
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.zip");
    EXPECT_TRUE(processor.commands().empty());

    // The main firmware: the warning first, then the package goes to the device whole.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(files["package_6122.zip"]);
    tile->ZperformPopupAction(4);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_TRUE(alerts.shown[0].text.startsWith("A firmware upgrade will ERASE ALL DATA on the device."));
    EXPECT_EQ(tile->ZgetFirmwarePart(), ZNVTolvenDSPDeviceGUIComponent::mainFirmwarePart);
    ASSERT_TRUE(processor.proxy.waitForPerformed(1)) << testing::PrintToString(ZDeviceSetupTest::shownTexts(alerts));
    EXPECT_EQ(processor.commands(), std::vector<int> { ZRemoteCommand::firmwareUpgrade });
    auto* image = dynamic_cast<ZTolvenFirmware*>(processor.proxy.getPerformed()[0].arguments[0].getObject());
    ASSERT_NE(image, nullptr);

    // Recovery: the warning, an ".xfw" file; a file that holds no recovery image is refused with
    // the device's text and nothing is sent; a missing file is logged.
    processor.report(true, 0x800);
    alerts.shown.clear();
    alerts.chooserRequests.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(files["tolven_valid.zip"]);
    alerts.ZqueueAnswer(1);
    tile->ZperformPopupAction(18);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith("--- WARNING ---\n\nPerforming Firmware Recovery to device."));
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.xfw");
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(214));
    EXPECT_TRUE(processor.commands().empty());

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(files.folder.ZgetChildFile("gone.xfw"));
    tile->ZperformPopupAction(18);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZNVTolvenDSPDeviceGUIComponent->ZperformPopupAction Cannot locate firmware recovery file: "
                        "gone.xfw"),
              lines.end());
    EXPECT_TRUE(processor.commands().empty());
}

TEST_F(ZNVTolvenTileTest, controlTilesAcceptPackagesOfType4AndTheRecoveryBootGoesToTheDevice)
{
    TolvenFirmwareFiles files;
    ASSERT_TRUE(files.made) << files.output;
    ZScriptedAlerts alerts;
    const TolvenAdvancedManagement advanced;
    Wall wall(everyTolvenOperation);
    auto tile = makeTolvenTile<ZNVZwallDeviceGUIComponent>(wall.device, 410011);
    ASSERT_NE(tile, nullptr);
    wall.report(true);

    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(files["tolven_valid.zip"]);
    tile->ZperformPopupAction(4);
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.zip");
    ASSERT_TRUE(wall.proxy.waitForPerformed(1)) << testing::PrintToString(ZDeviceSetupTest::shownTexts(alerts));
    EXPECT_EQ(wall.commands(), std::vector<int> { ZRemoteCommand::firmwareUpgrade });

    tile->ZperformPopupAction(23);
    EXPECT_EQ(wall.commands(), std::vector<int> { ZRemoteCommand::firmwareUpgradeMode8 });
}

//==============================================================================
/** The tiles of simulated Tolven devices in a real window, their menus opened with the display's
    pointer (zanvor_box_tests). */
class ZNVTolvenTileFocusTest : public ZSetupDialogTest::RealWindowTest
{
};

TEST_F(ZNVTolvenTileFocusTest, aSimulatedProcessorsMenuFlashesMutesAndOpensItsSetup)
{
    ZDeviceSetupTest::DeviceNetwork network(R"(MUTE="TRUE" FLASH="TRUE" REMOTE_RST="TRUE")");
    ASSERT_TRUE(network.start());
    auto* processor = network.tolven();
    ASSERT_NE(processor, nullptr);
    auto tile = makeTolvenTile<ZNVTolvenDSPDeviceGUIComponent>(*processor, 410008);
    ASSERT_NE(tile, nullptr);
    // The same device under the control tile: its mute reaches the device too.
    auto control = makeTolvenTile<ZNVTolvenControlDeviceGUIComponent>(*processor, 410009);
    ASSERT_NE(control, nullptr);

    ZWindowTest::Window window({ 10, 10, 700, 240 });
    window.place(*tile, { 20, 20, 320, 160 });
    window.place(*control, { 360, 20, 320, 160 });
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*tile));

    ASSERT_TRUE(ZNVTileTest::chooseFromMenu(*tile, 10));
    ASSERT_TRUE(network.waitForTolvenRequests("Set", "/Dev/Flash"));

    network.alerts.ZqueueAnswer(1);
    ASSERT_TRUE(ZNVTileTest::chooseFromMenu(*control, 8));
    ASSERT_TRUE(network.waitForTolvenRequests("Set", "/Dev/Mute"));

    ASSERT_TRUE(ZNVTileTest::chooseFromMenu(*tile, 3));
    auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(dialog.ZgetDialogWindow()->getName(), "Device Setup");
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), processor);
    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ASSERT_TRUE(waitForWindowGone(dialog));
    window.removeChildComponent(tile.get());
    window.removeChildComponent(control.get());
}

TEST_F(ZNVTolvenTileFocusTest, aSimulatedProcessorIsClearedRebootedAndGivenTheClockOnlyAfterOk)
{
    // The processor's clock is years behind, so its clock item asks and then sets it.
    ZDeviceSetupTest::DeviceNetwork network(R"(CLEAR_DATA="TRUE" REMOTE_RST="TRUE" CHECK_CLOCK="TRUE")",
                                            { R"({"cmd": "set", "values": {"/Sys/Clock": "2001-01-01 00:00:00"}})" });
    ASSERT_TRUE(network.start());
    auto* processor = dynamic_cast<ZQuarvinePhysicalDevice*>(network.tolven());
    ASSERT_NE(processor, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return (processor->ZgetModeFlags() & 0x2) != 0; }, 10000));
    auto tile = makeTolvenTile<ZNVTolvenDSPDeviceGUIComponent>(*processor, 410008);
    ASSERT_NE(tile, nullptr);
    ZWindowTest::Window window({ 10, 10, 360, 200 });
    window.place(*tile, { 20, 20, 320, 160 });
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*tile));

    const auto name = processor->ZgetDeviceName();
    const struct
    {
        int item;
        juce::String question;
        std::string word, path; // the request the device takes after Ok
    } cases[] = {
        { 13, ZgetMessageText(73) + name + ZgetMessageText(36), "Run", "/Dev/ClearData" },
        { 14, ZgetMessageText(31) + name + ZgetMessageText(477) + ZgetMessageText(36), "Reset", "" },
        { 17, ZgetMessageText(397) + name + " -> ", "SetStr", "/Sys/Clock" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        const int before = network.tolvenRequestCount(c.word, c.path);
        network.alerts.shown.clear();
        network.alerts.ZqueueAnswer(0); // Cancel
        ASSERT_TRUE(ZNVTileTest::chooseFromMenu(*tile, c.item)) << ZNVTileTest::menuRows(*tile).joinIntoString(" | ");
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! network.alerts.shown.empty(); }, 10000));
        EXPECT_TRUE(network.alerts.shown[0].text.startsWith(c.question)) << network.alerts.shown[0].text;

        network.alerts.ZqueueAnswer(1); // Ok
        ASSERT_TRUE(ZNVTileTest::chooseFromMenu(*tile, c.item));
        ASSERT_TRUE(network.waitForTolvenRequests(c.word, c.path, before + 1));
        // The request after Ok is the only one: the cancelled choice sent nothing.
        ZpumpMessages(200);
        EXPECT_EQ(network.tolvenRequestCount(c.word, c.path), before + 1);
    }
    // The clock is followed by the restart that makes the device take it.
    EXPECT_TRUE(network.waitForTolvenRequests("Reset", "", 2));
    window.removeChildComponent(tile.get());
}

TEST_F(ZNVTolvenTileTest, aZwallPanelTakingNewFirmwareIsCoveredWithTheWarningAndShowsNoLockBadge)
{
    Wall wall(R"(FWUPGRADE="TRUE" SET_PASS="TRUE")");
    auto tile = makeTolvenTile<ZNVZwallDeviceGUIComponent>(wall.device, 410011);
    ASSERT_NE(tile, nullptr);
    wall.report(true);
    // A named point of the body, clear of the picture, the lines and the indicators.
    const juce::Point<int> body(312, 150);
    const auto colourAt = [&]
    {
        const auto image = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
        return image.getPixelAt(body.x, body.y);
    };
    EXPECT_EQ(colourAt().getARGB(), ZNVDeviceGUIComponent::defaultBodyColour);
    EXPECT_TRUE(tile->getTooltip().isEmpty());

    wall.proxy.ZsetFirmwareUpdateInProgress(true);
    tile->ZobtainDataFromModel();
    EXPECT_TRUE(tile->ZisUpdateInProgress());
    const auto expected = juce::Colour(ZNVDeviceGUIComponent::defaultBodyColour)
                              .overlaidWith(juce::Colours::white.withAlpha(0.7f));
    const auto covered = colourAt();
    EXPECT_NEAR(covered.getRed(), expected.getRed(), 2);
    EXPECT_NEAR(covered.getGreen(), expected.getGreen(), 2);
    EXPECT_NEAR(covered.getBlue(), expected.getBlue(), 2);
    // The warning in red somewhere in the middle.
    const auto image = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
    int redPixels = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            if (const auto c = image.getPixelAt(x, y); c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() < 120)
                ++redPixels;
    EXPECT_GT(redPixels, 100);
    ZGUITest::writeSnapshotForReview(image, "zwall-tile-firmware-update.png");

    wall.proxy.ZsetFirmwareUpdateInProgress(false);
    tile->ZobtainDataFromModel();
    EXPECT_EQ(colourAt().getARGB(), ZNVDeviceGUIComponent::defaultBodyColour);
}

//==============================================================================
namespace
{
/** The simulated Tolven device of the device network as a device of another class: its model
    names the proxy class, its definition the flags given as XML attributes. Before start(). */
void simulateTolvenModel(ZDeviceSetupTest::DeviceNetwork& network, int proxyClass, int viewType,
                         const juce::String& flags)
{
    network.net.catalogue.addNamedModel("ZT-4", { proxyClass, viewType, "", "" });
    network.net.catalogue.replaceNamedDefinition(
        "ZT-4", ZDefinitionTest::read<ZTolvenDeviceDefinition>(
                    R"(<DEFINITION ID="701960" BOOT_ID="0x6122" FWTYPE="Tolven_xfw" )" + flags + "/>"));
}

/** Whether the tile shows the firmware-update warning: its red text in the window. */
bool showsFirmwareWarning(ZWindowTest::Window& window, const juce::Component& tile)
{
    const auto image = window.snapshot();
    const auto area = tile.getBounds();
    int redPixels = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto c = image.getPixelAt(x, y); c.getRed() > 200 && c.getGreen() < 120 && c.getBlue() < 120)
                ++redPixels;
    return redPixels > 100;
}
} // namespace

TEST_F(ZNVTolvenTileTest, aSimulatedZwallPanelIsCoveredFromItsFirmwareUploadUntilItIsBackOnLine)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    TolvenFirmwareFiles files;
    ASSERT_TRUE(files.made) << files.output;
    ZDeviceSetupTest::DeviceNetwork network;
    simulateTolvenModel(network, ZZwallDeviceProxy::definitionId, 410011, R"(FWUPGRADE="TRUE")");
    ASSERT_TRUE(network.start());
    auto* wall = network.tolven();
    ASSERT_NE(dynamic_cast<ZZwallDeviceProxy*>(wall->ZgetProxy()), nullptr);
    auto tile = makeTolvenTile<ZNVZwallDeviceGUIComponent>(*wall, 410011);
    ASSERT_NE(tile, nullptr);
    ZWindowTest::Window window({ 10, 10, 360, 200 });
    window.place(*tile, { 20, 20, 320, 160 });
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*tile));
    EXPECT_FALSE(showsFirmwareWarning(window, *tile));

    // The new firmware goes up; the panel, installing it, answers nothing and stays covered.
    network.alerts.ZqueueAnswer(1);
    network.alerts.ZqueueFile(files["tolven_valid.zip"]);
    tile->ZperformPopupAction(4);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! network.net.tolvenSim.linesStartingWith("GOT 0 firmware").empty(); },
                                   10000))
        << testing::PrintToString(ZDeviceSetupTest::shownTexts(network.alerts));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return showsFirmwareWarning(window, *tile); }, 10000));
    // A named point of the body, clear of the picture, the lines and the indicators: whitened.
    const juce::Point<int> body(20 + 312, 20 + 150);
    const auto expected =
        juce::Colour(ZNVDeviceGUIComponent::defaultBodyColour).overlaidWith(juce::Colours::white.withAlpha(0.7f));
    const auto covered = window.snapshot().getPixelAt(body.x, body.y);
    EXPECT_NEAR(covered.getRed(), expected.getRed(), 2);
    EXPECT_NEAR(covered.getBlue(), expected.getBlue(), 2);
    ZGUITest::writeSnapshotForReview(window.snapshot(), "zwall-simulated-firmware-update.png");

    // It restarts: silent for a while, covered all along; back on line, the warning goes.
    ASSERT_TRUE(ZDeviceSetupTest::DeviceNetwork::takeOffLine(*wall));
    ZpumpMessages(50);
    EXPECT_TRUE(showsFirmwareWarning(window, *tile));
    network.net.heartbeats();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! showsFirmwareWarning(window, *tile); }, 10000));
    EXPECT_EQ(window.snapshot().getPixelAt(body.x, body.y).getARGB(), ZNVDeviceGUIComponent::defaultBodyColour);
    window.removeChildComponent(tile.get());
}

TEST_F(ZNVTolvenTileTest, aSimulatedZwpPlateOffersTheSettingsReloadOnlyOnLineAndClearsItsDataAfterOk)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    ZDeviceSetupTest::DeviceNetwork network;
    simulateTolvenModel(network, ZTolvenZWPIODeviceProxy::definitionId, 410012, R"(CLEAR_DATA="TRUE")");
    ASSERT_TRUE(network.start());
    auto* plate = network.tolven();
    auto* proxy = dynamic_cast<ZTolvenZWPIODeviceProxy*>(plate->ZgetProxy());
    ASSERT_NE(proxy, nullptr);
    auto tile = makeTolvenTile<ZNVTolvenZWPIODeviceGUIComponent>(*plate, 410012);
    ASSERT_NE(tile, nullptr);
    auto& button = tile->ZgetOpenButton();
    ZWindowTest::Window window({ 10, 10, 360, 200 });
    window.place(*tile, { 20, 20, 320, 160 });
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*tile));

    // Logged in with the simulated plate's password, and its design loaded, as after an upload.
    ASSERT_TRUE(dynamic_cast<ZQuarvinePhysicalDevice&>(*plate).ZsetLoginPassword("pw0", false));
    proxy->ZsetState(ZDeviceProxy::stateReady);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return button.isEnabled(); }, 10000)) << button.getTooltip();
    EXPECT_EQ(button.getButtonText(), "Open Device Configuration");

    // The plate's settings differ from this version's: word 2 bit 0x80, which nothing the device
    // reports sets, is set here as the proxy would set it.
    auto* identity = proxy->ZgetDeviceIdentity();
    identity->ZsetStatusWord2(identity->ZgetStatusWord2() | 0x80);
    for (auto* listener : plate->ZgetStatusListeners())
        listener->ZdeviceExtendedStatusChanged(plate);
    EXPECT_EQ(button.getButtonText(), "Reload Device Settings");
    ASSERT_TRUE(button.isEnabled());

    const int before = network.tolvenRequestCount("Run", "/Dev/ClearData");
    network.alerts.ZqueueAnswer(0);
    window.click(button);
    network.alerts.ZqueueAnswer(1);
    window.click(button);
    ASSERT_EQ(network.alerts.shown.size(), 2u);
    EXPECT_EQ(network.alerts.shown[1].text, "Are you sure you want to reload setting to device?");
    ASSERT_TRUE(network.waitForTolvenRequests("Run", "/Dev/ClearData", before + 1));
    ZpumpMessages(200);
    EXPECT_EQ(network.tolvenRequestCount("Run", "/Dev/ClearData"), before + 1) << "nothing after Cancel";

    // Off line the bit offers nothing: the plain button, disabled.
    ASSERT_TRUE(ZDeviceSetupTest::DeviceNetwork::takeOffLine(*plate));
    EXPECT_NE(identity->ZgetStatusWord2() & 0x80, 0u);
    EXPECT_EQ(button.getButtonText(), "Open Device Configuration");
    EXPECT_FALSE(button.isEnabled());
    window.removeChildComponent(tile.get());
}
