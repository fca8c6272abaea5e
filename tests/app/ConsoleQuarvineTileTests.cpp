#include "ZTestSupport.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZDeviceFirmwareInfo.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZRealInputSupport.h" // tests/gui
#include "gui/ZScrollWindow.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZNVQuarvineDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewPanel.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZPlatformTime.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

namespace
{
/** The program started against a simulated Quarvine processor at 10.77.0.2, with the network view
    in a real window: its tile's menu is opened and chosen from with the display's pointer. */
class ConsoleQuarvineTileFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZresetConsoleStartState();
        // A processor of a model the definitions know (boot id and name), so it gets its family's
        // tile and capabilities.
        quarvine = std::make_unique<ZQuarvineServiceTest::QuarvineSim>(
            network.quarvinePorts[0], 1,
            // Heartbeats of its own: the device stays on line while the pointer works through a menu.
            juce::StringArray { "--boot-ids", "0x2020", "--models", "Q1600", "--heartbeat-ms", "300" });
        ASSERT_TRUE(quarvine->ZisReady()) << quarvine->ZgetStartOutput();
        ASSERT_TRUE(quarvine->command(R"({"cmd": "set", "device": 0, "info": {"password": "STAGE7"}})"));
        network.ZsetQuarvineTCPPort(quarvine->tcpPort());
        console = ZstartedConsoleWindow();

        display = std::make_unique<ZNetworkViewDisplay>();
        panel = std::make_unique<ZNetworkViewPanel>();
        panel->ZsetDisplay(display.get());
        window = std::make_unique<ZGUITest::RealInputWindow>(juce::Rectangle<int>(10, 10, 800, 500));
        panel->setSize(800, 500);
        window->show(*panel);
        ASSERT_TRUE(window->waitUntilMapped());
    }

    void TearDown() override
    {
        window.reset();
        panel.reset();
        display.reset();
        if (console != nullptr)
        {
            EXPECT_TRUE(console->ZgetConsole()->ZbeginShutdown());
            console.reset();
        }
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }

    /** Pumps messages with heartbeats every 300 ms until the condition holds. */
    bool beatUntil(const std::function<bool()>& condition, int timeoutMs)
    {
        std::int64_t next = 0;
        return ZpumpMessagesUntil(
            [&]
            {
                if (ZmonotonicMilliseconds() >= next)
                {
                    next = ZmonotonicMilliseconds() + 300;
                    quarvine->command(R"({"cmd": "heartbeat", "device": "all"})");
                }
                return condition();
            },
            timeoutMs);
    }

    ZQuarvinePhysicalDevice* device() const
    {
        return dynamic_cast<ZQuarvinePhysicalDevice*>(
            ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(juce::int64(quarvine->device(0).deviceId)));
    }

    ZNVQuarvineDSPDeviceGUIComponent* tile() const
    {
        return dynamic_cast<ZNVQuarvineDSPDeviceGUIComponent*>(display->ZfindTile(device()));
    }

    /** Right-clicks the tile with the display's pointer and clicks the item's row in the menu that
        opens, as a user does; succeeds once the menu is gone. */
    ::testing::AssertionResult choose(int itemId)
    {
        auto* shown = tile();
        if (shown == nullptr)
            return ::testing::AssertionFailure() << "no tile";
        juce::PopupMenu filled;
        shown->ZfillPopupMenu(filled);
        int index = -1, row = 0;
        for (juce::PopupMenu::MenuItemIterator it(filled); it.next(); ++row)
            if (! it.getItem().isSeparator && it.getItem().itemID == itemId)
                index = row;
        if (index < 0)
            return ::testing::AssertionFailure() << "item " << itemId << " is not offered";

        // The last menu's window goes some messages after its choice: the new one must not be taken
        // for it.
        if (! ZGUITest::deliverUntil(
                *shown, [&] { return ZGUITest::openMenuWindow(*window) == nullptr; }, 10000))
            return ::testing::AssertionFailure() << "an earlier menu stayed open";
        // On the picture: no button lies there. A press that comes while the framework still
        // finishes with the last menu can be taken for part of it: the click is then given again.
        const auto at = shown->getScreenPosition() + juce::Point<int>(160, 40);
        auto arguments = ZWidgetTest::moveThePointerTo(at);
        arguments.addArray({ "sleep", "0.5", "click", "3" });
        juce::Component* menu = nullptr;
        for (int attempt = 0; attempt < 3 && menu == nullptr; ++attempt)
        {
            if (auto sent = ZGUITest::runXdotool(ZGUITest::focusWindowThen(*shown, arguments)); ! sent)
                return sent;
            ZGUITest::deliverUntil(
                *shown, [&] { return (menu = ZGUITest::openMenuWindow(*window)) != nullptr; }, 5000);
        }
        if (menu == nullptr)
            return ::testing::AssertionFailure() << "the menu did not open";
        return ZGUITest::clickMenuRow(*menu, index, *shown);
    }

    /** The frames of a command the device received so far. */
    size_t framesOf(const std::string& command)
    {
        quarvine->sync();
        return quarvine->linesStartingWith("FRAME 0 " + command + " ").size();
    }

    ZTestDanteSimulation dante;
    ZScopedConsoleNetwork network;
    std::unique_ptr<ZQuarvineServiceTest::QuarvineSim> quarvine;
    std::unique_ptr<ConsoleWindow> console;
    std::unique_ptr<ZNetworkViewDisplay> display;
    std::unique_ptr<ZNetworkViewPanel> panel;
    std::unique_ptr<ZGUITest::RealInputWindow> window;
};
} // namespace

