#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZRealInputSupport.h" // tests/gui
#include "gui/ZScrollWindow.h"
#include "gui/ZTitleBar.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZEditorPanel.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewPanel.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestUDPPeer.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZSchematicContainer.h"
#include "services/ZIP232Service.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <set>

namespace
{
/** The program started against simulated Tolven and Quarvine devices and serial bridges at
    10.77.0.2, with the network view in a real window beside it: the devices reach the view as the
    program finds them. */
class ConsoleNetworkViewTest : public ::testing::Test
{
protected:
    static constexpr int tolvenDevices = 8;
    static constexpr int quarvineDevices = 2;
    static constexpr int bridgeDevices = 2;
    static constexpr int all = tolvenDevices + quarvineDevices + bridgeDevices;

    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZresetConsoleStartState();
        // Quiet: this test reads none of the frames the Tolven simulator would print, and a pipe left full
        // would stop it answering.
        tolven = std::make_unique<ZTolvenServiceTest::TolvenSim>(
            network.tolvenPort, tolvenDevices, quietTolven ? juce::StringArray { "--quiet" } : juce::StringArray {});
        quarvine = std::make_unique<ZQuarvineServiceTest::QuarvineSim>(network.quarvinePorts[0], quarvineDevices);
        ASSERT_TRUE(tolven->ZisReady()) << tolven->ZgetStartOutput();
        ASSERT_TRUE(quarvine->ZisReady()) << quarvine->ZgetStartOutput();
        network.ZsetQuarvineTCPPort(quarvine->tcpPort());
        // The serial bridges answer the bridge service's discoveries, asked for twice a second.
        bridges = std::make_unique<ZSimulatorProcess>("ip232_bridge_sim.py",
                                                      juce::StringArray { "--bridges", juce::String(bridgeDevices) });
        ASSERT_TRUE(bridges->ZisReady()) << bridges->ZgetStartOutput();
        int replyPort = 0;
        {
            const ZTestUDPPeer probe("0.0.0.0");
            replyPort = probe.ZgetPort();
        }
        ZIP232Service::Timing bridgeTiming;
        bridgeTiming.discoveryIntervalMs = 500;
        ZIP232Service::ZgetInstance()->ZsetTiming(bridgeTiming);
        ZIP232Service::ZgetInstance()->ZsetPorts(replyPort, bridges->ZgetPort());
        console = ZstartedConsoleWindow();

