#include "dialogs/devicesetup/ZDeviceSetupForceDanteNetworkScreen.h"
#include "dialogs/devicesetup/ZQuarvineDanteTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZWidgetTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZLogCapture.h"
#include "physical/ZQuarvineDeviceID.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZQuarvineDanteTest;
using ForcePage = ZDeviceSetupForceDanteNetworkScreen;

namespace
{
constexpr int forcePageWidth = 600;

/** The device's own address group, as the Quarvine simulator decodes it. */
constexpr const char* ownAddressGroup = "10.77.0.2 10.77.0.254 255.255.255.0 0";

std::vector<juce::String> forceAlertTexts(const ZScriptedAlerts& alerts)
{
    std::vector<juce::String> texts;
    for (const auto& shown : alerts.shown)
        texts.push_back(shown.text);
    return texts;
}

bool anyPixelIs(const juce::Image& picture, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (ZGUITest::pixelIsColour(picture, x, y, colour))
                return true;
    return false;
}

/** A page shown in a desktop window, attached only when asked. */
struct ShownForcePage
{
    ShownForcePage() : window({ 10, 10, forcePageWidth, ForcePage::attachedHeight })
    {
        page.setSize(forcePageWidth, ForcePage::attachedHeight);
        window.place(page);
    }

    ZWindowTest::Window window;
    ForcePage page;
};
} // namespace

TEST(ZDeviceSetupForceDanteNetworkScreen, onlyTheNoteIsDrawnUntilADeviceIsAttachedThenTheIdentitysRecordShows)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    MakerDevices devices(false);
    ASSERT_TRUE(devices.start());
    auto* device = devices.quarvine();
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->ZhasDanteProxy());
    ShownForcePage shown;
    auto& page = shown.page;
    namespace Colours = ZGUIColours::DeviceSetup;
    const juce::Colour red(0xffff0000), frame(Colours::sectionFrame);

    EXPECT_FALSE(page.ZisSectionShown());
    EXPECT_EQ(page.ZgetSectionTop(), ForcePage::initialSectionTop);
    for (juce::Component* control : { (juce::Component*) &page.ZgetIPField(), (juce::Component*) &page.ZgetDHCPBox(),
                                      (juce::Component*) &page.ZgetChangeButton() })
        EXPECT_EQ(control->getParentComponent(), nullptr);
    auto picture = shown.window.snapshot();
    EXPECT_TRUE(anyPixelIs(picture, page.ZgetNoteBounds(), red));
    // No frame where the section would be drawn.
    EXPECT_FALSE(anyPixelIs(picture, { 45, 75, 10, 190 }, frame));
    ZWindowTest::Window::writeSnapshot(page, "force-dante-network-page-empty");

    page.ZsetDevice(device);
    EXPECT_TRUE(page.ZisSectionShown());
    EXPECT_EQ(page.ZgetSectionTop(), ForcePage::attachedSectionTop);
    EXPECT_EQ(page.getHeight(), ForcePage::attachedHeight);
    EXPECT_EQ(page.ZgetIPField().getText(), "10.77.0.5");
    EXPECT_EQ(page.ZgetMaskField().getText(), "255.255.255.0");
    EXPECT_EQ(page.ZgetGatewayField().getText(), "10.77.0.1");
    EXPECT_TRUE(page.ZgetDHCPBox().getToggleState());
    EXPECT_FALSE(page.ZgetDHCPBox().isEnabled());
    EXPECT_FALSE(page.ZgetIPField().isEnabled());
    EXPECT_EQ(page.ZgetIPField().getBounds(), juce::Rectangle<int>(195, 80 + 45, (forcePageWidth - 265) / 2 - 5, 20));
    EXPECT_EQ(page.ZgetChangeButton().getParentComponent(), &page);
    EXPECT_TRUE(page.ZgetChangeButton().isEnabled());
    EXPECT_EQ(page.ZgetApplyButton().getParentComponent(), nullptr);
    picture = shown.window.snapshot();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 50, 80 + 90, frame));
    EXPECT_TRUE(anyPixelIs(picture, page.ZgetNoteBounds(), red));
    ZWindowTest::Window::writeSnapshot(page, "force-dante-network-page");

    // A change message of the device loads its record again; not during an edit.
    auto* identity = dynamic_cast<ZQuarvineDeviceID*>(device->ZgetProxy()->ZgetDeviceIdentity());
    ASSERT_NE(identity, nullptr);
    const std::uint8_t moved[4] = { 10, 77, 0, 15 };
    identity->ZsetDanteIP(1, moved);
    device->sendSynchronousChangeMessage();
    EXPECT_EQ(page.ZgetIPField().getText(), "10.77.0.15");
    shown.window.click(page.ZgetChangeButton());
    ASSERT_TRUE(page.ZisEditing());
    const std::uint8_t back[4] = { 10, 77, 0, 5 };
    identity->ZsetDanteIP(1, back);
    device->sendSynchronousChangeMessage();
    EXPECT_EQ(page.ZgetIPField().getText(), "10.77.0.15");
    shown.window.click(page.ZgetCancelButton());
    EXPECT_FALSE(page.ZisEditing());
    EXPECT_EQ(page.ZgetIPField().getText(), "10.77.0.5");
}

