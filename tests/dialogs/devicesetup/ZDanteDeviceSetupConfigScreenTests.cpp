#include "dialogs/devicesetup/ZDanteDeviceSetupConfigScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZDanteSetupTest;
using DanteConfigPage = ZDanteDeviceSetupConfigScreen;

namespace
{
constexpr int danteConfigPageWidth = 600;

juce::StringArray danteComboItemTexts(const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add(box.getItemText(i) + "#" + juce::String(box.getItemId(i)));
    return texts;
}

/** Stage-Box once its rates, encodings, clocking and latency are known. */
ZDantePhysicalDevice* settledStageBox(DanteNetwork& network)
{
    auto* box = network.device("Stage-Box");
    if (box == nullptr
        || ! ZpumpMessagesUntil(
            [&]
            {
                return box->ZgetDanteAvailableSamplingRates().size() == 3
                    && box->ZgetDanteAvailableEncodings().size() == 4 && box->ZgetDanteUnicastLatency() == 800
                    && box->ZgetDanteDeviceClockState(1) == 6 && box->ZgetDanteClockState() == 2;
            },
            20000))
        return nullptr;
    return box;
}

int danteSelectedLatency(DanteConfigPage& page)
{
    int selected = -1;
    for (int k = 0; k < DanteConfigPage::numLatencies; ++k)
        if (page.ZgetLatencyToggle(k).getToggleState())
            selected = selected == -1 ? k : -2; // more than one on
    return selected;
}
} // namespace

TEST(ZDanteDeviceSetupConfigScreen, encodingsAndLatenciesReadAsTheDeviceShowsThem)
{
    const struct
    {
        juce::int64 encoding;
        const char* text;
    } encodings[] = { { 4864, "RAW 32" }, { 24, "PCM24" }, { 0, "PCM0" }, { 4865, "PCM4865" } };
    for (const auto& e : encodings)
        EXPECT_EQ(DanteConfigPage::ZencodingText(e.encoding), e.text);

    const struct
    {
        juce::int64 latency;
        int toggle;
    } latencies[] = { { 0, 0 },
                      { 150, 0 },
                      { 151, 1 },
                      { 250, 1 },
                      { 500, 2 },
                      { 800, 3 },
                      { 1000, 3 },
                      { 2000, 4 },
                      { 2001, 5 },
                      { 6000, 5 },
                      { 0x1'0000'0000LL, 5 } };
    for (const auto& l : latencies)
        EXPECT_EQ(DanteConfigPage::ZlatencyIndexFor(l.latency), l.toggle) << l.latency;
}

TEST(ZDanteDeviceSetupConfigScreen, theBoxesOfferWhatTheDeviceOffersAndSendOnlyAChange)
{
    DanteNetwork network;
    auto* box = settledStageBox(network);
    auto* plate = network.device("Wall-Plate");
    ASSERT_TRUE(box != nullptr && plate != nullptr);
    DanteConfigPage page;
    page.setSize(danteConfigPageWidth, 10);
    page.ZsetDanteDevice(network.detail(*box), true);
    EXPECT_EQ(page.getHeight(), 380);
    EXPECT_EQ(page.ZgetSectionTop(DanteConfigPage::clockSection), 100);
    EXPECT_EQ(page.ZgetSectionTop(DanteConfigPage::latencySection), 215);
    auto& rates = page.ZgetSamplingRateBox();
    auto& encodings = page.ZgetEncodingBox();
    EXPECT_EQ(danteComboItemTexts(rates).joinIntoString(","), "44100#1,48000#2,96000#3");
    EXPECT_EQ(rates.getSelectedId(), 2);
    EXPECT_EQ(danteComboItemTexts(encodings).joinIntoString(","), "PCM16#1,PCM24#2,PCM32#3,RAW 32#4");
    EXPECT_EQ(encodings.getSelectedId(), 2);

    // The current rate sends nothing; another one changes the device.
    rates.setSelectedId(1, juce::dontSendNotification);
    rates.setSelectedId(2, juce::sendNotificationSync);
    encodings.setSelectedId(1, juce::dontSendNotification);
    encodings.setSelectedId(2, juce::sendNotificationSync);
    ZpumpMessages(300);
    EXPECT_EQ(network.settingsReceived("Stage-Box", ZDANTE_MSG_SRATE_CONTROL), 0);
    EXPECT_EQ(network.settingsReceived("Stage-Box", ZDANTE_MSG_ENC_CONTROL), 0);
    rates.setSelectedId(3, juce::sendNotificationSync);
    encodings.setSelectedId(4, juce::sendNotificationSync);
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            const auto simulated = network.simulated("Stage-Box");
            return simulated.samplingRates.current == 96000 && simulated.encodings.current == 4864;
        },
        10000));
    // The page shows it once the device reports it.
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return box->ZgetDanteSamplingRate() == 96000; }, 10000));

    // Without lists: one item that cannot be chosen, with the current value.
    page.ZsetDanteDevice(network.detail(*plate), true);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return plate->ZgetDanteSamplingRate() == 48000; }, 10000));
    page.ZsetDanteDevice(network.detail(*plate), true);
    EXPECT_EQ(danteComboItemTexts(rates).joinIntoString(","), "48000#99999");
    EXPECT_EQ(danteComboItemTexts(encodings).joinIntoString(","), "PCM24#99999");
    EXPECT_EQ(rates.getSelectedId(), DanteConfigPage::fixedItemId);

    auto* unmapped = network.container->ZadoptChild(std::make_unique<ZDanteConnectionDetailDevice>(nullptr));
    page.ZsetDanteDevice(unmapped, true);
    EXPECT_EQ(danteComboItemTexts(rates).joinIntoString(","), ZgetMessageText(106) + "#99999");
    EXPECT_EQ(danteComboItemTexts(encodings).joinIntoString(","), ZgetMessageText(107) + "#99999");
    EXPECT_EQ(page.ZgetClockText(), "");
    EXPECT_EQ(page.ZgetPortText(), "");
}

