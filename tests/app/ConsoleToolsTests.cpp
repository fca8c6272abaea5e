#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "gui/ZConsoleDialogSweep.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "services/ZTolvenServiceTestSupport.h" // tests/services
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <sstream>

namespace
{
/** A started console beside a simulated Tolven device at 10.77.0.2 that the program has found. */
class ConsoleToolsTest : public ZConsoleWindowTest
{
protected:
    void TearDown() override
    {
        ZstopMessageCapture();
        ZstopHeartbeatMonitor();
        window.reset();
        ZdestroyConsoleDialogs();
    }

    /** Starts the console and waits until it has the device on line; false when it never came. */
    bool startWithDevice()
    {
        if (! tolven->ZisReady())
            return false;
        window = ZstartedConsoleWindow();
        const auto id = juce::int64(tolven->device().deviceId);
        return pumpHeartbeatsUntil(
            [id] { return ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(id) != nullptr; });
    }

    /** Lets the device send a heartbeat every 200 ms until the condition holds (at most 20 s). */
    bool pumpHeartbeatsUntil(const std::function<bool()>& condition)
    {
        std::int64_t next = 0;
        return ZpumpMessagesUntil(
            [&]
            {
                if (ZmonotonicMilliseconds() >= next)
                {
                    next = ZmonotonicMilliseconds() + 200;
                    tolven->command(R"({"cmd": "heartbeat", "device": 0})");
                }
                return condition();
            },
            20000);
    }

    Console& console() const { return *window->ZgetConsole(); }
    bool perform(int command) const
    {
        return console().perform(juce::ApplicationCommandTarget::InvocationInfo(command));
    }

    ZScriptedAlerts alerts;
    ZTempFolder folder;
    std::unique_ptr<ZTolvenServiceTest::TolvenSim> tolven =
        std::make_unique<ZTolvenServiceTest::TolvenSim>(network.tolvenPort);
    std::unique_ptr<ConsoleWindow> window;
};
} // namespace

// The monitor starts with the device already on line written into it, and the troubleshooting
// command stops it again.
TEST_F(ConsoleToolsTest, theHeartbeatMonitorWritesTheDevicesOnLineAndStopsOnTheSecondCommand)
{
    ASSERT_TRUE(startWithDevice()) << tolven->ZgetStartOutput();
    const auto file = folder.ZgetChildFile("logs/monitor.txt");
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(file);
    ASSERT_TRUE(perform(Console::heartbeatMonitorCommand));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(339));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetMessageText(338));
    EXPECT_EQ(alerts.chooserRequests[0].mode, ZAlertHandler::FileRequest::Mode::save);
    EXPECT_TRUE(ZisHeartbeatMonitorOn());

    const auto mac = tolven->device().mac;
    const auto content = [&file] { return juce::String(ZreadFileBytes(file)); };
    EXPECT_TRUE(content().contains(" ONLINE  ")) << content();
    EXPECT_TRUE(content().contains(juce::String(mac) + " 10.77.0.2")) << content();

    ASSERT_TRUE(perform(Console::heartbeatMonitorCommand));
    EXPECT_FALSE(ZisHeartbeatMonitorOn());
    EXPECT_TRUE(content().trimEnd().endsWith("Stopping heartbeat monitor")) << content();
    EXPECT_EQ(alerts.shown.size(), 1u) << "stopping asks nothing";
}

// The capture records what the device sends in the entry format, with the device's password masked
// (its length kept), shows its stop button while it runs, and the button ends it.
TEST_F(ConsoleToolsTest, theCaptureRecordsTheDevicesMessagesMaskedUntilItsStopButtonIsPressed)
{
    ASSERT_TRUE(tolven->ZisReady()) << tolven->ZgetStartOutput();
    window = ZstartedConsoleWindow();
    auto* stop = console().ZgetCaptureStopButton();
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isVisible());

    const auto file = folder.ZgetChildFile("capture/messages.txt");
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(file);
    ASSERT_TRUE(perform(Console::messageCaptureCommand));
    EXPECT_EQ(alerts.shown.at(0).text, ZgetMessageText(337));
    EXPECT_TRUE(ZisMessageCaptureOn());
    EXPECT_TRUE(stop->isVisible());
    EXPECT_EQ(stop->getButtonText(), ZgetUIText(771) + ZgetUIText(773));

    // The device is found while the capture runs, so its identity answer (which carries its
    // password) is captured. A received message: "->[   n]Recv <source>: <port>: [<length>] <bytes>",
    // a heartbeat named after the service that takes it, or a reply.
    const std::regex received(R"re(->\[ *\d+\]Recv +(Tolven_UDP|10\.77\.0\.2): *\d+:? \[ *\d+\] 1b )re");
    const auto captured = [&file] { return ZreadFileBytes(file); };
    // The bytes of every entry in order: the only two-character hexadecimal words of the file.
    const auto capturedBytes = [&captured]
    {
        std::string bytes;
        std::istringstream words(captured());
        for (std::string word; words >> word;)
            if (word.size() == 2 && std::isxdigit((unsigned char) word[0]) && std::isxdigit((unsigned char) word[1]))
                bytes += char(std::stoi(word, nullptr, 16));
        return bytes;
    };
    const auto id = juce::int64(tolven->device().deviceId);
    ASSERT_TRUE(pumpHeartbeatsUntil(
        [&]
        {
            return ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(id) != nullptr
                && std::regex_search(captured(), received)
                && capturedBytes().find("/Dev/Password:***") != std::string::npos;
        }))
        << captured();
    EXPECT_EQ(capturedBytes().find("pw0"), std::string::npos) << "the password is never written";

    stop->triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! ZisMessageCaptureOn(); }, 20000))
        << "stop button enabled " << stop->isEnabled() << ", showing " << stop->isShowing() << ", console enabled "
        << console().isEnabled() << ", a modal component " << (juce::Component::getCurrentlyModalComponent() != nullptr);
    EXPECT_FALSE(stop->isVisible());
    const auto size = file.getSize();
    ASSERT_TRUE(tolven->command(R"({"cmd": "heartbeat", "device": 0})"));
    ASSERT_TRUE(tolven->sync());
    ZpumpMessages(300);
    EXPECT_EQ(file.getSize(), size) << "nothing is captured after the stop";
}
