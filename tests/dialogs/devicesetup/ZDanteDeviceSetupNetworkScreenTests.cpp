#include "app/ZAddressUtilities.h"
#include "dante/ZDanteDeviceProxy.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"
#include "dialogs/devicesetup/ZQuarvineDanteTestSupport.h"
#include "dialogs/devicesetup/detail/ZAddressFields.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZWidgetTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZDanteSetupTest;
using DanteNetworkPage = ZDanteDeviceSetupNetworkScreen;

namespace
{
constexpr int danteNetworkPageWidth = 600;
constexpr int danteNetworkPageHeight = 340;

/** Stage-Box: two interfaces with static addresses and traffic on both; Wall-Plate: one. */
constexpr const char* danteNetworkPageDevices = R"(<?xml version="1.0" encoding="UTF-8"?>
<DANTE_NETWORK>
  <LOCAL_INTERFACE NAME="sim0" INDEX="3" ADDRESS="10.77.0.1" MAC="02-00-00-00-00-01"/>
  <DEVICE NAME="Stage-Box" INTERFACE_COUNT="2" MODEL_NAME="SB-16" MANUFACTURER="Zanvor" SAMPLING_RATE="48000">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-0A-0B-0C" ADDRESS="10.77.0.2" MASK="255.255.255.0" GATEWAY="10.77.0.1"
               DHCP="FALSE" LINK="TRUE" SPEED="1000" TX_UTILISATION="127872" RX_UTILISATION="128000" TX_ERRORS="3"
               RX_ERRORS="4"/>
    <INTERFACE NUMBER="1" MAC="00-1D-C1-0A-0B-0D" ADDRESS="10.77.0.3" MASK="255.255.255.0" GATEWAY="10.77.0.1"
               DHCP="FALSE" LINK="TRUE" SPEED="1000" TX_UTILISATION="255872" RX_UTILISATION="0" TX_ERRORS="0"
               RX_ERRORS="7"/>
    <TX NUMBER="1" NAME="02"/>
    <RX NUMBER="1" NAME="In 2"/>
  </DEVICE>
  <DEVICE NAME="Wall-Plate" INTERFACE_COUNT="1" MODEL_NAME="WP-2" MANUFACTURER="Zanvor" SAMPLING_RATE="48000">
    <INTERFACE NUMBER="0" MAC="00-1D-C1-0A-0C-01" ADDRESS="10.77.0.4" MASK="255.255.255.0" GATEWAY="10.77.0.1"
               DHCP="FALSE" LINK="TRUE" SPEED="100"/>
    <TX NUMBER="0" NAME="01"/>
    <RX NUMBER="0" NAME="In 1"/>
  </DEVICE>
</DANTE_NETWORK>
)";

ZDanteSimulatedNetwork danteNetworkPageSimulation()
{
    ZDanteSimulatedNetwork network;
    const std::string text(danteNetworkPageDevices);
    EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "network page", network));
    return network;
}

/** The device once its interfaces' addresses are known. */
ZDantePhysicalDevice* danteAddressedDevice(DanteNetwork& network, const juce::String& name, int interfaces)
{
    auto* device = network.device(name);
    if (device == nullptr
        || ! ZpumpMessagesUntil(
            [&]
            {
                return device->ZgetDanteNumInterface() == interfaces && device->ZgetDanteDeviceIp(0) != nullptr
                    && device->ZgetDanteDeviceIp(0)[3] != 0 && device->ZgetDanteDeviceMac(0) != nullptr;
            },
            20000))
        return nullptr;
    return device;
}

ZDanteDeviceProxy* danteProxyOfDevice(ZPhysicalDevice& device)
{
    return device.ZgetDanteDeviceProxy();
}

/** The statistics queries (not the clearing of the error counts) the simulated device received. */
int danteStatisticsQueries(const DanteNetwork& network, const juce::String& name)
{
    const auto types = network.controlMessageTypes(name);
    const auto all = (int) std::count(types.begin(), types.end(), ZDANTE_MSG_IFSTATS_QUERY);
    return all - network.settingsReceived(name, ZDANTE_MSG_IFSTATS_QUERY);
}

std::uint32_t danteAddressValueOf(int a, int b, int c, int d)
{
    return ((std::uint32_t) a << 24) | ((std::uint32_t) b << 16) | ((std::uint32_t) c << 8) | (std::uint32_t) d;
}

juce::String danteNetworkQuestion(const juce::String& name)
{
    return ZgetMessageText(108) + name + ZgetMessageText(36);
}

