#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "dialogs/devicesetup/ZDeviceSetupBluetoothScreen.h"
#include "dialogs/devicesetup/ZWallPlateTestSupport.h"
#include "gui/ZGUIColours.h"
#include "proxies/ZRemoteCommands.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZWallPlateTest;

namespace
{
namespace Colours = ZGUIColours::DeviceSetup;
using BTPage = ZDeviceSetupBluetoothScreen;

constexpr const char* secretPin = "73914";

const std::string btValues = std::string(R"("/CPU/BT/Enable": "1", "/CPU/BT/BroadcastName": "Hall", )")
    + R"("/CPU/BT/Pairing": "0", "/CPU/BT/LED": "1", "/CPU/BT/ConnectionMode": "1", )"
    + R"("/CPU/BT/SupportedProfile": "2", "/CPU/BT/PIN": "0", "/CPU/BT/PinCode": ")" + secretPin + "\"";

/** The page after the read of its attach has filled it. */
struct ShownBTPage : ShownPlatePage<BTPage>
{
    explicit ShownBTPage(PlateNetwork& plates) : ShownPlatePage<BTPage>(plates, 600, 320)
    {
        loaded = ZpumpMessagesUntil([this] { return page.ZgetStoredName() == "Hall"; }, 10000);
    }
    bool loaded = false;
};

juce::uint32 buttonColour(juce::TextButton& button)
{
    return button.findColour(juce::TextButton::buttonColourId).getARGB();
}

void expectSwitch(juce::TextButton& button, const juce::String& name, bool on)
{
    EXPECT_EQ(button.getButtonText(), name + ZgetUIText(on ? 940 : 941));
    EXPECT_EQ(buttonColour(button), on ? BTPage::switchOnColour : 0xFF808080u);
    EXPECT_EQ(button.findColour(juce::TextButton::textColourOffId).getARGB(), 0xFFFFFFFFu);
}
} // namespace

