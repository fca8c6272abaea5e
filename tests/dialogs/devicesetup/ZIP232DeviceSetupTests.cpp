#include "app/ZAddressUtilities.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupDialog.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/ZIP232DeviceSetupSerialScreen.h"
#include "dialogs/devicesetup/ZSetupTabbedDialogTestSupport.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZWidgetTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "physical/ZIP232DeviceID.h"
#include "proxies/ZProxyProcessorPool.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ZDeviceSetupTest;
using BridgeSerialPage = ZIP232DeviceSetupSerialScreen;
using BridgeNetworkPage = ZIP232DeviceSetupNetworkScreen;
using BridgeGeneralPage = ZIP232DeviceSetupGeneralScreen;

namespace
{
constexpr int bridgePageWidth = 600;

/** The device network of the setup pages with its bridge's settings as the JSON fields give
    them (names as the bridge simulator prints them), found as a physical device. */
struct BridgeNetwork : DeviceNetwork
{
    explicit BridgeNetwork(const std::string& fields = R"({"mode": 3})")
    {
        ready = net.bridgeSim.ZwriteLine(R"({"cmd": "set", "bridge": 0, "fields": )" + fields + "}") && syncBridge();
    }

    bool startWithBridge()
    {
        if (! ready || ! start())
            return false;
        id = net.bridgeId();
        return ZpumpMessagesUntil([this] { return bridge() != nullptr && bridge()->ZisOnline(); }, 10000);
    }

    ZPhysicalDevice* bridge() const { return ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(id); }

    ZIP232DeviceID& identity() const
    {
        return *dynamic_cast<ZIP232DeviceID*>(bridge()->ZgetProxy()->ZgetDeviceIdentity());
    }

    bool syncBridge()
    {
        const auto tag = std::to_string(++syncs);
        return net.bridgeSim.ZwriteLine(R"({"cmd": "sync", "id": )" + tag + "}")
            && ! net.bridgeSim.ZwaitForLine("SYNC " + tag).empty();
    }

    /** The decoded fields of the next configuration datagram the bridge heard (after `skip`
        earlier ones); void when none came. */
    juce::var configuration(size_t skip = 0)
    {
        const auto line = net.bridgeSim.ZwaitForLine("CONFIG ", 10000, skip);
        const auto tokens = juce::StringArray::fromTokens(juce::String(line), " ", "");
        if (tokens.size() < 4)
            return {};
        return juce::JSON::parse(juce::String(line).fromFirstOccurrenceOf(tokens[2] + " ", false, false));
    }

    size_t configurationCount() { return net.bridgeSim.ZlinesStartingWith("CONFIG ").size(); }

    /** Waits until the bridge's identity shows the mode it was configured with (its reply to the
        discovery that follows a configuration). */
    bool waitForReportedMode(int mode)
    {
        return ZpumpMessagesUntil([&] { return identity().ZgetMode() == mode; }, 10000);
    }

    juce::int64 id = 0;
    bool ready = false;
    int syncs = 0;
};

/** A page attached to the bridge, shown in a desktop window. */
template <typename Page>
struct BridgeShownPage
{
    explicit BridgeShownPage(ZPhysicalDevice* device) : window({ 10, 10, bridgePageWidth, 460 })
    {
        page.setSize(bridgePageWidth, 10);
        page.ZsetDevice(device);
        window.place(page);
    }

    ZWindowTest::Window window;
    Page page;
};

/** Clicks the button through the window until what the click does has happened, at most three
    times (a click through the peer on a loaded machine now and then is not seen as one). */
void bridgeClickUntil(ZWindowTest::Window& window, juce::Button& button, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 3 && ! done(); ++attempt)
        window.click(button);
}

std::vector<std::string> bridgeMessageTexts(std::initializer_list<int> messageIds)
{
    std::vector<std::string> out;
    for (int id : messageIds)
        out.push_back(ZgetMessageText(id).toStdString());
    return out;
}

/** Sets the field's text and presses Return in it. */
void enterInBridgeField(juce::TextEditor& field, const juce::String& text)
{
    field.setText(text, juce::sendNotification);
    ZWidgetTest::press(field, juce::KeyPress::returnKey);
}

void chooseBridgeItem(juce::ComboBox& list, int id)
{
    list.setSelectedId(id, juce::sendNotificationSync);
    ZWidgetTest::settle();
}

