#include "dialogs/devicesetup/ZDanteDeviceSetupGeneralScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZWidgetTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZDanteSetupTest;
using DanteGeneralPage = ZDanteDeviceSetupGeneralScreen;

namespace
{
constexpr int danteGeneralPageWidth = 600;

bool identityKnown(ZPhysicalDevice& device)
{
    return device.ZgetDanteVendorName().isNotEmpty() && device.ZgetDanteSoftwareVersion().isNotEmpty()
        && device.ZgetDanteProductType().isNotEmpty();
}
} // namespace

TEST(ZDanteDeviceSetupGeneralScreen, aDeviceOfItsOwnOffersRenameIdentifyAndSoftReset)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* box = network.device("Stage-Box");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return identityKnown(*box); }, 20000));
    ShownDantePage<DanteGeneralPage> shown(network.detail(*box), danteGeneralPageWidth, 380);
    auto& page = shown.page;

    EXPECT_EQ(page.getHeight(), 380);
    for (auto section :
         { DanteGeneralPage::nameSection, DanteGeneralPage::identitySection, DanteGeneralPage::resetSection })
        EXPECT_TRUE(page.ZisSectionShown(section)) << section;
    EXPECT_EQ(page.ZgetSectionTop(DanteGeneralPage::identitySection), 75);
    EXPECT_EQ(page.ZgetSectionTop(DanteGeneralPage::resetSection), 315);
    EXPECT_TRUE(page.ZisNameEditable());
    EXPECT_TRUE(page.ZisSoftResetOffered());
    EXPECT_EQ(page.ZgetNameField().getText(), "Stage-Box");
    EXPECT_FALSE(page.ZgetNameField().isEnabled());
    EXPECT_EQ(page.ZgetModifyButton().getParentComponent(), &page);
    EXPECT_EQ(page.ZgetCancelButton().getParentComponent(), nullptr);
    EXPECT_EQ(page.ZgetSoftResetButton().getParentComponent(), &page);
    EXPECT_EQ(page.ZgetIdentifyButton().getBounds(), juce::Rectangle<int>(195, 75 + 170, 200, 25));
    EXPECT_EQ(page.ZgetSoftResetButton().getBounds(), juce::Rectangle<int>(225, 335, 150, 25));
    EXPECT_TRUE(page.ZgetResetNoticeText().isEmpty());

    namespace Colours = ZGUIColours::DeviceSetup;
    const auto picture = shown.window.snapshot();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 20, 100, juce::Colour(Colours::pageBackground)));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 50, 75 + 100, juce::Colour(Colours::sectionFrame)));
    const auto field = page.ZgetNameField().getBounds();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, field.getRight() - 4, field.getCentreY(),
                                        juce::Colour(Colours::readOnlyFieldBackground)));
    ZWindowTest::Window::writeSnapshot(page, "dante-setup-general-page");
}

TEST(ZDanteDeviceSetupGeneralScreen, aFixedNameOrAModuleWithoutResetSaysSoInPlaceOfTheButtons)
{
    DanteNetwork network;
    auto* box = network.device("Stage-Box");
    auto* plate = network.device("Wall-Plate");
    ASSERT_TRUE(box != nullptr && plate != nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return box->ZgetDanteCapabilityMask() == 2; }, 20000));
    auto* unmapped = network.container->ZadoptChild(std::make_unique<ZDanteConnectionDetailDevice>(nullptr));
    const struct
    {
        const char* name;
        ZDanteConnectionDetailDevice* detail;
        bool standalone;
        int notice;
    } cases[] = {
        { "the Dante part of a maker's device", network.detail(*box), false, 109 },
        { "a device of its own without the capability", network.detail(*plate), true, 110 },
        { "a maker's device without the capability", network.detail(*plate), false, 110 },
        { "no physical device", unmapped, true, 110 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DanteGeneralPage page;
        page.setSize(danteGeneralPageWidth, 10);
        page.ZsetDanteDevice(c.detail, c.standalone);
        EXPECT_EQ(page.getHeight(), 380);
        EXPECT_EQ(page.ZisNameEditable(), c.standalone);
        EXPECT_EQ(page.ZgetModifyButton().getParentComponent() != nullptr, c.standalone);
        EXPECT_FALSE(page.ZisSoftResetOffered());
        EXPECT_EQ(page.ZgetSoftResetButton().getParentComponent(), nullptr);
        EXPECT_EQ(page.ZgetResetNoticeText(), ZgetMessageText(c.notice));
        EXPECT_FALSE(page.ZgetNameField().isEnabled());
    }
}

