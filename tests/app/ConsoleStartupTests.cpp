#include "../gui/ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZEditionTables.h"
#include "app/ZSystemSettings.h"
#include "app/ZUpdateServerSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dialogs/ZConsoleLanguageSetupDialog.h"
#include "dialogs/ZConsoleRegionSetupDialog.h"
#include "dialogs/ZConsoleStartUpDialog.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogResultListener.h"
#include "mainwindow/ZComponentSelectionPanel.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZObjectPropertyPanel.h"
#include "model/ZLogCapture.h"
#include "platform/ZPlatformTime.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
const juce::Colour marked = juce::Colour::fromRGBA(128, 128, 128, 255);
const juce::Colour unmarked = juce::Colour::fromRGBA(211, 211, 211, 255);
const juce::Colour unmarkedText = juce::Colour::fromRGBA(85, 85, 85, 255);

class ConsoleStartupTest : public ZConsoleWindowTest
{
protected:
    void TearDown() override { ZSystemSettings::Zget().ZinitDefaults(); }
};

/** Where the menu bar's last title ends: the bar gives each title the width its look and feel
    names, from its left edge. */
int menuTitlesRight(Console& console)
{
    auto* bar = dynamic_cast<juce::MenuBarComponent*>(console.ZgetStatusLabel()->getParentComponent());
    if (bar == nullptr)
        return 0;
    int right = 0;
    const auto names = console.getMenuBarNames();
    for (int i = 0; i < names.size(); ++i)
        right += bar->getLookAndFeel().getMenuBarItemWidth(*bar, i, names[i]);
    return right;
}

juce::String settingOf(const juce::File& settingsFile, const juce::String& key)
{
    juce::String output;
    EXPECT_EQ(
        ZrunProcess({ "xmllint", "--xpath", "string(//SYSTEM_SETTINGS/@" + key + ")", settingsFile.getFullPathName() },
                    output),
        0)
        << output;
    return output.trim();
}
} // namespace

TEST_F(ConsoleStartupTest, eachViewShowsItsPanelsAndButtonsAndMarksItsButton)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    ASSERT_NE(console.ZgetNetworkViewComponent(), nullptr);
    ASSERT_NE(console.ZgetDanteViewButton(), nullptr);
    auto& library = ZComponentSelectionPanel::ZgetInstance();
    auto& properties = ZObjectPropertyPanel::ZgetInstance();

    struct Case
    {
        const char* what;
        void (Console::*show)();
        int view;
        bool networkPanel, sidePanels, viewButtons;
        juce::TextButton* markedButton;
    };
    const Case cases[] = {
        { "Dante", &Console::ZshowDanteView, 1, false, false, true, console.ZgetDanteViewButton() },
        { "project", &Console::ZshowProjectView, 2, false, true, true, console.ZgetProjectViewButton() },
        { "driver", &Console::ZshowLuaDriverView, 4, false, true, false, nullptr },
        { "network", &Console::ZshowNetworkView, 0, true, false, true, console.ZgetNetworkViewButton() },
    };
    for (const auto& c : cases)
    {
        (console.*c.show)();
        EXPECT_EQ(console.ZgetCurrentView(), c.view) << c.what;
        EXPECT_EQ(console.ZgetNetworkViewComponent()->isVisible(), c.networkPanel) << c.what;
        EXPECT_EQ(library.isVisible(), c.sidePanels) << c.what;
        EXPECT_EQ(properties.isVisible(), c.sidePanels) << c.what;
        EXPECT_EQ(console.ZgetNetworkViewButton()->isVisible(), c.viewButtons) << c.what;
        EXPECT_EQ(console.ZgetDanteViewButton()->isVisible(), c.viewButtons) << c.what;
        // Without a project neither its button nor the status line shows.
        EXPECT_FALSE(console.ZgetProjectViewButton()->isVisible()) << c.what;
        EXPECT_FALSE(console.ZgetStatusLabel()->isVisible()) << c.what;
        for (auto* button :
             { console.ZgetNetworkViewButton(), console.ZgetProjectViewButton(), console.ZgetDanteViewButton() })
        {
            const bool isMarked = button == c.markedButton;
            EXPECT_EQ(button->findColour(juce::TextButton::buttonColourId), isMarked ? marked : unmarked)
                << c.what << " " << button->getButtonText();
            EXPECT_EQ(button->findColour(juce::TextButton::textColourOffId),
                      isMarked ? juce::Colours::black : unmarkedText)
                << c.what << " " << button->getButtonText();
        }
    }
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ConsoleStartupTest, theMenuBarRowKeepsItsPlacesFromTheRightAcrossResizes)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    for (const int width : { 1000, 1400 })
    {
        console.setSize(width, 600);
        EXPECT_EQ(console.ZgetDanteViewButton()->getBounds(), juce::Rectangle<int>(width - 81, 1, 80, 22));
        EXPECT_EQ(console.ZgetProjectViewButton()->getBounds(), juce::Rectangle<int>(width - 161, 1, 80, 22));
        EXPECT_EQ(console.ZgetNetworkViewButton()->getBounds(), juce::Rectangle<int>(width - 241, 1, 80, 22));
        EXPECT_EQ(console.ZgetStatusLabel()->getBounds(),
                  juce::Rectangle<int>(width - 461, 1, 200, 22).withLeft(std::max(width - 461, menuTitlesRight(console) + 10)))
            << "beside the view buttons, but never over the menu's titles";
        EXPECT_EQ(console.ZgetCaptureStopButton()->getBounds(), juce::Rectangle<int>((width - 150) / 2, 1, 150, 22));
        // The panel base keeps a panel a few pixels inside its parent's width.
        const auto networkBounds = console.ZgetNetworkViewComponent()->getBounds();
        EXPECT_EQ(networkBounds.getPosition(), juce::Point<int>(0, 0));
        EXPECT_GE(networkBounds.getWidth(), width - 4);
        EXPECT_EQ(networkBounds.getHeight(), 600);
        EXPECT_EQ(console.ZgetNetworkViewButton()->getParentComponent(),
                  console.ZgetDanteViewButton()->getParentComponent());
        EXPECT_NE(console.ZgetNetworkViewButton()->getParentComponent(), &console)
            << "on the menu bar, above the views";
    }
}

