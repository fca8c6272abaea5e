#include "app/ZSystemSettings.h"
#include "app/ZTimeUtilities.h"
#include "app/ZTimeZones.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "dialogs/ZNetworkInterfaceSelectionScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupNetworkScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "physical/ZQuarvineFamilyDeviceID.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZDeviceSetupTest;
using NetworkPage = ZDeviceSetupNetworkScreen;

namespace
{
/** Every flag the page reads. */
constexpr const char* networkPageFlags = "CHECK_CLOCK=\"TRUE\" SET_NET=\"TRUE\" NET_TEST=\"TRUE\"";
/** The model name the Quarvine simulator gives its first device. */
constexpr const char* quarvineModelName = "ZQ-8";

constexpr int networkPageWidth = 600;

/** The device network with the flags on the Tolven model and, when given, on the Quarvine model. */
struct NetworkPageDevices : DeviceNetwork
{
    explicit NetworkPageDevices(const juce::String& tolvenFlags = networkPageFlags,
                                const juce::String& quarvineFlags = {},
                                const std::vector<std::string>& tolvenPreparation = {})
        : DeviceNetwork(tolvenFlags, tolvenPreparation)
    {
        if (quarvineFlags.isNotEmpty())
            net.catalogue.replaceNamedDefinition(
                quarvineModelName,
                ZDefinitionTest::read<ZQuarvineDeviceDefinition>("<DEFINITION ID=\"200960\" " + quarvineFlags + "/>"));
    }

    /** The lines the Quarvine device printed for what it took of the kind ("network", "dns",
        "timezone"), their decoded JSON. */
    std::vector<std::string> quarvineGot(const std::string& kind)
    {
        std::vector<std::string> found;
        for (const auto& line : net.quarvineSim.linesStartingWith("GOT 0 " + kind + " "))
            found.push_back(line.substr(std::string("GOT 0 " + kind + " ").size()));
        return found;
    }

    /** What the Quarvine device took of the three kinds, in order, as the kinds' names. */
    std::vector<std::string> quarvineSettingsOrder()
    {
        std::vector<std::string> order;
        for (const auto& line : net.quarvineSim.linesStartingWith("GOT 0 "))
            for (const char* kind : { "network", "dns", "timezone" })
                if (line.rfind(std::string("GOT 0 ") + kind + " ", 0) == 0)
                    order.push_back(kind);
        return order;
    }
};

ZQuarvineDeviceProxy& quarvineProxyOf(ZPhysicalDevice& device)
{
    return *dynamic_cast<ZQuarvineDeviceProxy*>(device.ZgetProxy());
}

/** Writes the identity's time-zone text as a device report would, and tells the device's
    listeners. */
void reportTimeZone(ZPhysicalDevice& device, const juce::String& text)
{
    auto* identity = dynamic_cast<ZQuarvineFamilyDeviceID*>(quarvineProxyOf(device).ZgetDeviceIdentity());
    ASSERT_NE(identity, nullptr);
    {
        const ZScopedLock sl(identity->ZgetLock());
        identity->ZsetTimeZone(text);
    }
    device.sendSynchronousChangeMessage();
}

void attachNetworkPage(NetworkPage& page, ZPhysicalDevice* device)
{
    page.setSize(networkPageWidth, 10);
    page.ZsetDevice(device);
}

/** A page attached to a device, shown in a desktop window. */
struct ShownNetworkPage
{
    explicit ShownNetworkPage(ZPhysicalDevice* device, int windowHeight = 680)
        : window({ 10, 10, networkPageWidth, windowHeight })
    {
        attachNetworkPage(page, device);
        window.place(page);
    }

    ZWindowTest::Window window;
    NetworkPage page;
};

/** Clicks the button through the window until what the click does has happened, at most three
    times. On a loaded machine a click through the window's peer now and then ends without the
    button seeing it as one (the page's state tells); the checks that follow each click hold the
    page to what one click must do. */
void clickUntil(ZWindowTest::Window& window, juce::Button& button, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        window.click(button);
        if (done())
            return;
    }
}

bool networkPageWindowsAvailable()
{
    return ZWindowTest::windowUnavailableReason().empty();
}

std::vector<std::string> messageTexts(std::initializer_list<int> messageIds)
{
    std::vector<std::string> out;
    for (int id : messageIds)
        out.push_back(ZgetMessageText(id).toStdString());
    return out;
}
} // namespace

