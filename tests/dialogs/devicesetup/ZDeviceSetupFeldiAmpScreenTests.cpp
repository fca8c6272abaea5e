#include "dialogs/devicesetup/ZDeviceSetupFeldiAmpScreen.h"
#include "dialogs/devicesetup/ZOptionCardTestSupport.h"
#include "dialogs/devicesetup/ZWallPlateTestSupport.h"
#include "gui/ZGUIColours.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZWallPlateTest;

namespace
{
namespace Colours = ZGUIColours::DeviceSetup;
using AmpPage = ZDeviceSetupFeldiAmpScreen;

constexpr const char* ampValues = R"("/CPU/FELDI-AMP/Ch1Name": "Lobby", "/CPU/FELDI-AMP/Ch2Name": "Hall", )"
                                  R"("/CPU/FELDI-AMP/Ch3Name": "Stage", "/CPU/FELDI-AMP/Ch4Name": "Bar", )"
                                  R"("/CPU/FELDI-AMP/Out1Config": "0", "/CPU/FELDI-AMP/Out2Config": "2", )"
                                  R"("/CPU/FELDI-AMP/Out3Config": "3", "/CPU/FELDI-AMP/Out4Config": "1", )"
                                  R"("/CPU/FELDI-AMP/Out1Status": "0", "/CPU/FELDI-AMP/Out2Status": "1", )"
                                  R"("/CPU/FELDI-AMP/Out3Status": "2", "/CPU/FELDI-AMP/Out4Status": "3", )"
                                  R"("/CPU/FELDI-AMP/InPower": "1", "/CPU/FELDI-AMP/InStatus": "1", )"
                                  R"("/CPU/FELDI-AMP/TestTone": "0", "/CPU/FELDI-AMP/TestVol": "0")";

/** The poll of the page at an interval for its lifetime. */
struct ScopedAmpPoll
{
    explicit ScopedAmpPoll(int milliseconds) { AmpPage::ZsetPollInterval(milliseconds); }
    ~ScopedAmpPoll() { AmpPage::ZsetPollInterval(0); }
};

/** The page after the read of its attach has filled it; the poll is off unless given. */
struct ShownAmpPage
{
    explicit ShownAmpPage(PlateNetwork& plates, int pollMs = 600000) : poll(pollMs), shown(plates, 600, 540)
    {
        // A machine busy with other tests can take seconds to answer the first reads.
        loaded = ZpumpMessagesUntil([this] { return page().ZgetValues().channelNames[0] == "Lobby"; }, 20000);
    }
    AmpPage& page() { return shown.page; }
    ZWindowTest::Window& window() { return shown.window; }

    ScopedAmpPoll poll;
    ShownPlatePage<AmpPage> shown;
    bool loaded = false;
};

std::string ampSegment(const std::string& leaf, const std::string& value)
{
    return segment("/CPU/FELDI-AMP/" + leaf, value);
}

/** The speaker configuration as the one request apply sends. */
std::string speakerConfiguration(const std::array<int, 4>& outputs)
{
    std::string text = "[";
    for (int i = 0; i < 4; ++i)
        text += "[\"/CPU/FELDI-AMP/Out" + std::to_string(i + 1) + "Config\", \"" + std::to_string(outputs[(size_t) i])
            + "\"], ";
    return text + "[\"/CPU/FELDI-AMP/ConfigApply\", \"1\"]]";
}

/** The device's status word, as its heartbeat brings it. */
bool sendStatusWord(PlateNetwork& plates, AmpPage& page, std::uint32_t status)
{
    if (! plates.network.tolvenSet("{\"cmd\": \"set\", \"status\": " + std::to_string(status) + "}"))
        return false;
    // Heartbeats close together may be taken as one: another follows until the page has the word.
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        plates.network.net.tolvenSim.command("{\"cmd\": \"heartbeat\", \"device\": 0}");
        if (ZpumpMessagesUntil([&] { return page.ZgetStatusWord() == status; }, 500))
            return true;
    }
    return false;
}
} // namespace