TEST_F(ConsoleStartupTest, withTheLargestFontTheStatusLineGivesWayToTheMenusTitles)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    console.setSize(1280, 600);
    ASSERT_NE(dynamic_cast<juce::MenuBarComponent*>(console.ZgetStatusLabel()->getParentComponent()), nullptr);
    ZLookAndFeel scale(ZLookAndFeel::ZreadInstalledFontNames());
    const struct RestoreScale
    {
        ZLookAndFeel& scale;
        juce::Component& window;
        ~RestoreScale()
        {
            scale.ZsetFontSizeScale(2);
            window.sendLookAndFeelChange();
        }
    } restore { scale, *window };

    const int before = menuTitlesRight(console);
    EXPECT_EQ(console.ZgetStatusLabel()->getX(), 1280 - 461) << "room enough at the usual size";
    scale.ZsetFontSizeScale(0);
    window->sendLookAndFeelChange(); // as the preferences' "Apply Font" does
    const int after = menuTitlesRight(console);
    ASSERT_GT(after, 1280 - 461) << "the titles reach into the line's usual place";
    ASSERT_GT(after, before);
    EXPECT_EQ(console.ZgetStatusLabel()->getX(), after + 10);
    EXPECT_EQ(console.ZgetStatusLabel()->getRight(), 1280 - 261);
}

TEST_F(ConsoleStartupTest, aCollapsedSidePanelIsTwentyPixelsWideAndExpandingGivesBackItsWidth)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    console.setSize(1200, 700);
    console.ZshowProjectView();
    auto& library = ZComponentSelectionPanel::ZgetInstance();
    auto& properties = ZObjectPropertyPanel::ZgetInstance();
    EXPECT_EQ(library.getBounds(), juce::Rectangle<int>(0, 0, 250, 700));
    EXPECT_EQ(properties.getBounds(), juce::Rectangle<int>(950, 0, 250, 700));

    library.ZsetCollapsed(true);
    EXPECT_EQ(library.getBounds(), juce::Rectangle<int>(0, 0, 20, 700));
    properties.ZsetCollapsed(true);
    EXPECT_EQ(properties.getBounds(), juce::Rectangle<int>(1180, 0, 20, 700));

    library.ZsetCollapsed(false);
    EXPECT_EQ(library.getBounds(), juce::Rectangle<int>(0, 0, 250, 700));
    console.ZshowNetworkView();
}

