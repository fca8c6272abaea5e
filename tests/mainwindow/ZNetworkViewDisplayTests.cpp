#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZSharedGUIResources.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewDisplayListener.h"
#include "mainwindow/ZNetworkViewTestSupport.h" // tests/mainwindow
#include "model/ZLogCapture.h" // tests/model
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

namespace
{
class SelectionRecorder : public ZNetworkViewDisplayListener
{
public:
    void ZselectionStateChanged(bool anySelected) override { states.add(anySelected); }
    void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int x, int y) override
    {
        requests.add("design " + device->ZgetDeviceName() + " " + juce::String(x) + " " + juce::String(y));
    }
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice* device, int x, int y) override
    {
        requests.add("configuration " + device->ZgetDeviceName() + " " + juce::String(x) + " " + juce::String(y));
    }
    juce::Array<bool> states;
    juce::StringArray requests;
};

/** A fresh physical-device manager per test holding devices made here; the proxies outlive it. */
class ZNetworkViewDisplayTest : public ::testing::Test
{
protected:
    ~ZNetworkViewDisplayTest() override { display.reset(); }

    ZPhysicalDevice* addDevice(juce::int64 id, const juce::String& name, bool online = true)
    {
        return devices.add(id, name, online, display.get());
    }

    // Declared first: the devices outlive the display.
    ZNetworkViewTest::ScopedDevices devices;
    std::vector<std::unique_ptr<ZDeviceProxy>>& proxies = devices.proxies;
    ZPhysicalDeviceManager* manager = devices.manager;
    std::unique_ptr<ZNetworkViewDisplay> display;
};
} // namespace

TEST_F(ZNetworkViewDisplayTest, twelveDevicesGiveTwelveTilesInRowsAndARepeatedAnnouncementAddsNone)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    std::vector<ZPhysicalDevice*> devices;
    for (int i = 0; i < 12; ++i)
        devices.push_back(addDevice(1000 + i, "Device " + juce::String(i)));
    display->ZsetViewSize(1100, 600);
    ASSERT_EQ(display->ZgetNumTiles(), 12);

    const int xs[] = { 20, 355, 690 };
    const int ys[] = { 35, 205, 375, 545 };
    for (int i = 0; i < 12; ++i)
    {
        auto* tile = display->ZgetTile(i);
        EXPECT_EQ(tile->ZgetPhysicalDevice(), devices[(size_t) i]);
        EXPECT_EQ(tile->getBounds(), juce::Rectangle<int>(xs[i % 3], ys[i / 3], 320, 160)) << i;
    }
    // Rows overflow the visible height: room for the scroll bar, as tall as the last row.
    EXPECT_EQ(display->getBounds(), juce::Rectangle<int>(0, 0, 1075, 715));
    display->ZsetViewSize(1100, 800);
    EXPECT_EQ(display->getBounds(), juce::Rectangle<int>(0, 0, 1095, 795));

    display->ZphysicalDeviceAdded(devices[3]);
    display->ZphysicalDeviceUpdated(devices[3]);
    EXPECT_EQ(display->ZgetNumTiles(), 12);

    // For a person to look at: one device off line, one with an amplifier fault.
    ZloadSharedGUIResources();
    proxies[4]->ZsetOnlineFlag(false);
    display->ZgetTile(7)->ZsetDeviceStatus(0x40000 | 0x4000);
    ZGUITest::writeSnapshotForReview(display->createComponentSnapshot(display->getLocalBounds(), true, 1.0f),
                                     "network-view.png");
    ZreleaseSharedGUIResources();
}

TEST_F(ZNetworkViewDisplayTest, aTileWiderThanTheRowStartsTheFirstRowAtTwenty)
{
    addDevice(1, "Only");
    display = std::make_unique<ZNetworkViewDisplay>();
    ASSERT_EQ(display->ZgetNumTiles(), 1); // found at construction
    display->ZsetViewSize(300, 400);
    EXPECT_EQ(display->ZgetTile(0)->getPosition(), juce::Point<int>(20, 20));
}

