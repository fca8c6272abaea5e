#include "ZNVTileTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupDialog.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZSharedGUIResources.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "mainwindow/ZNVQuarvineDeviceGUIComponent.h"
#include "net/ZPseudoTerminal.h" // tests/net
#include "proxies/ZRemoteCommands.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZNVDeviceActions;

/** The items of a filled popup: ids in order, "-" after a disabled one, "|" for a separator. */
juce::String describeMenu(const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        parts.add(item.isSeparator ? juce::String("|") : juce::String(item.itemID) + (item.isEnabled ? "" : "-"));
    }
    return parts.joinIntoString(" ");
}

juce::String menuOf(ZNVDeviceGUIComponent& tile)
{
    juce::PopupMenu menu;
    EXPECT_TRUE(tile.ZfillPopupMenu(menu));
    return describeMenu(menu);
}

std::unique_ptr<ZNVDeviceGUIComponent> makeFamilyTile(ZPhysicalDevice& device, int viewType)
{
    std::unique_ptr<ZNVDeviceGUIComponent> tile(dynamic_cast<ZNVDeviceGUIComponent*>(
        ZObjectFactory::Zget().ZcreateObject(viewType, nullptr, ZFactoryArgument(&device))));
    if (tile != nullptr)
    {
        tile->setSize(320, 200);
        tile->ZobtainDataFromModel();
    }
    return tile;
}

std::unique_ptr<ZQuarvineDeviceDefinition> quarvineModel(const juce::String& attributes)
{
    return ZDefinitionTest::read<ZQuarvineDeviceDefinition>("<DEFINITION ID=\"200970\" BOOT_ID=\"0x2020\" " + attributes
                                                            + "/>");
}

const juce::String everyFlag = R"(SET_PASS="TRUE" MUTE="TRUE" FLASH="TRUE" CLEAR_DATA="TRUE" CHECK_CLOCK="TRUE"
    FWUPGRADE="TRUE" FPFWUPGRADE="TRUE" IOFWUPGRADE="TRUE" REMOTE_RST="TRUE" FWTYPE="Quarvine_img")";

struct AdvancedManagement
{
    explicit AdvancedManagement(bool on) : was(ZSystemSettings::Zget().ZgetAdvancedManagement())
    {
        ZSystemSettings::Zget().ZsetAdvancedManagement(on);
    }
    ~AdvancedManagement() { ZSystemSettings::Zget().ZsetAdvancedManagement(was); }
    bool was;
};

class DesignRequests : public ZNVDeviceGUIComponentListener
{
public:
    void ZremoveDeviceRequest(ZNVDeviceGUIComponent*) override {}
    void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int, int) override { opened.add(device); }
    void ZidentifyDeviceRequest(ZPhysicalDevice*) override {}
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice*, int, int) override {}
    juce::Array<ZPhysicalDevice*> opened;
};

class ZNVQuarvineFamilyTileTest : public ::testing::Test
{
protected:
    void TearDown() override { ZdestroyConsoleDialogs(); }

