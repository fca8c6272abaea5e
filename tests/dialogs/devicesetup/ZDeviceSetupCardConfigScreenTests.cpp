#include "dialogs/devicesetup/ZDeviceSetupCardConfigScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "dialogs/devicesetup/ZOptionCardTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZWindowTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZDeviceSetupTest;
using namespace ZOptionCardTest;

namespace
{
namespace Colours = ZGUIColours::DeviceSetup;
using CardPage = ZDeviceSetupCardConfigScreen;

constexpr int cardPageWidth = 900;

/** The page attached to the Tolven device, in a window. */
struct ShownCardPage
{
    explicit ShownCardPage(DeviceNetwork& network, int height = 820) : window({ 10, 10, cardPageWidth + 20, height })
    {
        page.setSize(cardPageWidth, 10);
        window.place(page);
        page.ZsetDevice(network.tolven());
    }

    ZWindowTest::Window window;
    CardPage page;
};

/** The enabled items of the rate choice, by id. */
std::vector<int> enabledRates(juce::ComboBox& choice)
{
    std::vector<int> ids;
    for (int id = 1; id <= 3; ++id)
        if (choice.isItemEnabled(id))
            ids.push_back(id);
    return ids;
}
} // namespace

TEST(ZDeviceSetupCardConfigScreen, showsTheSectionsTheModelAndTheIdentityCallFor)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const SeedLibraries libraries;
    const struct Case
    {
        const char* name;
        juce::String model;
        bool dsp;
        std::vector<std::string> identity;
        int height;
        CardPage::Section options, cards, dante;
        int slots;
        std::vector<std::string> boxTexts; // the shown slot boxes, in order
        std::string danteText;
        int selectedRate;
        std::vector<int> enabled;
    } cases[] = {
        { "a Tolven DSP model without slots or Dante option",
          seedModelAttributes("TD-0808"),
          true,
          { identityOf({}, 0, "1") },
          75,
          { true, 10, 55 },
          {},
          {},
          0,
          {},
          "",
          2,
          { 1, 2 } },
        { "four slots and the Dante option at 96 kHz",
          seedModelAttributes("TD-1616"),
          true,
          { identityOf(fourSlotCards, dante32, "1") },
          300,
          { true, 10, 55 },
          { true, 75, 150 },
          { true, 235, 55 },
          4,
          { "CARD_8MIC_IN ( Version: 2.4)", "CARD_8LINE_OUT", "Empty Slot", "Empty Slot" },
          "CARD_DANTE_32_48K",
          2,
          { 1, 2, 3 } },
        { "more slots than the identity holds",
          R"(IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="26" PROCESSOR="TOLVEN_DSP_2C")",
          true,
          { identityOf({}, 0, "3") },
          785,
          { true, 10, 55 },
          { true, 75, 700 },
          {},
          26,
          std::vector<std::string>(24, "Empty Slot"),
          "",
          0,
          { 1, 2, 3 } },
        { "configurable without slots on a device without rate",
          R"(IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="0")",
          false,
          { identityOf({}, 0, "1") },
          45,
          {},
          {},
          {},
          0,
          {},
          "",
          0,
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceNetwork network({}, c.identity);
        setModel(network, c.model, c.dsp);
        ASSERT_TRUE(network.start());
        ShownCardPage shown(network);
        auto& page = shown.page;

        EXPECT_EQ(page.getHeight(), c.height);
        EXPECT_EQ(page.getWidth(), cardPageWidth);
        for (const auto& [got, want] :
             { std::pair { page.ZgetOptionsSection(), c.options }, std::pair { page.ZgetCardSection(), c.cards },
               std::pair { page.ZgetDanteSection(), c.dante } })
        {
            EXPECT_EQ(got.shown, want.shown);
            if (want.shown)
            {
                EXPECT_EQ(got.top, want.top);
                EXPECT_EQ(got.height, want.height);
            }
        }
        EXPECT_EQ(page.ZgetSlotCount(), c.slots);
        for (int slot = 0; slot < CardPage::numSlotBoxes; ++slot)
        {
            auto& box = page.ZgetSlotBox(slot);
            const bool shownBox = slot < (int) c.boxTexts.size();
            EXPECT_EQ(box.getParentComponent() == &page, shownBox) << "slot " << slot;
            EXPECT_FALSE(box.isEnabled());
            if (! shownBox)
                continue;
            EXPECT_EQ(box.getText().toStdString(), c.boxTexts[(size_t) slot]) << "slot " << slot;
            EXPECT_EQ(box.getBounds(),
                      juce::Rectangle<int>(195, c.cards.top + 45 + 25 * slot, cardPageWidth - 265, 20));
            const bool empty = c.boxTexts[(size_t) slot] == "Empty Slot";
            EXPECT_EQ(box.findColour(juce::TextEditor::backgroundColourId).getARGB(),
                      empty ? Colours::editedFieldBackground : Colours::readOnlyFieldBackground);
        }
        EXPECT_EQ(page.ZgetDanteBox().getParentComponent() == &page, c.dante.shown);
        if (c.dante.shown)
        {
            EXPECT_EQ(page.ZgetDanteBox().getText().toStdString(), c.danteText);
        }

        auto& choice = page.ZgetSamplingRateChoice();
        EXPECT_EQ(choice.getParentComponent() == &page, c.options.shown);
        if (c.options.shown)
        {
            EXPECT_EQ(choice.getSelectedId(), c.selectedRate);
            EXPECT_EQ(enabledRates(choice), c.enabled);
            EXPECT_TRUE(choice.isEnabled()) << "on line";
            EXPECT_EQ(choice.getText(), c.selectedRate > 0 ? choice.getItemText(c.selectedRate - 1) : juce::String());
        }

        // The red line only without any section to show, and never on a configurable model.
        const auto picture = shown.window.snapshot();
        if (c.slots == 4)
            ZWindowTest::Window::writeSnapshot(page, "device-setup-card-config-page");
        EXPECT_FALSE(hasInk(picture, { 55, 22, 400, 15 }, juce::Colours::red));
        if (c.slots > 24)
        {
            // The label of the last slot, below every box.
            EXPECT_TRUE(hasInk(picture, { 75, c.cards.top + 45 + 25 * (c.slots - 1), 120, 20 },
                               juce::Colour(Colours::labelText)));
        }
    }
}