/** Opens the Serial Interface page for editing and applies what `edit` chose; the boxes shown. */
std::vector<std::string> applySerial(BridgeShownPage<BridgeSerialPage>& shown, ZScriptedAlerts& alerts,
                                     const std::function<void(BridgeSerialPage&)>& edit)
{
    auto& page = shown.page;
    alerts.shown.clear();
    bridgeClickUntil(shown.window, page.ZgetModifyButton(), [&] { return page.ZisEditing(); });
    EXPECT_TRUE(page.ZisEditing());
    edit(page);
    bridgeClickUntil(shown.window, page.ZgetApplyButton(), [&] { return ! page.ZisEditing(); });
    return shownTexts(alerts);
}

bool bridgeWindowsAvailable()
{
    return ZWindowTest::windowUnavailableReason().empty();
}
} // namespace

TEST(ZIP232DeviceSetupSerialScreen, appliesTheLineSettingsAsTheParameterByteTheBridgeDecodes)
{
    if (! bridgeWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    BridgeNetwork network(R"({"mode": 3, "baud": 2400, "param": 0, "target_ip": "10.77.0.1", "target_port": 4001})");
    ASSERT_TRUE(network.startWithBridge());
    BridgeShownPage<BridgeSerialPage> shown(network.bridge());
    auto& page = shown.page;
    EXPECT_EQ(page.getHeight(), BridgeSerialPage::pageHeight);
    EXPECT_EQ(page.ZgetModeList().getSelectedId(), 4);
    EXPECT_EQ(page.ZgetBaudRateList().getSelectedId(), 2401);
    EXPECT_EQ(page.ZgetDataSizeList().getText(), "5 bits");
    EXPECT_EQ(page.ZgetParityList().getText(), "None");
    EXPECT_FALSE(page.ZgetModeList().isEnabled()) << "read-only until Modify Config";
    EXPECT_TRUE(page.ZgetModifyButton().isEnabled());
    EXPECT_EQ(page.ZgetModeList().getNumItems(), 2);
    EXPECT_EQ(page.ZgetBaudRateList().indexOfItemId(4801), -1) << "no 4800 entry";

    const struct
    {
        const char* name;
        int baudId, dataId, stopId, parityId;
        int parameter;
    } cases[] = {
        { "115200 8N1", 115201, 4, 1, 1, 0x03 },
        { "9600 7E2", 9601, 3, 5, 25, 0x1E },
        { "600 6 odd 1", 601, 2, 1, 9, 0x09 },
        { "57600 5 clear 2", 57601, 1, 5, 57, 0x3C },
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto boxes = applySerial(shown, network.alerts,
                                       [&](BridgeSerialPage& p)
                                       {
                                           chooseBridgeItem(p.ZgetBaudRateList(), c.baudId);
                                           chooseBridgeItem(p.ZgetDataSizeList(), c.dataId);
                                           chooseBridgeItem(p.ZgetStopBitsList(), c.stopId);
                                           chooseBridgeItem(p.ZgetParityList(), c.parityId);
                                       });
        EXPECT_EQ(boxes, bridgeMessageTexts({ 54 }));
        const auto sent = network.configuration(i);
        ASSERT_TRUE(sent.isObject());
        EXPECT_EQ((int) sent["param"], c.parameter);
        EXPECT_EQ((int) sent["baud"], c.baudId - 1);
        EXPECT_EQ((int) sent["mode"], 3);
        EXPECT_EQ(sent["marker"].toString(), "110415");
        // Every field the pages show, as the bridge decoded it.
        const auto& bridge = network.identity();
        BridgeShownPage<BridgeNetworkPage> networkPage(network.bridge());
        BridgeGeneralPage general;
        general.setSize(bridgePageWidth, 10);
        general.ZsetDevice(network.bridge());
        EXPECT_EQ(sent["mac"].toString(), general.ZgetIdentityTexts()[0]);
        EXPECT_EQ((int) sent["bridge_id"], bridge.ZgetBridgeID());
        EXPECT_EQ((int) sent["id_type"], bridge.ZgetIDType());
        EXPECT_EQ(sent["ip"].toString(), networkPage.page.ZgetIPField().getText());
        EXPECT_EQ(sent["device_port"].toString(), networkPage.page.ZgetPortField().getText());
        EXPECT_EQ(sent["mask"].toString(), networkPage.page.ZgetMaskField().getText());
        EXPECT_EQ(sent["gateway"].toString(), networkPage.page.ZgetGatewayField().getText());
        EXPECT_EQ(sent["target_ip"].toString(), "0.0.0.0") << "mode 3 has no target";
        EXPECT_EQ((int) sent["target_port"], 0);
        EXPECT_EQ(page.ZgetBaudRateList().getSelectedId(), c.baudId) << "the page shows what it sent";
        EXPECT_FALSE(page.ZgetBaudRateList().isEnabled());
    }
}

TEST(ZIP232DeviceSetupSerialScreen, theModeListShowsOrHidesTheTargetSectionAtOnceAndMode3SendsNoTarget)
{
    if (! bridgeWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    BridgeNetwork network(R"({"mode": 1, "target_ip": "10.77.0.1", "target_port": 4660})");
    ASSERT_TRUE(network.startWithBridge());
    BridgeShownPage<BridgeSerialPage> shown(network.bridge());
    auto& page = shown.page;
    auto& window = shown.window;

    EXPECT_TRUE(page.ZisTargetShown());
    EXPECT_EQ(page.ZgetTargetIPField().getText(), "10.77.0.1");
    EXPECT_EQ(page.ZgetTargetPortField().getText(), "4660");
    EXPECT_EQ(page.ZgetModeDescription(), ZgetMessageText(206));
    EXPECT_EQ(page.ZgetSerialTop(), 125);
    EXPECT_EQ(page.ZgetTargetTop(), 265);
    EXPECT_EQ(page.ZgetButtonsTop(), 355);
    EXPECT_EQ(page.ZgetModifyButton().getBounds(), juce::Rectangle<int>(225, 375, 150, 25));
    EXPECT_EQ(page.ZgetTargetIPField().getBounds(), juce::Rectangle<int>(195, 285, 335, 20));
    {
        // The target section's frame, heading and the fields' read-only fill are drawn.
        const auto picture = window.snapshot();
        EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 300, 295,
                                            juce::Colour(ZGUIColours::DeviceSetup::readOnlyFieldBackground)));
    }

    bridgeClickUntil(window, page.ZgetModifyButton(), [&] { return page.ZisEditing(); });
    ASSERT_TRUE(page.ZisEditing());
    EXPECT_EQ(page.ZgetApplyButton().getBounds(), juce::Rectangle<int>(170, 375, 80, 25));
    EXPECT_EQ(page.ZgetCancelButton().getBounds(), juce::Rectangle<int>(350, 375, 80, 25));
    EXPECT_TRUE(page.ZgetModeList().isEnabled());
    EXPECT_EQ(page.ZgetBaudRateList().findColour(juce::ComboBox::textColourId),
              juce::Colour(ZGUIColours::DeviceSetup::labelText))
        << "readable on the editing background";
    EXPECT_EQ(page.ZgetModifyButton().getParentComponent(), nullptr);
    ZGUITest::writeSnapshotForReview(window.snapshot(), "ip232-setup-serial-editing.png");
    chooseBridgeItem(page.ZgetModeList(), 4);
    EXPECT_FALSE(page.ZisTargetShown());
    EXPECT_EQ(page.ZgetTargetIPField().getParentComponent(), nullptr);
    EXPECT_EQ(page.ZgetButtonsTop(), 265);
    EXPECT_EQ(page.ZgetApplyButton().getY(), 285);
    EXPECT_EQ(page.getHeight(), BridgeSerialPage::pageHeight);
    EXPECT_EQ(page.ZgetModeDescription(), ZgetMessageText(205));
    {
        const auto picture = window.snapshot();
        EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 300, 295, juce::Colour(ZGUIColours::DeviceSetup::pageBackground)))
            << "no target section";
    }
    chooseBridgeItem(page.ZgetModeList(), 2);
    EXPECT_TRUE(page.ZisTargetShown());
    EXPECT_EQ(page.ZgetButtonsTop(), 355);
    EXPECT_EQ(page.getHeight(), BridgeSerialPage::pageHeight);

    // Mode 3 whatever the editors hold.
    page.ZgetTargetIPField().setText("10.77.0.9");
    page.ZgetTargetPortField().setText("5000");
    chooseBridgeItem(page.ZgetModeList(), 4);
    network.alerts.shown.clear();
    bridgeClickUntil(window, page.ZgetApplyButton(), [&] { return ! page.ZisEditing(); });
    EXPECT_EQ(shownTexts(network.alerts), bridgeMessageTexts({ 54 }));
    const auto sent = network.configuration();
    ASSERT_TRUE(sent.isObject());
    EXPECT_EQ((int) sent["mode"], 3);
    EXPECT_EQ(sent["target_ip"].toString(), "0.0.0.0");
    EXPECT_EQ((int) sent["target_port"], 0);
    EXPECT_EQ(page.ZgetWorkingIdentity()->ZgetTargetIPText(), "0.0.0.0");

    // And mode 1 sends what the editors hold.
    ASSERT_TRUE(network.waitForReportedMode(3));
    const auto sentBefore = network.configurationCount();
    applySerial(shown, network.alerts,
                [&](BridgeSerialPage& p)
                {
                    chooseBridgeItem(p.ZgetModeList(), 2);
                    p.ZgetTargetIPField().setText("10.77.0.2");
                    p.ZgetTargetPortField().setText("65535");
                });
    const auto second = network.configuration(sentBefore);
    ASSERT_TRUE(second.isObject());
    EXPECT_EQ((int) second["mode"], 1);
    EXPECT_EQ(second["target_ip"].toString(), "10.77.0.2");
    EXPECT_EQ((int) second["target_port"], 65535);
}