TEST(ZDeviceSetupNetworkScreen, showsTheSectionsTheModelAsksForWithTheNameServerWhereTheFamilyKeepsIt)
{
    NetworkPageDevices network(networkPageFlags, networkPageFlags);
    ASSERT_TRUE(network.start());
    NetworkPage page;

    attachNetworkPage(page, network.tolven());
    EXPECT_TRUE(page.ZisDNSInNetworkSection());
    for (auto section : { NetworkPage::networkSection, NetworkPage::timeSection, NetworkPage::testSection })
        EXPECT_TRUE(page.ZisSectionShown(section)) << section;
    EXPECT_EQ(page.ZgetSectionTop(NetworkPage::timeSection), 200);
    EXPECT_EQ(page.ZgetSectionTop(NetworkPage::testSection), 415);
    EXPECT_EQ(page.getHeight(), 665);
    EXPECT_EQ(page.ZgetNetworkDNSField().getParentComponent(), &page);
    EXPECT_EQ(page.ZgetTimeDNSField().getParentComponent(), nullptr);
    EXPECT_EQ(page.ZgetNetworkDNSField().getText(), "10.77.0.53");
    EXPECT_EQ(page.ZgetIPField().getText(), "10.77.0.2");
    EXPECT_EQ(page.ZgetMaskField().getText(), "255.255.255.0");
    EXPECT_EQ(page.ZgetGatewayField().getText(), "10.77.0.254");
    EXPECT_TRUE(page.ZgetChangeNetworkButton().isEnabled());
    EXPECT_TRUE(page.ZgetStatisticButton().isEnabled());
    EXPECT_EQ(page.ZgetStatisticButton().getButtonText(), ZgetUIText(770) + ZgetUIText(772));
    EXPECT_FALSE(page.ZgetIPField().isEnabled());
    EXPECT_FALSE(page.ZgetDaylightSavingBox().isEnabled());

    page.ZsetDevice(network.quarvine());
    EXPECT_FALSE(page.ZisDNSInNetworkSection());
    EXPECT_EQ(page.ZgetNetworkDNSField().getParentComponent(), nullptr);
    EXPECT_EQ(page.ZgetTimeDNSField().getParentComponent(), &page);
    EXPECT_EQ(page.getHeight(), 665);
    // The simulator keeps no name server until one is set.
    EXPECT_EQ(page.ZgetTimeDNSField().getText(), "0.0.0.0");
    EXPECT_EQ(page.ZgetTimeZoneChoice().getSelectedId(), 1);

    // Off line: the Change and test buttons are disabled however the model reads.
    ASSERT_TRUE(DeviceNetwork::takeOffLine(*network.tolven()));
    page.ZsetDevice(network.tolven());
    for (auto* button : { &page.ZgetChangeNetworkButton(), &page.ZgetChangeTimeButton(), &page.ZgetTCPTestButton(),
                          &page.ZgetUDPTestButton(), &page.ZgetStatisticButton() })
    {
        EXPECT_EQ(button->getParentComponent(), &page) << button->getButtonText();
        EXPECT_FALSE(button->isEnabled()) << button->getButtonText();
    }
}

TEST(ZDeviceSetupNetworkScreen, aShareOfTheRepliesIsAWholePercentageNeverAboveAllOfThem)
{
    const struct
    {
        int count, sent;
        const char* text;
    } cases[] = { { 1, 3, "33.0%" },  { 3, 3, "100.0%" }, { 2, 3, "66.0%" },  { 0, 3, "" },
                  { 5, 3, "100.0%" }, { 1, 0, "" },       { 1, 1000, "0.0%" } };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkPage::ZformatReplyShare(c.count, c.sent), c.text) << c.count << " of " << c.sent;
}

TEST(ZDeviceSetupNetworkScreen, aModelWithoutDefinitionShowsOnlyTheNetworkSectionWithChangeDisabled)
{
    NetworkPageDevices network { juce::String() };
    ASSERT_TRUE(network.start());
    NetworkPage page;
    attachNetworkPage(page, network.tolven());
    EXPECT_TRUE(page.ZisSectionShown(NetworkPage::networkSection));
    EXPECT_FALSE(page.ZisSectionShown(NetworkPage::timeSection));
    EXPECT_FALSE(page.ZisSectionShown(NetworkPage::testSection));
    EXPECT_EQ(page.getHeight(), 200);
    EXPECT_FALSE(page.ZgetChangeNetworkButton().isEnabled());
    EXPECT_EQ(page.ZgetChangeNetworkButton().getTooltip(), ZgetStatusText(177));
    for (auto* button : { &page.ZgetTCPTestButton(), &page.ZgetUDPTestButton(), &page.ZgetStatisticButton(),
                          &page.ZgetChangeTimeButton() })
        EXPECT_EQ(button->getParentComponent(), nullptr);
}