TEST(ZDanteDeviceSetupGeneralScreen, identifyAndSoftResetReachTheSimulatedDeviceOnlyWhenAsked)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* box = network.device("Stage-Box");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return box->ZgetDanteCapabilityMask() == 2; }, 20000));
    ShownDantePage<DanteGeneralPage> shown(network.detail(*box), danteGeneralPageWidth, 380);
    auto& page = shown.page;
    auto& alerts = network.alerts;

    // Identify asks nothing first.
    shown.window.click(page.ZgetIdentifyButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(222));
    EXPECT_TRUE(network.waitForControlMessage("Stage-Box", ZDANTE_MSG_IDENTIFY_QUERY));

    // Soft reset: No sends nothing; Yes sends it and says so.
    const auto resetQuestion = ZgetMessageText(104) + "\"Stage-Box\"";
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    shown.window.click(page.ZgetSoftResetButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, resetQuestion);
    EXPECT_FALSE(network.waitForControlMessage("Stage-Box", ZDANTE_MSG_SYS_RESET, 300));

    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    shown.window.click(page.ZgetSoftResetButton());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, resetQuestion);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(105));
    EXPECT_TRUE(network.waitForControlMessage("Stage-Box", ZDANTE_MSG_SYS_RESET));

    // Without a physical device the boxes still come, and nothing is sent.
    auto* unmapped = network.container->ZadoptChild(std::make_unique<ZDanteConnectionDetailDevice>(nullptr));
    page.ZsetDanteDevice(unmapped, true);
    const auto sent = network.controlMessageTypes("Stage-Box").size();
    alerts.shown.clear();
    shown.window.click(page.ZgetIdentifyButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(222));
    ZpumpMessages(200);
    EXPECT_EQ(network.controlMessageTypes("Stage-Box").size(), sent);
    EXPECT_EQ(page.ZgetNameField().getText(), "");
}

//==============================================================================
/** The rename tests type into the name field: they need the keyboard focus of a display of their
    own. */
class ZDanteDeviceSetupGeneralScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDanteDeviceSetupGeneralScreenFocusTest, refusedNamesRestoreTheFieldAndAConfirmedOneRenamesTheDevice)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* box = network.device("Stage-Box");
    ASSERT_NE(box, nullptr);
    ShownDantePage<DanteGeneralPage> shown(network.detail(*box), danteGeneralPageWidth, 380);
    auto& window = shown.window;
    auto& page = shown.page;
    auto& alerts = network.alerts;
    auto& field = page.ZgetNameField();

    const auto typeName = [&](const juce::String& name)
    {
        window.click(page.ZgetModifyButton());
        EXPECT_TRUE(page.ZisEditingName());
        EXPECT_EQ(page.ZgetModifyButton().getButtonText(), ZgetUIText(225));
        EXPECT_EQ(page.ZgetCancelButton().getParentComponent(), &page);
        ASSERT_TRUE(ZWindowTest::Window::focus(field));
        field.selectAll();
        if (name.isEmpty())
            window.pressKey(juce::KeyPress::deleteKey);
        else
            window.typeText(name);
    };
    const auto question = [](const juce::String& from, const juce::String& to)
    { return ZgetMessageText(99) + from.quoted() + ZgetMessageText(100) + to.quoted() + ZgetMessageText(36); };

    const struct
    {
        const char* name;
        juce::String typed;
        juce::String shown;
    } refusals[] = {
        { "the same name", "Stage-Box", ZgetMessageText(101) },
        { "blanks and an underscore", "ab  c_d", ZgetMessageText(102) + "  _" },
        { "an empty name goes on to the question, answered No", "", question("Stage-Box", "") },
    };
    for (const auto& r : refusals)
    {
        SCOPED_TRACE(r.name);
        alerts.shown.clear();
        typeName(r.typed);
        window.click(page.ZgetModifyButton()); // Apply
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, r.shown);
        EXPECT_EQ(field.getText(), "Stage-Box");
        EXPECT_FALSE(field.isEnabled());
        EXPECT_FALSE(page.ZisEditingName());
        EXPECT_EQ(page.ZgetModifyButton().getButtonText(), ZgetUIText(220));
        EXPECT_EQ(page.ZgetCancelButton().getParentComponent(), nullptr);
    }

    // Escape and Cancel give the name back too.
    typeName("Scrap");
    window.pressKey(juce::KeyPress::escapeKey);
    EXPECT_EQ(field.getText(), "Stage-Box");
    EXPECT_FALSE(page.ZisEditingName());
    typeName("Scrap");
    window.click(page.ZgetCancelButton());
    EXPECT_EQ(field.getText(), "Stage-Box");
    EXPECT_FALSE(page.ZisEditingName());

    // Confirmed with Return: the box keeps the new name, and the device comes back under it.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    typeName("Stage-Left");
    window.pressKey(juce::KeyPress::returnKey);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, question("Stage-Box", "Stage-Left"));
    EXPECT_EQ(field.getText(), "Stage-Left");
    EXPECT_FALSE(field.isEnabled());
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        { return network.simulated("Stage-Left").name == "Stage-Left" && box->ZgetDanteDeviceName() == "Stage-Left"; },
        20000));
    EXPECT_TRUE(network.simulated("Stage-Box").name.isEmpty());
}