TEST(ZDeviceSetupFeldiAmpScreen, theStateShowsTheFirstFaultInOrderThenTheWarningAndTheInputPowerItsText)
{
    const struct
    {
        std::uint32_t status;
        const char* text;
        juce::uint32 colour;
    } states[] = {
        { 0, "Active", 0xFF008000 },
        { 0x80000, "Over Temperature Warning", 0xFFFFFF00 },
        { 0x4000 | 0x100000 | 0x80000, "Output DC Voltage Fault", 0xFFFF0000 },
        { 0x8000 | 0x40000, "Over Current Fault", 0xFFFF0000 },
        { 0x10000 | 0x20000, "Over Voltage Fault", 0xFFFF0000 },
        { 0x20000 | 0x80000, "Under Voltage Fault", 0xFFFF0000 },
        { 0x40000, "Over Temperature Shutdown", 0xFFFF0000 },
        { 0x100000 | 0x200000, "Amp Shutdown", 0xFFFF0000 },
        { 0x200000 | 0x2000, "Active", 0xFF008000 },
    };
    for (const auto& s : states)
    {
        const auto state = AmpPage::ZgetAmpState(s.status);
        EXPECT_EQ(state.text, s.text) << std::hex << s.status;
        EXPECT_EQ(state.colour, s.colour) << std::hex << s.status;
    }
    const std::pair<int, const char*> powers[] = { { 0, "PoE" }, { 1, "PoE+" }, { 2, "PoE++" }, { 3, "" }, { -1, "" } };
    for (const auto& [value, text] : powers)
        EXPECT_EQ(AmpPage::ZgetInputPowerText(value), text) << value;
}