TEST(ZDeviceSetupNetworkScreen, theDeviceTimeZoneSelectsTheFirstRowWithItsTextOrTheCustomEntry)
{
    NetworkPageDevices network;
    ASSERT_TRUE(network.start());
    NetworkPage page;
    attachNetworkPage(page, network.tolven());
    auto& device = *network.tolven();
    const struct
    {
        const char* text;
        int row;
        bool daylightSaving;
        const char* custom;
    } cases[] = {
        { "CET-01:00:00CEST-02:00:00", 36, true, "CET-01:00:00CEST-02:00:00" },
        { "PST+08:00:00PDT+07:00:00", 5, true, "PST+08:00:00PDT+07:00:00" },
        { "CST+06:00:00", 10, false, "CST+06:00:00" },
        { "FJT-12:00:00FJST-13:00:00", 95, false, "FJT-12:00:00FJST-13:00:00" }, // flag "custom"
        { "", 0, false, "" },
        { "cst+06:00:00", 0, false, "" }, // the match is case-sensitive
        { "UTC+01:00", 0, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // From a row with daylight saving, so the custom entry must clear it.
        reportTimeZone(device, "AKST+09:00:00AKDT+08:00:00");
        ASSERT_TRUE(page.ZgetDaylightSavingBox().getToggleState());
        reportTimeZone(device, c.text);
        EXPECT_EQ(page.ZgetTimeZoneChoice().getSelectedId(), c.row + 1);
        EXPECT_EQ(page.ZgetTimeZoneIndex(), c.row);
        EXPECT_EQ(page.ZgetDaylightSavingBox().getToggleState(), c.daylightSaving);
        EXPECT_FALSE(page.ZgetDaylightSavingBox().isEnabled());
        EXPECT_EQ(page.ZgetCustomTimeZoneField().getText(), c.custom);
        EXPECT_EQ(page.ZgetPendingTimeZoneText(), c.custom);
    }
    EXPECT_EQ(page.ZgetTimeZoneChoice().getNumItems(), ZNUM_TIME_ZONES);
    EXPECT_EQ(page.ZgetTimeZoneChoice().getItemText(0), "Custom TimeZone");
    EXPECT_EQ(page.ZgetTimeZoneChoice().getItemId(99), 100);

    // In an edit the custom field is editable on the custom row only; choosing it keeps the text
    // and clears daylight saving.
    page.ZgetChangeTimeButton().triggerClick();
    ZpumpMessages(20);
    ASSERT_TRUE(page.ZisTimeEditing());
    page.ZgetTimeZoneChoice().setSelectedId(37, juce::sendNotificationSync);
    EXPECT_TRUE(page.ZgetDaylightSavingBox().getToggleState());
    EXPECT_FALSE(page.ZgetCustomTimeZoneField().isEnabled());
    EXPECT_EQ(page.ZgetCustomTimeZoneField().getText(), "CET-01:00:00CEST-02:00:00");
    page.ZgetTimeZoneChoice().setSelectedId(1, juce::sendNotificationSync);
    EXPECT_FALSE(page.ZgetDaylightSavingBox().getToggleState());
    EXPECT_TRUE(page.ZgetCustomTimeZoneField().isEnabled());
    EXPECT_EQ(page.ZgetCustomTimeZoneField().getText(), "CET-01:00:00CEST-02:00:00");
    EXPECT_EQ(page.ZgetPendingTimeZoneText(), "CET-01:00:00CEST-02:00:00");
    // The device's changes leave an edited section alone.
    reportTimeZone(device, "CST+06:00:00");
    EXPECT_EQ(page.ZgetTimeZoneChoice().getSelectedId(), 1);
}

TEST(ZDeviceSetupNetworkScreen, aTolvenDeviceTakesItsNameServerInTheAddressRecordAndItsTimeWithoutIt)
{
    if (! networkPageWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    NetworkPageDevices network;
    ASSERT_TRUE(network.start());
    ShownNetworkPage shown(network.tolven());
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;

    clickUntil(window, page.ZgetChangeNetworkButton(), [&] { return page.ZisNetworkEditing(); });
    ASSERT_TRUE(page.ZisNetworkEditing());
    EXPECT_TRUE(page.ZgetIPField().isEnabled());
    EXPECT_EQ(page.ZgetChangeNetworkButton().getParentComponent(), nullptr);
    EXPECT_FALSE(page.ZgetStatisticButton().isEnabled()) << "no test while an edit is open";
    page.ZgetIPField().setText("10.77.0.20");
    page.ZgetGatewayField().setText("10.77.0.1");
    page.ZgetNetworkDNSField().setText("200.100.50.25");
    {
        const auto before = alerts.shown.size();
        clickUntil(window, page.ZgetNetworkApplyButton(), [&] { return alerts.shown.size() > before; });
    }
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 54 }));
    EXPECT_FALSE(page.ZisNetworkEditing());
    EXPECT_TRUE(page.ZgetStatisticButton().isEnabled());
    const auto record = network.net.tolvenSim.waitForLine("NETCONFIG 0 ");
    EXPECT_EQ(record,
              R"(NETCONFIG 0 {"length": 17, "ip": "10.77.0.20", "gateway": "10.77.0.1", )"
              R"("mask": "255.255.255.0", "dhcp": 0, "dns": "200.100.50.25"})");

    // With DHCP on the address fields lock, and what they show goes out with the flag set.
    alerts.shown.clear();
    clickUntil(window, page.ZgetChangeNetworkButton(), [&] { return page.ZisNetworkEditing(); });
    clickUntil(window, page.ZgetDHCPBox(), [&] { return page.ZgetDHCPBox().getToggleState(); });
    EXPECT_FALSE(page.ZgetIPField().isEnabled());
    {
        const auto before = alerts.shown.size();
        clickUntil(window, page.ZgetNetworkApplyButton(), [&] { return alerts.shown.size() > before; });
    }
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 54 }));
    EXPECT_FALSE(network.net.tolvenSim.waitForLine("NETCONFIG 0 ", 10000, 1).empty());
    const auto lines = network.net.tolvenSim.linesStartingWith("NETCONFIG 0 ");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("dhcp": 1)"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(R"("ip": "10.77.0.20")"), std::string::npos) << lines[1];

    // The time Apply sends NTP and the zone only; the name server went with the address record.
    alerts.shown.clear();
    clickUntil(window, page.ZgetChangeTimeButton(), [&] { return page.ZisTimeEditing(); });
    EXPECT_TRUE(page.ZgetTimeZoneChoice().isEnabled());
    page.ZgetTimeZoneChoice().setSelectedId(37, juce::sendNotificationSync);
    clickUntil(window, page.ZgetTimeApplyButton(), [&] { return ! page.ZisTimeEditing(); });
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 486 }));
    ASSERT_TRUE(network.waitForTolvenRequests("SetStr", "/Sys/TimeZone"));
    EXPECT_EQ(network.tolvenRequests("SetStr").back(), R"([["/Sys/TimeZone", "CET-01:00:00CEST-02:00:00"]])");
    EXPECT_EQ(network.tolvenRequestCount("SetStr", "/Sys/DNSIp") + network.tolvenRequestCount("Set", "/Sys/DNSIp"), 0);
}