TEST(ZIP232DeviceSetupSerialScreen, refusesPortsOutside1To65535AndAMalformedTargetRestoresTheBridgesTarget)
{
    if (! bridgeWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    BridgeNetwork network(R"({"mode": 1, "target_ip": "10.77.0.1", "target_port": 4660})");
    ASSERT_TRUE(network.startWithBridge());
    BridgeShownPage<BridgeSerialPage> shown(network.bridge());
    auto& page = shown.page;
    auto& alerts = network.alerts;
    bridgeClickUntil(shown.window, page.ZgetModifyButton(), [&] { return page.ZisEditing(); });
    ASSERT_TRUE(page.ZisEditing());

    const struct
    {
        const char* typed;
        bool accepted;
        const char* shownAfter;
    } ports[] = {
        { "0", false, "4660" },   { "65536", false, "4660" }, { "1", true, "1" },     { "65535", true, "65535" },
        { "-1", false, "65535" }, { "12ab", false, "65535" }, { "", false, "65535" }, { " 80 ", true, " 80 " },
    };
    for (const auto& c : ports)
    {
        SCOPED_TRACE(c.typed);
        alerts.shown.clear();
        enterInBridgeField(page.ZgetTargetPortField(), c.typed);
        EXPECT_EQ(shownTexts(alerts), c.accepted ? std::vector<std::string> {} : bridgeMessageTexts({ 53 }));
        EXPECT_EQ(page.ZgetTargetPortField().getText(), c.shownAfter);
    }

    for (const char* typed : { "10.77.0", "10.77.0.256", "a.b.c.d" })
    {
        SCOPED_TRACE(typed);
        alerts.shown.clear();
        enterInBridgeField(page.ZgetTargetIPField(), typed);
        EXPECT_EQ(shownTexts(alerts), bridgeMessageTexts({ 53 }));
        EXPECT_EQ(page.ZgetTargetIPField().getText(), "10.77.0.1") << "the bridge's target";
    }
    alerts.shown.clear();
    enterInBridgeField(page.ZgetTargetIPField(), "10.77.0.2");
    EXPECT_TRUE(alerts.shown.empty());

    // A bad port at Apply warns once, sends nothing and shows the bridge's values read-only.
    page.ZgetTargetPortField().setText("70000");
    bridgeClickUntil(shown.window, page.ZgetApplyButton(), [&] { return ! page.ZisEditing(); });
    EXPECT_EQ(shownTexts(alerts), bridgeMessageTexts({ 53 }));
    EXPECT_EQ(network.configurationCount(), 0u);
    EXPECT_FALSE(page.ZisEditing());
    EXPECT_EQ(page.ZgetTargetIPField().getText(), "10.77.0.1");
    EXPECT_EQ(page.ZgetTargetPortField().getText(), "4660");
}

TEST(ZIP232DeviceSetupNetworkScreen, appliesTheAddressWithTheBroadcastAddressAndLeavesTheSerialSettings)
{
    if (! bridgeWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    BridgeNetwork network(R"({"mode": 1, "baud": 19200, "param": 27, "target_ip": "10.77.0.1", "target_port": 4660})");
    ASSERT_TRUE(network.startWithBridge());
    BridgeShownPage<BridgeNetworkPage> shown(network.bridge());
    auto& page = shown.page;
    EXPECT_EQ(page.getHeight(), BridgeNetworkPage::pageHeight);
    EXPECT_EQ(page.ZgetIPField().getText(), "10.77.0.2");
    EXPECT_EQ(page.ZgetPortField().getText(), "4002");
    EXPECT_EQ(page.ZgetMaskField().getText(), "255.255.255.0");
    EXPECT_EQ(page.ZgetGatewayField().getText(), "10.77.0.1");
    EXPECT_EQ(page.ZgetGatewayField().getBounds(), juce::Rectangle<int>(195, 105, 335, 20));
    EXPECT_EQ(page.ZgetChangeButton().getBounds(), juce::Rectangle<int>(225, 130, 150, 25));
    EXPECT_FALSE(page.ZgetIPField().isEnabled());

    bridgeClickUntil(shown.window, page.ZgetChangeButton(), [&] { return page.ZisEditing(); });
    ASSERT_TRUE(page.ZisEditing());
    EXPECT_TRUE(page.ZgetIPField().isEnabled());
    // Return checks each field: a malformed mask shows the bridge's mask again.
    enterInBridgeField(page.ZgetMaskField(), "255.255.0");
    EXPECT_EQ(shownTexts(network.alerts), bridgeMessageTexts({ 53 }));
    EXPECT_EQ(page.ZgetMaskField().getText(), "255.255.255.0");
    enterInBridgeField(page.ZgetPortField(), "0");
    EXPECT_EQ(page.ZgetPortField().getText(), "4002");

    network.alerts.shown.clear();
    page.ZgetIPField().setText("10.77.0.2");
    page.ZgetMaskField().setText("255.255.0.0");
    page.ZgetGatewayField().setText("10.77.0.3");
    page.ZgetPortField().setText("5001");
    bridgeClickUntil(shown.window, page.ZgetApplyButton(), [&] { return ! page.ZisEditing(); });
    EXPECT_EQ(shownTexts(network.alerts), bridgeMessageTexts({ 54 }));
    const auto sent = network.configuration();
    ASSERT_TRUE(sent.isObject());
    EXPECT_EQ(sent["ip"].toString(), "10.77.0.2");
    EXPECT_EQ(sent["mask"].toString(), "255.255.0.0");
    EXPECT_EQ(sent["gateway"].toString(), "10.77.0.3");
    EXPECT_EQ((int) sent["device_port"], 5001);
    EXPECT_EQ(page.ZgetWorkingIdentity()->ZgetBroadcastText(), "10.77.255.255");
    // The serial settings as the bridge holds them.
    EXPECT_EQ((int) sent["mode"], 1);
    EXPECT_EQ((int) sent["baud"], 19200);
    EXPECT_EQ((int) sent["param"], 27);
    EXPECT_EQ(sent["target_ip"].toString(), "10.77.0.1");
    EXPECT_EQ((int) sent["target_port"], 4660);
    EXPECT_FALSE(page.ZgetIPField().isEnabled());
    // The bridge's answer to the discovery after the command reaches the page as a change.
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetPortField().getText() == "5001"; }, 10000));
}