TEST(ZDeviceSetupFeldiAmpScreen, eachButtonSendsItsRequestAndChangesPageAndIdentity)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    PlateNetwork plates("FELDI-AMP", ampValues);
    ASSERT_TRUE(plates.start());
    ShownAmpPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page();
    auto& window = shown.window();

    EXPECT_EQ(page.getHeight(), AmpPage::pageHeight);
    EXPECT_EQ(page.ZgetStandbyButton().getBounds(), juce::Rectangle<int>(265, 105, 100, 20));
    EXPECT_EQ(page.ZgetNameEditor(2).getBounds(), juce::Rectangle<int>(345, 195, 80, 20));
    EXPECT_EQ(page.ZgetSpeakerBox(3).getBounds(), juce::Rectangle<int>(435, 225, 80, 20));
    EXPECT_EQ(page.ZgetTestButton(1).getBounds(), juce::Rectangle<int>(255, 370, 80, 20));
    EXPECT_EQ(page.ZgetVolumeSlider().getBounds(), juce::Rectangle<int>(385, 395, 120, 20));
    EXPECT_EQ(page.ZgetNameEditor(1).getText(), "Hall");
    EXPECT_FALSE(page.ZgetNameEditor(1).isEnabled());
    EXPECT_EQ(page.ZgetNameEditor(1).findColour(juce::TextEditor::backgroundColourId).getARGB(),
              Colours::readOnlyFieldBackground);
    // Settings 0, 2, 3 select their items; 1 has none.
    EXPECT_EQ(page.ZgetSpeakerBox(0).getText(), "No Speaker");
    EXPECT_EQ(page.ZgetSpeakerBox(1).getText(), "2 Speakers");
    EXPECT_EQ(page.ZgetSpeakerBox(2).getText(), "1 Speaker");
    EXPECT_EQ(page.ZgetSpeakerBox(3).getSelectedId(), 0);
    EXPECT_TRUE(page.ZgetModifyButton().isVisible());
    EXPECT_FALSE(page.ZgetApplyButton().isVisible());

    auto* identity = plates.identity();
    ASSERT_NE(identity, nullptr);
    const struct
    {
        const char* name;
        juce::Button& button;
        std::string sent;
        std::function<bool(const ZTolvenAmplifierSettings&)> changed;
        juce::Button& textOf;
        const char* text;
    } clicks[] = {
        { "standby", page.ZgetStandbyButton(), ampSegment("Standby", "1"), [](auto& v) { return v.standby; },
          page.ZgetStandbyButton(), "Power On" },
        { "leave standby", page.ZgetStandbyButton(), ampSegment("Standby", "0"), [](auto& v) { return ! v.standby; },
          page.ZgetStandbyButton(), "Standby" },
        { "test tone 2", page.ZgetTestButton(1), ampSegment("Ch2Test", "1"),
          [](auto& v) { return v.channelTest[1] == 1; }, page.ZgetTestButton(1), "Testing" },
        { "test tone 2 off", page.ZgetTestButton(1), ampSegment("Ch2Test", "0"),
          [](auto& v) { return v.channelTest[1] == 0; }, page.ZgetTestButton(1), "Test Tone" },
        { "mute 4", page.ZgetMuteButton(3), ampSegment("Ch4Mute", "1"), [](auto& v) { return v.channelMute[3]; },
          page.ZgetMuteButton(3), "Unmute" },
        { "master mute", page.ZgetMasterMuteButton(), ampSegment("MasterMute", "1"),
          [](auto& v) { return v.masterMute; }, page.ZgetMasterMuteButton(), "Master Unmute" },
        { "master unmute", page.ZgetMasterMuteButton(), ampSegment("MasterMute", "0"),
          [](auto& v) { return ! v.masterMute; }, page.ZgetMasterMuteButton(), "Master Mute" },
    };
    std::vector<std::string> expected;
    for (const auto& c : clicks)
    {
        SCOPED_TRACE(c.name);
        // The pointer leaves the button between two clicks on it, as a hand's would.
        window.move(page, { 5, 5 });
        window.click(c.button);
        expected.push_back(c.sent);
        EXPECT_TRUE(c.changed(page.ZgetValues()));
        EXPECT_TRUE(c.changed(identity->ZgetAmplifierSettings()));
        EXPECT_EQ(c.textOf.getButtonText(), c.text);
        ASSERT_TRUE(waitUntilAnswered(page));
        EXPECT_EQ(plates.requests("Set"), expected);
    }

    // While a channel's test runs the tone box is locked.
    window.click(page.ZgetTestButton(0));
    EXPECT_FALSE(page.ZgetToneBox().isEnabled());
    window.click(page.ZgetTestButton(0));
    EXPECT_TRUE(page.ZgetToneBox().isEnabled());
    expected.push_back(ampSegment("Ch1Test", "1"));
    expected.push_back(ampSegment("Ch1Test", "0"));

    // Apply with unchanged names: no SetStr, but the speaker configuration, the setting the box
    // has no item for sent back as stored.
    window.click(page.ZgetModifyButton());
    EXPECT_TRUE(page.ZisEditing());
    EXPECT_TRUE(page.ZgetNameEditor(0).isEnabled());
    EXPECT_EQ(page.ZgetNameEditor(0).findColour(juce::TextEditor::backgroundColourId).getARGB(),
              Colours::editedFieldBackground);
    EXPECT_FALSE(page.ZgetTestButton(0).isEnabled());
    EXPECT_FALSE(page.ZgetDetectButton().isEnabled());
    EXPECT_TRUE(page.ZgetMuteButton(0).isEnabled());
    window.click(page.ZgetApplyButton());
    EXPECT_FALSE(page.ZisEditing());
    ASSERT_TRUE(waitUntilAnswered(page));
    expected.push_back(speakerConfiguration({ 0, 2, 3, 1 }));
    EXPECT_EQ(plates.requests("Set"), expected);
    EXPECT_TRUE(plates.requests("SetStr").empty());

    // Detection: the value set and the controls locked but the mutes; a second click is inert.
    window.click(page.ZgetDetectButton());
    expected.push_back(ampSegment("StartTest", "1"));
    EXPECT_TRUE(page.ZgetValues().detectionRunning);
    EXPECT_TRUE(identity->ZgetAmplifierSettings().detectionRunning);
    EXPECT_EQ(page.ZgetDetectButton().getButtonText(), "Test In Progress");
    EXPECT_FALSE(page.ZgetDetectButton().isEnabled());
    EXPECT_FALSE(page.ZgetStandbyButton().isEnabled());
    EXPECT_FALSE(page.ZgetVolumeSlider().isEnabled());
    EXPECT_FALSE(page.ZgetModifyButton().isEnabled());
    EXPECT_TRUE(page.ZgetMuteButton(2).isEnabled());
    EXPECT_TRUE(page.ZgetMasterMuteButton().isEnabled());
    window.click(page.ZgetDetectButton());
    page.ZgetDetectButton().triggerClick(); // the page checks again behind a disabled button
    ZpumpMessages(100);
    ASSERT_TRUE(waitUntilAnswered(page));
    EXPECT_EQ(plates.requests("Set"), expected);
    EXPECT_TRUE(plates.network.alerts.shown.empty());
}