TEST(ZDeviceSetupNetworkScreen, aQuarvineDeviceGetsItsNameServerAsOneNumberBeforeItsTimeZone)
{
    if (! networkPageWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    NetworkPageDevices network(networkPageFlags, networkPageFlags);
    ASSERT_TRUE(network.start());
    ShownNetworkPage shown(network.quarvine());
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;

    clickUntil(window, page.ZgetChangeTimeButton(), [&] { return page.ZisTimeEditing(); });
    page.ZgetTimeDNSField().setText("200.100.50.25");
    clickUntil(window, page.ZgetNTPBox(), [&] { return page.ZgetNTPBox().getToggleState(); });
    page.ZgetTimeZoneChoice().setSelectedId(6, juce::sendNotificationSync);
    clickUntil(window, page.ZgetTimeApplyButton(), [&] { return ! page.ZisTimeEditing(); });
    EXPECT_FALSE(page.ZisTimeEditing());
    // The time zone goes once the device has the name server; then the user hears of it.
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return network.quarvineGot("timezone").size() == 1; }, 10000));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }, 5000));
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 486 }));
    EXPECT_EQ(network.quarvineSettingsOrder(), (std::vector<std::string> { "dns", "timezone" }));
    EXPECT_EQ(network.quarvineGot("dns").front(), R"({"dns": "200.100.50.25", "body_bytes": 4})");
    EXPECT_NE(network.quarvineGot("timezone").front().find(R"("ntp": 1, "zone": "PST+08:00:00PDT+07:00:00")"),
              std::string::npos)
        << network.quarvineGot("timezone").front();

    // The address record of a Quarvine device carries the name server too, after its groups.
    alerts.shown.clear();
    clickUntil(window, page.ZgetChangeNetworkButton(), [&] { return page.ZisNetworkEditing(); });
    page.ZgetIPField().setText("10.77.0.30");
    {
        const auto before = alerts.shown.size();
        clickUntil(window, page.ZgetNetworkApplyButton(), [&] { return alerts.shown.size() > before; });
    }
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 54 }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return network.quarvineGot("dns").size() == 2; }, 10000));
    ASSERT_EQ(network.quarvineGot("network").size(), 1u);
    EXPECT_NE(network.quarvineGot("network").front().find(R"(["10.77.0.30", )"), std::string::npos)
        << network.quarvineGot("network").front();
    EXPECT_EQ(network.quarvineGot("dns").back(), R"({"dns": "200.100.50.25", "body_bytes": 4})");
    ZWindowTest::Window::writeSnapshot(page, "device-setup-network-page-quarvine");
}