std::vector<juce::String> danteNetworkAlertTexts(const ZScriptedAlerts& alerts)
{
    std::vector<juce::String> texts;
    for (const auto& shown : alerts.shown)
        texts.push_back(shown.text);
    return texts;
}

bool shownOnDantePage(const juce::Component& control, const juce::Component& page)
{
    return control.getParentComponent() == &page && control.isVisible();
}
} // namespace

TEST(ZDanteDeviceSetupNetworkScreen, utilisationIsKilobitsBelowAThousandAndWholeMegabitsFromThere)
{
    const struct
    {
        int value;
        const char* text;
    } cases[] = { { 0, "0Kbps" },    { 999, "999Kbps" }, { 1000, "1Mbps" },
                  { 1999, "1Mbps" }, { 2000, "2Mbps" },  { 1000000, "1000Mbps" } };
    for (const auto& c : cases)
        EXPECT_EQ(DanteNetworkPage::ZutilisationText(c.value), c.text) << c.value;
}

TEST(ZDanteDeviceSetupNetworkScreen, oneColumnPerReportedInterfaceWithItsMacAndItsAddresses)
{
    DanteNetwork network(danteNetworkPageSimulation());
    auto* box = danteAddressedDevice(network, "Stage-Box", 2);
    auto* plate = danteAddressedDevice(network, "Wall-Plate", 1);
    ASSERT_TRUE(box != nullptr && plate != nullptr);
    auto* unmapped = network.container->ZadoptChild(std::make_unique<ZDanteConnectionDetailDevice>(nullptr));

    DanteNetworkPage page;
    page.setSize(danteNetworkPageWidth, 10);
    const struct
    {
        const char* name;
        ZDanteConnectionDetailDevice* detail;
        int columns;
        const char* mac0;
        const char* ip0;
    } cases[] = {
        { "two interfaces", network.detail(*box), 2, "00-1D-C1-0A-0B-0C", "10.77.0.2" },
        { "one interface", network.detail(*plate), 1, "00-1D-C1-0A-0C-01", "10.77.0.4" },
        { "no physical device", unmapped, 0, "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        page.ZsetDanteDevice(c.detail, true);
        EXPECT_EQ(page.getHeight(), danteNetworkPageHeight);
        EXPECT_EQ(page.ZgetSectionTop(DanteNetworkPage::statisticsSection), 225);
        EXPECT_EQ(page.ZgetInterfaceCount(), c.columns);
        for (int i = 0; i < DanteNetworkPage::maxInterfaces; ++i)
        {
            const bool shown = i < c.columns;
            EXPECT_EQ(shownOnDantePage(page.ZgetIPField(i), page), shown) << i;
            EXPECT_EQ(shownOnDantePage(page.ZgetMaskField(i), page), shown) << i;
            EXPECT_EQ(shownOnDantePage(page.ZgetGatewayField(i), page), shown) << i;
            EXPECT_EQ(shownOnDantePage(page.ZgetDHCPToggle(i), page), shown) << i;
            if (shown)
            {
                EXPECT_FALSE(page.ZgetIPField(i).isEnabled());
                EXPECT_FALSE(page.ZgetDHCPToggle(i).isEnabled());
            }
        }
        EXPECT_EQ(page.ZgetMacText(0), c.mac0);
        if (c.columns > 0)
        {
            EXPECT_EQ(page.ZgetIPField(0).getText(), c.ip0);
        }
        EXPECT_TRUE(shownOnDantePage(page.ZgetChangeButton(), page));
        EXPECT_FALSE(shownOnDantePage(page.ZgetApplyButton(), page));
        EXPECT_TRUE(shownOnDantePage(page.ZgetResetErrorsButton(), page));
    }
    EXPECT_EQ(page.ZgetStatisticText(0, true), "0Kbps  Error: 0");
    EXPECT_EQ(page.ZgetStatisticText(0, false), "0Kbps  Error : 0");

    page.ZsetDanteDevice(network.detail(*box), true);
    EXPECT_EQ(page.ZgetMacText(1), "00-1D-C1-0A-0B-0D");
    EXPECT_EQ(page.ZgetIPField(1).getText(), "10.77.0.3");
    EXPECT_EQ(page.ZgetMaskField(1).getText(), "255.255.255.0");
    EXPECT_EQ(page.ZgetGatewayField(1).getText(), "10.77.0.1");
    EXPECT_EQ(page.ZgetDHCPToggle(1).getToggleState(), false);
    EXPECT_EQ(page.ZgetIPField(1).getX(), page.ZgetColumnLeft(1));
    EXPECT_EQ(page.ZgetColumnLeft(1), 195 + (danteNetworkPageWidth - 265) / 2);
}

TEST(ZDanteDeviceSetupNetworkScreen, statisticsArePolledFromAttachUntilApplyOrDetachAndTheErrorCountsCanBeReset)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network(danteNetworkPageSimulation());
    auto* box = danteAddressedDevice(network, "Stage-Box", 2);
    ASSERT_NE(box, nullptr);
    auto* proxy = danteProxyOfDevice(*box);
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->ZisStatisticsPolling());
    const auto tick = [&] { ZdeliverNetworkTicks(*proxy, 1); };

    // Nobody polls before the page is attached.
    tick();
    ZpumpMessages(200);
    EXPECT_EQ(danteStatisticsQueries(network, "Stage-Box"), 0);

    auto shown = std::make_unique<ShownDantePage<DanteNetworkPage>>(network.detail(*box), danteNetworkPageWidth,
                                                                    danteNetworkPageHeight);
    auto& page = shown->page;
    EXPECT_TRUE(proxy->ZisStatisticsPolling());
    tick();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetStatisticText(1, false) == "0Kbps  Error : 7"; }, 10000));
    EXPECT_EQ(page.ZgetStatisticText(0, true), "999Kbps  Error: 3");
    EXPECT_EQ(page.ZgetStatisticText(0, false), "1Mbps  Error : 4");
    EXPECT_EQ(page.ZgetStatisticText(1, true), "1Mbps  Error: 0");
    ZWindowTest::Window::writeSnapshot(page, "dante-setup-network-page");

    // Reset error count reaches the device; the next poll shows its counts at 0.
    shown->window.click(page.ZgetResetErrorsButton());
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            const auto simulated = network.simulated("Stage-Box");
            return simulated.interfaces[0].statistics.txErrors == 0 && simulated.interfaces[1].statistics.rxErrors == 0;
        },
        10000));
    tick();
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetStatisticText(1, false) == "0Kbps  Error : 0"; }, 10000));
    EXPECT_EQ(page.ZgetStatisticText(0, true), "999Kbps  Error: 0");

    // Apply switches polling off, also when it has nothing to send.
    network.alerts.ZqueueAnswer(1);
    shown->window.click(page.ZgetChangeButton());
    shown->window.click(page.ZgetApplyButton());
    EXPECT_FALSE(proxy->ZisStatisticsPolling());
    // A query of the last poll may still be on its way through the Dante thread.
    ZpumpMessages(200);
    const int afterApply = danteStatisticsQueries(network, "Stage-Box");
    tick();
    ZpumpMessages(200);
    EXPECT_EQ(danteStatisticsQueries(network, "Stage-Box"), afterApply);

    // Attached again it polls again; detached, it stops.
    page.ZsetDanteDevice(network.detail(*box), true);
    EXPECT_TRUE(proxy->ZisStatisticsPolling());
    page.ZdetachDevice();
    EXPECT_FALSE(proxy->ZisStatisticsPolling());
    page.ZsetDanteDevice(network.detail(*box), true);
    shown.reset();
    EXPECT_FALSE(proxy->ZisStatisticsPolling());

    // The connection view removes the object the page shows: the page is detached and the device
    // is not polled for it any more.
    DanteNetworkPage watching;
    watching.setSize(danteNetworkPageWidth, 10);
    auto* removed = network.detail(*box);
    watching.ZsetDanteDevice(removed, true);
    ASSERT_TRUE(proxy->ZisStatisticsPolling());
    network.container->ZremoveChild(removed);
    ZpumpMessages(100);
    EXPECT_EQ(watching.ZgetDanteDevice(), nullptr);
    EXPECT_FALSE(proxy->ZisStatisticsPolling());
}