    ZNVTileTest::RecordedDevices<> devices;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(ZNVQuarvineFamilyTileTest, eachFamilyIdMakesItsTile)
{
    const auto model = quarvineModel({});
    auto* device = devices.add(1, "Any", model.get());
    const struct
    {
        int viewType;
        std::function<bool(ZNVDeviceGUIComponent*)> isRightClass;
    } cases[] = {
        { 410001, [](auto* t) { return dynamic_cast<ZNVQuarvineDeviceGUIComponent*>(t) != nullptr; } },
        { 410002, [](auto* t) { return dynamic_cast<ZNVQuarvineDSPDeviceGUIComponent*>(t) != nullptr; } },
        { 410003, [](auto* t) { return dynamic_cast<ZNVQuarvineMiniDeviceGUIComponent*>(t) != nullptr; } },
        { 410004, [](auto* t) { return dynamic_cast<ZNVQuarvineTouchDeviceGUIComponent*>(t) != nullptr; } },
        { 410005, [](auto* t) { return dynamic_cast<ZNVQuarvinePCDeviceGUIComponent*>(t) != nullptr; } },
        { 410006, [](auto* t) { return dynamic_cast<ZNVQuarvineSMDeviceGUIComponent*>(t) != nullptr; } },
    };
    for (const auto& c : cases)
    {
        auto tile = makeFamilyTile(*device, c.viewType);
        ASSERT_NE(tile, nullptr) << c.viewType;
        EXPECT_TRUE(c.isRightClass(tile.get())) << c.viewType;
    }
}

TEST_F(ZNVQuarvineFamilyTileTest, theMenuFollowsTheModelTheStatusWordsAndTheConnection)
{
    const auto full = quarvineModel(everyFlag);
    const auto packaged = quarvineModel(juce::String(everyFlag).replace("Quarvine_img", "Quarvine_zip"));
    const auto bare = quarvineModel({});
    const auto recoverable = ZDefinitionTest::read<ZTolvenDeviceDefinition>(
        R"(<DEFINITION ID="701970" FWUPGRADE="TRUE" TARSK_RECOVERY="TRUE" FWTYPE="Tolven_xfw"/>)");

    const struct
    {
        const char* name;
        const ZObjectDefinition* model;
        int viewType;
        bool online;
        std::uint32_t word1, word2;
        int dataState;
        bool loggedIn, remote, advanced;
        const char* menu;
    } cases[] = {
        { "every capability, on line, locked, clock out of step, TCP error", full.get(), 410001, true, 0, 0x2, 2, false,
          false, false, "1 2- | 3 | 8 9- | 10 11- | 13 17 | 4 | 21 | 14 |" },
        { "muted, flashing and logged in, ready", full.get(), 410004, true, 0x6, 0, 1, true, false, false,
          "1- 2 | 3 | 8- 9 | 10- 11 | 13 | 4 | 14 |" },
        { "off line with an image firmware: USB recovery", full.get(), 410005, false, 0, 0x2, 2, false, false, false,
          "1- 2- | 3 | 8- 9- | 10- 11- | 13- 17- | 4- 16 | 14- | 15" },
        { "off line with a package firmware: no USB recovery", packaged.get(), 410006, false, 0, 0, 0, false, false,
          false, "1- 2- | 3 | 8- 9- | 10- 11- | 13- | 4- | 14- | 15" },
        { "a bare model on line", bare.get(), 410003, true, 0, 0x2, 2, false, false, false, "3 | 21 |" },
        { "a bare model off line", bare.get(), 410001, false, 0, 0, 2, false, false, false, "3 | 15" },
        { "a remote device off line", bare.get(), 410001, false, 0, 0, 0, false, true, false, "3 | 22 | 15" },
        { "a remote device on line", bare.get(), 410001, true, 0, 0, 1, false, true, false, "3 | 22- |" },
        { "recovery boot with the advanced switch", recoverable.get(), 410001, true, 0, 0, 1, false, false, true,
          "3 | 4 | 23 |" },
        { "no recovery boot without it", recoverable.get(), 410001, true, 0, 0, 1, false, false, false, "3 | 4 |" },
        { "the processor's export first, ready", bare.get(), 410002, true, 0, 0, 1, false, false, false, "12 | 3 |" },
        { "the processor's export, not ready", bare.get(), 410002, true, 0, 0, 0, false, false, false, "12- | 3 |" },
    };
    juce::int64 id = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdvancedManagement advanced(c.advanced);
        auto* device = c.viewType == 410002 ? devices.add<ZQuarvineDSPPhysicalDevice>(++id, c.name, c.model, c.online)
                                            : devices.add(++id, c.name, c.model, c.online);
        auto& identity = devices.identityOf(*device);
        identity.ZsetStatusWord1(c.word1);
        identity.ZsetStatusWord2(c.word2);
        identity.ZsetDevicePassword("KEY");
        if (c.loggedIn)
            identity.ZsetLoginPassword("KEY");
        device->ZgetProxy()->ZsetState((std::uint8_t) c.dataState);
        device->ZgetProxy()->ZsetRemoteDevice(c.remote);
        auto tile = makeFamilyTile(*device, c.viewType);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(menuOf(*tile), c.menu);
    }
}

TEST_F(ZNVQuarvineFamilyTileTest, theItemsCarryTheirTexts)
{
    const auto full = quarvineModel(everyFlag);
    auto* device = devices.add(3, "Texts", full.get(), false);
    auto tile = makeFamilyTile(*device, 410001);
    juce::PopupMenu menu;
    tile->ZfillPopupMenu(menu);
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (! it.getItem().isSeparator)
            texts.add(it.getItem().text);
    juce::StringArray expected;
    for (int ui : { 27, 28, 29, 31, 32, 33, 34, 36, 30, 678, 37, 38 })
        expected.add(ZgetUIText(ui));
    EXPECT_EQ(texts, expected);
}