TEST(ZDeviceSetupNetworkScreen, refusedAddressesWarnAndSendNothing)
{
    if (! networkPageWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    NetworkPageDevices network;
    ASSERT_TRUE(network.start());
    ShownNetworkPage shown(network.tolven());
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;
    clickUntil(window, page.ZgetChangeNetworkButton(), [&] { return page.ZisNetworkEditing(); });

    const struct
    {
        const char* name;
        juce::TextEditor* field;
        const char* typed;
        int message;
        bool staysOpen;
        const char* shownAfter;
    } cases[] = {
        { "malformed", &page.ZgetMaskField(), "255.255.256.0", 53, false, "255.255.255.0" },
        { "any address", &page.ZgetGatewayField(), "0.0.0.0", 351, true, "0.0.0.0" },
        { "another segment", &page.ZgetGatewayField(), "10.78.0.1", 352, true, "10.78.0.1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        if (! page.ZisNetworkEditing())
            clickUntil(window, page.ZgetChangeNetworkButton(), [&] { return page.ZisNetworkEditing(); });
        ASSERT_TRUE(page.ZisNetworkEditing());
        ASSERT_TRUE(page.ZgetNetworkApplyButton().isShowing());
        c.field->setText(c.typed);
        {
            const auto before = alerts.shown.size();
            clickUntil(window, page.ZgetNetworkApplyButton(), [&] { return alerts.shown.size() > before; });
        }
        EXPECT_EQ(shownTexts(alerts), messageTexts({ c.message }));
        EXPECT_EQ(page.ZisNetworkEditing(), c.staysOpen);
        EXPECT_EQ(c.field->getText(), c.shownAfter);
        EXPECT_EQ(page.ZgetChangeNetworkButton().getParentComponent() == &page, ! c.staysOpen);
    }
    // Cancel puts the device's values back.
    clickUntil(window, page.ZgetNetworkCancelButton(), [&] { return ! page.ZisNetworkEditing(); });
    EXPECT_EQ(page.ZgetGatewayField().getText(), "10.77.0.254");
    ZpumpMessages(300);
    EXPECT_TRUE(network.net.tolvenSim.linesStartingWith("NETCONFIG 0 ").empty());
}

TEST(ZDeviceSetupNetworkScreen, theClockIsPolledOnlyOnATolvenDSPDeviceAndTurnsRedBeyondThirtySeconds)
{
    const struct
    {
        int offsetSeconds;
        bool red;
    } cases[] = { { 10, false }, { 45, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offsetSeconds);
        NetworkPage::ZsetClockPollInterval(100);
        NetworkPageDevices network(networkPageFlags, networkPageFlags);
        ASSERT_TRUE(network.start());
        const auto clock =
            ZformatClockText(juce::Time::getCurrentTime() + juce::RelativeTime::seconds(c.offsetSeconds));
        ASSERT_TRUE(network.tolvenSet(R"({"cmd": "set", "values": {"/Sys/Clock": ")" + clock.toStdString() + "\"}}"));
        NetworkPage page;
        const int before = network.tolvenRequestCount("GetStr", "/Sys/Clock");
        attachNetworkPage(page, network.tolven());
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return network.tolvenRequestCount("GetStr", "/Sys/Clock") >= before + 3; },
                                       10000));
        ASSERT_TRUE(ZpumpMessagesUntil(
            [&]
            {
                bool red = false;
                return page.ZgetClockText(red).startsWith(clock);
            },
            5000));
        bool red = false;
        EXPECT_EQ(page.ZgetClockText(red), c.red ? clock + " (" + ZgetStatusText(31) + ")" : clock);
        EXPECT_EQ(red, c.red);

        // Another device is not asked, though the page's timer runs on.
        const auto quarvineClockReads = [&]
        { return network.net.quarvineSim.linesStartingWith("FRAME 0 0046").size(); };
        page.ZsetDevice(network.quarvine());
        ZpumpMessages(100);
        const int tolvenReads = network.tolvenRequestCount("GetStr", "/Sys/Clock");
        const auto quarvineReads = quarvineClockReads();
        ZpumpMessages(400);
        EXPECT_EQ(quarvineClockReads(), quarvineReads);
        EXPECT_EQ(network.tolvenRequestCount("GetStr", "/Sys/Clock"), tolvenReads);
        page.ZdetachDevice();
        NetworkPage::ZsetClockPollInterval(0);
    }
}