TEST_F(ConsoleStartupTest, withTheStartUpMenuSwitchedOffTheNetworkViewFollowsWithoutAnyDialog)
{
    ZScriptedAlerts alerts;
    ZprepareConsoleSettings(false);
    // Dialogs that an earlier test's console swept away report their closing from the message
    // queue; those results are not this start-up's.
    ZpumpMessages(100);
    int dialogsShown = 0;
    struct Watcher final : ZModalDialogResultListener
    {
        void ZmodalDialogResultCallback(int, int) override { ++*count; }
        int* count = nullptr;
    } watcher;
    watcher.count = &dialogsShown;
    ZaddModalDialogResultListener(&watcher);

    ConsoleWindow window;
    auto& console = *window.ZgetConsole();
    EXPECT_FALSE(console.ZisFirstRun());
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return console.ZgetNetworkViewComponent() != nullptr && ! console.ZisStarting(); }, 60000));
    EXPECT_EQ(console.ZgetCurrentView(), Console::networkView);
    EXPECT_TRUE(console.ZgetNetworkViewComponent()->isVisible());
    EXPECT_FALSE(ZhasStartupLabel(console));
    auto* startUp = ZConsoleStartUpDialog::ZgetExistingInstance();
    EXPECT_TRUE(startUp == nullptr || ! startUp->isShowing());
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(alerts.shown.empty());
    ZremoveModalDialogResultListener(&watcher);
}

TEST_F(ConsoleStartupTest, theStartUpChoiceDecidesTheFirstViewAndExitQuits)
{
    struct Case
    {
        int result;
        int view; // -1: no build
    };
    for (const auto& c : { Case { 4, Console::danteView }, Case { 0, Console::networkView },
                           Case { 3, Console::networkView }, Case { 7, -1 }, Case { -1, -1 } })
    {
        ZScriptedAlerts alerts;
        ZprepareConsoleSettings(true);
        auto window = std::make_unique<ConsoleWindow>();
        auto& console = *window->ZgetConsole();
        // After the console read the settings, which say whether the log is written.
        ZLogCapture log;
        ASSERT_TRUE(ZpumpMessagesUntil(
            [&]
            {
                auto* dialog = ZConsoleStartUpDialog::ZgetExistingInstance();
                return dialog != nullptr && dialog->isShowing();
            },
            20000))
            << c.result;
        EXPECT_TRUE(ZisModalDialogResultListenerRegistered(&console));
        ZConsoleStartUpDialog::ZgetExistingInstance()->ZcloseDialog(c.result);
        ZpumpMessages(300);
        // A loaded machine may take longer than that pause to begin the build.
        if (c.view >= 0)
            ZpumpMessagesUntil([&] { return console.ZgetNetworkViewComponent() != nullptr; }, 10000);
        EXPECT_FALSE(ZisModalDialogResultListenerRegistered(&console)) << c.result;
        EXPECT_EQ(console.ZgetNetworkViewComponent() != nullptr, c.view >= 0) << c.result;
        if (c.view >= 0)
        {
            ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! console.ZisStarting(); }, 60000));
            EXPECT_EQ(console.ZgetCurrentView(), c.view) << c.result;
        }
        const auto lines = log.lines();
        EXPECT_EQ(
            std::find(lines.begin(), lines.end(), "Console->XmodalDialogResultCallback:  Exit Console Application")
                != lines.end(),
            c.result == -1)
            << c.result;
        window.reset();
    }
}