TEST(ZDeviceSetupBluetoothScreen, eachSwitchAndActionSendsItsRequestAndApplySendsTheSettingsInOrder)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    PlateNetwork plates("ZWP-IO-BT", btValues);
    ASSERT_TRUE(plates.start());
    ShownBTPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page;
    auto& window = shown.window;

    EXPECT_EQ(page.getHeight(), BTPage::pageHeight);
    EXPECT_EQ(page.ZgetRadioSwitch().getBounds(), juce::Rectangle<int>(195, 30, 100, 18));
    EXPECT_EQ(page.ZgetPINEditor().getBounds(), juce::Rectangle<int>(305, 130, 155, 18));
    EXPECT_EQ(page.ZgetDisconnectButton().getBounds(), juce::Rectangle<int>(330, 255, 130, 18));
    EXPECT_EQ(page.ZgetNameEditor().getText(), "Hall");
    EXPECT_EQ(page.ZgetModeBox().getSelectedId(), 2);
    EXPECT_EQ(page.ZgetProfileBox().getSelectedId(), 3);
    EXPECT_EQ(page.ZgetPINEditor().getText(), secretPin);
    expectSwitch(page.ZgetRadioSwitch(), "Radio ", true);
    expectSwitch(page.ZgetPairingSwitch(), "Pairing Button ", false);
    expectSwitch(page.ZgetLEDSwitch(), "Bluetooth LED ", true);
    expectSwitch(page.ZgetPINSwitch(), "PIN Code ", false);
    EXPECT_FALSE(page.ZgetPINSwitch().isEnabled()) << "follows edit mode";
    EXPECT_FALSE(page.ZgetNameEditor().isEnabled());
    EXPECT_EQ(page.ZgetModeBox().findColour(juce::ComboBox::backgroundColourId).getARGB(),
              Colours::readOnlyFieldBackground);
    ZWindowTest::Window::writeSnapshot(page, "device-setup-bluetooth-page");

    const struct
    {
        const char* name;
        juce::TextButton& button;
        std::string sent;
    } clicks[] = {
        { "radio off", page.ZgetRadioSwitch(), segment("/CPU/BT/Enable", "0") },
        { "pairing on", page.ZgetPairingSwitch(), segment("/CPU/BT/Pairing", "1") },
        { "LED off", page.ZgetLEDSwitch(), segment("/CPU/BT/LED", "0") },
        { "clear", page.ZgetClearButton(), segment("/CPU/BT/ClearPairing", "1") },
        { "clear again", page.ZgetClearButton(), segment("/CPU/BT/ClearPairing", "1") },
        { "disconnect", page.ZgetDisconnectButton(), segment("/CPU/BT/Disconnect", "1") },
    };
    std::vector<std::string> expected;
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(c.name);
        window.click(c.button);
        expected.push_back(c.sent);
        ASSERT_TRUE(waitUntilAnswered(page));
        EXPECT_EQ(plates.requests("Set"), expected);
    }
    expectSwitch(page.ZgetRadioSwitch(), "Radio ", false);
    expectSwitch(page.ZgetPairingSwitch(), "Pairing Button ", true);
    expectSwitch(page.ZgetLEDSwitch(), "Bluetooth LED ", false);
    // The switches change no field of the identity.
    EXPECT_TRUE(plates.identity()->ZgetBluetoothSettings().radioOn);

    // The PIN switch sends nothing before apply; apply sends every setting in order.
    window.click(page.ZgetModifyButton());
    EXPECT_TRUE(page.ZgetPINSwitch().isEnabled());
    EXPECT_EQ(page.ZgetNameEditor().findColour(juce::TextEditor::backgroundColourId).getARGB(),
              Colours::editedFieldBackground);
    window.click(page.ZgetPINSwitch());
    expectSwitch(page.ZgetPINSwitch(), "PIN Code ", true);
    ZpumpMessages(200);
    EXPECT_EQ(plates.requests("Set").size(), expected.size());
    // The apply with the PIN code, with every log line and a message capture on.
    ZsetLogThreshold(ZLOG_TUNING);
    ZTempFolder folder;
    const auto captureFile = folder.ZgetChildFile("capture.txt");
    ZstartMessageCapture(captureFile);
    window.click(page.ZgetApplyButton());
    EXPECT_FALSE(page.ZisEditing());
    ASSERT_TRUE(waitUntilAnswered(page));
    ZstopMessageCapture();
    const auto digits = captureFile.loadFileAsString().removeCharacters(" \r\n").toStdString();
    EXPECT_NE(digits.find(juce::String::toHexString("/CPU/BT/PinCode", 15, 0).toStdString()), std::string::npos);
    EXPECT_EQ(digits.find(juce::String::toHexString(secretPin, 5, 0).toStdString()), std::string::npos);
    EXPECT_NE(digits.find("2a2a2a2a2a"), std::string::npos) << "masked, not cut";
    for (const auto& s : { segment("/CPU/BT/ConnectionMode", "1"), segment("/CPU/BT/SupportedProfile", "2"),
                           segment("/CPU/BT/PIN", "1"), segment("/CPU/BT/ConfigApply", "1") })
        expected.push_back(s);
    EXPECT_EQ(plates.requests("Set"), expected);
    EXPECT_EQ(
        plates.requests("SetStr"),
        (std::vector<std::string> { segment("/CPU/BT/BroadcastName", "Hall"), segment("/CPU/BT/PinCode", secretPin) }));

    // Without a mode selection (a mode the box has no item for) only that request is left out.
    ASSERT_TRUE(plates.network.tolvenSet(R"({"cmd": "set", "values": {"/CPU/BT/ConnectionMode": "9"}})"));
    ASSERT_TRUE(plates.plate()->ZgetProxy()->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued,
                                                                   ZRemoteCommand::readBluetoothInfo));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetModeBox().getSelectedId() == 0; }, 10000));
    window.click(page.ZgetModifyButton());
    window.click(page.ZgetApplyButton());
    ASSERT_TRUE(waitUntilAnswered(page));
    const auto sets = plates.requests("Set");
    EXPECT_EQ(std::vector<std::string>(sets.begin() + (long) expected.size(), sets.end()),
              (std::vector<std::string> { segment("/CPU/BT/SupportedProfile", "2"), segment("/CPU/BT/PIN", "1"),
                                          segment("/CPU/BT/ConfigApply", "1") }));
    EXPECT_TRUE(plates.network.alerts.shown.empty());

    // The PIN code never reaches the program's log.
    for (const auto& line : plates.network.net.log.lines())
        EXPECT_EQ(line.find(secretPin), std::string::npos) << line;
}

