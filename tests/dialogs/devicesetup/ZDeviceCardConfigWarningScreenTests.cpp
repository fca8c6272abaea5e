#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/devicesetup/ZDeviceCardConfigWarningDialog.h"
#include "dialogs/devicesetup/ZDeviceCardConfigWarningScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h"
#include "dialogs/devicesetup/ZOptionCardTestSupport.h"
#include "dialogs/devicesetup/detail/ZOptionCardLookup.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZDeviceSetupTest;
using namespace ZOptionCardTest;

namespace
{
namespace Colours = ZGUIColours::DeviceSetup;
using WarningScreen = ZDeviceCardConfigWarningScreen;

constexpr int td1616 = 700700;
constexpr int warningScreenWidth = 1000;
/** A device model of eight option slots and the Dante option. */
constexpr const char* eightSlotModel =
    R"(IOCARD_CONFIGURABLE="TRUE" IOCARD_MAX="8" DANTE_OPTION_AVAILABLE="TRUE" PROCESSOR="TOLVEN_DSP_2C")";
/** What the simulated device reports in its eight slots (slot 9 is beyond them) and as Dante card. */
const std::vector<ReportedCard> eightReportedCards = { { eightMicIn, "" }, { eightMicIn, "" },
                                                       { 0, "" },          { eightLineOut, "" },
                                                       { fourMicIn, "" },  { 0, "" },
                                                       { 0, "" },          { eightLineOut, "" } };

/** A project holding one Tolven DSP device whose option cards are the given board ids. */
struct DesignProject
{
    DesignProject(const std::vector<int>& slotCards, int danteCard)
    {
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        device = project->ZadoptChild(ZModelTest::make<ZTolvenDSPDevice>(td1616, project.get()));
        for (int slot = 0; slot < (int) slotCards.size(); ++slot)
            EXPECT_TRUE(device->ZsetSlotCard(
                slot, slotCards[(size_t) slot] == 0 ? ZTolvenDeviceDefinition::noBoard : slotCards[(size_t) slot]));
        EXPECT_TRUE(device->ZsetDanteOptionCard(danteCard == 0 ? ZTolvenDeviceDefinition::noBoard : danteCard));
    }

    std::unique_ptr<ZProjectContainer> project;
    ZTolvenDSPDevice* device = nullptr;
};

/** The reported cards as the design's board ids. */
std::vector<int> idsOf(const std::vector<ReportedCard>& cards)
{
    std::vector<int> ids;
    for (const auto& card : cards)
        ids.push_back(card.first);
    return ids;
}

juce::Point<int> centreOf(const juce::Component& box)
{
    return box.getBounds().getCentre();
}
} // namespace