TEST_F(ConsoleStartupTest, aVersionReportedOnTheCheckersThreadIsTakenOnTheMessageThread)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    auto& settings = ZSystemSettings::Zget();

    struct Case
    {
        const char* what;
        const char* lastVersion;
        bool displayMessage;
        const char* reported;
        bool offered;
    };
    const Case cases[] = {
        { "the same version, message off", "4.14.0", false, "4.14.0", false },
        { "a new version turns the message on", "4.14.0", false, "4.15.0", true },
        { "the same version, message on", "4.15.0", true, "4.15.0", true },
    };
    for (const auto& c : cases)
    {
        settings.ZsetLastDetectedSoftwareVersion(c.lastVersion);
        settings.ZsetDisplayNewVersionMessage(c.displayMessage);
        // The help file is present and current: only the software decides.
        const auto help = juce::File(settings.ZgetApplicationDataFolder())
                              .getChildFile(ZgetTolvenHelpFile(ZgetEditionIndex(), settings.ZgetLanguage()));
        ASSERT_TRUE(help.getParentDirectory().createDirectory());
        ASSERT_TRUE(help.replaceWithText("pdf"));
        settings.ZsetLastDetectedHelpVersionOf(settings.ZgetLanguage(), "7");

        std::thread checker([&]
                            { console.ZnewVersionDetected(true, false, c.reported, "7", "https://x/y.zip", c.what); });
        checker.join();
        EXPECT_EQ(settings.ZgetLastDetectedSoftwareVersion(), c.lastVersion) << c.what << ": not on that thread";
        ZpumpMessages(100);

        EXPECT_EQ(settings.ZgetLastDetectedSoftwareVersion(), c.reported) << c.what;
        EXPECT_EQ(settings.ZgetDisplayNewVersionMessage(), c.displayMessage || c.offered) << c.what;
        EXPECT_EQ(console.ZgetNewVersionOffer().note == c.what, c.offered) << c.what;
        if (juce::String(c.lastVersion) != c.reported)
        {
            EXPECT_EQ(settingOf(settings.ZgetSettingsFile(), "LAST_DETECTED_SW_VERSION"), c.reported) << c.what;
        }
    }
    EXPECT_FALSE(settings.ZisHelpUpdatePending());
}

TEST_F(ConsoleStartupTest, aNewDriverListIsReReadAndTheUserToldWithItsNote)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    std::thread([&] { console.ZluaDriverListUpdated("Projector and matrix drivers."); }).join();
    EXPECT_TRUE(alerts.shown.empty()) << "the checker's thread shows nothing itself";
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }, 5000));
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::showInformation);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(439) + "Projector and matrix drivers.");
}

TEST_F(ConsoleStartupTest, aSecondQuitRequestAfterAgreeingKeepsTheOneShutdownLabel)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    ASSERT_TRUE(console.ZbeginShutdown());
    ASSERT_TRUE(console.ZbeginShutdown());
    int labels = 0;
    for (auto* child : console.getChildren())
        if (child->getName() == "Shutdown")
            ++labels;
    EXPECT_EQ(labels, 1);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ConsoleStartupTest, theExitCommandWaitsForNoPendingStartUpStateAndThenQuits)
{
    ZScriptedAlerts alerts;
    ZprepareConsoleSettings();
    ConsoleWindow window;
    auto& console = *window.ZgetConsole();
    ASSERT_TRUE(console.ZisStartupStatePending());
    console.ZexitApplication();
    for (auto* child : console.getChildren())
        EXPECT_NE(child->getName(), "Shutdown") << "nothing while start-up waits for its tick";

    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! ZhasStartupLabel(console) && ! console.ZisStarting(); }, 60000));
    ASSERT_FALSE(console.ZisStartupStatePending());
    console.ZexitApplication();
    EXPECT_TRUE(console.ZisStartupStatePending()) << "the quit state follows";
    bool labelled = false;
    for (auto* child : console.getChildren())
        labelled = labelled || child->getName() == "Shutdown";
    EXPECT_TRUE(labelled);
    // Its tick asks the application to quit; here there is none, and the tick only runs.
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! console.ZisStartupStatePending(); }, 5000));
}