TEST(ZDeviceSetupNetworkScreen, oneInterfaceStartsTheStatisticAtOnceAndTheChartDrawsTheCounters)
{
    if (! networkPageWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    // The device leaves the page's tests unanswered, so only the counters the test sets count.
    NetworkPageDevices network(networkPageFlags, {}, { R"({"cmd": "set", "udp_delays": [null, null, null, null]})" });
    ASSERT_TRUE(network.start());
    ShownNetworkPage shown(network.tolven());
    auto& window = shown.window;
    auto& page = shown.page;
    auto& proxy = quarvineProxyOf(*network.tolven());

    clickUntil(window, page.ZgetStatisticButton(), [&] { return page.ZisStatisticRunning(); });
    EXPECT_TRUE(page.ZisStatisticRunning());
    EXPECT_EQ(page.ZgetStatisticButton().getButtonText(), ZgetUIText(771) + ZgetUIText(772));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return proxy.ZisUDPStatisticRunning(); }, 5000));
    EXPECT_FALSE(network.net.tolvenSim.waitForLine("UDPALL 10.77.0.1 Run").empty());

    const int top = page.ZgetSectionTop(NetworkPage::testSection);
    const int column = page.ZgetChartColumnWidth();
    const auto barPoint = [&](int i, int height)
    { return juce::Point<int>(196 + i * column + column / 2, top + 209 - height / 2); };
    const auto white = juce::Colours::white;

    proxy.ZresetUDPStatistics();
    page.repaint();
    auto picture = window.snapshot();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, barPoint(0, 2).x, top + 205, white)) << "nothing sent: no bar";

    // Three sent, one reply within 1 ms and one within 2000 ms: a third of the scale each.
    for (int i = 0; i < 3; ++i)
        proxy.ZcountUDPMessage(false);
    proxy.ZcountResponseTime(1);
    proxy.ZcountResponseTime(1500);
    page.repaint();
    picture = window.snapshot();
    const int height = 1 * 98 / 3;
    EXPECT_TRUE(
        ZGUITest::pixelIsColour(picture, barPoint(0, height).x, barPoint(0, height).y, juce::Colour(0xffadd8e6)));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, barPoint(11, height).x, barPoint(11, height).y, juce::Colours::red));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, barPoint(0, height).x, top + 209 - height - 22, white))
        << "the bar ends at its height";
    for (int i : { 1, 5, 9, 10, 12 })
        EXPECT_TRUE(ZGUITest::pixelIsColour(picture, barPoint(i, 2).x, top + 205, white)) << "column " << i;
    ZWindowTest::Window::writeSnapshot(page, "device-setup-network-page-statistic");

    clickUntil(window, page.ZgetStatisticButton(), [&] { return ! page.ZisStatisticRunning(); });
    EXPECT_FALSE(page.ZisStatisticRunning());
    EXPECT_EQ(page.ZgetStatisticButton().getButtonText(), ZgetUIText(770) + ZgetUIText(772));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! proxy.ZisUDPStatisticRunning(); }, 5000));

    // Leaving the device stops a statistic that runs.
    clickUntil(window, page.ZgetStatisticButton(), [&] { return page.ZisStatisticRunning(); });
    ASSERT_TRUE(page.ZisStatisticRunning());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return proxy.ZisUDPStatisticRunning(); }, 5000));
    page.ZdetachDevice();
    EXPECT_FALSE(page.ZisStatisticRunning());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! proxy.ZisUDPStatisticRunning(); }, 5000));
}