TEST(ZDanteDeviceSetupNetworkScreen, dhcpLocksItsBoxesAtOnceAndApplySendsOnlyWhatChanged)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network(danteNetworkPageSimulation());
    auto* box = danteAddressedDevice(network, "Stage-Box", 2);
    ASSERT_NE(box, nullptr);
    ShownDantePage<DanteNetworkPage> shown(network.detail(*box), danteNetworkPageWidth, danteNetworkPageHeight);
    auto& page = shown.page;
    auto& window = shown.window;
    auto& alerts = network.alerts;
    const auto interfaceMessages = [&] { return network.settingsReceived("Stage-Box", ZDANTE_MSG_INTERFACE_QUERY); };
    const auto resets = [&]
    {
        const auto types = network.controlMessageTypes("Stage-Box");
        return (int) std::count(types.begin(), types.end(), ZDANTE_MSG_SYS_RESET);
    };

    // Apply without a change: the question, and nothing sent, no information box.
    alerts.ZqueueAnswer(1);
    window.click(page.ZgetChangeButton());
    ASSERT_TRUE(page.ZisEditing());
    EXPECT_TRUE(page.ZgetIPField(1).isEnabled());
    EXPECT_TRUE(shownOnDantePage(page.ZgetApplyButton(), page));
    EXPECT_FALSE(shownOnDantePage(page.ZgetChangeButton(), page));
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(danteNetworkAlertTexts(alerts), std::vector<juce::String> { danteNetworkQuestion("Stage-Box") });
    EXPECT_FALSE(page.ZisEditing());
    ZpumpMessages(300);
    EXPECT_EQ(interfaceMessages(), 0);
    EXPECT_EQ(resets(), 0);

    // DHCP on interface 1 (the first column) locks its boxes at once; the other column stays open.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    window.click(page.ZgetChangeButton());
    window.click(page.ZgetDHCPToggle(0));
    ASSERT_TRUE(page.ZgetDHCPToggle(0).getToggleState());
    for (auto* field : { &page.ZgetIPField(0), &page.ZgetMaskField(0), &page.ZgetGatewayField(0) })
        EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(page.ZgetIPField(1).isEnabled());
    namespace Colours = ZGUIColours::DeviceSetup;
    const auto picture = window.snapshot();
    const auto locked = page.ZgetIPField(0).getBounds();
    const auto open = page.ZgetIPField(1).getBounds();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, locked.getRight() - 4, locked.getCentreY(),
                                        juce::Colour(Colours::readOnlyFieldBackground)));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, open.getRight() - 4, open.getCentreY(),
                                        juce::Colour(Colours::editedFieldBackground)));
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(danteNetworkAlertTexts(alerts),
              (std::vector<juce::String> { danteNetworkQuestion("Stage-Box"), ZgetMessageText(231) }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return network.simulated("Stage-Box").interfaces[0].entry.isDHCP(); }, 10000));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return resets() == 1; }, 10000));
    EXPECT_EQ(interfaceMessages(), 1);
    EXPECT_FALSE(network.simulated("Stage-Box").interfaces[1].entry.isDHCP());
    EXPECT_FALSE(page.ZisEditing());
}