TEST_F(ConsoleStartupTest, aFinishedTemplateDownloadMarksItsEntryAndAnUnknownOneChangesNothing)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    const juce::File appFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    const auto listFile = appFolder.getChildFile("DSPTemplateList.xml");
    ASSERT_TRUE(listFile.replaceWithText(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"3\">\n"
        "<DESIGN NAME=\"Hall\" DESC=\"d\" DESIGN_CACHE_LOCATION=\"Hall.pjxml\" IMAGE_CACHE_LOCATION=\"Hall.png\" "
        "DESIGN_DOWNLOAD_URL=\"https://10.77.0.2:1/Hall.zip\" SUPPORTED_MODEL=\"(PROJECT)\"/>\n"
        "</DESIGN_LIST>\n</ZANVOR>\n"));
    auto& designs = ZDSPDesignInfo::ZgetInstance();
    designs.ZloadDesignListFromFile(appFolder);
    juce::ReferenceCountedArray<ZDSPDesignEntry> entries;
    designs.ZgetTemplatesForModel("PROJECT", entries);
    ASSERT_EQ(entries.size(), 1);
    auto entry = entries.getFirst();
    entry->downloadRequested = true;

    std::thread([&] { console.ZfileDownloaded(appFolder.getFullPathName() + "/elsewhere.pjxml", true); }).join();
    ZpumpMessages(100);
    EXPECT_TRUE(entry->downloadRequested.load());
    EXPECT_FALSE(console.ZisLibraryRebuildPending());

    ASSERT_TRUE(entry->designFile.replaceWithText("<ZANVOR/>"));
    ASSERT_TRUE(entry->imageFile.replaceWithText("not a picture"));
    std::thread([&] { console.ZfileDownloaded(entry->designFile.getFullPathName(), true); }).join();
    ZpumpMessages(100);
    EXPECT_FALSE(entry->downloadRequested.load());
    EXPECT_TRUE(entry->downloaded.load());
    EXPECT_FALSE(console.ZisLibraryRebuildPending());

    listFile.deleteFile();
    entry->designFile.deleteFile();
    entry->imageFile.deleteFile();
}

TEST_F(ConsoleStartupTest, aDriverAskedForAtStartUpRebuildsTheLibraryAtTheNextNetworkViewOnly)
{
    ZScriptedAlerts alerts;
    ZprepareConsoleSettings();
    const juce::File list(ZDefinitionLibraryManager::ZgetLuaOfficalDriverListPath());
    ASSERT_TRUE(list.replaceWithText(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR LUA_DRIVER_NOTE=\"n\">\n"
        "<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"3\">\n"
        "<DEFINITION ID=\"4000101\" NAME=\"Projector Control\" DESC=\"Serial projector driver\" VERSION=\"1.2.0\" "
        "DL_URL=\"https://127.0.0.1:9/Lua_4000101.zip\"/>\n"
        "<DEFINITION ID=\"4000102\" NAME=\"Matrix Switcher\" DESC=\"Video matrix driver\" VERSION=\"2.0.1\" "
        "DL_URL=\"http://127.0.0.1:9/Lua_4000102.zip\"/>\n"
        "</LUA_DRIVER_LIST>\n</ZANVOR>\n"));

    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    // The https driver is asked for (nobody answers there, so it fails); the plain http one never.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return console.ZisLibraryRebuildPending(); }, 30000));
    auto* driver = ZDefinitionLibraryManager::Zget().ZgetLuaDriverLibrary().ZfindDriver(4000101);
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(driver->ZisDownloadPending());
    EXPECT_FALSE(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4000101)).exists());
    EXPECT_FALSE(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4000102)).exists());

    // Once a run: a second sweep asks for nothing again.
    console.ZdownloadUncachedLuaDrivers();
    EXPECT_EQ(console.ZgetLuaDriverLoader().ZgetQueuedCount(), 0);
    EXPECT_FALSE(driver->ZisDownloadPending());

    auto& devices = ZComponentSelectionPanel::ZgetInstance().ZgetLibrary().ZgetDevicesBranch(
        ZComponentSelectionDisplay::tolvenFamily);
    ASSERT_GT(devices.getNumSubItems(), 0);
    auto* before = devices.getSubItem(0);
    console.ZshowNetworkView();
    EXPECT_FALSE(console.ZisLibraryRebuildPending());
    auto* rebuilt = devices.getSubItem(0);
    EXPECT_NE(rebuilt, before) << "the trees were built again";
    console.ZshowDanteView();
    console.ZshowNetworkView();
    EXPECT_EQ(devices.getSubItem(0), rebuilt) << "and only once";

    window.reset();
    list.deleteFile();
}

//==============================================================================
namespace
{
class ConsoleStartupRealInputTest : public ConsoleStartupTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZConsoleWindowTest::SetUp();
    }
};
} // namespace