        display = std::make_unique<ZNetworkViewDisplay>();
        panel = std::make_unique<ZNetworkViewPanel>();
        panel->ZsetDisplay(display.get());
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1100, 600));
        window->place(*panel, { 0, 0, 1100, 600 });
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

    /** One heartbeat from every simulated device but the silent Tolven one. */
    void beat(int silentTolven = -1)
    {
        for (int i = 0; i < tolvenDevices; ++i)
            if (i != silentTolven)
                tolven->command(R"({"cmd": "heartbeat", "device": )" + std::to_string(i) + "}");
        quarvine->command(R"({"cmd": "heartbeat", "device": "all"})");
        if (! quietTolven)
            tolvenSegments("SEGMENTS ");
    }

    /** The lines of the Tolven simulator so far that start with the prefix. */
    std::vector<std::string> tolvenSegments(const std::string& prefix) { return tolven->linesStartingWith(prefix); }

    /** Pumps messages with heartbeats every 300 ms until the condition holds. */
    bool beatUntil(const std::function<bool()>& condition, int timeoutMs, int silentTolven = -1)
    {
        std::int64_t next = 0;
        return ZpumpMessagesUntil(
            [&]
            {
                if (ZmonotonicMilliseconds() >= next)
                {
                    next = ZmonotonicMilliseconds() + 300;
                    beat(silentTolven);
                }
                return condition();
            },
            timeoutMs);
    }

    /** How many elements of the device list carry the id, as xmllint reads the file. */
    static int listedTimes(juce::uint64 deviceId)
    {
        juce::String out;
        const auto file = ZPhysicalDeviceManager::ZgetDeviceListFile();
        const int code = ZrunProcess(
            { "xmllint", "--xpath", "count(//*[@ID=\"" + juce::String(deviceId) + "\"])", file.getFullPathName() },
            out);
        return code == 0 ? out.trim().getIntValue() : -1;
    }

    /** False for a test that reads what the Tolven devices were sent; it then reads the lines as
        they come, so that the pipe never fills. */
    bool quietTolven = true;
    ZTestDanteSimulation dante;
    ZScopedConsoleNetwork network;
    std::unique_ptr<ZTolvenServiceTest::TolvenSim> tolven;
    std::unique_ptr<ZQuarvineServiceTest::QuarvineSim> quarvine;
    std::unique_ptr<ZSimulatorProcess> bridges;
    std::unique_ptr<ConsoleWindow> console;
    std::unique_ptr<ZNetworkViewDisplay> display;
    std::unique_ptr<ZNetworkViewPanel> panel;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ConsoleNetworkViewTest, twelveSimulatedDevicesBecomeTwelveTilesInRowsAndRepeatedHeartbeatsAddNone)
{
    EXPECT_TRUE(beatUntil([&] { return display->ZgetNumTiles() >= all; }, 30000))
        << display->ZgetNumTiles() << " tiles";
    // More heartbeats and a refresh bring no second tile for any device.
    beatUntil([] { return false; }, 1500);
    // The refresh button's device-information broadcast, as the wire on the program's side and the
    // devices see it. The capture needs a moment before it listens: the button is clicked until it
    // has one.
    quarvine->sync();
    const auto requestsBefore = quarvine->linesStartingWith("UDP 10.77.0.1 000e ").size();
    ZTempFolder folder;
    const auto pcap = folder.ZgetChildFile("refresh.pcap").getFullPathName();
    juce::ChildProcess capture;
    ASSERT_TRUE(
        capture.start(juce::StringArray { "tshark", "-i", "zv0", "-c", "1", "-a", "duration:30", "-f",
                                          "udp and dst port " + juce::String(network.quarvinePorts[0]), "-w", pcap },
                      0));
    for (int i = 0; i < 150 && capture.isRunning(); ++i)
    {
        window->click(panel->ZgetRefreshButton());
        ZpumpMessages(200);
    }
    ASSERT_TRUE(capture.waitForProcessToFinish(30000));
    juce::uint32 exitCode = 0;
    const auto fields = ZrunTool(
        { "tshark", "-r", pcap, "-T", "fields", "-e", "ip.src", "-e", "udp.dstport", "-e", "data.data" }, exitCode);
    EXPECT_EQ(exitCode, 0u) << fields;
    // The captured packet's line is the last: tshark may warn on the lines before it.
    const auto lines = juce::StringArray::fromLines(fields.trim());
    const auto columns = juce::StringArray::fromTokens(lines[lines.size() - 1], "\t", "");
    ASSERT_EQ(columns.size(), 3) << fields;
    EXPECT_EQ(columns[0], "10.77.0.1");
    EXPECT_EQ(columns[1], juce::String(network.quarvinePorts[0]));
    quarvine->sync();
    const auto requests = quarvine->linesStartingWith("UDP 10.77.0.1 000e ");
    ASSERT_GT(requests.size(), requestsBefore) << "the devices heard the refresh";
    // What the wire carried is the request the devices decoded.
    const auto& heard = requests.back();
    EXPECT_EQ(columns[2].removeCharacters(":").toStdString(), heard.substr(heard.rfind(' ') + 1)) << heard;
    beatUntil([] { return false; }, 500);
    ASSERT_EQ(display->ZgetNumTiles(), all);

    std::set<juce::int64> ids;
    std::set<std::pair<int, int>> places;
    for (int i = 0; i < all; ++i)
    {
        auto* tile = display->ZgetTile(i);
        ids.insert(tile->ZgetDeviceID());
        places.insert({ tile->getX(), tile->getY() });
        EXPECT_EQ(tile->getWidth(), 320);
        EXPECT_EQ(tile->getHeight(), 160);
    }
    EXPECT_EQ(ids.size(), size_t(all));
    for (int i = 0; i < tolvenDevices; ++i)
        EXPECT_EQ(ids.count(juce::int64(tolven->device(i).deviceId)), 1u) << i;
    std::set<std::pair<int, int>> expected;
    for (const int y : { 35, 205, 375, 545 })
        for (const int x : { 20, 355, 690 })
            expected.insert({ x, y });
    EXPECT_EQ(places, expected);
    // Four rows overflow the visible height: 20 pixels narrower, as tall as the last row.
    EXPECT_EQ(display->getHeight(), 545 + 160 + 10);
    EXPECT_EQ(display->getWidth(), panel->getWidth() - 25);
}