//==============================================================================
/** The tests that type into the boxes need the keyboard focus of a display of their own. */
class ZDanteDeviceSetupNetworkScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDanteDeviceSetupNetworkScreenFocusTest, typedAddressesAreParsedCheckedAndSentAsStaticSettings)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    DanteNetwork network(danteNetworkPageSimulation());
    auto* box = danteAddressedDevice(network, "Stage-Box", 2);
    ASSERT_NE(box, nullptr);
    ShownDantePage<DanteNetworkPage> shown(network.detail(*box), danteNetworkPageWidth, danteNetworkPageHeight);
    auto& page = shown.page;
    auto& window = shown.window;
    auto& alerts = network.alerts;
    const auto typeInto = [&](juce::TextEditor& field, const juce::String& text)
    {
        ASSERT_TRUE(ZWindowTest::Window::focus(field));
        field.selectAll();
        window.typeText(text);
    };

    window.click(page.ZgetChangeButton());
    ASSERT_TRUE(page.ZisEditing());

    // Return on a malformed address: message 53 and the device's value back.
    typeInto(page.ZgetMaskField(1), "255.255.256.0");
    window.pressKey(juce::KeyPress::returnKey);
    EXPECT_EQ(danteNetworkAlertTexts(alerts), std::vector<juce::String> { ZgetMessageText(53) });
    EXPECT_EQ(page.ZgetMaskField(1).getText(), "255.255.255.0");
    EXPECT_TRUE(page.ZisEditing());

    // 0.0.0.0 gives message 351 and the page stays in the edit; nothing is sent.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    typeInto(page.ZgetIPField(0), "0.0.0.0");
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(danteNetworkAlertTexts(alerts),
              (std::vector<juce::String> { danteNetworkQuestion("Stage-Box"), ZgetMessageText(351) }));
    EXPECT_TRUE(page.ZisEditing());
    EXPECT_EQ(page.ZgetIPField(0).getText(), "0.0.0.0");

    // Cancel to the question ends the edit with the typed text left in the box.
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    typeInto(page.ZgetIPField(1), "10.77.0.9");
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(danteNetworkAlertTexts(alerts), std::vector<juce::String> { danteNetworkQuestion("Stage-Box") });
    EXPECT_FALSE(page.ZisEditing());
    EXPECT_EQ(page.ZgetIPField(1).getText(), "10.77.0.9");
    EXPECT_FALSE(page.ZgetIPField(1).isEnabled());
    ZpumpMessages(200);
    EXPECT_EQ(network.settingsReceived("Stage-Box", ZDANTE_MSG_INTERFACE_QUERY), 0);

    // A static change of interface 2 goes out with the first number most significant, then the reset.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    window.click(page.ZgetChangeButton());
    typeInto(page.ZgetIPField(0), "10.77.0.2");
    typeInto(page.ZgetIPField(1), "10.77.0.9");
    typeInto(page.ZgetGatewayField(1), "10.77.0.254");
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(danteNetworkAlertTexts(alerts),
              (std::vector<juce::String> { danteNetworkQuestion("Stage-Box"), ZgetMessageText(231) }));
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return network.simulated("Stage-Box").interfaces[1].entry.address == danteAddressValueOf(10, 77, 0, 9); },
        10000));
    const auto entry = network.simulated("Stage-Box").interfaces[1].entry;
    EXPECT_EQ(entry.gateway, danteAddressValueOf(10, 77, 0, 254));
    EXPECT_EQ(entry.mask, danteAddressValueOf(255, 255, 255, 0));
    EXPECT_EQ(entry.dnsServer, 0u);
    EXPECT_FALSE(entry.isDHCP());
    EXPECT_EQ(network.settingsReceived("Stage-Box", ZDANTE_MSG_INTERFACE_QUERY), 1);
    const auto types = network.controlMessageTypes("Stage-Box");
    const auto sent = std::find(types.rbegin(), types.rend(), ZDANTE_MSG_INTERFACE_QUERY);
    ASSERT_NE(sent, types.rend());
    EXPECT_TRUE(std::find(types.rbegin(), sent, ZDANTE_MSG_SYS_RESET) != sent) << "no reset after the setting";
}