TEST_F(ZNVQuarvineFamilyTileTest, logInThroughTheTileUpperCasesTheEntryAndTheTooltipFollows)
{
    const auto full = quarvineModel(everyFlag);
    auto* device = devices.add(4, "Locked", full.get());
    devices.identityOf(*device).ZsetDevicePassword("ROAD CASE");
    auto tile = makeFamilyTile(*device, 410001);
    EXPECT_EQ(tile->getTooltip(), ZgetStatusText(26));

    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("road case");
    tile->ZperformPopupAction(loginItem);
    EXPECT_TRUE(device->ZisAccessGranted());
    EXPECT_EQ(tile->getTooltip(), ZgetStatusText(32));

    alerts.ZqueueAnswer(1);
    tile->ZperformPopupAction(logoutItem);
    EXPECT_FALSE(device->ZisAccessGranted());
    EXPECT_EQ(tile->getTooltip(), ZgetStatusText(26));

    // A model without a password shows no tooltip.
    const auto bare = quarvineModel({});
    auto* open = devices.add(5, "Open", bare.get());
    EXPECT_EQ(makeFamilyTile(*open, 410004)->getTooltip(), juce::String());
}

TEST_F(ZNVQuarvineFamilyTileTest, theNetworkUpgradeAsksFirstAndUploadsTheChosenImage)
{
    ZTempFolder folder;
    const auto image = folder.ZgetChildFile("q1600.img");
    juce::MemoryOutputStream bytes;
    for (int i = 0; i < 200; ++i)
        bytes.writeByte((char) i);
    bytes << "202001";
    ASSERT_TRUE(image.replaceWithData(bytes.getData(), bytes.getDataSize()));

    const auto full = quarvineModel(everyFlag);
    auto* device = devices.add(6, "Upgrade", full.get());
    auto tile = makeFamilyTile(*device, 410001);

    alerts.ZqueueAnswer(0); // Cancel the warning
    tile->ZperformPopupAction(firmwareUpdateItem);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(207));
    EXPECT_TRUE(alerts.chooserRequests.empty());

    // No firmware list: straight to the chooser, with the image pattern.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(image);
    tile->ZperformPopupAction(firmwareUpdateItem);
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.img");
    EXPECT_EQ(devices.taken(0), juce::StringArray(juce::String(ZRemoteCommand::firmwareUpgrade)));
    EXPECT_EQ(alerts.shown.size(), 2u);

    // A device off line is refused with the device's own text.
    devices.proxies[0]->ZsetOnlineFlag(false);
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(image);
    alerts.ZqueueAnswer(1);
    tile->ZperformPopupAction(firmwareUpdateItem);
    ASSERT_EQ(alerts.shown.size(), 4u);
    EXPECT_EQ(alerts.shown[3].text, ZgetMessageText(210));
    EXPECT_TRUE(devices.taken(0).isEmpty());
}

TEST_F(ZNVQuarvineFamilyTileTest, firmwareTypesWithoutAnUploadEndBeforeTheChooserAndTheTouchPackageTellsTheNextStep)
{
    ZTempFolder folder;
    const auto package = folder.ZgetChildFile("touch.zip");
    ASSERT_TRUE(package.replaceWithText("package"));
    const struct
    {
        const char* type;
        bool chooser;
        juce::String lastText;
    } cases[] = {
        { "", false, ZgetMessageText(207) },
        { "Tolven_xfw", false, ZgetMessageText(207) },
        { "Android_zip", true, ZgetMessageText(209) },
    };
    juce::int64 id = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const auto model = quarvineModel(juce::String("FWUPGRADE=\"TRUE\" FWTYPE=\"") + c.type + "\"");
        auto* device = devices.add(++id, "Typed", model.get());
        auto tile = makeFamilyTile(*device, 410004);
        alerts.shown.clear();
        alerts.chooserRequests.clear();
        alerts.ZqueueAnswer(1);
        if (c.chooser)
            alerts.ZqueueFile(package);
        tile->ZperformPopupAction(firmwareUpdateItem);
        EXPECT_EQ(alerts.chooserRequests.size(), c.chooser ? 1u : 0u);
        ASSERT_FALSE(alerts.shown.empty());
        EXPECT_EQ(alerts.shown.back().text, c.lastText);
        if (c.chooser)
        {
            EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.zip");
        }
    }
}

