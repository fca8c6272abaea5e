#include "dialogs/devicesetup/ZDeviceSetupUSBScreen.h"
#include "dialogs/devicesetup/ZWallPlateTestSupport.h"
#include "gui/ZGUIColours.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZWallPlateTest;

namespace
{
namespace Colours = ZGUIColours::DeviceSetup;
using USBPage = ZDeviceSetupUSBScreen;

constexpr const char* usbValues = R"("/CPU/USB/Enable": "1", "/CPU/USB/ID": "2", "/CPU/USB/Name": "Desk")";

/** The page after the read of its attach has filled it. */
struct ShownUSBPage : ShownPlatePage<USBPage>
{
    explicit ShownUSBPage(PlateNetwork& plates) : ShownPlatePage<USBPage>(plates, 600, 200)
    {
        loaded = ZpumpMessagesUntil([this] { return page.ZgetStoredName() == "Desk"; }, 10000);
    }
    bool loaded = false;
};

juce::uint32 argbOf(juce::Component& c, int colourId)
{
    return c.findColour(colourId).getARGB();
}

void expectEditing(USBPage& page, bool editing)
{
    EXPECT_EQ(page.ZisEditing(), editing);
    EXPECT_EQ(page.ZgetNameEditor().isEnabled(), editing);
    EXPECT_EQ(page.ZgetTypeBox().isEnabled(), editing);
    const auto background = editing ? Colours::editedFieldBackground : Colours::readOnlyFieldBackground;
    EXPECT_EQ(argbOf(page.ZgetNameEditor(), juce::TextEditor::backgroundColourId), background);
    EXPECT_EQ(argbOf(page.ZgetTypeBox(), juce::ComboBox::backgroundColourId), background);
    EXPECT_EQ(page.ZgetApplyButton().isVisible(), editing);
    EXPECT_EQ(page.ZgetCancelButton().isVisible(), editing);
    EXPECT_EQ(page.ZgetModifyButton().isVisible(), ! editing);
}
} // namespace

TEST(ZDeviceSetupUSBScreen, showsThePortAndSendsTheSwitchAtOnceAndEachApplyInOrder)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    PlateNetwork plates("ZWP-IO-USB", usbValues);
    ASSERT_TRUE(plates.start());
    ShownUSBPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page;
    auto& window = shown.window;

    EXPECT_EQ(page.getHeight(), USBPage::pageHeight);
    EXPECT_EQ(page.ZgetNameEditor().getBounds(), juce::Rectangle<int>(195, 30, 265, 18));
    EXPECT_EQ(page.ZgetTypeBox().getBounds(), juce::Rectangle<int>(195, 55, 265, 18));
    EXPECT_EQ(page.ZgetPortButton().getBounds(), juce::Rectangle<int>(195, 130, 265, 18));
    EXPECT_EQ(page.ZgetNameEditor().getText(), "Desk");
    EXPECT_EQ(page.ZgetTypeBox().getSelectedId(), 3);
    EXPECT_EQ(page.ZgetTypeBox().getText(), "Line In/Out");
    EXPECT_EQ(page.ZgetPortButton().getButtonText(), "USB port " + ZgetUIText(940));
    EXPECT_EQ(argbOf(page.ZgetPortButton(), juce::TextButton::buttonColourId), USBPage::portOnColour);
    EXPECT_EQ(argbOf(page.ZgetPortButton(), juce::TextButton::textColourOffId), 0xFFFFFFFFu);
    EXPECT_EQ(argbOf(page.ZgetPortButton(), juce::TextButton::textColourOnId), 0xFFFFFFFFu);
    EXPECT_TRUE(page.ZgetPortButton().isEnabled());
    EXPECT_TRUE(page.ZgetModifyButton().isEnabled());
    expectEditing(page, false);
    EXPECT_EQ(window.snapshot().getPixelAt(20, 100).getARGB(), Colours::pageBackground);
    ZWindowTest::Window::writeSnapshot(page, "device-setup-usb-page");

    // The switch goes at once, without ConfigApply; the identity keeps the device's value.
    window.click(page.ZgetPortButton());
    EXPECT_FALSE(page.ZisPortEnabled());
    EXPECT_EQ(page.ZgetPortButton().getButtonText(), "USB port " + ZgetUIText(941));
    EXPECT_EQ(argbOf(page.ZgetPortButton(), juce::TextButton::buttonColourId), 0xFF808080u);
    ASSERT_TRUE(waitUntilAnswered(page));
    EXPECT_TRUE(plates.identity()->ZgetUSBSettings().portEnabled);

    // An apply with the name unchanged still sends it, then the type and ConfigApply; the read
    // that follows reloads the page.
    window.click(page.ZgetModifyButton());
    expectEditing(page, true);
    window.click(page.ZgetApplyButton());
    expectEditing(page, false);
    ASSERT_TRUE(waitUntilAnswered(page));

    // A type the box has no item for leaves it without a selection: the next apply sends no type.
    ASSERT_TRUE(plates.network.tolvenSet(R"({"cmd": "set", "values": {"/CPU/USB/ID": "7"}})"));
    ASSERT_TRUE(plates.plate()->ZrequestUSBInfo());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetTypeBox().getSelectedId() == 0; }, 10000));
    window.click(page.ZgetModifyButton());
    window.click(page.ZgetApplyButton());
    ASSERT_TRUE(waitUntilAnswered(page));

    EXPECT_EQ(
        plates.requests("Set"),
        (std::vector<std::string> { segment("/CPU/USB/Enable", "0"), segment("/CPU/USB/ID", "2"),
                                    segment("/CPU/USB/ConfigApply", "1"), segment("/CPU/USB/ConfigApply", "1") }));
    EXPECT_EQ(plates.requests("SetStr"),
              (std::vector<std::string> { segment("/CPU/USB/Name", "Desk"), segment("/CPU/USB/Name", "Desk") }));

    // Cancel leaves edit mode and shows the device's values again.
    window.click(page.ZgetModifyButton());
    window.click(page.ZgetCancelButton());
    expectEditing(page, false);
    EXPECT_TRUE(plates.network.alerts.shown.empty());
}