TEST(ZDanteDeviceSetupNetworkScreen, theDantePartOfAQuarvineDeviceIsSetThroughTheDevicesOwnProtocolAndLetGo)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    ZQuarvineDanteTest::MakerDevices devices(true);
    ASSERT_TRUE(devices.start());
    auto* device = devices.quarvine();
    ASSERT_NE(device, nullptr);
    ShownDantePage<DanteNetworkPage> shown(devices.detail(*device), danteNetworkPageWidth, danteNetworkPageHeight,
                                           false);
    auto& page = shown.page;
    auto& window = shown.window;
    auto& alerts = devices.devices.alerts;
    EXPECT_EQ(page.ZgetInterfaceCount(), 1);
    EXPECT_FALSE(shownOnDantePage(page.ZgetIPField(1), page));
    EXPECT_EQ(page.ZgetIPField(0).getText(), "10.77.0.5");
    // The hidden second interface goes out as the device reports it now.
    const auto hidden = ZipToText(ZaddressBytesOf(device->ZgetDanteDeviceIp(1)).data()) + " "
        + ZipToText(ZaddressBytesOf(device->ZgetDanteDeviceGateway(1)).data()) + " "
        + ZipToText(ZaddressBytesOf(device->ZgetDanteDeviceSubnetMask(1)).data()) + " "
        + juce::String((int) device->ZgetDanteDeviceDHCP(1));

    alerts.ZqueueAnswer(1);
    window.click(page.ZgetChangeButton());
    window.click(page.ZgetDHCPToggle(0));
    ASSERT_TRUE(page.ZgetDHCPToggle(0).getToggleState());
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(danteNetworkAlertTexts(alerts),
              (std::vector<juce::String> { danteNetworkQuestion("Quarvine-Dante"), ZgetMessageText(231) }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! devices.networkRecords().empty(); }, 10000));
    const auto records = devices.networkRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0],
              (std::vector<std::string> { "10.77.0.2 10.77.0.254 255.255.255.0 0",
                                          "10.77.0.5 10.77.0.1 255.255.255.0 1", hidden.toStdString() }));
    // Nothing went through the Dante layer, and the Dante layer let go of the device.
    const auto received = devices.dante.layer->ZgetReceivedControlMessages();
    EXPECT_TRUE(std::none_of(received.begin(), received.end(),
                             [](const auto& message)
                             {
                                 const auto& body = message.second;
                                 return body.size() > 8 && ((body[2] << 8) | body[3]) == ZDANTE_MSG_INTERFACE_QUERY
                                     && body[8] != 0;
                             }));
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            const auto record = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Quarvine-Dante");
            return record == nullptr || record->ZisRemoved();
        },
        10000));
}
