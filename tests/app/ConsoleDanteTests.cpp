#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "mainwindow/ZDanteConnectionViewPanel.h"
#include "mainwindow/ZNetworkViewPanel.h"
#include "model/ZLogCapture.h"
#include "text/ZTextLookup.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
class ConsoleDanteTest : public ZConsoleWindowTest
{
};

bool consoleLogHas(const ZLogCapture& log, const std::string& line)
{
    const auto lines = log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
} // namespace

TEST_F(ConsoleDanteTest, withoutDanteNetworkingStartUpAsksNothingAndShutdownDeletesTheEngine)
{
    ZTestDanteSimulation simulation;
    ZDanteLayer::ZinstallLayer(nullptr);
    ZScriptedAlerts alerts;
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_INFO);
    auto window = ZstartedConsoleWindow();

    EXPECT_TRUE(alerts.shown.empty());
    auto* dante = ZDanteBase::ZgetInstanceIfExists();
    ASSERT_NE(dante, nullptr) << "start-up started Dante processing";
    EXPECT_FALSE(dante->ZisProcessingRunning());
    EXPECT_EQ(dante->ZgetNumDanteSystemErrorListeners(), 1);
    EXPECT_TRUE(
        consoleLogHas(log, "ZDanteBase->ZstartDanteProcessing: Dante networking is not available on this platform."));

    window.reset();
    EXPECT_EQ(ZDanteBase::ZgetInstanceIfExists(), nullptr);
    EXPECT_TRUE(consoleLogHas(log, "ZDanteBase->ZstopDanteProcessing: Stopping Dante Network Protocol ..."));
}

TEST_F(ConsoleDanteTest, aFailingDanteEnvironmentIsAskedAboutAndStartUpGoesOn)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::environment, ZDanteSimulatedFault::error);
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();

    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askOkCancel);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(112) + ZDanteBase::environmentErrorText + ZgetMessageText(113));
    EXPECT_FALSE(window->ZgetConsole()->ZisStarting());
    // The steps after Dante ran too: the first view was shown, which marks its button only.
    auto* danteButton = window->ZgetConsole()->ZgetDanteViewButton();
    ASSERT_NE(danteButton, nullptr);
    EXPECT_EQ(danteButton->findColour(juce::TextButton::buttonColourId), juce::Colour::fromRGB(211, 211, 211));
}

TEST_F(ConsoleDanteTest, theSwitchNamingANetworkRunsTheEngineAgainstItUntilShutdown)
{
    ZTempFolder folder;
    const auto description = folder.ZgetChildFile("network.xml");
    ASSERT_TRUE(description.replaceWithText(twoDeviceNetwork));
    ZTestDanteSimulation simulation;
    ZDanteLayer::ZinstallLayer(nullptr);
    ::setenv("ZANVOR_DANTE_SIMULATION", description.getFullPathName().toRawUTF8(), 1);
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    ::unsetenv("ZANVOR_DANTE_SIMULATION");

    auto* dante = ZDanteBase::ZgetInstanceIfExists();
    ASSERT_NE(dante, nullptr);
    EXPECT_TRUE(dante->ZisProcessingRunning());
    EXPECT_NE(dynamic_cast<ZDanteSimulatedLayer*>(&ZDanteLayer::ZgetInstance()), nullptr);
    EXPECT_TRUE(alerts.shown.empty());

    // The Dante view was made at start-up, hidden, and shows the network's devices when chosen.
    auto* console = window->ZgetConsole();
    auto* danteView = console->ZgetDanteViewPanel();
    ASSERT_NE(danteView, nullptr);
    EXPECT_FALSE(danteView->isVisible());
    console->ZshowDanteView();
    EXPECT_TRUE(danteView->isVisible());
    EXPECT_EQ(danteView->getBounds(), console->getLocalBounds());
    EXPECT_FALSE(console->ZgetNetworkViewPanel()->isVisible());
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            for (auto* shown : danteView->ZgetDeviceContainer().ZgetChildrenOfType<ZDanteConnectionDetailDevice>())
                if (shown->ZgetName() == "Stage-Box")
                    return true;
            return false;
        },
        20000));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return danteView->ZgetInterfaceBox().getText() == "sim0"; }, 20000));

    window.reset();
    EXPECT_EQ(ZDanteBase::ZgetInstanceIfExists(), nullptr) << "the thread ended and the engine went";
}

TEST_F(ConsoleDanteTest, reportsFromAnotherThreadAreShownOnTheMessageThreadUntilShutdownBegins)
{
    ZTestDanteSimulation simulation;
    ZDanteLayer::ZinstallLayer(nullptr);
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto* console = window->ZgetConsole();

    std::thread([console] { console->ZDanteSystemError(2, "Clock lost"); }).join();
    EXPECT_TRUE(alerts.shown.empty()) << "not shown on the reporting thread";
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }));
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(114) + "Clock lost");

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ASSERT_TRUE(console->ZbeginShutdown());
    std::thread([console] { console->ZDanteSystemError(1, "Late"); }).join();
    ZpumpMessages(50);
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(consoleLogHas(log, "Console->ZDanteSystemError: Shutting down, not shown: Late"));
}