TEST_F(ConsoleStartupRealInputTest, aFirstRunAsksRegionLanguageAndStartUpInTurnAndKeepsTheAnswers)
{
    ZScriptedAlerts alerts;
    // An application folder that does not exist yet: the first run of a new user.
    const ZTestAppDataFolder freshUser;
    ZsetUpdateServerSetting("https://127.0.0.1:9");
    ZTolvenServiceTest::TolvenSim tolven(network.tolvenPort);
    ZQuarvineServiceTest::QuarvineSim quarvine(network.quarvinePorts[0]);
    ASSERT_TRUE(tolven.ZisReady()) << tolven.ZgetStartOutput();
    ASSERT_TRUE(quarvine.ZisReady()) << quarvine.ZgetStartOutput();
    network.ZsetQuarvineTCPPort(quarvine.tcpPort());
    auto window = std::make_unique<ConsoleWindow>();
    auto& console = *window->ZgetConsole();
    ASSERT_TRUE(console.ZisFirstRun());

    auto* region = ZConsoleRegionSetupDialog::ZgetExistingInstance();
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(region->ZgetOkButton()));
    EXPECT_EQ(ZConsoleLanguageSetupDialog::ZgetExistingInstance(), nullptr) << "one question at a time";
    ZpumpMessages(200);
    EXPECT_TRUE(ZhasStartupLabel(console)) << "nothing starts while the region is asked";
    region->ZgetChoiceList().setSelectedItemIndex(1);
    const int chosenRegion = region->ZgetSelectedRegion();
    ASSERT_TRUE(ZGUITest::clickCentre(region->ZgetOkButton()));

    ASSERT_TRUE(ZpumpMessagesUntil([] { return ZConsoleLanguageSetupDialog::ZgetExistingInstance() != nullptr; }));
    auto* language = ZConsoleLanguageSetupDialog::ZgetExistingInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(language->ZgetOkButton()));
    const int chosenLanguage = language->ZgetSelectedLanguage();
    ASSERT_TRUE(ZGUITest::clickCentre(language->ZgetOkButton()));

    ASSERT_TRUE(ZpumpMessagesUntil([] { return ZConsoleStartUpDialog::ZgetExistingInstance() != nullptr; }, 20000));
    auto* startUp = ZConsoleStartUpDialog::ZgetExistingInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(startUp->ZgetOptionButton(2)));
    ASSERT_TRUE(ZGUITest::clickCentre(startUp->ZgetDoNotShowToggle()));
    ASSERT_TRUE(ZGUITest::clickCentre(startUp->ZgetOptionButton(2)));

    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return console.ZgetNetworkViewComponent() != nullptr && ! console.ZisStarting(); }, 60000));
    EXPECT_EQ(console.ZgetCurrentView(), Console::networkView);
    EXPECT_TRUE(console.ZgetNetworkViewComponent()->isShowing());

    // One tile per simulated device, as the devices go on sending their heartbeats.
    auto* display = console.ZgetNetworkViewDisplay();
    std::int64_t nextHeartbeat = 0;
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            if (ZmonotonicMilliseconds() >= nextHeartbeat)
            {
                nextHeartbeat = ZmonotonicMilliseconds() + 500;
                tolven.command(R"({"cmd": "heartbeat", "device": 0})");
                quarvine.command(R"({"cmd": "heartbeat", "device": 0})");
            }
            return display->ZgetNumTiles() == 2;
        },
        30000))
        << display->ZgetNumTiles() << " tiles";

    const auto settingsFile = ZSystemSettings::Zget().ZgetSettingsFile();
    EXPECT_EQ(settingOf(settingsFile, "REGION"), juce::String(chosenRegion));
    EXPECT_EQ(settingOf(settingsFile, "LANGUAGE"), juce::String(chosenLanguage));
    EXPECT_EQ(settingOf(settingsFile, "DISPLAY_STARTUP"), "FALSE");

    // The view buttons answer the real pointer.
    ASSERT_TRUE(ZGUITest::clickCentre(*console.ZgetDanteViewButton()));
    EXPECT_EQ(console.ZgetCurrentView(), Console::danteView);
    ASSERT_TRUE(ZGUITest::clickCentre(*console.ZgetNetworkViewButton()));
    EXPECT_EQ(console.ZgetCurrentView(), Console::networkView);
    window.reset();
}