TEST(ZDeviceSetupForceDanteNetworkScreen, withDHCPTheFieldsStayReadOnlyAndGoOutWithTheFlagBesideTheHeldSecondInterface)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    MakerDevices devices(false);
    ASSERT_TRUE(devices.start());
    auto* device = devices.quarvine();
    ASSERT_NE(device, nullptr);
    ShownForcePage shown;
    auto& page = shown.page;
    auto& alerts = devices.devices.alerts;
    page.ZsetDevice(device);

    shown.window.click(page.ZgetChangeButton());
    ASSERT_TRUE(page.ZisEditing());
    EXPECT_TRUE(page.ZgetDHCPBox().isEnabled());
    for (auto* field : { &page.ZgetIPField(), &page.ZgetMaskField(), &page.ZgetGatewayField() })
        EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(page.ZgetApplyButton().getParentComponent(), &page);

    ZLogCapture log;
    alerts.ZqueueAnswer(1);
    shown.window.click(page.ZgetApplyButton());
    // No Dante part was found: the question names nobody.
    EXPECT_EQ(forceAlertTexts(alerts),
              (std::vector<juce::String> { ZgetMessageText(108) + ZgetMessageText(36), ZgetMessageText(231) }));
    EXPECT_FALSE(page.ZisEditing());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! devices.networkRecords().empty(); }, 10000));
    const auto records = devices.networkRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0],
              (std::vector<std::string> { ownAddressGroup, "10.77.0.5 10.77.0.1 255.255.255.0 1",
                                          "10.77.0.6 10.77.0.254 255.255.0.0 0" }));
    // The disconnect has no Dante part to let go of, and says so.
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZDanteDeviceProxy->ZcleanupAndDisconnectDevice: Error getting Dante Device name."),
              lines.end());
}

//==============================================================================
/** The tests that type into the fields need the keyboard focus of a display of their own. */
class ZDeviceSetupForceDanteNetworkScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDeviceSetupForceDanteNetworkScreenFocusTest, aMalformedAddressIsRefusedOnReturnAndOnApplyWithoutSending)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    MakerDevices devices(false);
    ASSERT_TRUE(devices.start());
    auto* device = devices.quarvine();
    ASSERT_NE(device, nullptr);
    ShownForcePage shown;
    auto& page = shown.page;
    auto& window = shown.window;
    auto& alerts = devices.devices.alerts;
    page.ZsetDevice(device);
    const auto typeInto = [&](juce::TextEditor& field, const juce::String& text)
    {
        ASSERT_TRUE(ZWindowTest::Window::focus(field));
        field.selectAll();
        window.typeText(text);
    };

    window.click(page.ZgetChangeButton());
    window.click(page.ZgetDHCPBox());
    ASSERT_FALSE(page.ZgetDHCPBox().getToggleState());
    ASSERT_TRUE(page.ZgetIPField().isEnabled());

    typeInto(page.ZgetGatewayField(), "10.77.0.300");
    window.pressKey(juce::KeyPress::returnKey);
    EXPECT_EQ(forceAlertTexts(alerts), std::vector<juce::String> { ZgetMessageText(53) });
    EXPECT_EQ(page.ZgetGatewayField().getText(), "10.77.0.1");
    EXPECT_TRUE(page.ZisEditing());

    // On Apply the malformed text ends the edit without sending.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    typeInto(page.ZgetMaskField(), "255.255");
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(forceAlertTexts(alerts),
              (std::vector<juce::String> { ZgetMessageText(108) + ZgetMessageText(36), ZgetMessageText(53) }));
    EXPECT_EQ(page.ZgetMaskField().getText(), "255.255.255.0");
    EXPECT_FALSE(page.ZisEditing());
    ZpumpMessages(300);
    EXPECT_TRUE(devices.networkRecords().empty());

    // A typed static address goes out without the flag.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    window.click(page.ZgetChangeButton());
    ASSERT_FALSE(page.ZgetDHCPBox().getToggleState());
    typeInto(page.ZgetIPField(), "10.77.0.21");
    window.click(page.ZgetApplyButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! devices.networkRecords().empty(); }, 10000));
    EXPECT_EQ(devices.networkRecords()[0][1], "10.77.0.21 10.77.0.1 255.255.255.0 0");
}
