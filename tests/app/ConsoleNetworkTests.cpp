#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTestUDPPeer.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZPlatformTime.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
class ConsoleNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        // Also no device list left by an earlier test: its devices would be shown as tiles too.
        ZresetConsoleStartState();
    }

    ZTestDanteSimulation dante;
    ZScopedConsoleNetwork network;
};

/** The threads of now that were not in before, by name. */
juce::StringArray threadsStartedSince(const std::map<int, juce::String>& before)
{
    juce::StringArray started;
    for (const auto& [id, name] : ZprocessThreads())
        if (before.count(id) == 0)
            started.add(name + " (" + juce::String(id) + ")");
    return started;
}

/** Makes the framework's own timer thread, which lives as long as the process, before a count. */
void startFrameworkTimerThread()
{
    struct Once final : juce::Timer
    {
        void timerCallback() override { stopTimer(); }
    } once;
    once.startTimer(1);
    ZpumpMessages(20);
}
} // namespace

TEST_F(ConsoleNetworkTest, findsTheDevicesOfTheNetworkAndEndsEveryThreadItStartedWhenItCloses)
{
    ZScriptedAlerts alerts;
    ZTolvenServiceTest::TolvenSim tolven(network.tolvenPort);
    ZQuarvineServiceTest::QuarvineSim quarvine(network.quarvinePorts[0]);
    ASSERT_TRUE(tolven.ZisReady()) << tolven.ZgetStartOutput();
    ASSERT_TRUE(quarvine.ZisReady()) << quarvine.ZgetStartOutput();
    network.ZsetQuarvineTCPPort(quarvine.tcpPort());
    startFrameworkTimerThread();
    const auto threadsBefore = ZprocessThreads();

    auto window = ZstartedConsoleWindow();
    EXPECT_TRUE(alerts.shown.empty()) << alerts.shown.front().text;

    // The devices are found as the program finds them: the start-up's identity request reaches
    // the Quarvine device, and the heartbeats keep coming as devices send them.
    const auto tolvenId = juce::int64(tolven.device().deviceId);
    const auto quarvineId = juce::int64(quarvine.device().deviceId);
    std::int64_t nextHeartbeat = 0;
    const bool found = ZpumpMessagesUntil(
        [&]
        {
            if (ZmonotonicMilliseconds() >= nextHeartbeat)
            {
                nextHeartbeat = ZmonotonicMilliseconds() + 500;
                tolven.command(R"({"cmd": "heartbeat", "device": 0})");
                quarvine.command(R"({"cmd": "heartbeat", "device": 0})");
            }
            auto* physical = ZPhysicalDeviceManager::ZgetInstance();
            return physical->ZgetPhysicalDevice(tolvenId) != nullptr
                && physical->ZgetPhysicalDevice(quarvineId) != nullptr;
        },
        30000);
    EXPECT_TRUE(found) << "the program found " << ZPhysicalDeviceManager::ZgetInstance()->ZgetNumPhysicalDevices()
                       << " of the two devices";

    // The network view shows one tile per found device.
    auto* display = window->ZgetConsole()->ZgetNetworkViewDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(window->ZgetConsole()->ZgetNetworkViewComponent()->isShowing());
    auto* physical = ZPhysicalDeviceManager::ZgetInstance();
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            return display->ZgetNumTiles() == 2 && display->ZfindTile(physical->ZgetPhysicalDevice(tolvenId)) != nullptr
                && display->ZfindTile(physical->ZgetPhysicalDevice(quarvineId)) != nullptr;
        },
        10000))
        << display->ZgetNumTiles() << " tiles";

    // A setting changed while running reaches the file only through the shutdown's save.
    ZSystemSettings::Zget().ZsetLastUsedIP("10.77.0.99");
    ASSERT_FALSE(ZSystemSettings::Zget().ZgetSettingsFile().loadFileAsString().contains("10.77.0.99"));

    ASSERT_TRUE(window->ZgetConsole()->ZbeginShutdown());
    const auto closing = ZmonotonicMilliseconds();
    window.reset();
    const auto closingMs = ZmonotonicMilliseconds() - closing;
    EXPECT_LT(closingMs, ZgetNetworkTiming().threadStopLimitMs);
    EXPECT_TRUE(ZSystemSettings::Zget().ZgetSettingsFile().loadFileAsString().contains("10.77.0.99"))
        << "the settings were not saved at shutdown";

    // A thread that has been stopped may take a moment to leave the system's list.
    juce::StringArray left;
    ZpumpMessagesUntil(
        [&]
        {
            left = threadsStartedSince(threadsBefore);
            return left.isEmpty();
        },
        5000);
    EXPECT_TRUE(left.isEmpty()) << left.joinIntoString(", ");
}

TEST_F(ConsoleNetworkTest, aQuarvinePortHeldByAnotherProgramIsNamedInOneWarningAndTolvenDevicesStillAppear)
{
    ZScriptedAlerts alerts;
    const ZTestUDPPeer holder("0.0.0.0", network.quarvinePorts[0]); // without SO_REUSEADDR
    ASSERT_TRUE(holder.ZisBound());
    ZTolvenServiceTest::TolvenSim tolven(network.tolvenPort);
    ASSERT_TRUE(tolven.ZisReady()) << tolven.ZgetStartOutput();

    auto window = ZstartedConsoleWindow();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text,
              ZgetMessageText(116) + "    " + juce::String(network.quarvinePorts[0]) + "\n" + ZgetMessageText(117));
    EXPECT_FALSE(window->ZgetConsole()->ZisStarting());

    const auto tolvenId = juce::int64(tolven.device().deviceId);
    auto* display = window->ZgetConsole()->ZgetNetworkViewDisplay();
    std::int64_t nextHeartbeat = 0;
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            if (ZmonotonicMilliseconds() >= nextHeartbeat)
            {
                nextHeartbeat = ZmonotonicMilliseconds() + 500;
                tolven.command(R"({"cmd": "heartbeat", "device": 0})");
            }
            auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(tolvenId);
            return device != nullptr && display->ZfindTile(device) != nullptr;
        },
        30000));
}

TEST_F(ConsoleNetworkTest, aPortHeldByAnotherProgramIsNamedInOneWarningAndStartUpGoesOn)
{
    ZScriptedAlerts alerts;
    const ZTestUDPPeer holder("0.0.0.0", network.tolvenPort); // without SO_REUSEADDR
    ASSERT_TRUE(holder.ZisBound());

    auto window = ZstartedConsoleWindow();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text,
              ZgetMessageText(116) + "    " + juce::String(network.tolvenPort) + "\n" + ZgetMessageText(117));
    EXPECT_FALSE(window->ZgetConsole()->ZisStarting());
    EXPECT_NE(ZQuarvineService::ZgetInstance()->ZgetBoundUDPPort(0), -1) << "the services after it started too";
}