TEST(ZIP232DeviceSetupSerialScreen, keepsTheBridgesValuesThatHaveNoEntryInTheirLists)
{
    if (! bridgeWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    // Mode 2 and 4800 baud have no entry; parity bits 0x10 neither.
    BridgeNetwork network(R"({"mode": 2, "baud": 4800, "param": 19})");
    ASSERT_TRUE(network.startWithBridge());
    BridgeShownPage<BridgeSerialPage> shown(network.bridge());
    auto& page = shown.page;
    EXPECT_EQ(page.ZgetModeList().getSelectedId(), 0);
    EXPECT_EQ(page.ZgetBaudRateList().getSelectedId(), 0);
    EXPECT_EQ(page.ZgetParityList().getSelectedId(), 0);
    EXPECT_EQ(page.ZgetDataSizeList().getSelectedId(), 4);
    EXPECT_EQ(page.ZgetModeDescription(), juce::String());

    const auto boxes =
        applySerial(shown, network.alerts, [](BridgeSerialPage& p) { chooseBridgeItem(p.ZgetStopBitsList(), 5); });
    EXPECT_EQ(boxes, bridgeMessageTexts({ 54 }));
    const auto sent = network.configuration();
    ASSERT_TRUE(sent.isObject());
    EXPECT_EQ((int) sent["baud"], 4800) << "not a baud rate of all ones";
    EXPECT_EQ((int) sent["mode"], 2);
    EXPECT_EQ((int) sent["param"], 0x17) << "the parity bits kept, two stop bits chosen";
}

TEST(ZIP232DeviceSetupSerialScreen, aCommandThatFindsNoProcessorShows55AndTheBridgesValues)
{
    if (! bridgeWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    BridgeNetwork network(R"({"mode": 1, "baud": 9600, "target_ip": "10.77.0.1", "target_port": 4660})");
    ASSERT_TRUE(network.startWithBridge());
    auto serialShown = std::make_unique<BridgeShownPage<BridgeSerialPage>>(network.bridge());
    auto& serial = *serialShown;
    ZProxyProcessorPool::ZdeleteInstance();

    const auto boxes = applySerial(serial, network.alerts,
                                   [](BridgeSerialPage& p)
                                   {
                                       chooseBridgeItem(p.ZgetBaudRateList(), 115201);
                                       p.ZgetTargetIPField().setText("10.77.0.2");
                                       p.ZgetTargetPortField().setText("99");
                                   });
    EXPECT_EQ(boxes, bridgeMessageTexts({ 55 }));
    EXPECT_EQ(serial.page.ZgetBaudRateList().getSelectedId(), 9601);
    EXPECT_EQ(serial.page.ZgetTargetIPField().getText(), "10.77.0.1");
    EXPECT_EQ(serial.page.ZgetTargetPortField().getText(), "4660");
    EXPECT_FALSE(serial.page.ZisEditing());

    serialShown.reset(); // its window would take the clicks meant for the next one
    BridgeShownPage<BridgeNetworkPage> networkPage(network.bridge());
    auto& page = networkPage.page;
    network.alerts.shown.clear();
    bridgeClickUntil(networkPage.window, page.ZgetChangeButton(), [&] { return page.ZisEditing(); });
    page.ZgetIPField().setText("10.77.0.2");
    page.ZgetGatewayField().setText("10.77.0.9");
    bridgeClickUntil(networkPage.window, page.ZgetApplyButton(), [&] { return ! page.ZisEditing(); });
    EXPECT_EQ(shownTexts(network.alerts), bridgeMessageTexts({ 55 }));
    EXPECT_EQ(page.ZgetGatewayField().getText(), "10.77.0.1");
    ZProxyProcessorPool::ZallowRestart();
    EXPECT_EQ(network.configurationCount(), 0u);
}

TEST(ZIP232DeviceSetupGeneralScreen, refusesUnchangedBlankAndTakenNamesAndSaysARenameCannotReachTheBridge)
{
    if (! bridgeWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    BridgeNetwork network;
    ASSERT_TRUE(network.startWithBridge());
    BridgeShownPage<BridgeGeneralPage> shown(network.bridge());
    auto& page = shown.page;
    auto& alerts = network.alerts;
    const auto name = network.bridge()->ZgetDeviceName();
    EXPECT_EQ(page.getHeight(), BridgeGeneralPage::pageHeight);
    EXPECT_EQ(page.ZgetNameField().getText(), name);
    EXPECT_EQ(page.ZgetNameField().getBounds(), juce::Rectangle<int>(195, 30, 230, 20));
    EXPECT_EQ(page.ZgetModifyButton().getBounds(), juce::Rectangle<int>(430, 30, 50, 25));
    const auto identity = page.ZgetIdentityTexts();
    EXPECT_EQ(identity[0], "00-1E-C0-00-00-00");
    EXPECT_EQ(identity[1], network.identity().ZgetModelName());
    EXPECT_EQ(identity[2], "2.1") << "version byte 0x21";

    const struct
    {
        const char* name;
        juce::String typed;
        int message;
    } refusals[] = {
        { "unchanged", name, 101 },
        { "blank", "   ", 51 },
        { "taken", network.tolven()->ZgetDeviceName(), 52 },
    };
    for (const auto& c : refusals)
    {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        bridgeClickUntil(shown.window, page.ZgetModifyButton(), [&] { return page.ZisEditing(); });
        ASSERT_TRUE(page.ZisEditing());
        EXPECT_EQ(page.ZgetModifyButton().getButtonText(), ZgetUIText(225));
        EXPECT_TRUE(page.ZgetCancelButton().isShowing());
        page.ZgetNameField().setText(c.typed);
        ZWidgetTest::press(page.ZgetNameField(), juce::KeyPress::returnKey);
        EXPECT_EQ(shownTexts(alerts), bridgeMessageTexts({ c.message }));
        EXPECT_FALSE(page.ZisEditing());
        EXPECT_EQ(page.ZgetNameField().getText(), name);
        EXPECT_EQ(page.ZgetModifyButton().getButtonText(), ZgetUIText(220));
    }

    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    bridgeClickUntil(shown.window, page.ZgetModifyButton(), [&] { return page.ZisEditing(); });
    page.ZgetNameField().setText("Lobby bridge");
    bridgeClickUntil(shown.window, page.ZgetModifyButton(), [&] { return ! page.ZisEditing(); });
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(103) + "\"Lobby bridge\"" + ZgetMessageText(36));
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(50));
    EXPECT_EQ(page.ZgetNameField().getText(), name);
    EXPECT_EQ(network.bridge()->ZgetDeviceName(), name);
    EXPECT_EQ(network.configurationCount(), 0u) << "nothing is sent";
}

TEST(ZIP232DeviceSetupPages, holdOneCountedWorkingIdentityFromAttachToDetach)
{
    BridgeNetwork network;
    ASSERT_TRUE(network.startWithBridge());
    BridgeSerialPage serial;
    BridgeNetworkPage networkPage;
    serial.setSize(bridgePageWidth, 10);
    networkPage.setSize(bridgePageWidth, 10);
    EXPECT_EQ(serial.ZgetWorkingIdentity(), nullptr);

    serial.ZsetDevice(network.bridge());
    networkPage.ZsetDevice(network.bridge());
    ZIP232DeviceID::Ptr first(serial.ZgetWorkingIdentity());
    ZIP232DeviceID::Ptr firstNetwork(networkPage.ZgetWorkingIdentity());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), &network.identity()) << "a copy of its own";
    EXPECT_EQ(first->ZgetMacText(), network.identity().ZgetMacText());
    EXPECT_EQ(first->getReferenceCount(), 2);

    serial.ZsetDevice(network.bridge());
    EXPECT_NE(serial.ZgetWorkingIdentity(), first.get());
    EXPECT_EQ(first->getReferenceCount(), 1) << "the second attach let go of the first copy";
    serial.ZdetachDevice();
    networkPage.ZdetachDevice();
    EXPECT_EQ(serial.ZgetWorkingIdentity(), nullptr);
    EXPECT_EQ(networkPage.ZgetWorkingIdentity(), nullptr);
    EXPECT_EQ(firstNetwork->getReferenceCount(), 1);

    // Without a bridge the network page is empty and the serial page holds nothing.
    networkPage.ZsetDevice(network.tolven());
    EXPECT_EQ(networkPage.getHeight(), BridgeNetworkPage::emptyPageHeight);
    EXPECT_EQ(networkPage.ZgetWorkingIdentity(), nullptr);
    serial.ZsetDevice(network.tolven());
    EXPECT_EQ(serial.ZgetWorkingIdentity(), nullptr);
}