TEST(ZDeviceSetupNetworkScreen, theTestButtonsRunTheDeviceTestsAndTheLinesShowTheirStates)
{
    if (! networkPageWindowsAvailable())
        GTEST_SKIP() << ZWindowTest::windowUnavailableReason();
    NetworkPageDevices network;
    ASSERT_TRUE(network.start());
    ShownNetworkPage shown(network.tolven());
    auto& window = shown.window;
    auto& page = shown.page;
    auto& proxy = quarvineProxyOf(*network.tolven());
    EXPECT_EQ(page.ZgetTestStateLine(false), ZgetMessageText(56));
    EXPECT_EQ(page.ZgetTestStateLine(true), ZgetMessageText(56));

    window.click(page.ZgetTCPTestButton());
    ASSERT_TRUE(network.waitForTolvenRequests("Run", "/Int/TcpTest"));
    ASSERT_TRUE(
        ZpumpMessagesUntil([&] { return proxy.ZgetTCPTestState() == ZQuarvineDeviceProxy::testPassed; }, 10000));
    EXPECT_EQ(page.ZgetTestStateLine(false), ZgetMessageText(57));

    window.click(page.ZgetUDPTestButton());
    ASSERT_TRUE(
        ZpumpMessagesUntil([&] { return proxy.ZgetUDPTestState() == ZQuarvineDeviceProxy::testPassed; }, 10000));
    EXPECT_EQ(page.ZgetTestStateLine(true), ZgetMessageText(57));
    const struct
    {
        int state, message;
    } states[] = { { ZQuarvineDeviceProxy::testRunning, 60 }, { ZQuarvineDeviceProxy::testFailed, 58 } };
    for (const auto& s : states)
    {
        proxy.ZsetTCPTestState(s.state);
        EXPECT_EQ(page.ZgetTestStateLine(false), ZgetMessageText(s.message));
    }

    // An edit holds the tests back; closing either edit gives them back.
    clickUntil(window, page.ZgetChangeNetworkButton(), [&] { return page.ZisNetworkEditing(); });
    clickUntil(window, page.ZgetChangeTimeButton(), [&] { return page.ZisTimeEditing(); });
    EXPECT_FALSE(page.ZgetTCPTestButton().isEnabled());
    clickUntil(window, page.ZgetTimeCancelButton(), [&] { return ! page.ZisTimeEditing(); });
    EXPECT_TRUE(page.ZisNetworkEditing());
    EXPECT_TRUE(page.ZgetTCPTestButton().isEnabled());
    ZWindowTest::Window::writeSnapshot(page, "device-setup-network-page-editing");

    // Without a device's proxy the lines say that no test is available.
    page.ZdetachDevice();
    EXPECT_EQ(page.ZgetTestStateLine(false), ZgetMessageText(59));
    EXPECT_EQ(page.ZgetTestStateLine(true), ZgetMessageText(59));
}

//==============================================================================
/** The tests that type into the address fields or answer the interface choice in its own window:
    they need the keyboard focus and the pointer of a display of their own. */
class ZDeviceSetupNetworkScreenFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
    }
};

TEST_F(ZDeviceSetupNetworkScreenFocusTest, returnInAnAddressFieldTakesATypedAddressAndRefusesAMalformedOne)
{
    NetworkPageDevices network;
    ASSERT_TRUE(network.start());
    ShownNetworkPage shown(network.tolven());
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;
    const auto typeInto = [&](juce::TextEditor& field, const juce::String& text)
    {
        ASSERT_TRUE(ZWindowTest::Window::focus(field));
        field.selectAll();
        window.typeText(text);
        window.pressKey(juce::KeyPress::returnKey);
    };

    clickUntil(window, page.ZgetChangeNetworkButton(), [&] { return page.ZisNetworkEditing(); });
    typeInto(page.ZgetMaskField(), "255.255.0.0");
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(page.ZgetMaskField().getText(), "255.255.0.0");
    typeInto(page.ZgetIPField(), "10.77.0.300");
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 53 }));
    EXPECT_EQ(page.ZgetIPField().getText(), "10.77.0.2") << "the device's address comes back";
    typeInto(page.ZgetNetworkDNSField(), "10.77.0.");
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 53, 53 }));
    EXPECT_EQ(page.ZgetNetworkDNSField().getText(), "10.77.0.53");
    EXPECT_TRUE(page.ZisNetworkEditing());

    alerts.shown.clear();
    {
        const auto before = alerts.shown.size();
        clickUntil(window, page.ZgetNetworkApplyButton(), [&] { return alerts.shown.size() > before; });
    }
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 54 }));
    EXPECT_EQ(network.net.tolvenSim.waitForLine("NETCONFIG 0 "),
              R"(NETCONFIG 0 {"length": 17, "ip": "10.77.0.2", "gateway": "10.77.0.254", )"
              R"("mask": "255.255.0.0", "dhcp": 0, "dns": "10.77.0.53"})");
}