TEST_F(ConsoleQuarvineTileFocusTest, theProcessorsMenuLogsInUpperCasedAndMutesAndFlashesOnlyAfterOk)
{
    ASSERT_TRUE(beatUntil(
        [&]
        {
            auto* shown = tile();
            return shown != nullptr && shown->ZisDeviceOnline() && device()->ZgetDevicePassword().isNotEmpty()
                && device()->ZsupportsFlash();
        },
        30000))
        << "the processor's tile, on line, with its password and model";
    panel->ZgetScrollWindow()->setViewPosition(0, tile()->getY() - 40);
    ZWidgetTest::settle();

    ZScriptedAlerts alerts;
    // A wrong password is told; the right one typed in lower case opens the device.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("stage");
    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(choose(ZNVDeviceActions::loginItem));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 2; }, 10000));
    EXPECT_TRUE(alerts.shown[0].masked);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(47));
    EXPECT_FALSE(device()->ZisAccessGranted());

    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("stage7");
    ASSERT_TRUE(choose(ZNVDeviceActions::loginItem));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 3; }, 10000))
        << alerts.shown.size() << " " << alerts.shown.back().text;
    EXPECT_TRUE(device()->ZisAccessGranted());
    EXPECT_EQ(tile()->getTooltip(), ZgetStatusText(32));

    // Mute: Cancel sends nothing, Ok the mute action.
    const auto mutesBefore = framesOf("002a");
    alerts.ZqueueAnswer(0);
    ASSERT_TRUE(choose(ZNVDeviceActions::muteItem));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 4; }, 10000));
    EXPECT_EQ(alerts.shown[3].text, ZgetMessageText(32) + "Quarvine 0" + ZgetMessageText(36));
    beatUntil([] { return false; }, 600);
    EXPECT_EQ(framesOf("002a"), mutesBefore);
    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(choose(ZNVDeviceActions::muteItem));
    EXPECT_TRUE(beatUntil([&] { return framesOf("002a") == mutesBefore + 1; }, 10000));

    // Flash asks nothing.
    const auto flashesBefore = framesOf("000d");
    ASSERT_TRUE(choose(ZNVDeviceActions::flashItem));
    EXPECT_TRUE(beatUntil([&] { return framesOf("000d") == flashesBefore + 1; }, 10000));
    EXPECT_EQ(alerts.shown.size(), 5u);
}

TEST_F(ConsoleQuarvineTileFocusTest, aVersionFromTheFirmwareCacheReachesTheProcessorWhole)
{
    // The firmware list names two versions of the processor's board; the first is in the cache.
    ZTempFolder folder;
    ASSERT_TRUE(folder.ZgetChildFile("FirmwareCache").createDirectory());
    juce::MemoryOutputStream bytes;
    for (int i = 0; i < 3000; ++i)
        bytes.writeByte((char) (i * 7));
    bytes << "202001";
    const auto cached = folder.ZgetChildFile("FirmwareCache/Q1600_3_2_1.zfw");
    ASSERT_TRUE(cached.replaceWithData(bytes.getData(), bytes.getDataSize()));
    ASSERT_TRUE(ZgetSourceTreeFolder()
                    .getChildFile("tests/app/fixtures/updates/FirmwareVersion.xml")
                    .copyFileTo(folder.ZgetChildFile("FirmwareVersion.xml")));
    ZDeviceFirmwareInfo::ZgetInstance().ZloadFirmwareListFromFile(folder.ZgetFolder());
    struct ClearList
    {
        ~ClearList() { ZDeviceFirmwareInfo::ZgetInstance().ZclearFirmwareList(); }
    } clearList;

    ASSERT_TRUE(beatUntil(
        [&]
        {
            auto* shown = tile();
            return shown != nullptr && shown->ZisDeviceOnline() && device()->ZgetBootID() == 0x2020;
        },
        30000));
    panel->ZgetScrollWindow()->setViewPosition(0, tile()->getY() - 40);
    ZWidgetTest::settle();

    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(1); // the warning
    ASSERT_TRUE(choose(ZNVDeviceActions::firmwareUpdateItem));
    auto* versions = ZAsyncUserSelectionDialog::ZgetInstance();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return versions->ZgetDialogWindow() != nullptr; }, 10000));
    ASSERT_EQ(versions->ZgetChoiceList().getNumItems(), 3);
    EXPECT_EQ(versions->ZgetChoiceList().getItemText(1), ZgetUIText(381) + "3.2.1");
    versions->ZgetChoiceList().setSelectedId(2, juce::sendNotificationSync);
    versions->ZgetOkButton().triggerClick();

    // The upload runs while the program goes on taking its messages.
    beatUntil([&] { return ! quarvine->linesStartingWith("GOT 0 image firmware ").empty(); }, 30000);
    const auto images = quarvine->linesStartingWith("GOT 0 image firmware ");
    const auto got = images.empty() ? std::string() : images.front();
    juce::StringArray told;
    for (const auto& box : alerts.shown)
        told.add(box.text);
    ASSERT_FALSE(got.empty()) << "the upload reached the device; told: " << told.joinIntoString(" / ")
                              << "; begun: " << quarvine->linesStartingWith("BEGIN 0").size();
    const auto md5 = juce::MD5(cached).toHexString().toStdString();
    EXPECT_NE(got.find(" " + std::to_string(bytes.getDataSize()) + " " + md5), std::string::npos) << got;
    EXPECT_TRUE(alerts.chooserRequests.empty()) << "a listed version needs no chooser";
    ZdestroyConsoleDialogs();
}