TEST_F(ZNetworkViewDisplayTest, aRemovedDeviceTakesItsTileOutOfTheViewAndTheSelection)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    SelectionRecorder recorder;
    display->ZaddListener(&recorder);
    addDevice(1, "First");
    addDevice(2, "Second");
    display->ZsetViewSize(1100, 600);
    auto* second = display->ZgetTile(1);
    display->ZselectComponent(second);
    ASSERT_TRUE(display->ZhasSelection());

    // The manager's own removal tells the view before the device goes.
    display->ZphysicalDeviceRemoved(manager->ZgetPhysicalDevice(2));
    EXPECT_EQ(display->ZgetNumTiles(), 1);
    EXPECT_FALSE(display->ZhasSelection());
    EXPECT_EQ(recorder.states.getLast(), false);
    EXPECT_EQ(display->getNumChildComponents(), 2); // the header and the remaining tile
    ASSERT_TRUE(manager->ZremovePhysicalDevice(2));

    // A device deleted without that notice takes its tile with it on the next message.
    display->ZselectComponent(display->ZgetTile(0));
    ASSERT_TRUE(manager->ZremovePhysicalDevice(1));
    ZpumpMessagesUntil([this] { return display->ZgetNumTiles() == 0; }, 2000);
    EXPECT_EQ(display->ZgetNumTiles(), 0);
    EXPECT_FALSE(display->ZhasSelection());
}

TEST_F(ZNetworkViewDisplayTest, clicksSelectCtrlClicksToggleAndTheListenersHearIt)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    display = std::make_unique<ZNetworkViewDisplay>();
    SelectionRecorder recorder;
    display->ZaddListener(&recorder);
    addDevice(11, "A");
    addDevice(12, "B", false);
    addDevice(13, "C");
    display->ZsetViewSize(1100, 400);
    ZWindowTest::Window window({ 10, 10, 1100, 400 });
    window.place(*display, display->getBounds());
    auto* a = display->ZgetTile(0);
    auto* b = display->ZgetTile(1);
    auto* c = display->ZgetTile(2);
    const juce::Point<int> inBody(160, 140);
    const juce::ModifierKeys ctrlClick(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    window.click(*a, inBody);
    EXPECT_EQ(display->ZgetSelection(), juce::Array<ZNVDeviceGUIComponent*>({ a }));
    EXPECT_EQ(recorder.states.getLast(), true);
    window.click(*c, inBody);
    EXPECT_EQ(display->ZgetSelection(), juce::Array<ZNVDeviceGUIComponent*>({ c }));
    window.click(*b, inBody, ctrlClick);
    window.click(*a, inBody, ctrlClick);
    EXPECT_EQ(display->ZgetSelection(), juce::Array<ZNVDeviceGUIComponent*>({ c, b, a }));
    juce::Array<juce::int64> ids;
    display->ZgetSelectedDeviceIDs(ids);
    EXPECT_EQ(ids, juce::Array<juce::int64>({ 13, 12, 11 }));
    window.click(*c, inBody, ctrlClick);
    EXPECT_EQ(display->ZgetSelection(), juce::Array<ZNVDeviceGUIComponent*>({ b, a }));
    window.click(*b, inBody, ctrlClick);
    window.click(*a, inBody, ctrlClick);
    EXPECT_FALSE(display->ZhasSelection());
    EXPECT_EQ(recorder.states.getLast(), false);
    window.removeChildComponent(display.get());
}

TEST_F(ZNetworkViewDisplayTest, removingOfflineDevicesAsksFirstLeavesOnlineOnesAndWarnsPerFailure)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    addDevice(21, "Online");
    addDevice(22, "Gone One", false);
    addDevice(23, "Gone Two", false);
    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0); // Cancel
        display->ZremoveAllOfflineDevices();
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(115));
        EXPECT_EQ(alerts.shown[0].buttons, juce::StringArray({ "Yes", "Cancel" }));
    }
    // No family manager holds these proxies, so every removal fails: each one warns and the loop goes on.
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(1);
    display->ZremoveAllOfflineDevices();
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(30) + "Gone One");
    EXPECT_EQ(alerts.shown[2].text, ZgetMessageText(30) + "Gone Two");
    EXPECT_EQ(display->ZgetNumTiles(), 3);

    // A single request for an on-line device does nothing at all.
    display->ZremoveDeviceRequest(display->ZgetTile(0));
    EXPECT_EQ(alerts.shown.size(), 3u);
}

