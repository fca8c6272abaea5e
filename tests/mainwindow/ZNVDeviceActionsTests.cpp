#include "ZNVTileTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZSystemSettings.h"
#include "app/ZUpdateListTestSupport.h" // tests/app
#include "app/ZUpdateListVocabulary.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZNVDeviceActions.h"
#include "proxies/ZRemoteCommands.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
/** A model that can do every shared action. */
std::unique_ptr<ZQuarvineDeviceDefinition> everythingModel()
{
    return ZDefinitionTest::read<ZQuarvineDeviceDefinition>(
        R"(<DEFINITION ID="200960" FLASH="TRUE" MUTE="TRUE" CLEAR_DATA="TRUE" CHECK_CLOCK="TRUE" REMOTE_RST="TRUE"
                       SET_PASS="TRUE" FWUPGRADE="TRUE"/>)");
}

/** Hears the choice prompt's answer as a tile does. */
class ChoiceRequester : public ZModalDialogResultListener
{
public:
    void ZmodalDialogResultCallback(int dialogId, int result) override
    {
        ZremoveModalDialogResultListener(this);
        answers.add({ dialogId, result });
    }
    juce::Array<std::pair<int, int>> answers;
};

struct FirmwareListCleanup
{
    ~FirmwareListCleanup() { ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList(); }
};

class ZNVDeviceActionsTest : public ::testing::Test
{
protected:
    void TearDown() override { ZdestroyConsoleDialogs(); }

    const std::unique_ptr<ZQuarvineDeviceDefinition> model = everythingModel();
    ZNVTileTest::RecordedDevices<> devices;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(ZNVDeviceActionsTest, eachConfirmedActionSendsItsCommandOnlyAfterOk)
{
    auto* device = devices.add(11, "Rack A", model.get());
    const auto owner = juce::String("ZTestTile");
    using namespace ZNVDeviceActions;
    const struct
    {
        int item;
        juce::String question; // empty: no question
        juce::String command;
    } cases[] = {
        { muteItem, ZgetMessageText(32) + "Rack A" + ZgetMessageText(36),
          juce::String(ZRemoteCommand::setDeviceMute) + " 1" },
        { unmuteItem, ZgetMessageText(33) + "Rack A" + ZgetMessageText(36),
          juce::String(ZRemoteCommand::setDeviceMute) + " 0" },
        { clearUserDataItem, ZgetMessageText(73) + "Rack A" + ZgetMessageText(36),
          juce::String(ZRemoteCommand::clearAllUserData) },
        { rebootItem, ZgetMessageText(31) + "Rack A" + ZgetMessageText(477) + ZgetMessageText(36),
          juce::String(ZRemoteCommand::remoteReset) },
        { flashItem, {}, juce::String(ZRemoteCommand::setDeviceFlash) + " 1" },
        { stopFlashItem, {}, juce::String(ZRemoteCommand::setDeviceFlash) + " 0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        alerts.shown.clear();
        if (c.question.isNotEmpty())
        {
            alerts.ZqueueAnswer(0); // Cancel
            EXPECT_TRUE(ZperformCommonAction(c.item, *device, owner));
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].text, c.question);
            EXPECT_TRUE(devices.taken(0).isEmpty());
            alerts.ZqueueAnswer(1); // Ok
        }
        EXPECT_TRUE(ZperformCommonAction(c.item, *device, owner));
        EXPECT_EQ(devices.taken(0), juce::StringArray(c.command));
    }
    EXPECT_FALSE(ZperformCommonAction(deviceSetupItem, *device, owner));
    EXPECT_FALSE(ZperformCommonAction(removeDeviceItem, *device, owner));
}

TEST_F(ZNVDeviceActionsTest, logInPassesTheEntryUpperCasedAndTellsAWrongOne)
{
    auto* device = devices.add(12, "Locked", model.get());
    auto& identity = devices.identityOf(*device);
    identity.ZsetDevicePassword("OPEN SESAME");

    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("open sesame");
    EXPECT_TRUE(ZNVDeviceActions::ZloginToDevice(*device));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].masked);
    EXPECT_EQ(alerts.shown[0].title, ZgetUIText(223));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(40));
    EXPECT_TRUE(device->ZisAccessGranted());

    // Log-out asks first; Cancel keeps the log-in.
    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(ZNVDeviceActions::ZlogoutFromDevice(*device));
    EXPECT_TRUE(device->ZisAccessGranted());
    alerts.ZqueueAnswer(1);
    EXPECT_TRUE(ZNVDeviceActions::ZlogoutFromDevice(*device));
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(62));
    EXPECT_FALSE(device->ZisAccessGranted());

    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("open sesam");
    alerts.ZqueueAnswer(1);
    EXPECT_FALSE(ZNVDeviceActions::ZloginToDevice(*device));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(47));
    EXPECT_FALSE(device->ZisAccessGranted());

    // A cancelled prompt changes nothing and tells nothing.
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(ZNVDeviceActions::ZloginToDevice(*device));
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(devices.taken(0).isEmpty());
}