TEST(ZDanteDeviceSetupConfigScreen, latencyTogglesFollowTheDeviceAndAClickSendsTheChosenOne)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* box = settledStageBox(network);
    ASSERT_NE(box, nullptr);
    ShownDantePage<DanteConfigPage> shown(network.detail(*box), danteConfigPageWidth, 380);
    auto& page = shown.page;

    // Latency 800, minimum 250: the 1 msec toggle, and 150 usec cannot be chosen.
    EXPECT_EQ(danteSelectedLatency(page), 3);
    for (int k = 0; k < DanteConfigPage::numLatencies; ++k)
        EXPECT_EQ(page.ZgetLatencyToggle(k).isEnabled(), k > 0) << k;
    for (int k = 0; k < DanteConfigPage::numLatencies; ++k)
        EXPECT_EQ(page.ZgetLatencyToggle(k).getRadioGroupId(), DanteConfigPage::latencyRadioGroup);

    // The device changes: the toggles follow its detail change.
    const struct
    {
        const char* name;
        juce::int64 latency, minimum;
        int selected;
        bool firstEnabled;
    } changes[] = {
        { "5 msec for 6000, a minimum of 0 counts as 200", 6000, 0, 5, false },
        { "150 usec with a minimum of 150", 150, 150, 0, true },
    };
    for (const auto& c : changes)
    {
        SCOPED_TRACE(c.name);
        auto simulated = network.simulated("Stage-Box");
        simulated.latency = { nanoseconds(c.latency), 16, nanoseconds(c.minimum) };
        network.simulation.layer->ZputDevice(simulated);
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return danteSelectedLatency(page) == c.selected; }, 10000));
        EXPECT_EQ(page.ZgetLatencyToggle(0).isEnabled(), c.firstEnabled);
        EXPECT_TRUE(page.ZgetLatencyToggle(1).isEnabled());
    }

    // A click sends the toggle's latency with the frames per packet the device has.
    shown.window.click(page.ZgetLatencyToggle(4));
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            const auto latency = network.simulated("Stage-Box").latency;
            return latency.firstNanoseconds == nanoseconds(2000) && latency.framesPerPacket == 16;
        },
        10000));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return box->ZgetDanteUnicastLatency() == 2000; }, 10000));
    EXPECT_EQ(danteSelectedLatency(page), 4);
}

TEST(ZDanteDeviceSetupConfigScreen, aSecondaryClockLeaderShowsSyncInGreenWhileTheDeviceStillSyncs)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* box = settledStageBox(network);
    ASSERT_NE(box, nullptr);
    ShownDantePage<DanteConfigPage> shown(network.detail(*box), danteConfigPageWidth, 380);
    auto& page = shown.page;
    const auto indicator = page.ZgetIndicatorBounds().getCentre();
    const juce::Colour green(0xFF00FF00), yellow(0xFFFFFF00);

    EXPECT_TRUE(page.ZisClockLeader());
    EXPECT_EQ(page.ZgetClockText(), "SYNC");
    EXPECT_EQ(page.ZgetPortText(),
              "Primary: " + box->ZgetDanteDeviceClockStateName(0)
                  + "    Secondary: " + box->ZgetDanteDeviceClockStateName(1));
    EXPECT_TRUE(ZGUITest::pixelIsColour(shown.window.snapshot(), indicator.x, indicator.y, green));
    EXPECT_TRUE(page.ZgetPreferredMasterToggle().getToggleState());
    ZWindowTest::Window::writeSnapshot(page, "dante-setup-config-page");

    // No leader port: the device's own state, SYNCING in yellow, then SYNC in green.
    auto simulated = network.simulated("Stage-Box");
    simulated.clocking.portStates = { 9, 9 };
    network.simulation.layer->ZputDevice(simulated);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! page.ZisClockLeader(); }, 10000));
    EXPECT_EQ(page.ZgetClockText(), "SYNCING");
    EXPECT_TRUE(ZGUITest::pixelIsColour(shown.window.snapshot(), indicator.x, indicator.y, yellow));
    simulated.clocking.clockState = 3;
    network.simulation.layer->ZputDevice(simulated);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetClockText() == "SYNC"; }, 10000));
    EXPECT_TRUE(ZGUITest::pixelIsColour(shown.window.snapshot(), indicator.x, indicator.y, green));

    // The preferred-leader toggle sends its new state; the device's answer keeps it there.
    shown.window.click(page.ZgetPreferredMasterToggle());
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! network.simulated("Stage-Box").clocking.preferredLeader; }, 10000));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! box->ZgetDantePreferredMaster(); }, 10000));
    EXPECT_FALSE(page.ZgetPreferredMasterToggle().getToggleState());

    // Detached, clicks send nothing.
    page.ZdetachDevice();
    const auto sent = network.settingsReceived("Stage-Box", ZDANTE_MSG_CLOCKING_CONTROL);
    shown.window.click(page.ZgetPreferredMasterToggle());
    shown.window.click(page.ZgetLatencyToggle(5));
    ZpumpMessages(200);
    EXPECT_EQ(network.settingsReceived("Stage-Box", ZDANTE_MSG_CLOCKING_CONTROL), sent);
    EXPECT_EQ(network.simulated("Stage-Box").latency.firstNanoseconds, nanoseconds(800));
}