TEST_F(ZNVQuarvineFamilyTileTest, resynchronisingClearsTheFlagAndAQuarvineDeviceRefusesTheWanReconnect)
{
    const auto bare = quarvineModel({});
    auto* device = devices.add(7, "Sync", bare.get());
    auto tile = makeFamilyTile(*device, 410001);
    auto* proxy = dynamic_cast<ZQuarvineDeviceProxy*>(device->ZgetProxy());
    proxy->ZsetDataSynchronised(true);
    tile->ZperformPopupAction(resynchroniseItem);
    EXPECT_FALSE(proxy->ZisDataSynchronised());
    EXPECT_EQ(devices.taken(0), juce::StringArray(juce::String(ZRemoteCommand::rereadDeviceData)));

    tile->ZperformPopupAction(reconnectWanItem);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(327));
}

TEST_F(ZNVQuarvineFamilyTileTest, theProcessorButtonTellsWhatIsMissingAndOpensTheDesign)
{
    const auto model = quarvineModel(R"(SET_PASS="TRUE" MUTE="TRUE")");
    auto* device = devices.add<ZQuarvineDSPPhysicalDevice>(8, "DSP", model.get(), false);
    auto& identity = devices.identityOf(*device);
    identity.ZsetDevicePassword("PIN");
    auto tile = makeFamilyTile(*device, 410002);
    auto* dsp = dynamic_cast<ZNVQuarvineDSPDeviceGUIComponent*>(tile.get());
    ASSERT_NE(dsp, nullptr);
    auto& button = dsp->ZgetOpenButton();
    EXPECT_EQ(button.getButtonText(), ZgetUIText(570));
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(70, 170, 180, 20));

    const auto refresh = [&] { dsp->ZrefreshControls(); };
    refresh();
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(0));
    devices.proxies[0]->ZsetOnlineFlag(true);
    refresh();
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(1));
    device->ZgetProxy()->ZsetState(1);
    identity.ZsetStatusWord2(0x8);
    refresh();
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(2));
    identity.ZsetStatusWord2(0);
    refresh();
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(3));
    EXPECT_FALSE(button.isEnabled());
    identity.ZsetLoginPassword("PIN");
    refresh();
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(4));
    EXPECT_TRUE(button.isEnabled());

    DesignRequests requests;
    tile->ZaddListener(&requests);
    dsp->buttonClicked(&button);
    EXPECT_EQ(requests.opened, juce::Array<ZPhysicalDevice*>({ device }));

    // Mute asks with the processor's name; only Ok sends it.
    alerts.ZqueueAnswer(0);
    tile->ZperformPopupAction(muteItem);
    EXPECT_TRUE(devices.taken(0).isEmpty());
    alerts.ZqueueAnswer(1);
    tile->ZperformPopupAction(muteItem);
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(32) + "DSP" + ZgetMessageText(36));
    EXPECT_EQ(devices.taken(0), juce::StringArray(juce::String(ZRemoteCommand::setDeviceMute) + " 1"));
}

TEST_F(ZNVQuarvineFamilyTileTest, theClockAndFirmwareIconsFollowStatusWordTwo)
{
    const auto clocked = quarvineModel(R"(CHECK_CLOCK="TRUE")");
    auto* device = devices.add(9, "Clock", clocked.get());
    auto tile = makeFamilyTile(*device, 410001);
    using T = ZNVDeviceGUIComponent;
    const struct
    {
        std::uint32_t word2;
        std::vector<T::Indicator> shown;
    } cases[] = {
        { 0, { T::clockOkIcon } },
        { 0x2, { T::clockNotSynchronisedIcon } },
        { 0x4, { T::clockOkIcon, T::firmwareOutdatedIcon } },
        { 0x8 | 0x2, { T::clockNotSynchronisedIcon, T::firmwareIncompatibleIcon } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word2);
        tile->ZsetDeviceExtendedStatus(c.word2);
        for (auto which :
             { T::clockOkIcon, T::clockNotSynchronisedIcon, T::firmwareOutdatedIcon, T::firmwareIncompatibleIcon })
        {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), which) != c.shown.end();
            EXPECT_EQ(tile->ZisIndicatorShown(which), expected) << which;
        }
    }
    auto* clock = dynamic_cast<juce::SettableTooltipClient*>(tile->ZgetIndicator(T::clockNotSynchronisedIcon));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getTooltip(), ZgetStatusText(31));

    // Without a clock the clock icons stay away.
    const auto plain = quarvineModel({});
    auto* other = devices.add(10, "No clock", plain.get());
    auto second = makeFamilyTile(*other, 410001);
    second->ZsetDeviceExtendedStatus(0x2);
    EXPECT_FALSE(second->ZisIndicatorShown(T::clockOkIcon));
    EXPECT_FALSE(second->ZisIndicatorShown(T::clockNotSynchronisedIcon));
}