TEST(ZDeviceCardConfigWarningScreen, marksTheSlotsAndTheDanteCardWhoseCardsDiffer)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const SeedLibraries libraries;
    DeviceNetwork network({}, { identityOf(eightReportedCards, dante32, "0") });
    setModel(network, eightSlotModel, true);
    ASSERT_TRUE(network.start());
    auto* physical = dynamic_cast<ZTolvenPhysicalDevice*>(network.tolven());
    ASSERT_NE(physical, nullptr);

    auto differing = idsOf(eightReportedCards);
    differing[1] = eightMicIn96k; // the found board stands in for it (AFFELIATES)
    differing[4] = eightLineOut; // a mismatch
    differing.push_back(eightMicIn); // slot 9, beyond the device's eight
    const struct
    {
        const char* name;
        std::vector<int> design;
        int designDante;
        std::vector<int> mismatchedSlots; // from 0
        bool danteMatches;
    } cases[] = {
        { "the same cards everywhere", idsOf(eightReportedCards), dante32, {}, true },
        { "an affiliated card, a different one, a card beyond the slots and another Dante card",
          differing,
          0,
          { 4 },
          false },
    };

    ZWindowTest::Window window({ 10, 10, warningScreenWidth, 430 });
    WarningScreen screen;
    screen.setSize(warningScreenWidth, 10);
    window.place(screen);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignProject design(c.design, c.designDante);
        screen.ZsetDevice(design.device, physical);

        EXPECT_EQ(screen.ZgetSlotCount(), 8);
        EXPECT_TRUE(screen.ZgetCardSection().shown);
        EXPECT_EQ(screen.ZgetCardSection().top, 10);
        EXPECT_EQ(screen.ZgetCardSection().height, 275);
        EXPECT_TRUE(screen.ZgetDanteSection().shown);
        EXPECT_EQ(screen.ZgetDanteSection().top, 295);
        EXPECT_EQ(screen.ZgetDanteSection().height, 100);
        EXPECT_EQ(screen.getHeight(), 405);
        EXPECT_EQ(screen.getWidth(), warningScreenWidth);

        const auto picture = window.snapshot();
        const int column = (warningScreenWidth - 265) / 2;
        for (int slot = 0; slot < WarningScreen::numSlots; ++slot)
        {
            const bool mismatch =
                std::find(c.mismatchedSlots.begin(), c.mismatchedSlots.end(), slot) != c.mismatchedSlots.end();
            EXPECT_EQ(screen.ZisMatch(slot), ! mismatch) << "slot " << slot + 1;
            auto& found = screen.ZgetPhysicalSlotBox(slot);
            auto& designed = screen.ZgetDesignSlotBox(slot);
            const bool shown = slot < 8;
            EXPECT_EQ(found.getParentComponent() == &screen, shown) << "slot " << slot + 1;
            EXPECT_EQ(designed.getParentComponent() == &screen, shown) << "slot " << slot + 1;
            if (! shown)
                continue;
            const int y = 10 + 25 + 25 * (slot + 1);
            EXPECT_EQ(found.getBounds(), juce::Rectangle<int>(195, y, column, 20));
            EXPECT_EQ(designed.getBounds(), juce::Rectangle<int>(column + 205, y, column, 20));
            const auto fill =
                juce::Colour(mismatch ? Colours::mismatchFieldBackground : Colours::readOnlyFieldBackground);
            EXPECT_TRUE(ZGUITest::pixelIsColour(picture, centreOf(found).x, centreOf(found).y, fill)) << slot + 1;
            EXPECT_TRUE(ZGUITest::pixelIsColour(picture, centreOf(designed).x, centreOf(designed).y, fill)) << slot + 1;
            EXPECT_EQ(found.getText(), ZOptionCardLookup::ZcardName(eightReportedCards[(size_t) slot].first));
            EXPECT_EQ(designed.getText(), ZOptionCardLookup::ZcardName(c.design[(size_t) slot]));
            // The slot's label: red on a mismatch only.
            EXPECT_EQ(hasInk(picture, { 75, y, 120, 20 }, juce::Colours::red), mismatch) << "slot " << slot + 1;
        }
        EXPECT_EQ(screen.ZisMatch(WarningScreen::danteMatch), c.danteMatches);
        auto& foundDante = screen.ZgetPhysicalDanteBox();
        auto& designedDante = screen.ZgetDesignDanteBox();
        EXPECT_EQ(foundDante.getText(), "CARD_DANTE_32_48K");
        EXPECT_EQ(designedDante.getText(), c.designDante == 0 ? ZgetUIText(676) : juce::String("CARD_DANTE_32_48K"));
        const auto danteFill =
            juce::Colour(c.danteMatches ? Colours::readOnlyFieldBackground : Colours::mismatchFieldBackground);
        EXPECT_TRUE(ZGUITest::pixelIsColour(picture, centreOf(designedDante).x, centreOf(designedDante).y, danteFill));
        EXPECT_EQ(hasInk(picture, { 75, 295 + 50, 120, 20 }, juce::Colours::red), ! c.danteMatches);
    }
    screen.ZsetDevice(nullptr, nullptr);
}

TEST(ZDeviceCardConfigWarningScreen, aProxyWithoutIdentityOrAMissingDeviceLeavesNothingToCompare)
{
    const SeedLibraries libraries;
    ZScriptedAlerts alerts;
    DesignProject design({ eightMicIn, 0, eightLineOut }, dante32);
    WarningScreen screen;
    screen.setSize(600, 10);

    // A Tolven proxy that has the model but no identity: every card the design has is missing.
    ZTolvenDSPDeviceProxy proxy(nullptr);
    const auto model = ZDefinitionTest::read<ZTolvenDeviceDefinition>(juce::String("<DEFINITION ID=\"701961\" ")
                                                                      + eightSlotModel + "/>");
    proxy.ZsetDeviceDefinitionCache(model.get());
    {
        ZTolvenDSPPhysicalDevice physical(&proxy);
        screen.ZsetDevice(design.device, &physical);
        EXPECT_EQ(screen.getHeight(), 405);
        const bool expected[] = { false, true, false, true, true, true, true, true };
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(screen.ZisMatch(slot), expected[slot]) << "slot " << slot + 1;
        EXPECT_FALSE(screen.ZisMatch(WarningScreen::danteMatch));
        EXPECT_EQ(screen.ZgetPhysicalSlotBox(0).getText(), ZgetUIText(676));

        // Without the design: no section, nothing compared.
        screen.ZsetDevice(nullptr, &physical);
        EXPECT_FALSE(screen.ZgetCardSection().shown || screen.ZgetDanteSection().shown);
        EXPECT_EQ(screen.getHeight(), WarningScreen::emptyScreenHeight);
        EXPECT_EQ(screen.getNumChildComponents(), 0);
        screen.ZsetDevice(design.device, &physical);
    }
    // The device went while shown: the screen forgot it.
    EXPECT_EQ(screen.ZgetPhysicalDevice(), nullptr);
    EXPECT_EQ(screen.ZgetDesignDevice(), design.device);
    EXPECT_EQ(screen.getHeight(), WarningScreen::emptyScreenHeight);
    proxy.ZsetDeviceDefinitionCache(nullptr);
    screen.ZsetDevice(nullptr, nullptr);
}