TEST(ZDeviceSetupFeldiAmpScreen, showsTheStatusRowsAndLeavesEditModeWhenTheDeviceGoesOffLine)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    PlateNetwork plates("FELDI-AMP", ampValues);
    ASSERT_TRUE(plates.start());
    ShownAmpPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page();
    auto& window = shown.window();
    using ZOptionCardTest::hasInk;
    const juce::Rectangle<int> stateDisc { 165, 57, 16, 16 }, powerText { 165, 30, 150, 20 };

    // A fault with the warning: the fault wins.
    ASSERT_TRUE(sendStatusWord(plates, page, 0x8000 | 0x80000));
    auto picture = window.snapshot();
    EXPECT_TRUE(hasInk(picture, stateDisc, juce::Colour(0xFFFF0000)));
    EXPECT_TRUE(hasInk(picture, powerText, juce::Colours::black)) << "PoE+";
    EXPECT_TRUE(hasInk(picture, { 198, 317, 16, 16 }, juce::Colours::black)) << "ring of channel 1";
    EXPECT_TRUE(hasInk(picture, { 288, 317, 16, 16 }, juce::Colour(0xFFFF0000))) << "red ring of channel 2";
    EXPECT_TRUE(hasInk(picture, { 378, 317, 16, 16 }, juce::Colour(0xFF008000))) << "disc of channel 3";
    ZWindowTest::Window::writeSnapshot(page, "device-setup-amp-page-fault");
    ASSERT_TRUE(sendStatusWord(plates, page, 0x80000));
    picture = window.snapshot();
    EXPECT_TRUE(hasInk(picture, stateDisc, juce::Colour(0xFFFFFF00)));
    ZWindowTest::Window::writeSnapshot(page, "device-setup-amp-page-warning");

    // Input power 3: nothing after the label.
    ASSERT_TRUE(plates.network.tolvenSet(R"({"cmd": "set", "values": {"/CPU/FELDI-AMP/InPower": "3"}})"));
    ASSERT_TRUE(plates.plate()->ZrequestAmpInfo());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetValues().inputPower == 3; }, 10000));
    EXPECT_FALSE(hasInk(window.snapshot(), powerText, juce::Colours::black));

    // Off line while editing: the next update ends the edit; the rows show "Off" in grey.
    window.click(page.ZgetModifyButton());
    ASSERT_TRUE(page.ZisEditing());
    ASSERT_TRUE(ZDeviceSetupTest::DeviceNetwork::takeOffLine(*plates.plate()));
    window.click(page.ZgetMuteButton(0));
    EXPECT_FALSE(page.ZisEditing());
    EXPECT_FALSE(page.ZgetValues().channelMute[0]);
    EXPECT_FALSE(page.ZgetMuteButton(0).isEnabled());
    picture = window.snapshot();
    EXPECT_TRUE(hasInk(picture, stateDisc, juce::Colour(0xFFD3D3D3)));
    EXPECT_FALSE(hasInk(picture, stateDisc, juce::Colour(0xFFFF0000)));
    ZpumpMessages(100);
    EXPECT_TRUE(plates.requests("Set").empty());
}