TEST_F(ZDeviceSetupNetworkScreenFocusTest, severalInterfacesAreOfferedInTheChoiceDialogWhoseResultStartsTheStatistic)
{
    if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    NetworkPageDevices network(networkPageFlags, {}, { R"({"cmd": "set", "udp_delays": [null, null, null, null]})" });
    ASSERT_TRUE(network.start());
    // The first address is no interface of the namespace: only the second one reaches the device.
    ZSystemSettings::Zget().ZsetNetworkInterfaceAddresses({ "127.0.0.1", ZNetworkTest::programAddress });
    auto shown = std::make_unique<ShownNetworkPage>(network.tolven());
    auto& window = shown->window;
    auto* page = &shown->page;
    auto& alerts = network.alerts;
    auto* dialog = ZNetworkInterfaceSelectionDialog::ZgetInstance();
    ASSERT_NE(dialog, nullptr);
    // The window closed and the dialog gone when the test ends, also one that stopped half-way.
    struct DeletedAtEnd
    {
        ~DeletedAtEnd() { ZNetworkInterfaceSelectionDialog::ZdeleteInstance(); }
    } deletedAtEnd;
    const auto startText = ZgetUIText(770) + ZgetUIText(772);
    const auto openChoice = [&]
    {
        clickUntil(window, page->ZgetStatisticButton(), [&] { return page->ZisInterfaceChoicePending(); });
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
        EXPECT_TRUE(page->ZisInterfaceChoicePending());
        EXPECT_TRUE(ZisModalDialogResultListenerRegistered(page));
        EXPECT_EQ(dialog->ZgetSelectedId(), 1) << "the first address is chosen";
        EXPECT_EQ(page->ZgetStatisticButton().getButtonText(), startText);
        EXPECT_FALSE(page->ZisStatisticRunning());
    };

    openChoice();
    EXPECT_EQ(ZNetworkInterfaceSelectionDialog::ZgetScreen()->ZgetPromptLabel().getText(), ZgetMessageText(366));
    // A result for another requester's dialog leaves the page waiting.
    ZbroadcastModalDialogResult(2, 1);
    EXPECT_TRUE(page->ZisInterfaceChoicePending());
    EXPECT_FALSE(page->ZisStatisticRunning());
    ZNetworkInterfaceSelectionDialog::ZgetScreen()->ZgetChoiceList().setSelectedId(2, juce::sendNotificationSync);
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [&] { return dialog->ZgetDialogWindow() == nullptr; }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page->ZisStatisticRunning(); }, 5000));
    EXPECT_EQ(page->ZgetStatisticButton().getButtonText(), ZgetUIText(771) + ZgetUIText(772));
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(page));
    EXPECT_FALSE(network.net.tolvenSim.waitForLine("UDPALL 10.77.0.1 Run").empty());
    clickUntil(window, page->ZgetStatisticButton(), [&] { return ! page->ZisStatisticRunning(); });
    EXPECT_FALSE(page->ZisStatisticRunning());

    // Closed without a choice: the user hears that none was chosen, and nothing starts.
    alerts.ZqueueAnswer(1);
    openChoice();
    ASSERT_TRUE(ZGUITest::focusWindowOf(*dialog));
    ASSERT_TRUE(ZGUITest::sendCloseRequest(*dialog));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [&] { return dialog->ZgetDialogWindow() == nullptr; }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! page->ZisInterfaceChoicePending(); }, 5000));
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 365 }));
    EXPECT_FALSE(page->ZisStatisticRunning());

    // A page that leaves its device, and then goes, while the choice is open hears nothing of it.
    openChoice();
    page->ZdetachDevice();
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(page));
    shown.reset();
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [&] { return dialog->ZgetDialogWindow() == nullptr; }));
    ZpumpMessages(200);
    EXPECT_EQ(shownTexts(alerts), messageTexts({ 365 }));
}