TEST_F(ZNVDeviceActionsTest, firmwarePatternsFollowTheTypeAndTheFamily)
{
    const struct
    {
        int type;
        bool acceptsType4;
        const char* pattern;
    } cases[] = { { 0, false, "" }, { 1, false, "*.img" }, { 2, false, "*.zip" }, { 3, false, "*.zip" },
                  { 4, false, "" }, { 4, true, "*.zip" },  { 5, true, "" },       { 0, true, "" } };
    for (const auto& c : cases)
        EXPECT_EQ(ZNVFirmwareChoice::ZpatternForType(c.type, c.acceptsType4, "ZTestTile"), c.pattern)
            << c.type << " " << c.acceptsType4;
}

TEST_F(ZNVDeviceActionsTest, theVersionChoiceOffersTheListedVersionsAndNeverUploadsOneNotCached)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    ZTempFolder folder;
    FirmwareListCleanup cleanup;
    // 3.2.1 is not downloaded; 3.3.0 is.
    ASSERT_TRUE(folder.ZgetChildFile("FirmwareCache").createDirectory());
    ASSERT_TRUE(folder.ZgetChildFile("FirmwareCache/Q1600_3_3_0.zip").replaceWithText("cached"));
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZFirmwareListXML::fileName));
    ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(folder.ZgetFolder());

    ZNVFirmwareChoice choice;
    ChoiceRequester requester;
    choice.Zstart(requester, 0x2020, 3);
    juce::StringArray offered;
    offered.add(ZgetUIText(747));
    offered.add(ZgetUIText(381) + "3.2.1" + ZgetUIText(748));
    offered.add(ZgetUIText(381) + "3.3.0");
    EXPECT_EQ(choice.ZgetChoices(), offered);
    // The prompt is shown and waits for its answer.
    EXPECT_TRUE(requester.answers.isEmpty());
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(&requester));
    auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
    ASSERT_NE(dialog->ZgetDialogWindow(), nullptr);

    // The second entry, not downloaded: message 296 and no chooser.
    dialog->ZgetChoiceList().setSelectedId(2, juce::sendNotificationSync);
    dialog->buttonClicked(&dialog->ZgetOkButton());
    ZpumpMessagesUntil([&] { return ! requester.answers.isEmpty(); }, 5000);
    ASSERT_EQ(requester.answers.size(), 1);
    EXPECT_EQ(requester.answers[0], std::make_pair(3, 0));
    EXPECT_EQ(choice.ZtakeFile("*.zip", "ZTestTile"), juce::File());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(296));
    EXPECT_TRUE(alerts.chooserRequests.empty());

    // The third entry is the cached file.
    choice.Zstart(requester, 0x2020, 3);
    dialog->ZgetChoiceList().setSelectedId(3, juce::sendNotificationSync);
    dialog->buttonClicked(&dialog->ZgetOkButton());
    ZpumpMessagesUntil([&] { return requester.answers.size() == 2; }, 5000);
    EXPECT_EQ(choice.ZtakeFile("*.zip", "ZTestTile"), folder.ZgetChildFile("FirmwareCache/Q1600_3_3_0.zip"));

    // A cached file deleted since the list was read counts as not downloaded.
    ASSERT_TRUE(folder.ZgetChildFile("FirmwareCache/Q1600_3_3_0.zip").deleteFile());
    alerts.shown.clear();
    EXPECT_EQ(choice.ZtakeFile("*.zip", "ZTestTile"), juce::File());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(296));
}

TEST_F(ZNVDeviceActionsTest, withoutListedVersionsTheChooserOpensAtOnceInTheLastFolder)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("upgrade.img");
    ASSERT_TRUE(file.replaceWithText("image"));
    ZSystemSettings::Zget().ZsetLastFolder(folder.ZgetFolder().getParentDirectory().getFullPathName());

    ZNVFirmwareChoice choice;
    ChoiceRequester requester;
    for (const std::uint16_t key : { 0, 0x7777 })
    {
        requester.answers.clear();
        choice.Zstart(requester, key, 3);
        ASSERT_EQ(requester.answers.size(), 1);
        EXPECT_EQ(requester.answers[0], std::make_pair(3, 0));
        EXPECT_FALSE(ZisModalDialogResultListenerRegistered(&requester));
        EXPECT_EQ(choice.ZgetChoices(), juce::StringArray(ZgetUIText(747)));
    }

    alerts.ZqueueFile(file);
    EXPECT_EQ(choice.ZtakeFile("*.img", "ZTestTile"), file);
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.img");
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetMessageText(215));
    EXPECT_EQ(alerts.chooserRequests[0].start, folder.ZgetFolder().getParentDirectory());
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLastFolder(), folder.ZgetFolder().getFullPathName());

    // A chosen file that is gone is not uploaded; a cancelled chooser gives nothing.
    alerts.ZqueueFile(folder.ZgetChildFile("gone.img"));
    EXPECT_EQ(choice.ZtakeFile("*.img", "ZTestTile"), juce::File());
    alerts.ZqueueFileCancel();
    EXPECT_EQ(choice.ZtakeFile("*.img", "ZTestTile"), juce::File());
}