TEST_F(ConsoleNetworkViewTest, aDeviceThatStopsItsHeartbeatsGoesOffLineAndRemoveAllOfflineForgetsItInTheList)
{
    ASSERT_TRUE(beatUntil([&] { return display->ZgetNumTiles() >= all; }, 30000));
    constexpr int silent = 5;
    const auto silentId = juce::int64(tolven->device(silent).deviceId);
    auto* silentTile = display->ZfindTile(ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(silentId));
    ASSERT_NE(silentTile, nullptr);
    ASSERT_TRUE(silentTile->ZisDeviceOnline());

    // The countdown is some network ticks: with short ticks it runs out within seconds.
    ZNetworkTiming shortTicks = ZgetNetworkTiming();
    shortTicks.tickIntervalMs = 200;
    ZScopedNetworkTiming timing(shortTicks);
    EXPECT_TRUE(beatUntil([&] { return ! silentTile->ZisDeviceOnline(); }, 20000, silent));
    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZsaveDeviceListXML());

    // For a person to look at: one device off line, one reporting an amplifier fault.
    quarvine->command(R"({"cmd": "heartbeat", "device": 1, "status": 16384})");
    auto* faulty = display->ZfindTile(
        ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(juce::int64(quarvine->device(1).deviceId)));
    ASSERT_NE(faulty, nullptr);
    EXPECT_TRUE(ZpumpMessagesUntil([faulty] { return faulty->ZgetStatusWord1() == 0x4000; }, 5000));
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f),
                                     "network-view-simulated.png");
    EXPECT_EQ(listedTimes(juce::uint64(silentId)), 1);

    if (ZGUITest::realInputUnavailableReason().empty())
    {
        // The question as a person sees it: a real box, answered with a click on its "Yes".
        int boxes = 0;
        juce::String title;
        juce::StringArray buttons;
        ZGUITest::ZXdotoolBoxAnswerer answerer([](juce::AlertWindow& box)
                                               { return ZGUITest::ZXdotoolBoxAnswerer::clickOn(box, "Yes"); });
        answerer.onShown = [&](juce::AlertWindow& box)
        {
            ++boxes;
            title = box.getName();
            for (auto* child : box.getChildren())
                if (auto* button = dynamic_cast<juce::Button*>(child))
                    buttons.add(button->getButtonText());
        };
        window->click(panel->ZgetRemoveOfflineButton());
        EXPECT_TRUE(answerer.answered);
        EXPECT_EQ(boxes, 1) << "no warning: the removal went through";
        EXPECT_EQ(title, ZgetUIText(85));
        EXPECT_EQ(buttons, juce::StringArray(ZgetUIText(81), ZgetUIText(80)));
    }
    else
    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(1); // Yes
        window->click(panel->ZgetRemoveOfflineButton());
        ASSERT_EQ(alerts.shown.size(), 1u) << "no warning: the removal went through";
        EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(115));
    }
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return display->ZgetNumTiles() == all - 1; }, 5000));
    EXPECT_EQ(ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(silentId), nullptr);
    for (int i = 0; i < display->ZgetNumTiles(); ++i)
        EXPECT_TRUE(display->ZgetTile(i)->ZisDeviceOnline()) << i;
    EXPECT_EQ(listedTimes(juce::uint64(silentId)), 0);
    EXPECT_EQ(listedTimes(tolven->device(0).deviceId), 1);
}