TEST(ZDeviceSetupFeldiAmpScreen, pollsOncePerTickOnlyOutsideEditModeAndStopsWhenNotShown)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    PlateNetwork plates("FELDI-AMP", ampValues);
    ASSERT_TRUE(plates.start());
    constexpr int tickMs = 200;
    ShownAmpPage shown(plates, tickMs);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page();
    const auto reads = [&] { return plates.network.tolvenRequestCount("Get", "/CPU/FELDI-AMP/Standby"); };

    const int before = reads();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ZpumpMessages(2000);
    ZpumpMessages(300); // the last reads answered
    // The timer keeps ticking while the last reads are answered, so those 300 ms may add reads too.
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    const int ticksAnswered = (int) ((elapsed - 300) / tickMs);
    const int ticksAtMost = (int) (elapsed / tickMs);
    const int polled = reads() - before;
    EXPECT_LE(polled, ticksAtMost + 2) << "a read made before the count began may answer inside it";
    EXPECT_GE(polled, ticksAnswered - 3) << "a tick may come late, never more often";

    shown.window().click(page.ZgetModifyButton());
    ZpumpMessages(300);
    const int editing = reads();
    ZpumpMessages(1000);
    EXPECT_EQ(reads(), editing) << "no read while editing";

    shown.window().click(page.ZgetCancelButton());
    page.setVisible(false);
    ZpumpMessages(3 * tickMs);
    const int hidden = reads();
    ZpumpMessages(1000);
    EXPECT_EQ(reads(), hidden) << "the tick that found the page hidden stopped the poll";
}

TEST(ZDeviceSetupFeldiAmpScreen, aVolumeDragReachesASlowDeviceAsEveryStepInOrderWithoutBlockingTheWindow)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    PlateNetwork plates("FELDI-AMP", ampValues);
    ASSERT_TRUE(plates.start());
    ShownAmpPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page();
    auto& window = shown.window();
    auto& slider = page.ZgetVolumeSlider();
    ASSERT_EQ(slider.getValue(), 0.0);
    ASSERT_TRUE(plates.network.tolvenSet(R"({"cmd": "set", "delay_ms": 200})"));

    // From the slider's left end to beyond its right end in fifty moves; a message posted after
    // the first step must come before the device's first answer.
    const int y = slider.getHeight() / 2;
    window.press(slider, { 0, y });
    window.dragTo(slider, { 2, y }, 1);
    int answeredAtDelivery = -1;
    juce::MessageManager::callAsync([&] { answeredAtDelivery = page.ZgetAnsweredRequestCount(); });
    window.dragTo(slider, { slider.getWidth() + 10, y }, 49);
    window.release();
    EXPECT_EQ(slider.getValue(), 50.0);
    EXPECT_EQ(page.ZgetValues().testVolume, 50);
    EXPECT_TRUE(page.ZisRequestPending());
    ZpumpMessagesUntil([&] { return answeredAtDelivery >= 0; }, 1000);
    EXPECT_EQ(answeredAtDelivery, 0);

    ASSERT_TRUE(waitUntilAnswered(page, 40000));
    std::vector<std::string> steps;
    for (int volume = 1; volume <= 50; ++volume)
        steps.push_back(ampSegment("TestVol", std::to_string(volume)));
    EXPECT_EQ(plates.requests("Set"), steps);
    EXPECT_EQ(page.ZgetAnsweredRequestCount(), 50);
    EXPECT_EQ(plates.identity()->ZgetAmplifierSettings().testVolume, 50);
}

//==============================================================================
/** The tone is chosen in its box's menu with the display's pointer: the menu needs the focus and
    the pointer of a display of its own. */
class ZDeviceSetupFeldiAmpScreenRealInputTest : public ::testing::Test
{
};