//==============================================================================
/** The warning as the system view shows it, closed by a user's pointer and keyboard. */
class ZDeviceCardConfigWarningDialogRealInputTest : public ::testing::Test
{
protected:
    void TearDown() override { ZDeviceCardConfigWarningDialog::ZdeleteInstance(); }
};

TEST_F(ZDeviceCardConfigWarningDialogRealInputTest, closesByOkOrEscapeAndOutlivesTheDevicesItShows)
{
    if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    const SeedLibraries libraries;
    DeviceNetwork network({}, { identityOf(eightReportedCards, 0, "0") });
    setModel(network, eightSlotModel, true);
    ASSERT_TRUE(network.start());
    // Two mismatches: slot 1 and the Dante card.
    auto designCards = idsOf(eightReportedCards);
    designCards[0] = eightLineOut;
    auto design = std::make_unique<DesignProject>(designCards, dante32);
    auto* physical = dynamic_cast<ZTolvenPhysicalDevice*>(network.tolven());
    ASSERT_NE(physical, nullptr);

    const auto show = [&]
    {
        auto* dialog = ZDeviceCardConfigWarningDialog::ZgetInstance();
        dialog->ZgetScreen().ZsetDevice(design->device, physical);
        ZshowModalDialog(dialog, ZgetUIText(ZDeviceCardConfigWarningDialog::titleTextId), true, true, 0);
        EXPECT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
        return dialog;
    };
    // The window takes the click or key from the X server, nudged as tests/gui/ZRealInputSupport.h
    // describes; then it goes and the screen forgets the devices on the next message.
    const auto closed = [](ZDeviceCardConfigWarningDialog* dialog)
    {
        return ZGUITest::deliverUntil(
            *dialog,
            [dialog]
            { return dialog->getParentComponent() == nullptr && dialog->ZgetScreen().ZgetPhysicalDevice() == nullptr; },
            10000);
    };

    // Made at its own size; a window without a window manager's frame may grow it a little.
    const auto* made = ZDeviceCardConfigWarningDialog::ZgetInstance();
    EXPECT_EQ(made->getWidth(), ZDeviceCardConfigWarningDialog::dialogWidth);
    EXPECT_EQ(made->getHeight(), ZDeviceCardConfigWarningDialog::dialogHeight);
    auto* dialog = show();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZDeviceCardConfigWarningDialog::ZdeleteInstance));
    EXPECT_EQ(dialog->ZgetWarningLine().getText(), ZgetMessageText(263));
    EXPECT_FALSE(dialog->ZgetScreen().ZisMatch(0));
    EXPECT_FALSE(dialog->ZgetScreen().ZisMatch(ZDeviceCardConfigWarningScreen::danteMatch));
    for (int slot = 1; slot < ZDeviceCardConfigWarningScreen::numSlots; ++slot)
        EXPECT_TRUE(dialog->ZgetScreen().ZisMatch(slot)) << "slot " << slot + 1;
    ZWindowTest::Window::writeSnapshot(*dialog, "device-card-config-warning");
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_TRUE(closed(dialog)) << "Ok";
    EXPECT_EQ(dialog->ZgetScreen().ZgetDesignDevice(), nullptr);

    dialog = show();
    ASSERT_TRUE(ZGUITest::pressKeys(*dialog, { "Escape" }));
    EXPECT_TRUE(closed(dialog)) << "Escape";

    // The found device is removed and the project closed while the warning is up: the screen lets
    // go of both and says there is nothing to show.
    dialog = show();
    ASSERT_TRUE(ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(network.net.tolvenId()));
    EXPECT_EQ(dialog->ZgetScreen().ZgetPhysicalDevice(), nullptr);
    design.reset();
    EXPECT_EQ(dialog->ZgetScreen().ZgetDesignDevice(), nullptr);
    ZpumpMessages(100);
    const auto picture = dialog->ZgetScreen().createComponentSnapshot(dialog->ZgetScreen().getLocalBounds());
    EXPECT_TRUE(hasInk(picture, { 55, 22, 400, 15 }, juce::Colours::red));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_TRUE(closed(dialog)) << "in a window: " << (dialog->getParentComponent() != nullptr)
                                << ", modal: " << (juce::Component::getCurrentlyModalComponent() != nullptr);
}