TEST_F(ConsoleDanteTest, aReportFromAnotherThreadWaitsUntilTheBuildStateHasRun)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::environment, ZDanteSimulatedFault::error);
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(1);

    ZprepareConsoleSettings();
    auto window = std::make_unique<ConsoleWindow>();
    auto* console = window->ZgetConsole();
    std::atomic<bool> reported { false };
    std::thread reporter;
    bool waitedWhileStarting = false;

    // The environment question comes while the build state still runs: a report made meanwhile on
    // another thread must not get through before that state has finished.
    alerts.whileShown = [&](const ZScriptedAlerts::Shown&)
    {
        if (reporter.joinable())
            return;
        ASSERT_TRUE(console->ZisStarting());
        reporter = std::thread(
            [&]
            {
                console->ZDanteSystemError(2, "Clock lost");
                reported = true;
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * ZgetDanteTiming().systemErrorWaitMilliseconds));
        waitedWhileStarting = ! reported.load();
    };

    ASSERT_TRUE(ZpumpMessagesUntil([&] { return reporter.joinable() && ! console->ZisStarting(); }, 60000));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 2; }, 60000));
    reporter.join();
    EXPECT_TRUE(waitedWhileStarting);
    EXPECT_EQ(alerts.shown[1].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(114) + "Clock lost");
}

// Runs in a process of its own inside a network namespace that has no interface but loopback
// (started by the test after it, outside the suite's shards); never on its own.
TEST_F(ConsoleDanteTest, DISABLED_startUpWithoutANetworkInterface)
{
    ZTestDanteSimulation simulation;
    ZDanteLayer::ZinstallLayer(nullptr);
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(1);
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_INFO);
    // The update lists point at a listener of this namespace: off line not even a connection may
    // reach it (a connection opened and closed between two looks of ss would escape ss).
    juce::StreamingSocket updateServer;
    ASSERT_TRUE(updateServer.createListener(0, "127.0.0.1"));
    auto window = ZstartedConsoleWindow("https://127.0.0.1:" + juce::String(updateServer.getBoundPort()));

    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(230));
    EXPECT_TRUE(ZSystemSettings::Zget().ZisNoNetwork());
    EXPECT_EQ(ZDanteBase::ZgetInstanceIfExists(), nullptr) << "Dante processing was started";
    EXPECT_TRUE(window->ZgetConsole()->ZgetNetworkViewComponent()->isVisible()) << "the program runs off line";

    // Off line nothing listens or connects: the namespace has no socket but those of this process.
    juce::String sockets;
    ASSERT_EQ(ZrunProcess({ "ss", "-H", "-t", "-u", "-a", "-n" }, sockets), 0) << sockets;
    const auto ownListener = "127.0.0.1:" + juce::String(updateServer.getBoundPort());
    for (const auto& line : juce::StringArray::fromLines(sockets.trim()))
        EXPECT_TRUE(line.isEmpty() || line.contains(ownListener)) << sockets;
    ZpumpMessages(2000);
    EXPECT_EQ(updateServer.waitUntilReady(true, 0), 0) << "a connection reached the update server";

    window.reset();
    EXPECT_EQ(ZDanteBase::ZgetInstanceIfExists(), nullptr);
    EXPECT_FALSE(consoleLogHas(log, "ZDanteBase->ZstopDanteProcessing: Stopping Dante Network Protocol ..."));
}

// As the one before: answered No, the program says it ends and ends without building anything.
TEST_F(ConsoleDanteTest, DISABLED_startUpWithoutANetworkInterfaceAnsweredNo)
{
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(0);
    ZprepareConsoleSettings();
    auto window = std::make_unique<ConsoleWindow>();
    auto& console = *window->ZgetConsole();
    ASSERT_TRUE(
        ZpumpMessagesUntil([&] { return alerts.shown.size() == 2 && ! console.ZisStartupStatePending(); }, 20000));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(230));
    EXPECT_EQ(alerts.shown[1].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(24));
    ZpumpMessages(300);
    EXPECT_EQ(console.ZgetNetworkViewComponent(), nullptr) << "nothing was built";
    EXPECT_EQ(ZDanteBase::ZgetInstanceIfExists(), nullptr);
}

TEST_F(ConsoleDanteTest, withoutANetworkInterfaceDanteIsNeitherStartedNorStopped)
{
    juce::String output;
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    if (ZrunProcess({ "unshare", "--user", "--map-root-user", "--net", "--", "true" }, output) != 0)
        GTEST_SKIP() << "no private network namespace can be made here: " << output;

    // The child gets a display of its own inside its namespace: a display is reached only from the
    // network namespace it was started in.
    const auto ownDisplay = ZgetSourceTreeFolder().getChildFile("scripts/own-display.sh").getFullPathName();
    const int exitCode = ZrunProcess({ "unshare", "--user", "--map-root-user", "--net", "--", "bash", ownDisplay, "env",
                                       "-u", "GTEST_SHARD_INDEX", "-u", "GTEST_TOTAL_SHARDS", "-u",
                                       "GTEST_SHARD_STATUS_FILE", self, "--gtest_also_run_disabled_tests",
                                       "--gtest_filter=ConsoleDanteTest.DISABLED_startUpWithoutANetworkInterface*" },
                                     output, 120000);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output;
}

TEST_F(ConsoleDanteTest, theWholeProgramWithoutANetworkEndsWithStatusZeroWhenTheUserAnswersNo)
{
    juce::String output;
    if (ZrunProcess({ "unshare", "--user", "--map-root-user", "--net", "--", "true" }, output) != 0)
        GTEST_SKIP() << "no private network namespace can be made here: " << output;
    const auto program = ZgetBuildTreeFolder().getChildFile("ZanvorDesigner");
    ASSERT_TRUE(program.existsAsFile()) << program.getFullPathName();

    // A namespace with nothing but loopback, and a display of its own in it.
    const auto source = ZgetSourceTreeFolder();
    const int exitCode =
        ZrunProcess({ "unshare", "--user", "--map-root-user", "--net", "--", "bash",
                      source.getChildFile("scripts/own-display.sh").getFullPathName(), "bash",
                      source.getChildFile("tests/app/fixtures/answer-no-network-question.sh").getFullPathName(),
                      program.getFullPathName() },
                    output, 120000);
    EXPECT_EQ(exitCode, 0) << output;
}