//==============================================================================
namespace
{
/** The dialog in its real window, driven by the display's pointer and keys. */
class ZIP232DeviceSetupDialogFocusTest : public ZSetupDialogTest::RealWindowTest
{
};

juce::Component& bridgeTabButton(ZIP232DeviceSetupDialog& dialog, int tab)
{
    return *dialog.getTabbedButtonBar().getTabButton(tab);
}
} // namespace

TEST_F(ZIP232DeviceSetupDialogFocusTest, attachesOnlyTheShownPageAndDoneDetachesIt)
{
    BridgeNetwork network(R"({"mode": 1, "target_ip": "10.77.0.1", "target_port": 4660})");
    ASSERT_TRUE(network.startWithBridge());
    auto* bridge = network.bridge();

    EXPECT_EQ(ZIP232DeviceSetupDialog::ZgetExistingInstance(), nullptr);
    auto& dialog = *ZIP232DeviceSetupDialog::ZgetInstance();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZIP232DeviceSetupDialog::ZdeleteInstance));
    EXPECT_EQ(dialog.getWidth(), 600);
    EXPECT_EQ(dialog.getHeight(), 500);
    EXPECT_EQ(dialog.getTabBarDepth(), 25);
    // Pages keep a width of 480 in a narrow dialog.
    dialog.setSize(450, 400);
    EXPECT_EQ(dialog.ZgetSerialScreen().getWidth(), 480);
    EXPECT_EQ(dialog.ZgetScrollWindow(2).getWidth(), 446);
    dialog.setSize(600, 500);

    ZIP232DeviceSetupDialog::ZopenForDevice(bridge);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(dialog.ZgetDialogWindow()->getName(), ZgetUIText(216));
    EXPECT_EQ(dialog.getNumTabs(), 3);
    EXPECT_EQ(dialog.getTabNames(), juce::StringArray({ "General", "Network", "Serial Interface" }));
    // As the window laid it out.
    const int w = dialog.getWidth(), h = dialog.getHeight();
    EXPECT_GE(w, 600);
    EXPECT_EQ(dialog.ZgetDoneButton().getBounds(), juce::Rectangle<int>((w - 74) / 2, h - 44, 70, 30));
    for (int tab = 0; tab < ZIP232DeviceSetupDialog::numTabs; ++tab)
    {
        EXPECT_EQ(dialog.ZgetScrollWindow(tab).getWidth(), w - 4);
        EXPECT_EQ(dialog.ZgetScrollWindow(tab).getHeight(), h - 79);
        EXPECT_EQ(dialog.ZgetScreen(tab).getWidth(), w - 24);
    }
    {
        const auto picture = dialog.createComponentSnapshot(dialog.getLocalBounds());
        EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 0, h - 20, juce::Colour(ZIP232DeviceSetupDialog::outlineColour)));
        EXPECT_TRUE(
            ZGUITest::pixelIsColour(picture, w - 1, h - 20, juce::Colour(ZIP232DeviceSetupDialog::outlineColour)));
    }
    EXPECT_EQ(dialog.ZgetAttachedIndex(), ZIP232DeviceSetupDialog::generalTab);
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), bridge);
    writeSnapshot(dialog, "ip232-setup-general.png");

    ASSERT_TRUE(ZGUITest::clickCentre(bridgeTabButton(dialog, ZIP232DeviceSetupDialog::networkTab)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return dialog.ZgetAttachedIndex() == 1; }));
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetNetworkScreen().ZgetDevice(), bridge);
    writeSnapshot(dialog, "ip232-setup-network.png");

    ASSERT_TRUE(ZGUITest::clickCentre(bridgeTabButton(dialog, ZIP232DeviceSetupDialog::serialTab)));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return dialog.ZgetAttachedIndex() == 2; }));
    EXPECT_EQ(dialog.ZgetNetworkScreen().ZgetDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetDevice(), bridge);
    EXPECT_NE(dialog.ZgetSerialScreen().ZgetWorkingIdentity(), nullptr);
    writeSnapshot(dialog, "ip232-setup-serial.png");

    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetDoneButton()));
    ASSERT_TRUE(waitForWindowGone(dialog));
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetDevice(), nullptr) << "Done detaches the shown page";
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetWorkingIdentity(), nullptr);
    EXPECT_EQ(dialog.ZgetAttachedIndex(), -1);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);

    // Opened again, the tab shown last is attached; the close request leaves it attached.
    ZIP232DeviceSetupDialog::ZopenForDevice(bridge);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(dialog.getCurrentTabIndex(), ZIP232DeviceSetupDialog::serialTab);
    EXPECT_EQ(dialog.ZgetAttachedIndex(), ZIP232DeviceSetupDialog::serialTab);
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetDevice(), bridge);
    ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
    ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
    ASSERT_TRUE(waitForWindowGone(dialog));
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetDevice(), bridge);

    ZIP232DeviceSetupDialog::ZdeleteInstance();
    EXPECT_FALSE(ZisConsoleDialogRegistered(&ZIP232DeviceSetupDialog::ZdeleteInstance));
}

TEST(ZIP232DeviceSetupDialog, forgetsABridgeRemovedWhileAPageIsAttached)
{
    BridgeNetwork network;
    ASSERT_TRUE(network.startWithBridge());
    auto& dialog = *ZIP232DeviceSetupDialog::ZgetInstance();
    dialog.ZsetDevice(network.bridge());
    dialog.setCurrentTabIndex(ZIP232DeviceSetupDialog::serialTab);
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetDevice(), network.bridge());
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), nullptr);

    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(network.id));
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetSerialScreen().ZgetWorkingIdentity(), nullptr);
    // The next tab is not attached to the device that went.
    dialog.setCurrentTabIndex(ZIP232DeviceSetupDialog::generalTab);
    EXPECT_EQ(dialog.ZgetGeneralScreen().ZgetDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    EXPECT_EQ(dialog.ZgetAttachedIndex(), -1);
    ZdestroyConsoleDialogs();
    EXPECT_EQ(ZIP232DeviceSetupDialog::ZgetExistingInstance(), nullptr);
}