TEST(ZDeviceSetupCardConfigScreen, anotherFamilyGetsTheRedLineAndAnOffLineDeviceNoRateChoice)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const SeedLibraries libraries;
    DeviceNetwork network({}, { identityOf(fourSlotCards, 0, "0") });
    setModel(network, seedModelAttributes("TD-1616"), true);
    ASSERT_TRUE(network.start());
    ShownCardPage shown(network);
    auto& page = shown.page;

    page.ZsetDevice(network.quarvine());
    EXPECT_EQ(page.getHeight(), CardPage::emptyPageHeight);
    EXPECT_FALSE(page.ZgetOptionsSection().shown || page.ZgetCardSection().shown || page.ZgetDanteSection().shown);
    EXPECT_EQ(page.getNumChildComponents(), 0);
    EXPECT_TRUE(hasInk(shown.window.snapshot(), { 55, 22, 400, 15 }, juce::Colours::red));

    page.ZsetDevice(network.tolven());
    EXPECT_EQ(page.ZgetDanteBox().getText(), ZgetUIText(676)) << "no Dante card in the identity";
    EXPECT_TRUE(page.ZgetSamplingRateChoice().isEnabled());
    ASSERT_TRUE(DeviceNetwork::takeOffLine(*network.tolven()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! page.ZgetSamplingRateChoice().isEnabled(); }, 5000))
        << "the device's change broadcast updates the page";
    EXPECT_EQ(page.ZgetSamplingRateChoice().getSelectedId(), 1);
}

//==============================================================================
/** The rate is chosen in the choice's menu with the display's pointer: the menu needs the focus and
    the pointer of a display of its own. */
class ZDeviceSetupCardConfigScreenRealInputTest : public ::testing::Test
{
};

TEST_F(ZDeviceSetupCardConfigScreenRealInputTest, aRateChangeIsRefusedWithDanteAskedOtherwiseAndSentOnYes)
{
    if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const SeedLibraries libraries;
    DeviceNetwork network({}, { identityOf(fourSlotCards, dante32, "1") });
    setModel(network, seedModelAttributes("TD-1616"), true);
    ASSERT_TRUE(network.start());
    ShownCardPage shown(network);
    auto& page = shown.page;
    auto& choice = page.ZgetSamplingRateChoice();
    auto& alerts = network.alerts;
    const auto sets = [&] { return network.tolvenRequestCount("Set", "/Dev/SamplingRate"); };

    // 192 kHz with a Dante card in the device: the warning, the rate put back, nothing sent.
    ASSERT_TRUE(chooseWithMouse(choice, 3));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }, 5000));
    EXPECT_EQ(shownTexts(alerts), std::vector<std::string> { ZgetMessageText(400).toStdString() });
    EXPECT_EQ(choice.getSelectedId(), 2);

    // The rate the device has: nothing at all.
    alerts.shown.clear();
    ASSERT_TRUE(chooseWithMouse(choice, 2));
    ZpumpMessages(200);
    EXPECT_TRUE(alerts.shown.empty());

    // Cancel to the question: the rate put back.
    ASSERT_TRUE(chooseWithMouse(choice, 1));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }, 5000));
    EXPECT_EQ(shownTexts(alerts), std::vector<std::string> { ZgetMessageText(371).toStdString() });
    EXPECT_EQ(choice.getSelectedId(), 2);
    ZpumpMessages(200);
    EXPECT_EQ(sets(), 0);

    // Yes: the device's data cleared, then after the wait the new rate; the choice waits for the
    // device to report it.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(chooseWithMouse(choice, 1));
    ASSERT_TRUE(network.waitForTolvenRequests("Set", "/Dev/SamplingRate"));
    EXPECT_EQ(shownTexts(alerts), std::vector<std::string> { ZgetMessageText(371).toStdString() });
    EXPECT_EQ(network.tolvenRequests("Run").back(), R"([["/Dev/ClearData", "1"]])");
    EXPECT_EQ(network.tolvenRequests("Set").back(), R"([["/Dev/SamplingRate", "0"]])");
    EXPECT_EQ(sets(), 1);
    // In that order: the data cleared first.
    const auto requests = network.net.tolvenSim.linesStartingWith("SEGMENTS 0 ctrl ");
    const auto at = [&](const std::string& text)
    {
        return std::find_if(requests.begin(), requests.end(),
                            [&](const auto& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_LT(at("/Dev/ClearData"), at("/Dev/SamplingRate"));

    // The device restarts with the new rate and reports it.
    ASSERT_TRUE(DeviceNetwork::takeOffLine(*network.tolven()));
    network.net.heartbeats();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return network.tolven()->ZisOnline() && choice.isEnabled(); }, 20000));
    EXPECT_EQ(choice.getSelectedId(), 1);
}