TEST_F(ZDeviceSetupFeldiAmpScreenRealInputTest, theToneBoxSendsTheToneAndASpeakerBoxSendsNothingBeforeApply)
{
    if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    PlateNetwork plates("FELDI-AMP", ampValues);
    ASSERT_TRUE(plates.start());
    ShownAmpPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(page));

    ASSERT_TRUE(ZOptionCardTest::chooseWithMouse(page.ZgetToneBox(), 3));
    EXPECT_EQ(page.ZgetValues().testTone, 2);
    EXPECT_EQ(plates.identity()->ZgetAmplifierSettings().testTone, 2);
    ASSERT_TRUE(waitUntilAnswered(page));

    ASSERT_TRUE(ZGUITest::clickCentre(page.ZgetModifyButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(
        page, [&] { return page.ZisEditing(); }, 5000));
    ASSERT_TRUE(ZOptionCardTest::chooseWithMouse(page.ZgetSpeakerBox(0), 4));
    ZpumpMessages(200);
    EXPECT_EQ(plates.requests("Set"), std::vector<std::string> { ampSegment("TestTone", "2") });
    ASSERT_TRUE(ZGUITest::clickCentre(page.ZgetApplyButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(
        page, [&] { return plates.requests("Set").size() == 2; }, 10000));
    EXPECT_EQ(plates.requests("Set").back(), speakerConfiguration({ 3, 2, 3, 1 }));
}

//==============================================================================
/** The name tests type into the name editors: they need the keyboard focus of a display of their
    own. */
class ZDeviceSetupFeldiAmpScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDeviceSetupFeldiAmpScreenFocusTest, aLongestNameIsAppliedAndAnOverlongOneWarnsFromReturnFocusLossAndApply)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    PlateNetwork plates("FELDI-AMP", ampValues);
    ASSERT_TRUE(plates.start());
    ShownAmpPage shown(plates);
    ASSERT_TRUE(shown.loaded);
    auto& page = shown.page();
    auto& window = shown.window();
    auto& third = page.ZgetNameEditor(2);
    auto& alerts = plates.network.alerts;
    const auto overlong = juce::String::repeatedString("x", 33);

    enum class Ending
    {
        returnKey,
        focusLoss,
        apply
    };
    for (const auto ending : { Ending::returnKey, Ending::focusLoss, Ending::apply })
    {
        SCOPED_TRACE((int) ending);
        alerts.shown.clear();
        window.click(page.ZgetModifyButton());
        ASSERT_TRUE(page.ZisEditing());
        ASSERT_TRUE(ZWindowTest::Window::focus(third));
        third.selectAll();
        window.typeText(overlong);
        ASSERT_EQ(third.getText(), overlong);
        if (ending == Ending::returnKey)
            window.pressKey(juce::KeyPress::returnKey);
        else if (ending == Ending::focusLoss)
        {
            ASSERT_TRUE(ZWindowTest::Window::focus(page.ZgetNameEditor(3)));
            // The editor hears of the lost focus through a message of its own.
            ZWidgetTest::settle();
        }
        else
            window.click(page.ZgetApplyButton());
        EXPECT_EQ(ZDeviceSetupTest::shownTexts(alerts),
                  std::vector<std::string> { ("Channel 3 " + ZgetMessageText(491)).toStdString() });
        EXPECT_EQ(third.getText(), "Stage");
        window.click(page.ZgetCancelButton());
    }
    ZpumpMessages(200);
    EXPECT_TRUE(plates.requests("Set").empty()) << "an apply with a bad name sends nothing";

    // 32 characters in the second editor: its SetStr, then the speaker configuration, one command.
    alerts.shown.clear();
    const auto longest = juce::String::repeatedString("y", 32);
    window.click(page.ZgetModifyButton());
    ASSERT_TRUE(ZWindowTest::Window::focus(page.ZgetNameEditor(1)));
    page.ZgetNameEditor(1).selectAll();
    window.typeText(longest);
    window.pressKey(juce::KeyPress::returnKey);
    window.click(page.ZgetApplyButton());
    EXPECT_EQ(page.ZgetValues().channelNames[1], longest);
    EXPECT_EQ(plates.identity()->ZgetAmplifierSettings().channelNames[1], longest);
    ASSERT_TRUE(waitUntilAnswered(page));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(plates.requests("SetStr"), std::vector<std::string> { ampSegment("Ch2Name", longest.toStdString()) });
    EXPECT_EQ(plates.requests("Set"), std::vector<std::string> { speakerConfiguration({ 0, 2, 3, 1 }) });
}