TEST(ZDeviceSetupUSBScreen, withoutAccessThePortAndModifyButtonsStayDisabledAndOffLineAClickChangesNothing)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    {
        PlateNetwork plates("ZWP-IO-USB", usbValues, "SECRET");
        ASSERT_TRUE(plates.start());
        ShownUSBPage shown(plates);
        ASSERT_TRUE(shown.loaded);
        auto& page = shown.page;
        EXPECT_FALSE(page.ZgetPortButton().isEnabled());
        EXPECT_FALSE(page.ZgetModifyButton().isEnabled());
        shown.window.click(page.ZgetPortButton());
        shown.window.click(page.ZgetModifyButton());
        // A status notice reloads the values but leaves the buttons as the attach set them.
        page.ZdeviceStatusUpdated(plates.plate());
        EXPECT_FALSE(page.ZgetPortButton().isEnabled());
        EXPECT_FALSE(page.ZisEditing());
        EXPECT_TRUE(page.ZisPortEnabled());
        ZpumpMessages(200);
        EXPECT_TRUE(plates.requests("Set").empty());
    }
    PlateNetwork plates("ZWP-IO-USB", usbValues);
    ASSERT_TRUE(plates.start());
    ShownUSBPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page;
    ASSERT_TRUE(ZDeviceSetupTest::DeviceNetwork::takeOffLine(*plates.plate()));
    shown.window.click(page.ZgetPortButton());
    EXPECT_TRUE(page.ZisPortEnabled());
    EXPECT_FALSE(page.ZisRequestPending());
    shown.window.click(page.ZgetModifyButton());
    EXPECT_FALSE(page.ZisEditing());
    ZpumpMessages(200);
    EXPECT_TRUE(plates.requests("Set").empty());
}

//==============================================================================
/** The name tests type into the name editor: they need the keyboard focus of a display of their
    own. */
class ZDeviceSetupUSBScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDeviceSetupUSBScreenFocusTest, anEmptyOrOverlongNameWarnsAndRestoresTheStoredNameFromReturnFocusLossAndApply)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    PlateNetwork plates("ZWP-IO-USB", usbValues);
    ASSERT_TRUE(plates.start());
    ShownUSBPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page;
    auto& window = shown.window;
    auto& editor = page.ZgetNameEditor();
    auto& alerts = plates.network.alerts;

    enum class Ending
    {
        returnKey,
        focusLoss,
        apply
    };
    const struct
    {
        const char* name;
        juce::String typed;
        Ending ending;
        int message;
    } cases[] = {
        { "empty, Return", "", Ending::returnKey, 490 },
        { "33 characters, focus loss", juce::String::repeatedString("u", 33), Ending::focusLoss, 491 },
        { "empty, Apply", "", Ending::apply, 490 },
        { "33 characters, Apply", juce::String::repeatedString("u", 33), Ending::apply, 491 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        window.click(page.ZgetModifyButton());
        ASSERT_TRUE(page.ZisEditing());
        ASSERT_TRUE(ZWindowTest::Window::focus(editor));
        editor.selectAll();
        if (c.typed.isEmpty())
            window.pressKey(juce::KeyPress::deleteKey);
        else
            window.typeText(c.typed);
        ASSERT_EQ(editor.getText(), c.typed);
        if (c.ending == Ending::returnKey)
            window.pressKey(juce::KeyPress::returnKey);
        else if (c.ending == Ending::focusLoss)
        {
            ASSERT_TRUE(ZWindowTest::Window::focus(page.ZgetTypeBox()));
            // The editor hears of the lost focus through a message of its own.
            ZWidgetTest::settle();
        }
        else
            window.click(page.ZgetApplyButton());
        EXPECT_EQ(ZDeviceSetupTest::shownTexts(alerts),
                  std::vector<std::string> { ("USB " + ZgetMessageText(c.message)).toStdString() });
        EXPECT_EQ(editor.getText(), "Desk");
        window.click(page.ZgetCancelButton());
    }
    // A name of 32 characters goes out as typed.
    alerts.shown.clear();
    window.click(page.ZgetModifyButton());
    ASSERT_TRUE(ZWindowTest::Window::focus(editor));
    editor.selectAll();
    const auto longest = juce::String::repeatedString("w", 32);
    window.typeText(longest);
    window.pressKey(juce::KeyPress::returnKey);
    window.click(page.ZgetApplyButton());
    ASSERT_TRUE(waitUntilAnswered(page));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(plates.requests("SetStr"), std::vector<std::string> { segment("/CPU/USB/Name", longest.toStdString()) });
}