TEST_F(ConsoleNetworkViewTest, aSimulatedProcessorsDesignOpensReadOnlyFromWhatTheDeviceServed)
{
    // Device 2 is a Tolven processor of the catalogue that holds a design.
    int size = 0;
    const char* bytes = ZgetNamedResource("Q1600_Schematic_xml", size);
    ASSERT_NE(bytes, nullptr);
    const juce::MemoryBlock design(bytes, (size_t) size);
    const auto hash = juce::MD5(design).toHexString();
    const auto order = juce::String(R"({"cmd": "set", "device": 2, "info": {"/Dev/Model": "TD-1616", )")
        + R"("/Dev/Schematic/Size": ")" + juce::String(size) + R"(", "/Dev/Schematic/Hash": ")" + hash
        + R"("}, "values": {"/Dev/Schematic/Size": ")" + juce::String(size) + R"(", "/Dev/Schematic/Hash": ")" + hash
        + R"("}, "images": {"/Dev/Schematic": ")"
        + juce::String::toHexString(design.getData(), (int) design.getSize(), 0) + R"("}})";
    ASSERT_TRUE(tolven->command(order.toStdString()));
    ASSERT_TRUE(tolven->sync());

    const auto id = juce::int64(tolven->device(2).deviceId);
    const auto designRead = [id]
    {
        auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(id);
        auto* proxy = device != nullptr ? dynamic_cast<ZTolvenDSPDeviceProxy*>(device->ZgetProxy()) : nullptr;
        return proxy != nullptr && proxy->ZgetSchematicBufferSize() > 0;
    };
    ASSERT_TRUE(beatUntil(designRead, 30000)) << "the processor's design was read";
    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(id);

    // The request the processor tile's button sends.
    display->ZopenDeviceDesignRequest(device, 40, 60);
    auto* shown = panel->ZgetDesignPanel(id);
    ASSERT_NE(shown, nullptr);
    EXPECT_DOUBLE_EQ(shown->ZgetZoom(), 0.7);
    EXPECT_EQ(shown->getBounds().getPosition(), juce::Point<int>(40, 60));
    EXPECT_EQ(shown->ZgetTitleBar()->ZgetTitle(), device->ZgetDeviceName());
    auto* editor = dynamic_cast<ZSchematicEditor*>(shown->ZgetEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->ZisInteractive());
    auto expected = ZBaseObject::ZcreateObjectAs<ZSchematicContainer>(ZSchematicContainer::definitionId, nullptr);
    ASSERT_TRUE(expected->ZloadContainerXMLFromDataBuffer(design.getData(), design.getSize()));
    auto* document = panel->ZgetDesignDocument(id);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->ZgetNumChildren(), expected->ZgetNumChildren());
    display->ZopenDeviceDesignRequest(device, 300, 300);
    EXPECT_EQ(panel->ZgetNumDesignPanels(), 1);
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f),
                                     "network-view-design.png");
}

namespace
{
class ConsoleNetworkViewIdentifyTest : public ConsoleNetworkViewTest
{
protected:
    void SetUp() override
    {
        quietTolven = false;
        ConsoleNetworkViewTest::SetUp();
    }
};
} // namespace

TEST_F(ConsoleNetworkViewIdentifyTest, identifyOnASecondProcessorStopsTheFirstFlashingAndStartsItsOwn)
{
    // Devices 2 and 3 are processors of the catalogue, which can flash their front panel.
    for (const int index : { 2, 3 })
        ASSERT_TRUE(tolven->command(R"({"cmd": "set", "device": )" + std::to_string(index)
                                    + R"(, "info": {"/Dev/Model": "TD-1616"}})"));
    const auto idOf = [this](int index) { return juce::int64(tolven->device(index).deviceId); };
    const auto tileOf = [this](juce::int64 id)
    { return display->ZfindTile(ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(id)); };
    const auto identifyOf = [](ZNVDeviceGUIComponent* tile) -> juce::Button*
    {
        for (auto* child : tile->getChildren())
            if (auto* button = dynamic_cast<juce::Button*>(child);
                button != nullptr && button->getButtonText() == "Identify" && button->isShowing())
                return button;
        return nullptr;
    };
    ASSERT_TRUE(beatUntil(
        [&]
        {
            auto* first = tileOf(idOf(2));
            auto* second = tileOf(idOf(3));
            return first != nullptr && second != nullptr && identifyOf(first) != nullptr
                && identifyOf(second) != nullptr;
        },
        30000))
        << "both processors show their Identify button";

    const auto flashOrders = [this](int index)
    {
        std::vector<std::string> orders;
        for (const auto& line : tolvenSegments("SEGMENTS " + std::to_string(index) + " ctrl Set "))
            if (line.find("/Dev/Flash") != std::string::npos)
                orders.push_back(line.substr(line.find("[[")));
        return orders;
    };
    // Rows may lie below what the panel shows: the user scrolls the tile into sight first.
    const auto clickIdentify = [&](int index)
    {
        auto* tile = tileOf(idOf(index));
        panel->ZgetScrollWindow()->setViewPosition(0, tile->getY() - 40);
        ZWidgetTest::settle();
        window->click(*identifyOf(tile));
    };
    clickIdentify(2);
    ASSERT_TRUE(beatUntil([&] { return ! flashOrders(2).empty(); }, 10000));
    EXPECT_EQ(flashOrders(2), std::vector<std::string>({ R"([["/Dev/Flash", "1"]])" }));
    // The device flashes and says so in its status, which hides its button.
    ASSERT_TRUE(tolven->command(R"({"cmd": "set", "device": 2, "status": 2})"));
    ASSERT_TRUE(beatUntil([&] { return tileOf(idOf(2))->ZisFlashing(); }, 10000));
    EXPECT_EQ(identifyOf(tileOf(idOf(2))), nullptr);

    clickIdentify(3);
    ASSERT_TRUE(beatUntil([&] { return flashOrders(2).size() == 2 && flashOrders(3).size() == 1; }, 10000))
        << testing::PrintToString(flashOrders(2)) << testing::PrintToString(flashOrders(3));
    EXPECT_EQ(flashOrders(2).back(), R"([["/Dev/Flash", "0"]])");
    EXPECT_EQ(flashOrders(3).back(), R"([["/Dev/Flash", "1"]])");
}