TEST_F(ZNetworkViewDisplayTest, clockSyncToAllAsksWithTheTimeAndCancelTouchesNoDevice)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    addDevice(31, "Clocked");
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(0);
    display->ZsyncClockToAllDevices();
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& text = alerts.shown[0].text;
    EXPECT_TRUE(text.startsWith(ZgetMessageText(259) + "All Devices -> ")) << text;
    EXPECT_TRUE(text.endsWith(ZgetMessageText(36))) << text;
}

TEST_F(ZNetworkViewDisplayTest, theHeaderNamesEveryInterfaceOrSaysThereIsNone)
{
    auto& settings = ZSystemSettings::Zget();
    const auto previous = settings.ZgetNetworkInterfaceAddresses();
    settings.ZsetNetworkInterfaceAddresses({ "10.77.0.1", "192.168.1.4" });
    display = std::make_unique<ZNetworkViewDisplay>();
    EXPECT_EQ(display->ZgetHeaderText(), ZgetUIText(176) + "  [10.77.0.1]  [192.168.1.4]");
    settings.ZsetNetworkInterfaceAddresses({});
    display = std::make_unique<ZNetworkViewDisplay>();
    EXPECT_EQ(display->ZgetHeaderText(), ZgetUIText(176) + "No interface detected.");
    settings.ZsetNetworkInterfaceAddresses(previous);
}

TEST_F(ZNetworkViewDisplayTest, theDesignAndConfigurationRequestsReachTheListeners)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    SelectionRecorder recorder;
    display->ZaddListener(&recorder);
    auto* device = addDevice(41, "Rack");
    display->ZopenDeviceDesignRequest(device, 30, 40);
    display->ZopenDeviceConfigurationRequest(device, 50, 60);
    EXPECT_EQ(recorder.requests, juce::StringArray({ "design Rack 30 40", "configuration Rack 50 60" }));
}

TEST_F(ZNetworkViewDisplayTest, selectionRequestsForSomethingElseThanATileAreLoggedAndSkipped)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    SelectionRecorder recorder;
    display->ZaddListener(&recorder);
    const ZLogCapture log;
    display->ZguiComponentToggleSelectRequestHandler(nullptr);
    display->ZguiComponentDeSelectRequestHandler(nullptr);
    display->ZselectComponent(nullptr);
    const auto lines = log.lines();
    const auto holds = [&lines](const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(holds("ZNetworkViewDisplay::ZguiComponentToggleSelectRequestHandler: Trying to handle non-GUI object. "
                      "Skipped!"));
    EXPECT_TRUE(holds("ZNetworkViewDisplay::ZguiComponentDeSelectRequestHandler: Trying to handle non-GUI object. "
                      "Skipped!"));
    EXPECT_TRUE(recorder.states.isEmpty());
    EXPECT_FALSE(display->ZhasSelection());
}

TEST_F(ZNetworkViewDisplayTest, aDeviceAnnouncementRefreshesEveryTileFromItsDeviceOnTheNextTimerTick)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    auto* first = addDevice(51, "First");
    addDevice(52, "Second");
    auto* tile = display->ZfindTile(first);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->ZgetStatusWord1(), 0u);
    // A word the device stored without telling its listeners shows after the next announcement.
    first->ZgetProxy()->ZgetDeviceIdentity()->ZsetStatusWord1(0x4);
    display->ZphysicalDeviceAdded(first);
    EXPECT_TRUE(ZpumpMessagesUntil([tile] { return tile->ZgetStatusWord1() == 0x4; }, 2000));
    EXPECT_TRUE(tile->ZisIndicatorShown(ZNVDeviceGUIComponent::mutedIcon));
    EXPECT_EQ(display->ZgetNumTiles(), 2);
}