TEST(ZDeviceSetupBluetoothScreen, withoutAccessTheSwitchesAndActionsStayDisabledAndOffLineAClickSendsNothing)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    {
        PlateNetwork plates("ZWP-IO-BT", btValues, "SECRET");
        ASSERT_TRUE(plates.start());
        ShownBTPage shown(plates);
        ASSERT_TRUE(shown.loaded);
        auto& page = shown.page;
        for (auto* button : { &page.ZgetRadioSwitch(), &page.ZgetPairingSwitch(), &page.ZgetLEDSwitch(),
                              &page.ZgetClearButton(), &page.ZgetDisconnectButton(), &page.ZgetModifyButton() })
        {
            EXPECT_FALSE(button->isEnabled()) << button->getButtonText();
            shown.window.click(*button);
        }
        page.ZdeviceStatusUpdated(plates.plate());
        EXPECT_FALSE(page.ZgetRadioSwitch().isEnabled());
        EXPECT_FALSE(page.ZgetPINSwitch().isEnabled());
        ZpumpMessages(200);
        EXPECT_TRUE(plates.requests("Set").empty());
    }
    PlateNetwork plates("ZWP-IO-BT", btValues);
    ASSERT_TRUE(plates.start());
    ShownBTPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page;
    ASSERT_TRUE(ZDeviceSetupTest::DeviceNetwork::takeOffLine(*plates.plate()));
    for (auto* button : { &page.ZgetRadioSwitch(), &page.ZgetClearButton(), &page.ZgetModifyButton() })
        shown.window.click(*button);
    EXPECT_TRUE(page.ZisRadioOn());
    EXPECT_FALSE(page.ZisEditing());
    ZpumpMessages(200);
    EXPECT_TRUE(plates.requests("Set").empty());
}

//==============================================================================
/** The name tests type into the editors: they need the keyboard focus of a display of their own. */
class ZDeviceSetupBluetoothScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDeviceSetupBluetoothScreenFocusTest, theNameCheckRunsFromEitherEditorAndFromApply)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    PlateNetwork plates("ZWP-IO-BT", btValues);
    ASSERT_TRUE(plates.start());
    ShownBTPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page;
    auto& window = shown.window;
    auto& name = page.ZgetNameEditor();
    auto& alerts = plates.network.alerts;

    enum class Ending
    {
        returnInName,
        focusLoss,
        apply
    };
    const struct
    {
        const char* what;
        juce::String typed;
        Ending ending;
        int message;
    } cases[] = {
        { "33 characters, Return", juce::String::repeatedString("b", 33), Ending::returnInName, 491 },
        { "empty, focus loss", "", Ending::focusLoss, 490 },
        { "33 characters, Apply", juce::String::repeatedString("b", 33), Ending::apply, 491 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        alerts.shown.clear();
        window.click(page.ZgetModifyButton());
        ASSERT_TRUE(ZWindowTest::Window::focus(name));
        name.selectAll();
        if (c.typed.isEmpty())
            window.pressKey(juce::KeyPress::deleteKey);
        else
            window.typeText(c.typed);
        ASSERT_EQ(name.getText(), c.typed);
        if (c.ending == Ending::returnInName)
            window.pressKey(juce::KeyPress::returnKey);
        else if (c.ending == Ending::focusLoss)
        {
            ASSERT_TRUE(ZWindowTest::Window::focus(page.ZgetPINEditor()));
            // The editor hears of the lost focus through a message of its own.
            ZWidgetTest::settle();
        }
        else
            window.click(page.ZgetApplyButton());
        EXPECT_EQ(ZDeviceSetupTest::shownTexts(alerts),
                  std::vector<std::string> { ("Bluetooth " + ZgetMessageText(c.message)).toStdString() });
        EXPECT_EQ(name.getText(), "Hall");
        window.click(page.ZgetCancelButton());
    }
    ZpumpMessages(200);
    EXPECT_TRUE(plates.requests("SetStr").empty());

    // A device without a broadcast name: Return in the PIN editor checks the empty name.
    ASSERT_TRUE(plates.network.tolvenSet(R"({"cmd": "set", "values": {"/CPU/BT/BroadcastName": ""}})"));
    ASSERT_TRUE(plates.plate()->ZgetProxy()->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued,
                                                                   ZRemoteCommand::readBluetoothInfo));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetStoredName().isEmpty(); }, 10000));
    window.click(page.ZgetModifyButton());
    alerts.shown.clear();
    ASSERT_TRUE(ZWindowTest::Window::focus(page.ZgetPINEditor()));
    window.pressKey(juce::KeyPress::returnKey);
    EXPECT_EQ(ZDeviceSetupTest::shownTexts(alerts),
              std::vector<std::string> { ("Bluetooth " + ZgetMessageText(490)).toStdString() });
    EXPECT_EQ(name.getText(), "");
}