TEST_F(ConsoleNetworkViewIdentifyTest, clockSyncSetsTheClockAndRestartsOnlyProcessorsWhoseClockIsOffAndOnlyAfterOk)
{
    // Devices 2 and 3 are processors with a real-time clock; device 2's clock is years behind,
    // device 3 reports none.
    ASSERT_TRUE(tolven->command(R"({"cmd": "set", "device": 2, "info": {"/Dev/Model": "TD-1616"}, )"
                                R"("values": {"/Sys/Clock": "2001-01-01 00:00:00"}})"));
    ASSERT_TRUE(tolven->command(R"({"cmd": "set", "device": 3, "info": {"/Dev/Model": "TD-1616"}})"));
    const auto deviceOf = [this](int index)
    {
        return dynamic_cast<ZQuarvinePhysicalDevice*>(
            ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(juce::int64(tolven->device(index).deviceId)));
    };
    ASSERT_TRUE(beatUntil(
        [&]
        {
            auto *off = deviceOf(2), *right = deviceOf(3);
            return off != nullptr && right != nullptr && off->ZsupportsRealTimeClock()
                && right->ZsupportsRealTimeClock() && (off->ZgetModeFlags() & 0x2) != 0
                && display->ZfindTile(off) != nullptr && display->ZfindTile(right) != nullptr;
        },
        30000));
    EXPECT_EQ(deviceOf(3)->ZgetModeFlags() & 0x2, 0u);

    // What a device was sent, as "<word> <segments>", from its first SEGMENTS line on.
    const auto sentTo = [this](int index, size_t from)
    {
        std::vector<std::string> sent;
        const auto lines = tolvenSegments("SEGMENTS " + std::to_string(index) + " ctrl ");
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find("/Sys/Clock") != std::string::npos && lines[i].find(" Get") == std::string::npos)
                sent.push_back("clock");
            else if (lines[i].find(" ctrl Reset") != std::string::npos)
                sent.push_back("reset");
        return sent;
    };
    const auto linesOf = [this](int index)
    { return tolvenSegments("SEGMENTS " + std::to_string(index) + " ctrl ").size(); };

    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0); // Cancel
        const auto before = linesOf(2);
        window->click(panel->ZgetClockSyncButton());
        ASSERT_EQ(alerts.shown.size(), 1u);
        beatUntil([] { return false; }, 1500);
        tolven->sync();
        EXPECT_TRUE(sentTo(2, before).empty());
    }
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(1); // Ok, all devices
    alerts.ZqueueAnswer(1); // Ok, device 2
    const auto before2 = linesOf(2), before3 = linesOf(3);
    window->click(panel->ZgetClockSyncButton());
    ASSERT_EQ(alerts.shown.size(), 2u) << "one question for all, one for the device whose clock is off";
    EXPECT_TRUE(alerts.shown[1].text.startsWith(ZgetMessageText(397) + deviceOf(2)->ZgetDeviceName() + " -> "));
    EXPECT_TRUE(beatUntil([&] { return sentTo(2, before2).size() >= 2; }, 10000));
    // The proxy runs each queued command on a processor thread of its own, so the device may take
    // the two in either order.
    auto sent = sentTo(2, before2);
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, std::vector<std::string>({ "clock", "reset" }));
    tolven->sync();
    EXPECT_TRUE(sentTo(3, before3).empty());
}