TEST_F(ZNVQuarvineFamilyTileTest, theUSBRecoveryChainEndsInTheDialogThatTellsTheTransfersFailure)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    ZTestPseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    ZNVQuarvineDeviceGUIComponent::ZsetSerialPortSource(
        [&pty]
        {
            juce::StringPairArray ports(true);
            ports.set("Serial Port (ttyS0)", "/dev/ttyS0");
            ports.set("USB Serial (" + pty.devicePath.fromLastOccurrenceOf("/", false, false) + ")", pty.devicePath);
            return ports;
        });
    struct RestorePorts
    {
        ~RestorePorts() { ZNVQuarvineDeviceGUIComponent::ZsetSerialPortSource({}); }
    } restore;

    ZTempFolder folder;
    const auto image = folder.ZgetChildFile("recovery.img");
    ASSERT_TRUE(image.replaceWithText("a recovery image 202001"));
    const auto full = quarvineModel(everyFlag);
    auto* device = devices.addWorking(30, "Bricked", full.get(), false);
    auto tile = makeFamilyTile(*device, 410001);
    ASSERT_TRUE(menuOf(*tile).contains("16"));

    // The warning, the second question, then the file.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(image);
    tile->ZperformPopupAction(usbRecoveryItem);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(244));
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(215));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.img");
    auto* tileOf = dynamic_cast<ZNVQuarvineDeviceGUIComponent*>(tile.get());
    EXPECT_EQ(tileOf->ZgetUSBRecoveryFile(), image);

    // The port choice, on screen: the pseudo-terminal is the second port.
    auto* choice = ZAsyncUserSelectionDialog::ZgetInstance();
    ASSERT_NE(choice->ZgetDialogWindow(), nullptr);
    EXPECT_EQ(choice->ZgetPromptLabel().getText(), ZgetMessageText(245));
    EXPECT_EQ(choice->ZgetDialogWindow()->getName(), ZgetUIText(679));
    ASSERT_EQ(choice->ZgetChoiceList().getNumItems(), 2);
    choice->ZgetChoiceList().setSelectedId(2, juce::sendNotificationSync);
    choice->ZgetOkButton().triggerClick();

    // The transfer runs on the proxy's thread and ends failed: the serial line opens, the
    // bootloader protocol is not there.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() >= 3; }, 10000));
    EXPECT_EQ(alerts.shown[2].text, ZgetMessageText(256));
    auto* usb = ZConsoleDeviceUSBUpgradeDialog::ZgetExistingInstance();
    ASSERT_NE(usb, nullptr);
    ASSERT_NE(usb->ZgetDialogWindow(), nullptr);
    EXPECT_EQ(usb->ZgetDialogWindow()->getName(), ZgetUIText(681));
    EXPECT_EQ(usb->ZgetStatusLabel().getText(), "USB recovery protocol not available");
    EXPECT_EQ(usb->ZgetTitleLabel().getText(), ZgetUIText(678));
    EXPECT_EQ(usb->ZgetButton().getButtonText(), ZgetUIText(79));

    // Closing lets go of the device.
    usb->buttonClicked(&usb->ZgetButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return usb->ZgetDialogWindow() == nullptr; }, 5000));
    EXPECT_FALSE(device->ZgetStatusListeners().contains(usb));
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(tileOf));
}

TEST_F(ZNVQuarvineFamilyTileTest, deviceSetupOpensTheDevicesSetupDialog)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const auto bare = quarvineModel({});
    auto* device = devices.add(40, "Set up", bare.get());
    auto tile = makeFamilyTile(*device, 410001);
    tile->ZperformPopupAction(deviceSetupItem);
    auto* dialog = ZDeviceSetupDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->ZgetDialogWindow(), nullptr);
    EXPECT_EQ(dialog->ZgetDialogWindow()->getName(), ZgetUIText(216));
}

TEST_F(ZNVQuarvineFamilyTileTest, aFirmwareUpdateInProgressCoversTheTileAndTheLockFollowsTheLogIn)
{
    ZloadSharedGUIResources();
    struct Release
    {
        ~Release() { ZreleaseSharedGUIResources(); }
    } release;
    const auto model = quarvineModel(R"(SET_PASS="TRUE")");
    auto* device = devices.add(41, "Updating", model.get());
    devices.identityOf(*device).ZsetDevicePassword("PIN");
    auto tile = makeFamilyTile(*device, 410004);
    const auto lockAt = [&](bool loggedIn)
    {
        const auto badge = ZSharedGUIResources::ZgetImage(loggedIn ? ZSharedImage::unlockIcon : ZSharedImage::lockIcon);
        return juce::Rectangle<int>(320 - badge.getWidth() - 5, 200 - badge.getHeight() - (loggedIn ? 30 : 35),
                                    badge.getWidth(), badge.getHeight());
    };
    const auto body = juce::Colour(ZNVDeviceGUIComponent::defaultBodyColour);
    const auto differsFromBody = [&](const juce::Image& shot, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (shot.getPixelAt(x, y) != body)
                    return true;
        return false;
    };
    auto shot = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(differsFromBody(shot, lockAt(false))) << "the lock is drawn";
    // A point of the body far from any text: the body's own colour until the overlay covers it.
    const juce::Point<int> bodyPoint(300, 120);
    EXPECT_EQ(shot.getPixelAt(bodyPoint.x, bodyPoint.y), body);

    dynamic_cast<ZQuarvineDeviceProxy*>(device->ZgetProxy())->ZsetFirmwareUpdateInProgress(true);
    tile->ZobtainDataFromModel();
    EXPECT_TRUE(dynamic_cast<ZNVQuarvineDeviceGUIComponent*>(tile.get())->ZisUpdateInProgress());
    shot = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
    const auto covered = shot.getPixelAt(bodyPoint.x, bodyPoint.y);
    const auto expected = body.interpolatedWith(juce::Colours::white, 0.7f);
    EXPECT_NEAR(covered.getRed(), expected.getRed(), 3) << covered.toDisplayString(true);
    EXPECT_NEAR(covered.getGreen(), expected.getGreen(), 3) << covered.toDisplayString(true);
    EXPECT_NEAR(covered.getBlue(), expected.getBlue(), 3) << covered.toDisplayString(true);
    bool red = false;
    for (int y = 60; y < 140 && ! red; ++y)
        for (int x = 0; x < 320 && ! red; ++x)
            red = shot.getPixelAt(x, y).getRed() > 200 && shot.getPixelAt(x, y).getGreen() < 120
                && shot.getPixelAt(x, y).getBlue() < 120;
    EXPECT_TRUE(red) << "the red notice crosses the middle of the tile";
    ZGUITest::writeSnapshotForReview(shot, "network-tile-firmware-update.png");
}

TEST_F(ZNVQuarvineFamilyTileTest, exportingAProcessorsDesignAsksForASxmlFileAndTellsAFailure)
{
    ZTempFolder folder;
    const auto model = quarvineModel({});
    // No design was read from this processor: there is nothing to write.
    auto* device = devices.add<ZQuarvineDSPPhysicalDevice>(42, "Export", model.get());
    device->ZgetProxy()->ZsetState(1);
    auto tile = makeFamilyTile(*device, 410002);
    ASSERT_TRUE(menuOf(*tile).startsWith("12 |"));

    alerts.ZqueueFileCancel();
    tile->ZperformPopupAction(exportDesignItem);
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::save);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.sxml");
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetMessageText(135));
    EXPECT_TRUE(alerts.shown.empty());

    const auto target = folder.ZgetChildFile("rack.sxml");
    alerts.ZqueueFile(target);
    tile->ZperformPopupAction(exportDesignItem);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(136));
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLastFolder(), folder.ZgetFolder().getFullPathName());
}
